#include "ui/wizard/PaginaCalcular.h"
#include "JanelaTeste.h"
#include "core/app/DmTorvane.h"
#include "ui/common/Grade.h"
#include "ui/wizard/ExibicaoEtapas.h"
#include "ui/wizard/PaginaProdutos.h"
#include "ui/wizard/PaginaResultados.h"
#include "ui/wizard/SessaoAssistente.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

class PaginaCalcularTest : public JanelaTeste {
protected:
    void SetUp() override {
        JanelaTeste::SetUp();
        banco.Executar(kLojaComNotaDeEntrada);
        Abrir();
        banco.dm().ExecutarSQL("INSERT INTO temp_produtos (produto_id) VALUES (1), (2)");
    }
};

TEST_F(PaginaCalcularTest, QuatroEtapasConcluidas) {
    TPaginaCalcular* c = main->tabCalcular;
    main->PageControl1->setCurrentIndex(TFMain::pgCalcular);
    c->tabCalcularShow();
    EXPECT_TRUE(c->Concluido());
    EXPECT_EQ(c->lbCheckSaldo->text(), QStringLiteral("Saldo em estoque calculado"));
    EXPECT_EQ(c->lbCheckDocumentos->text(), QStringLiteral("Documentos com retenção de ICMS selecionados"));
    EXPECT_EQ(c->lbCheckValores->text(), QStringLiteral("Valor de ressarcimento calculado"));
    EXPECT_EQ(c->lbCheckTotais->text(), QStringLiteral("Totais dos itens calculados"));
    for (QLabel* i : {c->imgCheckSaldo, c->imgCheckDocumentos, c->imgCheckValores, c->imgCheckTotais})
        EXPECT_TRUE(i->isVisible()) << i->objectName().toStdString();
    EXPECT_FALSE(c->lbAguarde->isVisible());
    EXPECT_FALSE(c->RxGIFAnimator->isVisible());
    EXPECT_TRUE(main->btVoltar->isEnabled());
    EXPECT_TRUE(main->btAvancar->isEnabled());
    EXPECT_TRUE(main->btFechar->isEnabled());
    EXPECT_FALSE(main->OperacaoLongaEmAndamento());
    // the results grid is already filled
    EXPECT_EQ(main->tabResultados->DBGridApuracao->Modelo()->rowCount(), 2);
    EXPECT_EQ(Contar("SELECT vl_icms_ret_total * 100 FROM temp_apuracao WHERE produto_id = 1"), 720);

    // leaving the page puts it back to its design texts
    c->ReiniciarEtapas();
    EXPECT_EQ(c->lbCheckSaldo->text(), QStringLiteral("Calculando saldo em estoque"));
    EXPECT_TRUE(c->lbCheckSaldo->isVisible());
    EXPECT_FALSE(c->lbCheckDocumentos->isVisible());
    EXPECT_FALSE(c->imgCheckSaldo->isVisible());
    EXPECT_TRUE(c->lbAguarde->isVisible());
}

// Started from Avançar, the buttons go off under the focus during the steps; once they are done Avançar
// has it again, so that Enter goes on to the results rather than back to the products
TEST_F(PaginaCalcularTest, ConcluidoAvancarComOFoco) {
    TPaginaCalcular* c = main->tabCalcular;
    main->PageControl1->setCurrentIndex(TFMain::pgCalcular);
    FocoEmAvancar();
    c->tabCalcularShow();
    ASSERT_TRUE(c->Concluido());
    EXPECT_EQ(main->focusWidget(), main->btAvancar);
    // Voltar leads back to the products, and their Avançar (the step run inside the click, the buttons
    // set again after it) leaves the focus on Avançar too
    Voltar();
    ASSERT_EQ(main->PaginaAtiva(), TFMain::pgProdutos);
    main->tabProdutos->AtualizarGradeProdutos();
    FocoEmAvancar();
    Avancar();
    ASSERT_EQ(main->PaginaAtiva(), TFMain::pgCalcular);
    ASSERT_TRUE(c->Concluido());
    EXPECT_EQ(main->focusWidget(), main->btAvancar);
}

