#include "JanelaTeste.h"
#include "ui/common/CampoData.h"
#include "ui/wizard/PaginaSelecao.h"
#include "ui/wizard/SessaoAssistente.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

class PaginaSelecaoTest : public JanelaTeste {
protected:
    void SetUp() override {
        JanelaTeste::SetUp();
        banco.Executar("INSERT INTO filial (filial_id, nome, cgc, cod_regime_tribut) VALUES "
                       "(2, 'LOJA', '12.345.678/0002-95', 'LP')");
        pasta = std::filesystem::temp_directory_path() / ("rst-selecao-" + std::to_string(getpid()));
        std::filesystem::create_directories(pasta);
        Abrir();
        main->dtDataInventario->setDate(QDate(2015, 12, 15));
        main->PageControl1->setCurrentIndex(TFMain::pgSelecao);
        main->AtualizarBotoes();
        p = main->tabSelecao;
    }
    void TearDown() override {
        std::filesystem::remove_all(pasta);
        JanelaTeste::TearDown();
    }
    QString Arquivo(const std::string& nome, const std::string& conteudo) {
        std::ofstream out(pasta / nome, std::ios::binary);
        out << conteudo;
        return QString::fromStdString((pasta / nome).string());
    }
    std::filesystem::path pasta;
    TPaginaSelecao* p = nullptr;
};

const std::string kCabecalho = "|0000|014|0|01122015|31122015|LOJA|12345678000295||SP|123|3550308||||A|1|\r\n";

// A whole file of the month after the header: the registers the update needs, with the given lines after
// E110 and in block H
std::string Completo(const std::string& cabecalho, const std::string& blocoE = "",
                     const std::string& blocoH = "") {
    return cabecalho +
           "|0001|0|\r\n|0190|UN|UNIDADE|\r\n|0200|1|ITEM||||UN|00|||||\r\n|0990|5|\r\n|E001|0|\r\n"
           "|E100|01122015|31122015|\r\n"
           "|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|\r\n" +
           blocoE + "|E990|4|\r\n|H001|0|\r\n" + blocoH + "|H990|2|\r\n|9001|0|\r\n|9999|1|\r\n";
}

// A file is accepted only when it is a .txt whose first line is this branch's 0000 header for the
// month of the inventory date; any refusal keeps the path accepted before
TEST_F(PaginaSelecaoTest, ArquivoEscolhidoConferido) {
    const QString naoExiste = QStringLiteral("O arquivo não existe. Informe um arquivo de SPED válido.");
    const QString naoTxt = QStringLiteral("O arquivo selecionado não é um arquivo .TXT válido.");
    const QString invalido = QStringLiteral("O arquivo selecionado não é um arquivo de SPED ICMS válido ou o período "
                                            "é diferente da data de inventário informada.");
    std::string outroMes = kCabecalho;
    outroMes.replace(outroMes.find("01122015"), 8, "01112015");
    std::string outroCnpj = kCabecalho;
    outroCnpj.replace(outroCnpj.find("12345678000295"), 14, "12345678000100");
    struct {
        const char* nome;
        std::string arquivo, conteudo;
        QString mensagem; // empty: accepted
    } casos[] = {
        {"aceito", "SPED.txt", Completo(kCabecalho), ""},
        {"extensao maiuscula", "SPED2.TXT", Completo(kCabecalho), ""},
        // the extension is what follows the last dot of the name
        {"pontos no nome", "SPED.12.2015.txt", Completo(kCabecalho), ""},
        // a file the update would refuse is refused here, before the user goes on to it
        {"sem o registro 0200", "itens.txt", kCabecalho + "|0001|0|\r\n|0190|UN|UNIDADE|\r\n|0990|3|\r\n",
         QStringLiteral(
             "O arquivo de SPED não pode ser atualizado: falta o registro 0200, de que a atualização "
             "precisa. Confira se este é o arquivo completo do mês ou gere-o de novo.")},
        {"dois periodos", "periodos.txt", Completo(kCabecalho, "|E100|16122015|31122015|\r\n"),
         QStringLiteral(
             "O arquivo de SPED não pode ser atualizado: o bloco E tem 2 períodos de apuração do "
             "ICMS (registros E100 nas linhas 7, 9), e a atualização só lança o crédito de "
             "ressarcimento num arquivo de um período: com mais de um, ela não saberia em qual "
             "lançá-lo nem levar o saldo de um período ao seguinte. Lance o crédito no sistema que "
             "gerou o arquivo.")},
        {"outro mes", "mes.txt", outroMes, invalido},
        {"outro cnpj", "cnpj.txt", outroCnpj, invalido},
        {"primeira linha em branco", "branco.txt", "\r\n" + kCabecalho, invalido},
        {"marca de ordem de bytes", "bom.txt", "\xEF\xBB\xBF" + kCabecalho, invalido},
        {"cnpj vazio", "cpf.txt", "|0000|014|0|01122015|31122015|LOJA||12345678909|SP|\r\n", invalido},
        {"bak", "SPED.TXT.bak", kCabecalho, naoTxt},
    };
    QString aceito;
    for (const auto& c : casos) {
        TDialogos::ResponderArquivo(Arquivo(c.arquivo, c.conteudo));
        p->btSelecionarArquivo->click();
        auto msgs = Mensagens();
        ASSERT_EQ(msgs.size(), c.mensagem.isEmpty() ? 1u : 2u) << c.nome;
        EXPECT_EQ(msgs[0].tipo, "arquivo") << c.nome;
        if (c.mensagem.isEmpty()) {
            aceito = QString::fromStdString((pasta / c.arquivo).string());
        } else {
            EXPECT_EQ(msgs[1].tipo, "informar") << c.nome;
            EXPECT_EQ(msgs[1].mensagem, c.mensagem) << c.nome;
        }
        EXPECT_EQ(p->edCaminhoArquivo->text(), aceito) << c.nome;
    }
    // a file that does not exist, and a cancelled chooser
    TDialogos::ResponderArquivo(QString::fromStdString((pasta / "sumiu.txt").string()));
    p->btSelecionarArquivo->click();
    auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[1].mensagem, naoExiste);
    TDialogos::ResponderArquivo(QString());
    p->btSelecionarArquivo->click();
    EXPECT_EQ(Mensagens().size(), 1u);
    EXPECT_EQ(p->edCaminhoArquivo->text(), aceito);

    // the skip box: Avançar goes to the reports, the path stays and comes back when unchecked
    p->cbNaoAtualizar->click();
    EXPECT_FALSE(p->btSelecionarArquivo->isEnabled());
    Avancar();
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgRelatorios);
    EXPECT_TRUE(main->Sessao().ArquivoSPED.isEmpty());
    Voltar();
    p->cbNaoAtualizar->click();
    EXPECT_EQ(p->edCaminhoArquivo->text(), aceito);
    Avancar();
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgAjustarSPED);
    EXPECT_EQ(main->Sessao().ArquivoSPED, aceito);
}

