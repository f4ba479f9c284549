#include "ui/wizard/PaginaAjustarSPED.h"
#include "JanelaTeste.h"
#include "core/calc/TabelasTrabalho.h"
#include "support/Arquivos.h"
#include "ui/wizard/PaginaSelecao.h"
#include "ui/wizard/SessaoAssistente.h"

#include <QLabel>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class PaginaAjustarSPEDTest : public JanelaTeste {
protected:
    void SetUp() override {
        JanelaTeste::SetUp();
        banco.Executar(
            "INSERT INTO filial (filial_id, nome, cgc, cod_regime_tribut, conta_analitica_inv) VALUES "
            "(2, 'LOJA', '12.345.678/0002-95', 'LP', '1.1.04.001');"
            "INSERT INTO produto (produto_id, descricao, gtin14, unidade, ncm) VALUES "
            "(1203, 'DIPIRONA 500MG', '7891000012030', 'UN', '30049099'), "
            "(5, 'SORO FISIOLOGICO', '7890000000055', 'FR', '30049099');"
            "INSERT INTO arqs_efd (dafilial_id, nome_arquivo) VALUES (2, '/srv/sped/EFD-NOV.TXT')");
        Abrir();
        banco.dm().ExecutarSQL(
            "INSERT INTO temp_apuracao (filial_id, produto_id, quantidade_comprovada, "
            "vl_unit_medio, vl_item_total, vl_bc_icms_ret_medio, vl_icms_ret_total) VALUES "
            "(2, 1203, 12, 5.50, 66.00, 4.75, 3.42), (2, 5, 3, 10.00, 30.00, 8.00, 1.44)");
        pasta = fs::temp_directory_path() / ("rst-ajustar-" + std::to_string(getpid()));
        fs::create_directories(pasta);
        TSessaoAssistente& s = main->Sessao();
        s.FilialId = 2;
        s.DataInventario = TData{2015, 12, 31};
        s.ArquivoSPED = QString::fromStdString(Entrada().string());
        main->PageControl1->setCurrentIndex(TFMain::pgAjustarSPED);
        p = main->tabAjustarSPED;
    }
    void TearDown() override {
        fs::remove_all(pasta);
        JanelaTeste::TearDown();
    }
    static fs::path Entrada() { return fs::path(RST_SOURCE_DIR) / "tests/fixtures/sped/entrada.txt"; }
    std::vector<QLabel*> Marcas() const {
        return {p->imgCheckCarregar,   p->imgCheckProdutos, p->imgCheckUnidades, p->imgCheckApuracao,
                p->imgCheckInventario, p->imgCheckGerar,    p->imgCheckSalvar};
    }
    fs::path pasta;
    TPaginaAjustarSPED* p = nullptr;
};

// The seven steps run, the save dialog proposes the standard name in the folder of the branch's last
// SPED file, and the file saved is the update of the chosen one
TEST_F(PaginaAjustarSPEDTest, SeteEtapasESalvo) {
    banco.Executar("UPDATE arqs_efd SET nome_arquivo = '" + (pasta / "EFD-NOV.TXT").string() + "'");
    const fs::path saida = pasta / "novo.txt";
    TDialogos::ResponderArquivo(QString::fromStdString(saida.string()));
    p->tabAjustarSPEDShow();
    EXPECT_TRUE(p->Concluido());
    const QString textos[] = {"Arquivo de SPED carregado",
                              "Registros de produtos atualizados",
                              "Registros de unidades atualizados",
                              "Apuração de imposto atualizada",
                              "Inventário gerado",
                              "Arquivo de SPED atualizado",
                              "Arquivo de SPED salvo"};
    QLabel* labels[] = {p->lbCheckCarregar,   p->lbCheckProdutos, p->lbCheckUnidades, p->lbCheckApuracao,
                        p->lbCheckInventario, p->lbCheckGerar,    p->lbCheckSalvar};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(labels[i]->text(), textos[i]);
        EXPECT_TRUE(labels[i]->isVisible()) << i;
        EXPECT_TRUE(Marcas()[i]->isVisible()) << i;
    }
    EXPECT_FALSE(p->imgErrorSalvar->isVisible());
    EXPECT_FALSE(p->RxGIFSped->isVisible());
    EXPECT_FALSE(p->lbAguardeSPED->isVisible());
    EXPECT_TRUE(p->lbCaminhoSPEDFinal->isVisible());
    EXPECT_EQ(p->lbCaminhoSPEDFinal->text(),
              "O arquivo foi salvo em " + QString::fromStdString(saida.string()));
    auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].titulo, "Salvar EFD");
    EXPECT_EQ(msgs[0].mensagem.toStdString(), (pasta / "EFD00220151201201512310.TXT").string());
    EXPECT_EQ(LerArquivo(saida), LerArquivo(fs::path(RST_SOURCE_DIR) / "tests/fixtures/sped/esperado.txt"));

    // leaving the page puts it back to its design state
    p->ReiniciarEtapasSPED();
    EXPECT_EQ(p->lbCheckCarregar->text(), "Carregando arquivo de SPED");
    EXPECT_EQ(p->lbCheckApuracao->text(), "Atualizando apuração");
    for (QLabel* l : {p->lbCheckProdutos, p->lbCheckApuracao, p->lbCheckSalvar, p->lbCaminhoSPEDFinal})
        EXPECT_FALSE(l->isVisible()) << l->objectName().toStdString();
    for (QLabel* i : Marcas())
        EXPECT_FALSE(i->isVisible());
    EXPECT_TRUE(p->RxGIFSped->isVisible());
}