// A calculation that fails after an earlier one succeeded leaves none of the earlier results behind:
// going forward finds nothing to reimburse instead of the figures of another date or product list
TEST_F(PaginaCalcularTest, FalhaNaSegundaEtapa) {
    TPaginaCalcular* c = main->tabCalcular;
    // a third product whose balance is negative: the first calculation names it
    banco.Executar("INSERT INTO produto (produto_id, descricao) VALUES (3, 'PRODUTO TRES');"
                   "INSERT INTO estoque_minimo (produto_id, estoque) VALUES (3, -1);");
    banco.dm().ExecutarSQL("INSERT INTO temp_produtos (produto_id) VALUES (3)");
    main->PageControl1->setCurrentIndex(TFMain::pgCalcular);
    c->tabCalcularShow();
    ASSERT_EQ(Contar("SELECT COUNT(*) FROM temp_apuracao"), 2);
    EXPECT_FALSE(main->tabResultados->lbSaldoNegativo->isHidden());
    c->ReiniciarEtapas();
    banco.Executar("DROP TABLE nota_fiscal_item");
    // the calculation started from Avançar: the buttons go off under the focus, and after the failure
    // Voltar has it, so that Enter does something and does not go on past the failure
    main->activateWindow();
    main->btAvancar->setFocus();
    QApplication::processEvents();
    EXPECT_THROW(c->tabCalcularShow(), EErroBanco);
    EXPECT_EQ(main->focusWidget(), main->btVoltar);
    EXPECT_FALSE(c->Concluido());
    EXPECT_EQ(c->lbCheckSaldo->text(), QStringLiteral("Saldo em estoque calculado"));
    EXPECT_TRUE(c->imgCheckSaldo->isVisible());
    EXPECT_TRUE(c->lbCheckDocumentos->isVisible());
    EXPECT_TRUE(
        c->lbCheckDocumentos->text().endsWith(QStringLiteral("Pesquisando documentos com retenção de ICMS")));
    EXPECT_FALSE(c->imgCheckDocumentos->isVisible());
    EXPECT_FALSE(c->lbCheckValores->isVisible());
    EXPECT_FALSE(c->lbCheckTotais->isVisible());
    EXPECT_FALSE(c->lbAguarde->isVisible());
    EXPECT_TRUE(main->btVoltar->isEnabled());
    EXPECT_TRUE(main->btAvancar->isEnabled());
    EXPECT_TRUE(main->btFechar->isEnabled());
    // the failed step's label goes on showing its percentage
    EXPECT_TRUE(main->Etapas().Timer1()->isActive());
    main->Etapas().Timer1Timer();
    EXPECT_TRUE(c->lbCheckDocumentos->text().startsWith('('));

    EXPECT_EQ(Contar("SELECT COUNT(*) FROM temp_apuracao"), 0);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM temp_documentos"), 0);
    Mensagens();
    Avancar();
    ASSERT_EQ(main->PaginaAtiva(), TFMain::pgResultados);
    EXPECT_EQ(main->tabResultados->DBGridApuracao->Modelo()->rowCount(), 0);
    EXPECT_TRUE(main->tabResultados->lbSaldoNegativo->isHidden());
    // the page says the calculation did not end, rather than that it found nothing to claim
    const QString naoConcluido = QStringLiteral("O cálculo não foi concluído. Volte e calcule novamente.");
    EXPECT_EQ(main->tabResultados->lbTotais->text(), naoConcluido);
    Avancar();
    const auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].mensagem, naoConcluido);
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgResultados);
}

// The calculation is complete only once its results are shown: when the grid's query fails after the
// last step, the results page does not let the user go on with figures never seen
TEST_F(PaginaCalcularTest, ResultadosQueNaoPuderamSerMostradosNaoConcluem) {
    TPaginaCalcular* c = main->tabCalcular;
    const std::function<void()> atualizar = main->Sessao().AtualizarResultados;
    int chamadas = 0;
    // the first refresh empties the grid before the steps; the second, after them, fails on the server
    main->Sessao().AtualizarResultados = [&] {
        if (++chamadas == 2)
            throw EErroBanco("Lock wait timeout exceeded; try restarting transaction", 1205);
        atualizar();
    };
    main->PageControl1->setCurrentIndex(TFMain::pgCalcular);
    EXPECT_THROW(c->tabCalcularShow(), EErroBanco);
    EXPECT_EQ(chamadas, 2);
    EXPECT_FALSE(c->Concluido());
    main->Sessao().AtualizarResultados = atualizar;
    Mensagens();
    Avancar();
    ASSERT_EQ(main->PaginaAtiva(), TFMain::pgResultados);
    Avancar();
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgResultados);
    const auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].mensagem, QStringLiteral("O cálculo não foi concluído. Volte e calcule novamente."));
}

