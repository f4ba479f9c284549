#include "JanelaTeste.h"
#include "base/Erros.h"
#include "base/Texto.h"
#include "core/app/DmTorvane.h"
#include "support/ProxyTcp.h"
#include "ui/common/Grade.h"
#include "ui/wizard/PaginaAjustarSPED.h"
#include "ui/wizard/PaginaCalcular.h"
#include "ui/wizard/PaginaProdutos.h"
#include "ui/wizard/PaginaResultados.h"
#include "ui/wizard/PaginaSelecao.h"
#include "ui/wizard/SessaoAssistente.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

namespace {

using banco_teste::TProxyTcp;

// A wizard whose connections reach the server through a relay that the test brings down and up
class JanelaConexaoPerdida : public JanelaTeste {
protected:
    void SetUp() override {
        JanelaTeste::SetUp();
        banco.Executar(kLojaComNotaDeEntrada);
        proxy = std::make_unique<TProxyTcp>(banco_teste::Host(), banco_teste::Porta());
        banco.EscreverConnectionConf(banco_teste::Senha(), proxy->Porta(), "127.0.0.1");
        info = std::make_unique<TConnectionInfo>(
            TConnectionInfo::LerArquivo(banco.Pasta() + "/connection.conf"));
        dm = std::make_unique<TdmTorvane>(*info);
        banco_teste::TPerguntaNao pergunta;
        ASSERT_TRUE(dm->ConectarBanco(pergunta)) << pergunta.ultima;
        main = std::make_unique<TFMain>(*dm);
        main->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        JanelaTeste::TearDown();
        dm.reset();
        proxy.reset();
    }

    // Includes the product and calculates: the figure of the calculation
    long long Calcular() {
        dm->ExecutarSQL("INSERT INTO temp_produtos (produto_id) VALUES (1)");
        main->tabProdutos->AtualizarGradeProdutos();
        main->PageControl1->setCurrentIndex(TFMain::pgCalcular);
        main->tabCalcular->tabCalcularShow();
        return dm->ObterValor("SELECT SUM(vl_icms_ret_total) * 100 FROM temp_apuracao", -1).AsInteger();
    }
    // Clicks the SPED page's file button (whose first step reads the branch's last file) and gives the
    // message box it brought, empty when none
    QString Escolher() {
        Mensagens();
        TDialogos::ResponderArquivo(QString());
        main->tabSelecao->btSelecionarArquivo->click();
        QApplication::processEvents();
        const auto m = Mensagens();
        return m.empty() || m.back().tipo == "arquivo" ? QString() : m.back().mensagem;
    }
    static constexpr const char* kRefeita =
        "A conexão com o banco de dados foi refeita, mas os produtos incluídos e o cálculo se perderam com a "
        "conexão anterior. Inclua os produtos e calcule novamente.";

    std::unique_ptr<TProxyTcp> proxy;
    std::unique_ptr<TConnectionInfo> info;
    std::unique_ptr<TdmTorvane> dm;
};

// The server goes away after a calculation and comes back: the loss is told, a try while it is away
// says why it failed, and the first use once it is back makes the working tables again, says that the
// products and the calculation went with the old connection and takes the wizard back to the products
// page, so that no later page goes on over the empty tables. Once the products are included again the
// calculation gives the same figure.
TEST_F(JanelaConexaoPerdida, ServidorQueVoltaRefazAsTabelasEDizOQueSePerdeu) {
    ASSERT_EQ(Calcular(), 720);
    main->PageControl1->setCurrentIndex(TFMain::pgSelecao);
    main->AtualizarBotoes();

    proxy->Derrubar();
    const QString perdida = Escolher();
    EXPECT_TRUE(perdida.startsWith(QStringLiteral("A conexão com o banco de dados foi perdida (")))
        << perdida.toStdString();
    const QString fora = Escolher();
    EXPECT_TRUE(fora.contains(QStringLiteral("Can't connect")))
        << "the server is still away: " << fora.toStdString();
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgSelecao);

    proxy->Retomar();
    EXPECT_EQ(Escolher().toStdString(), kRefeita);
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgProdutos);
    EXPECT_EQ(main->tabProdutos->DBGridProdutos->Modelo()->rowCount(), 0);
    EXPECT_FALSE(main->tabProdutos->btRemover->isEnabled());
    EXPECT_EQ(main->tabResultados->DBGridApuracao->Modelo()->rowCount(), 0);
    for (const char* t : {"temp_produtos", "temp_estoque", "temp_documentos", "temp_apuracao"})
        EXPECT_EQ(dm->ObterValor(std::string("SELECT COUNT(*) FROM ") + t, -1).AsInteger(), 0) << t;
    EXPECT_EQ(
        main->Sessao().TabelasTemporarias,
        (std::vector<std::string>{"temp_produtos", "temp_estoque", "temp_documentos", "temp_apuracao"}));

    EXPECT_EQ(Calcular(), 720);
    EXPECT_EQ(main->tabResultados->DBGridApuracao->Modelo()->rowCount(), 1);

    // the operations that turn an error into -1 or a default value do not hide that the tables went
    proxy->Derrubar();
    proxy->Retomar();
    EXPECT_EQ(dm->ExecutarScript("DO 1"), -1);
    try {
        dm->ExecutarScript("DO 1");
        ADD_FAILURE() << "the remade connection went unsaid";
    } catch (const EConexaoRefeita& e) {
        EXPECT_EQ(texto::Cp1252ParaUtf8(e.what()), kRefeita);
    }
}