// Started from Avançar, the buttons go off under the focus during the update; once the file is saved
// Avançar has it again, so that Enter goes on to the reports rather than back to the choice of the file
TEST_F(PaginaAjustarSPEDTest, SalvoAvancarComOFoco) {
    TDialogos::ResponderArquivo(QString::fromStdString((pasta / "novo.txt").string()));
    main->AtualizarBotoes();
    FocoEmAvancar();
    p->tabAjustarSPEDShow();
    ASSERT_TRUE(p->Concluido());
    EXPECT_EQ(main->focusWidget(), main->btAvancar);
    Mensagens();
}

// Without a last file of the branch, or with one recorded in a folder this computer does not have, the
// standard name is proposed in the folder of the file being updated
TEST_F(PaginaAjustarSPEDTest, PastaDoUltimoArquivoQueNaoExisteAqui) {
    const std::string esperado = (Entrada().parent_path() / "EFD00220151201201512310.TXT").string();
    for (const char* ultimo : {"/srv/nao-existe/EFD-NOV.TXT", "C:\\\\SPED\\\\2015\\\\EFD-NOV.TXT", ""}) {
        banco.Executar("DELETE FROM arqs_efd");
        if (*ultimo)
            banco.Executar(std::string("INSERT INTO arqs_efd (dafilial_id, nome_arquivo) VALUES (2, '") +
                           ultimo + "')");
        Mensagens();
        p->ReiniciarEtapasSPED();
        p->tabAjustarSPEDShow();
        const auto msgs = Mensagens();
        ASSERT_EQ(msgs.size(), 1u) << ultimo;
        EXPECT_EQ(msgs[0].mensagem.toStdString(), esperado) << ultimo;
    }
}

// The file chosen may bear the standard name itself (the ERP's own file, in the folder of its last
// file): the save would be refused over it, so the name proposed is another one beside it
TEST_F(PaginaAjustarSPEDTest, NomePropostoNuncaEOArquivoEscolhido) {
    const fs::path entrada = pasta / "EFD00220151201201512310.TXT";
    fs::copy_file(Entrada(), entrada);
    banco.Executar("UPDATE arqs_efd SET nome_arquivo = '" + (pasta / "EFD-NOV.TXT").string() + "'");
    main->Sessao().ArquivoSPED = QString::fromStdString(entrada.string());
    const fs::path proposto = pasta / "EFD00220151201201512310_ressarcimento.TXT";
    TDialogos::ResponderArquivo(QString::fromStdString(proposto.string()));
    p->tabAjustarSPEDShow();
    const auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].titulo, "Salvar EFD");
    EXPECT_EQ(msgs[0].mensagem.toStdString(), proposto.string());
    EXPECT_EQ(p->lbCheckSalvar->text(), "Arquivo de SPED salvo");
    EXPECT_EQ(LerArquivo(entrada), LerArquivo(Entrada()));
}