// A calculation that fails on its very first statement (the connection still open) leaves the tables
// of the one before as they were: neither its rows nor its credit may pass for the new one's
TEST_F(PaginaCalcularTest, FalhaNoPrimeiroComandoNaoDeixaOCalculoAnterior) {
    TPaginaCalcular* c = main->tabCalcular;
    main->PageControl1->setCurrentIndex(TFMain::pgCalcular);
    c->tabCalcularShow();
    ASSERT_GT(Contar("SELECT COUNT(*) FROM temp_apuracao WHERE vl_icms_ret_total > 0"), 0);
    ASSERT_GT(main->tabResultados->DBGridApuracao->Modelo()->rowCount(), 0);
    c->ReiniciarEtapas();
    banco.dm().ExecutarSQL("ALTER TABLE temp_documentos RENAME TO temp_documentos_fora");
    EXPECT_THROW(c->tabCalcularShow(), EErroBanco);
    ASSERT_GT(Contar("SELECT COUNT(*) FROM temp_apuracao WHERE vl_icms_ret_total > 0"), 0);
    EXPECT_EQ(main->tabResultados->DBGridApuracao->Modelo()->rowCount(), 0);
    Mensagens();
    Avancar();
    ASSERT_EQ(main->PaginaAtiva(), TFMain::pgResultados);
    TDialogos::Responder(true);
    Avancar();
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgResultados);
    const auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].mensagem, QStringLiteral("O cálculo não foi concluído. Volte e calcule novamente."));
    banco.dm().ExecutarSQL("ALTER TABLE temp_documentos_fora RENAME TO temp_documentos");
}

TEST_F(PaginaCalcularTest, FecharDuranteOCalculoEsperaOFim) {
    TPaginaCalcular* c = main->tabCalcular;
    main->PageControl1->setCurrentIndex(TFMain::pgCalcular);
    bool pediu = false;
    // a close request arrives while the steps process pending messages
    QTimer::singleShot(0, main.get(), [&] {
        pediu = true;
        EXPECT_TRUE(main->OperacaoLongaEmAndamento());
        QCloseEvent e;
        QApplication::sendEvent(main.get(), &e);
        EXPECT_FALSE(e.isAccepted());
        EXPECT_TRUE(main->isVisible());
    });
    TDialogos::Responder(false);
    c->tabCalcularShow();
    EXPECT_TRUE(pediu);
    EXPECT_TRUE(c->Concluido());
    EXPECT_TRUE(Mensagens().empty()); // no question while the work ran
    QApplication::processEvents();    // the deferred close asks now
    auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].mensagem, QStringLiteral("Deseja realmente finalizar o assistente?"));
    EXPECT_TRUE(main->isVisible()); // answered No
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM temp_apuracao"), 2);
}

TEST_F(PaginaCalcularTest, AvancarNosResultadosPerguntaOuInforma) {
    main->PageControl1->setCurrentIndex(TFMain::pgCalcular);
    main->tabCalcular->tabCalcularShow();
    Avancar();
    ASSERT_EQ(main->PaginaAtiva(), TFMain::pgResultados);
    EXPECT_FALSE(main->tabCalcular->imgCheckSaldo->isVisible()); // reset on leaving
    TDialogos::Responder(false);
    Avancar();
    auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].mensagem, QStringLiteral("Confirma a apuração?"));
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgResultados);
    TDialogos::Responder(true);
    Avancar();
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgSelecao); // LP branch
    Voltar();
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgResultados);

    // nothing to reimburse: information and the page stays
    banco.dm().ExecutarSQL("UPDATE temp_apuracao SET vl_icms_ret_total = 0");
    Mensagens();
    Avancar();
    msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].tipo, "informar");
    EXPECT_EQ(msgs[0].mensagem, QStringLiteral("Não há item para restituição de ICMS Retido."));
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgResultados);

    // a failing count shows the server's error, not "nothing to reimburse"
    banco.dm().ExecutarSQL("ALTER TABLE temp_apuracao RENAME TO temp_apuracao_fora");
    Avancar();
    msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].tipo, "erro");
    EXPECT_TRUE(msgs[0].mensagem.contains("temp_apuracao")) << msgs[0].mensagem.toStdString();
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgResultados);
    banco.dm().ExecutarSQL("ALTER TABLE temp_apuracao_fora RENAME TO temp_apuracao");
}

class RegimeSNTest : public JanelaTeste {};

TEST_F(RegimeSNTest, ResultadosVaoDiretoAosRelatoriosEVoltam) {
    banco.Executar("INSERT INTO filial (filial_id, cod_regime_tribut) VALUES (2, 'SN')");
    Abrir();
    banco.dm().ExecutarSQL(
        "INSERT INTO temp_apuracao (filial_id, produto_id, vl_icms_ret_total) VALUES (2, 1, 1.00)");
    main->PageControl1->setCurrentIndex(TFMain::pgResultados);
    main->AtualizarBotoes();
    TDialogos::Responder(true);
    Avancar();
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgRelatorios);
    Voltar();
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgResultados);
}

} // namespace