// The calculation itself finds the connection made again (the server came back while its page was open):
// once it has stopped, the wizard goes back to the products, not left on the calculation page, whose
// Avançar would lead on to the results of the emptied tables
TEST_F(JanelaConexaoPerdida, RefeitaNoCalculoVoltaAosProdutos) {
    ASSERT_EQ(Calcular(), 720);
    ASSERT_EQ(main->PaginaAtiva(), TFMain::pgCalcular);
    proxy->Derrubar();
    proxy->Retomar();
    EXPECT_EQ(dm->ExecutarScript("DO 1"), -1); // the loss, found
    // the calculation stops at its first statement, with what went with the old connection as its error
    EXPECT_THROW(main->tabCalcular->tabCalcularShow(), EConexaoRefeita);
    QApplication::processEvents();
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgProdutos);
    EXPECT_EQ(main->tabProdutos->DBGridProdutos->Modelo()->rowCount(), 0);
}

// A click the user gave while the window hung on the new connection is handled while the pages show the
// emptied tables: it must not take the wizard on to the SPED update over them (a file declaring a
// credit of zero would be offered for saving); the wizard goes back to the products
TEST_F(JanelaConexaoPerdida, CliqueDuranteAReconexaoNaoSegueSobreAsTabelasVazias) {
    ASSERT_EQ(Calcular(), 720);
    main->Sessao().DataInventario = TData{2015, 12, 31};
    main->tabSelecao->edCaminhoArquivo->setText(QString(RST_SOURCE_DIR "/tests/fixtures/sped/entrada.txt"));
    main->PageControl1->setCurrentIndex(TFMain::pgSelecao);
    main->AtualizarBotoes();
    proxy->Derrubar();
    EXPECT_TRUE(Escolher().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida (")));
    proxy->Retomar();

    const std::string saida = banco.Pasta() + "/novo.txt";
    TDialogos::ResponderArquivo(QString::fromStdString(saida));
    bool clicado = false;
    std::vector<int> visitadas;
    QObject::connect(main->PageControl1, &QStackedWidget::currentChanged, main.get(),
                     [&](int pagina) { visitadas.push_back(pagina); });
    QTimer::singleShot(0, main.get(), [&] {
        clicado = true;
        // a button of the page itself would choose a file for the emptied calculation
        main->tabSelecao->btSelecionarArquivo->click();
        main->btAvancar->click();
        QTest::keyClick(main.get(), Qt::Key_F3);
    });
    Mensagens();
    main->tabSelecao->btSelecionarArquivo->click();
    QApplication::processEvents();
    ASSERT_TRUE(clicado);
    EXPECT_EQ(visitadas, std::vector<int>{TFMain::pgProdutos});
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgProdutos);
    EXPECT_FALSE(std::filesystem::exists(saida));
    for (const auto& m : Mensagens())
        EXPECT_NE(m.tipo, "arquivo") << "a file chooser opened: " << m.mensagem.toStdString();
    // afterwards the buttons work again, from the products page
    EXPECT_TRUE(main->isEnabled());
    main->btVoltar->click();
    EXPECT_EQ(main->PaginaAtiva(), TFMain::pgProdutos - 1);
}

// The window is kept from input while the pages show the emptied tables; the focus goes back where it
// was, in a dialog open over the window (the product search), so that typing still reaches it
TEST_F(JanelaConexaoPerdida, FocoVoltaAoLugarDepoisDaReconexao) {
    QDialog dialogo(main.get());
    auto* caixa = new QLineEdit(&dialogo);
    dialogo.show();
    dialogo.activateWindow();
    caixa->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), caixa);
    proxy->Derrubar();
    proxy->Retomar();
    EXPECT_EQ(dm->ExecutarScript("DO 1"), -1);
    EXPECT_THROW(dm->ExecutarScript("DO 1"), EConexaoRefeita);
    QApplication::processEvents();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), caixa);
}

// Closing the window while the server is away ends quietly: the working connection is not opened
// again only to drop tables that went with it
TEST_F(JanelaConexaoPerdida, FecharComOServidorForaNaoTentaReconectar) {
    ASSERT_EQ(Calcular(), 720);
    proxy->Derrubar();
    main.reset();
    EXPECT_FALSE(dm->ConexaoDeTrabalhoAberta());
    // found lost before the close, as when the user saw the error first
    proxy->Retomar();
    main = std::make_unique<TFMain>(*dm);
    main->show();
    QApplication::processEvents();
    proxy->Derrubar();
    EXPECT_THROW(dm->ExecutarSQL("SELECT 1"), EErroBanco);
    main.reset();
    EXPECT_FALSE(dm->ConexaoDeTrabalhoAberta());
}

} // namespace