// A file replaced after it was chosen (another branch's, one updated meanwhile) is not the file that was
// checked: the update stops at loading, names it and saves nothing. The same contents copied or touched
// again (a backup tool, the ERP exporting it again) are the file that was checked.
TEST_F(PaginaAjustarSPEDTest, ArquivoTrocadoDepoisDeEscolhido) {
    const fs::path escolhido = pasta / "sped.txt";
    fs::copy_file(Entrada(), escolhido);
    main->PageControl1->setCurrentIndex(TFMain::pgSelecao);
    main->AtualizarBotoes();
    TDialogos::ResponderArquivo(QString::fromStdString(escolhido.string()));
    main->tabSelecao->btSelecionarArquivo->click();
    ASSERT_EQ(main->tabSelecao->edCaminhoArquivo->text().toStdString(), escolhido.string());
    Mensagens();
    {
        fs::copy_file(Entrada(), pasta / "copia.txt");
        fs::rename(pasta / "copia.txt", escolhido);
        fs::last_write_time(escolhido, fs::last_write_time(escolhido) + std::chrono::hours(1));
        TDialogos::ResponderArquivo(QString::fromStdString((pasta / "igual.txt").string()));
        Avancar();
        EXPECT_TRUE(p->Concluido());
        EXPECT_TRUE(fs::exists(pasta / "igual.txt"));
        Mensagens();
        Voltar();
        ASSERT_EQ(main->PaginaAtiva(), TFMain::pgSelecao);
    }
    // the same month of another branch, put in its place
    std::string outro = LerArquivo(Entrada());
    outro.replace(outro.find("|12345678000295|"), 16, "|99888777000166|");
    { std::ofstream(pasta / "outro.txt", std::ios::binary) << outro; }
    fs::rename(pasta / "outro.txt", escolhido);
    const fs::path saida = pasta / "novo.txt";
    TDialogos::ResponderArquivo(QString::fromStdString(saida.string()));
    Avancar();
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgAjustarSPED);
    EXPECT_FALSE(p->Concluido());
    EXPECT_FALSE(p->imgCheckCarregar->isVisible());
    EXPECT_FALSE(fs::exists(saida));
    const auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].tipo, "erro");
    EXPECT_EQ(msgs[0].mensagem.toStdString(), "O arquivo de SPED foi alterado depois de escolhido (" +
                                                  escolhido.string() +
                                                  "). Volte e escolha-o de novo, para que seja conferido "
                                                  "outra vez.");
    EXPECT_TRUE(main->btVoltar->isEnabled());
}

// Cancelling the save dialog is not an error: the last step shows the error image and nothing is written
TEST_F(PaginaAjustarSPEDTest, SalvarCancelado) {
    TDialogos::ResponderArquivo("");
    p->tabAjustarSPEDShow();
    EXPECT_TRUE(p->Concluido());
    EXPECT_EQ(p->lbCheckSalvar->text(), QStringLiteral("A operação para salvar foi cancelada"));
    EXPECT_TRUE(p->imgErrorSalvar->isVisible());
    EXPECT_FALSE(p->imgCheckSalvar->isVisible());
    EXPECT_FALSE(p->lbCaminhoSPEDFinal->isVisible());
    EXPECT_TRUE(fs::is_empty(pasta));
}

// A destination that cannot be written (the original itself, a read-only file) is told and the dialog
// opens again on it: the update is not lost, and the next name chosen gets the file
TEST_F(PaginaAjustarSPEDTest, DestinoRecusadoPedeOutroNome) {
    const fs::path protegido = pasta / "protegido.txt";
    {
        std::ofstream f(protegido);
        f << "guardado";
    }
    fs::permissions(protegido, fs::perms::owner_read);
    const fs::path saida = pasta / "novo.txt";
    for (const fs::path& c : {Entrada(), protegido, saida})
        TDialogos::ResponderArquivo(QString::fromStdString(c.string()));
    const std::string original = LerArquivo(Entrada());
    p->tabAjustarSPEDShow();
    EXPECT_TRUE(p->Concluido());
    EXPECT_EQ(p->lbCheckSalvar->text(), QStringLiteral("Arquivo de SPED salvo"));
    EXPECT_TRUE(p->imgCheckSalvar->isVisible());
    EXPECT_FALSE(p->imgErrorSalvar->isVisible());
    const auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 5u);
    const char* tipos[] = {"salvar", "erro", "salvar", "erro", "salvar"};
    for (size_t i = 0; i < msgs.size(); ++i)
        EXPECT_EQ(msgs[i].tipo, tipos[i]) << i;
    EXPECT_TRUE(msgs[1].mensagem.contains("sobre o arquivo original")) << msgs[1].mensagem.toStdString();
    EXPECT_EQ(msgs[2].mensagem.toStdString(), Entrada().string()); // the dialog opens on the name refused
    EXPECT_TRUE(msgs[3].mensagem.contains(QStringLiteral("somente leitura")))
        << msgs[3].mensagem.toStdString();
    EXPECT_EQ(LerArquivo(Entrada()), original);
    EXPECT_EQ(LerArquivo(protegido), "guardado");
    EXPECT_EQ(LerArquivo(saida), LerArquivo(fs::path(RST_SOURCE_DIR) / "tests/fixtures/sped/esperado.txt"));
    EXPECT_EQ(p->lbCaminhoSPEDFinal->text(),
              "O arquivo foi salvo em " + QString::fromStdString(saida.string()));
    fs::permissions(protegido, fs::perms::owner_all);
}