// A file that already declares a reimbursement (updated before for another date of the month) is taken
// only when the user confirms it; the question's default is No
TEST_F(PaginaSelecaoTest, ArquivoQueJaDeclaraRessarcimentoPedeConfirmacao) {
    const QString arquivo =
        Arquivo("atualizado.txt", Completo(kCabecalho, "", "|H005|10122015|96,00|02|\r\n"));
    for (bool resposta : {false, true}) {
        TDialogos::ResponderArquivo(arquivo);
        if (resposta)
            TDialogos::Responder(true);
        p->btSelecionarArquivo->click();
        const auto msgs = Mensagens();
        ASSERT_EQ(msgs.size(), 2u) << resposta;
        EXPECT_EQ(msgs[1].tipo, "confirmar");
        EXPECT_EQ(msgs[1].mensagem.toStdString(), "O arquivo de SPED escolhido já declara ressarcimento de "
                                                  "ICMS ST: inventário de restituição (H005 "
                                                  "com motivo 02) em 10/12/2015. Atualizá-lo de novo "
                                                  "declararia mais um crédito de ressarcimento no "
                                                  "mesmo mês.\r\n\r\nDeseja usar este arquivo mesmo assim?");
        EXPECT_EQ(p->edCaminhoArquivo->text(), resposta ? arquivo : QString()) << resposta;
    }
    // updated before for this same date: refused without a question, as the update would refuse it
    p->edCaminhoArquivo->clear();
    const QString mesmaData =
        Arquivo("mesma.txt", kCabecalho + "|E001|0|\r\n|E111|SP020719|RESSARCIMENTO|96,00|\r\n"
                                          "|E990|3|\r\n|H001|0|\r\n|H005|15122015|96,00|02|\r\n"
                                          "|H990|3|\r\n");
    TDialogos::ResponderArquivo(mesmaData);
    p->btSelecionarArquivo->click();
    auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[1].tipo, "informar");
    EXPECT_EQ(
        msgs[1].mensagem.toStdString(),
        "O arquivo de SPED não pode ser atualizado: o bloco H já contém um inventário de restituição "
        "(H005 com motivo 02) em 15/12/2015. Atualizá-lo de novo declararia o crédito duas vezes; escolha o "
        "arquivo original do mês.");
    EXPECT_TRUE(p->edCaminhoArquivo->text().isEmpty());
    // the same inventory in a file that declares no reimbursement was not written by the update: the
    // file may be the original one, and choosing it again would not help
    TDialogos::ResponderArquivo(
        Arquivo("erp.txt", kCabecalho + "|H001|0|\r\n|H005|15122015|96,00|02|\r\n|H990|3|\r\n"));
    p->btSelecionarArquivo->click();
    msgs = Mensagens();
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs.back().mensagem.toStdString(),
              "O arquivo de SPED não pode ser atualizado: o bloco H já contém um inventário de restituição "
              "(H005 com motivo 02) em 15/12/2015, que não foi lançado por esta atualização (o arquivo não "
              "declara o ajuste SP020719 do ressarcimento). Uma segunda restituição na mesma data não é "
              "aceita: confira o bloco H com quem gerou o arquivo.");
    EXPECT_TRUE(p->edCaminhoArquivo->text().isEmpty());
}

} // namespace