// An error mid-way ends the run at that step: the earlier check marks stay, the interrupted step
// keeps its label, nothing is saved and the window shows the error and lets the user go back
TEST_F(PaginaAjustarSPEDTest, ErroNoMeioNaoSalvaNada) {
    banco.dm().ExecutarSQL("DROP TEMPORARY TABLE temp_apuracao");
    TDialogos::ResponderArquivo(QString::fromStdString((pasta / "novo.txt").string()));
    main->PageControl1->setCurrentIndex(TFMain::pgSelecao);
    main->tabSelecao->edCaminhoArquivo->setText(QString::fromStdString(Entrada().string()));
    main->AtualizarBotoes();
    Avancar();
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgAjustarSPED);
    EXPECT_FALSE(p->Concluido());
    EXPECT_TRUE(p->imgCheckCarregar->isVisible());
    EXPECT_FALSE(p->imgCheckProdutos->isVisible());
    EXPECT_TRUE(p->lbCheckProdutos->isVisible());
    EXPECT_FALSE(p->lbCheckUnidades->isVisible());
    EXPECT_FALSE(p->RxGIFSped->isVisible());
    EXPECT_FALSE(p->lbAguardeSPED->isVisible());
    EXPECT_TRUE(fs::is_empty(pasta));
    auto msgs = Mensagens();
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs.back().tipo, "erro");
    EXPECT_TRUE(msgs.back().mensagem.contains("temp_apuracao")) << msgs.back().mensagem.toStdString();
    EXPECT_TRUE(main->btVoltar->isEnabled());
    EXPECT_FALSE(main->OperacaoLongaEmAndamento());
    // once the error box is gone the page still says so
    EXPECT_TRUE(p->lbCaminhoSPEDFinal->isVisible());
    EXPECT_EQ(
        p->lbCaminhoSPEDFinal->text(),
        QStringLiteral("O arquivo de SPED não foi atualizado e nada foi salvo. Volte para tentar de novo "
                       "ou avance para os relatórios."));
    if (const QByteArray capturas = qgetenv("RST_CAPTURAS"); !capturas.isEmpty())
        main->grab().save(QString::fromLocal8Bit(capturas) + "/sped-falhou.png");
    // going back resets the page; on again, with the cause gone, the file is saved and the page says where
    Voltar();
    EXPECT_TRUE(p->lbCaminhoSPEDFinal->isHidden());
    banco.dm().ExecutarSQL(tabelas::kCriarTempApuracao);
    banco.dm().ExecutarSQL("INSERT INTO temp_apuracao (filial_id, produto_id, quantidade_comprovada, "
                           "vl_unit_medio, vl_item_total, vl_bc_icms_ret_medio, vl_icms_ret_total) VALUES "
                           "(2, 1203, 12, 5.50, 66.00, 4.75, 3.42)");
    TDialogos::ResponderArquivo(QString::fromStdString((pasta / "novo.txt").string()));
    Avancar();
    ASSERT_EQ(main->PaginaAtiva(), TFMain::pgAjustarSPED);
    EXPECT_TRUE(p->Concluido());
    EXPECT_TRUE(p->lbCaminhoSPEDFinal->isVisible());
    EXPECT_TRUE(p->lbCaminhoSPEDFinal->text().startsWith(QStringLiteral("O arquivo foi salvo em ")))
        << p->lbCaminhoSPEDFinal->text().toStdString();
    EXPECT_TRUE(fs::exists(pasta / "novo.txt"));
}

} // namespace
