#include "JanelaTeste.h"
#include "core/app/DmTorvane.h"
#include "ui/common/Balao.h"
#include "ui/common/ErroGeral.h"
#include "ui/common/Grade.h"
#include "ui/wizard/ExibicaoEtapas.h"
#include "ui/wizard/PaginaCalcular.h"
#include "ui/wizard/PaginaHome.h"
#include "ui/wizard/PaginaProdutos.h"
#include "ui/wizard/PaginaRelatorios.h"
#include "ui/wizard/PaginaResultados.h"
#include "ui/wizard/PaginaSelecao.h"
#include "ui/wizard/SessaoAssistente.h"

#include <QCheckBox>
#include "ui/common/CampoData.h"
#include "ui/common/Formatos.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace {

using FMainTest = JanelaTeste;

TEST_F(FMainTest, CriacaoLeFilialRegimeECriaAsTabelasDeTrabalho) {
    banco.Executar("INSERT INTO filial (filial_id, nome, cod_regime_tribut) VALUES (2, 'LOJA 2', 'sn')");
    TFMain& m = Abrir();
    EXPECT_EQ(m.Sessao().FilialId, 2);
    EXPECT_EQ(m.Sessao().RegimeFilial, TTipoFilial::tfSN); // the map ignores letter case
    EXPECT_EQ(m.lbFilial->text(), QStringLiteral("Filial 2 – LOJA 2 – sn")); // which branch is open
    EXPECT_EQ(m.lbFilial->toolTip(), m.lbFilial->text());
    EXPECT_EQ(m.dtDataInventario->date(), QDate(2016, 2, 22));
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Assistente para cálculo de ressarcimento de ICMS ST"));
    EXPECT_EQ(m.size(), QSize(819, 490));
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgHome);
    EXPECT_EQ(m.Sessao().TabelasTemporarias, (std::vector<std::string>{"temp_produtos", "temp_estoque",
                                                                       "temp_documentos", "temp_apuracao"}));
    for (const char* t : {"temp_produtos", "temp_estoque", "temp_documentos", "temp_apuracao"})
        EXPECT_EQ(Contar(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
    // the three buttons in their order, Voltar disabled on the first page
    EXPECT_FALSE(m.btVoltar->isEnabled());
    EXPECT_TRUE(m.btAvancar->isEnabled());
    EXPECT_TRUE(m.btFechar->isEnabled());
    EXPECT_LT(m.btVoltar->x(), m.btAvancar->x());
    EXPECT_LT(m.btAvancar->x(), m.btFechar->x());
}

TEST_F(FMainTest, RegimeSemLinhaDaFilialEOutro) {
    TFMain& m = Abrir();
    EXPECT_EQ(m.Sessao().RegimeFilial, TTipoFilial::tfOutro);
}

// The footer names the branch as the ERP keeps it: the blanks stored after a name open no gap before the
// regime, and a part the row leaves empty takes no dash along
TEST_F(FMainTest, RodapeComAsPartesQueAFilialTem) {
    const struct {
        const char* nome;
        const char* regime;
        const char* rodape;
    } casos[] = {
        {"LOJA 2   ", "LP", "Filial 2 – LOJA 2 – LP"},
        {"", "LP", "Filial 2 – LP"},
        {"LOJA 2", "", "Filial 2 – LOJA 2"},
    };
    for (const auto& c : casos) {
        main.reset();
        banco.Executar("DELETE FROM filial");
        banco.Executar(std::string("INSERT INTO filial (filial_id, nome, cod_regime_tribut) VALUES (2, '") +
                       c.nome + "', '" + c.regime + "')");
        TFMain& m = Abrir();
        EXPECT_EQ(m.lbFilial->text(), QString::fromUtf8(c.rodape))
            << "[" << c.nome << "] [" << c.regime << "]";
        EXPECT_EQ(m.lbFilial->toolTip(), QString::fromUtf8(c.rodape));
    }
}

TEST_F(FMainTest, DestruicaoRemoveAsTabelasDeTrabalho) {
    Abrir();
    banco.dm().ExecutarSQL("INSERT INTO temp_produtos (produto_id) VALUES (1)");
    // registered twice: the second drop does nothing
    main->Sessao().TabelasTemporarias.push_back("temp_produtos");
    main.reset();
    // the working connection was closed; the next statement reopens it without the tables
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM temp_produtos"), -1);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM produto"), 0);
}

TEST_F(FMainTest, FalhaAoCriarTabelasMostraOErroEAJanelaAbre) {
    // a table of that name already on the working connection makes the first CREATE fail
    banco.dm().ExecutarSQL("CREATE TEMPORARY TABLE temp_produtos (x INT)");
    TFMain& m = Abrir();
    EXPECT_TRUE(m.isVisible());
    EXPECT_TRUE(m.Sessao().TabelasTemporarias.empty());
    auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].tipo, "erro");
    EXPECT_EQ(msgs[0].titulo, erro_geral::TituloPrograma());
    EXPECT_TRUE(msgs[0].mensagem.contains("temp_produtos")) << msgs[0].mensagem.toStdString();
    EXPECT_TRUE(msgs[0].mensagem.endsWith('.'));
}

TEST_F(FMainTest, DataDeHojePassaAmanhaERecusada) {
    TMomento agora;
    agora.data = TData{2026, 12, 11};
    agora.hora = 10;
    TRelogio::Fixar(agora);
    TFMain& m = Abrir();

    m.dtDataInventario->setDate(QDate(2026, 12, 12));
    FocoEmAvancar();
    Avancar();
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgHome);
    // the focus goes to the date to be corrected, so that the clerk types the right one at once
    EXPECT_TRUE(m.dtDataInventario->hasFocus());
    auto* balao = m.findChild<TBalao*>("BalloonHint");
    ASSERT_NE(balao, nullptr);
    EXPECT_TRUE(balao->isVisible());
    EXPECT_EQ(balao->Alvo(), m.dtDataInventario);
    EXPECT_EQ(balao->Titulo(), QStringLiteral("Atenção!"));
    EXPECT_EQ(balao->Texto(),
              QStringLiteral(
                  "A data selecionada é inválida.\nPor favor, informe uma data menor ou igual a atual."));

    m.dtDataInventario->setDate(QDate(2026, 12, 11));
    Avancar();
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgProdutos);
    EXPECT_TRUE(m.btVoltar->isEnabled());
}

// A branch name too long for the footer is cut, never the branch's number or regime
TEST_F(FMainTest, NomeLongoDaFilialNaoEscondeORegime) {
    const std::string nome =
        "DROGARIA E PERFUMARIA BOM JESUS DA VILA MARIANA COM\xc9RCIO DE MEDICAMENTOS LTDA - EPP";
    banco.Executar("INSERT INTO filial (filial_id, nome, cod_regime_tribut) VALUES (2, '" + nome +
                   "', 'LP')");
    TFMain& m = Abrir();
    m.show();
    QApplication::processEvents();
    const QString inteiro =
        QStringLiteral("Filial 2 – ") + QString::fromLatin1(nome.c_str()) + QStringLiteral(" – LP");
    EXPECT_EQ(m.lbFilial->toolTip(), inteiro);
    const QString visto = m.lbFilial->text();
    EXPECT_TRUE(visto.startsWith(QStringLiteral("Filial 2 – DROGARIA"))) << visto.toStdString();
    EXPECT_TRUE(visto.endsWith(QStringLiteral("… – LP"))) << visto.toStdString();
    EXPECT_LE(m.lbFilial->fontMetrics().horizontalAdvance(visto), m.lbFilial->width());
    EXPECT_LE(m.lbFilial->geometry().right(), m.btVoltar->geometry().left());
}

// The date box fills dd/mm/aaaa from the left with the digits typed, with or without slashes, over
// the whole date after entering the box, by click or by Ctrl+A; a date that does not exist or is
// incomplete is refused on Avançar with the balloon, never turned into another date
TEST_F(FMainTest, CampoDeDataDigitado) {
    TMomento agora;
    agora.data = TData{2026, 12, 11};
    TRelogio::Fixar(agora);
    TFMain& m = Abrir();
    QLineEdit* ed = m.dtDataInventario->Edicao();
    const QString invalida = QStringLiteral("A data informada é inválida.\nPor favor, informe uma data completa e "
                                            "existente (dd/mm/aaaa).");
    const QString futura =
        QStringLiteral("A data selecionada é inválida.\nPor favor, informe uma data menor ou igual a atual.");
    struct {
        const char* nome;
        QString digitado;
        bool ctrlA; // selects with Ctrl+A instead of clicking into the box
        QString texto;
        QString balao; // empty: accepted
    } casos[] = {
        {"digitos", "31012016", false, "31/01/2016", ""},
        {"com barras", "31/01/2016", false, "31/01/2016", ""},
        {"fim de ano", "31122015", true, "31/12/2015", ""},
        {"dia inexistente", "31022016", false, "31/02/2016", invalida},
        {"incompleta", "3101", true, "31/01/____", invalida},
        {"futura", "01012027", false, "01/01/2027", futura},
    };
    for (const auto& c : casos) {
        if (m.PaginaAtiva() != TFMain::pgHome)
            Voltar();
        m.dtDataInventario->setDate(QDate(2016, 2, 22));
        m.activateWindow();
        if (c.ctrlA) {
            ed->setFocus();
            QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::mouseClick(ed, Qt::LeftButton, Qt::NoModifier, QPoint(ed->width() - 10, ed->height() / 2));
            QApplication::processEvents();
        }
        Digitar(ed, c.digitado);
        EXPECT_EQ(ed->displayText(), c.texto) << c.nome;
        Avancar();
        auto* balao = m.findChild<TBalao*>("BalloonHint");
        if (c.balao.isEmpty()) {
            EXPECT_EQ(m.PaginaAtiva(), TFMain::pgProdutos) << c.nome;
            EXPECT_EQ(m.Sessao().DataInventario.DDMMAAAA(), c.texto.toStdString()) << c.nome;
        } else {
            EXPECT_EQ(m.PaginaAtiva(), TFMain::pgHome) << c.nome;
            ASSERT_NE(balao, nullptr) << c.nome;
            EXPECT_EQ(balao->Alvo(), m.dtDataInventario) << c.nome;
            EXPECT_EQ(balao->Texto(), c.balao) << c.nome;
        }
    }
    // a box left empty gets the page's own message
    if (m.PaginaAtiva() != TFMain::pgHome)
        Voltar();
    ed->setFocus();
    QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(ed, Qt::Key_Delete);
    EXPECT_EQ(ed->displayText(), QStringLiteral("__/__/____"));
    Avancar();
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgHome);
    ASSERT_NE(m.findChild<TBalao*>("BalloonHint"), nullptr);
    EXPECT_EQ(m.findChild<TBalao*>("BalloonHint")->Texto(), futura);

    // a part of the date selected (the year) is typed over alone, the day and month kept
    m.dtDataInventario->setDate(QDate(2016, 2, 22));
    ed->setFocus();
    ed->setSelection(6, 4);
    Digitar(ed, "2014");
    EXPECT_EQ(ed->displayText(), QStringLiteral("22/02/2014"));

    // Backspace and Delete edit as in any box; the calendar sets the whole date
    m.dtDataInventario->setDate(QDate(2016, 2, 22));
    ed->setFocus();
    ed->setCursorPosition(10);
    QTest::keyClick(ed, Qt::Key_Backspace);
    EXPECT_EQ(ed->displayText(), QStringLiteral("22/02/201_"));
    Digitar(ed, "5");
    EXPECT_EQ(m.dtDataInventario->date(), QDate(2015, 2, 22));
    m.dtDataInventario->AbrirCalendario();
    EXPECT_EQ(m.dtDataInventario->Calendario()->locale().language(), QLocale::Portuguese);
    // the calendar opens on the month of the date typed, not on today's
    EXPECT_EQ(m.dtDataInventario->Calendario()->selectedDate(), QDate(2015, 2, 22));
    emit m.dtDataInventario->Calendario()->clicked(QDate(2016, 1, 5));
    EXPECT_EQ(ed->displayText(), QStringLiteral("05/01/2016"));
}

// Money, counts and dates in the Brazilian form whatever the machine's locale (the tests run under LANG=C).
// The grids and totals group the thousands, the money boxes of the details do not; a negative value keeps
// its sign before the first digit, never before a separator
TEST_F(FMainTest, FormatosBrasileirosEmQualquerLocalidade) {
    const struct {
        int64_t centavos;
        const char* agrupado; // grids and totals, "#,##0.00"
        const char* simples;  // the money boxes, "0.00"
    } casos[] = {
        {119476, "1.194,76", "1194,76"},
        {0, "0,00", "0,00"},
        {12345, "123,45", "123,45"},
        {-12345, "-123,45", "-123,45"},
        {-123456789, "-1.234.567,89", "-1234567,89"},
        {100000000, "1.000.000,00", "1000000,00"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FormatarDinheiro(TDinheiro::DeCentavos(c.centavos)), QString::fromLatin1(c.agrupado))
            << c.centavos;
        EXPECT_EQ(FormatarDinheiroSimples(TDinheiro::DeCentavos(c.centavos)), QString::fromLatin1(c.simples))
            << c.centavos;
    }
    EXPECT_EQ(FormatarReais(TDinheiro::DeCentavos(123450)), QStringLiteral("R$ 1.234,50"));
    EXPECT_EQ(FormatarMilhar(1505), QStringLiteral("1.505"));
    EXPECT_EQ(QLocale().toString(QDate(2016, 2, 22), QLocale::ShortFormat), QStringLiteral("22/02/2016"));
    EXPECT_EQ(QLocale().dayName(1), QStringLiteral("segunda-feira"));
    // the standard dialogs speak Portuguese too (the file chooser, the print dialog)
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Abrir"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
}

TEST_F(FMainTest, ProdutosVaziosRecusamAvancar) {
    TFMain& m = Abrir();
    Avancar();
    ASSERT_EQ(m.PaginaAtiva(), TFMain::pgProdutos);
    Avancar();
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgProdutos);
    auto* balao = m.findChild<TBalao*>("BalloonHint");
    ASSERT_NE(balao, nullptr);
    EXPECT_EQ(balao->Alvo(), m.tabProdutos->btPesquisar);
    EXPECT_EQ(balao->Texto(),
              QStringLiteral("É necessário incluir ao menos um item para cálculo do ressarcimento."));
    Voltar();
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgHome);
    EXPECT_FALSE(m.btVoltar->isEnabled());
}

TEST_F(FMainTest, PerguntaAoFechar) {
    TFMain& m = Abrir();
    // Enter at once answers with the default button, No: the wizard and its work stay open
    m.btFechar->click();
    EXPECT_TRUE(m.isVisible());
    Mensagens();
    TDialogos::Responder(false);
    m.btFechar->click();
    EXPECT_TRUE(m.isVisible());
    auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].tipo, "confirmar");
    EXPECT_EQ(msgs[0].titulo, QStringLiteral("Confirmação..."));
    EXPECT_EQ(msgs[0].mensagem, QStringLiteral("Deseja realmente finalizar o assistente?"));
    // the working tables are still there
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM temp_apuracao"), 0);

    // Esc presses Fechar; Yes closes
    TDialogos::Responder(true);
    QTest::keyClick(m.dtDataInventario, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(m.isVisible());
}

// A close asked for during a long step comes when the step is done, and after the box that its end
// opened (an error, the products left out) is gone: over it, a Yes would end the program unread
TEST_F(FMainTest, FecharDuranteEtapaEsperaACaixaDoFim) {
    TFMain& m = Abrir();
    emit m.tabProdutos->OcupacaoMudou(true);
    m.close();
    EXPECT_TRUE(m.isVisible());
    EXPECT_TRUE(Mensagens().empty());
    TDialogos::Responder(false);
    emit m.tabProdutos->OcupacaoMudou(false);
    QDialog caixa(&m);
    bool perguntouSobreACaixa = true;
    QTimer::singleShot(400, &caixa, [&] {
        perguntouSobreACaixa = !Mensagens().empty();
        caixa.accept();
    });
    caixa.exec();
    EXPECT_FALSE(perguntouSobreACaixa);
    QTest::qWait(300);
    const auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].mensagem, QStringLiteral("Deseja realmente finalizar o assistente?"));
    EXPECT_TRUE(m.isVisible()); // answered No
}

TEST_F(FMainTest, ConfirmarComNaoPadraoRespondeNaoAoEnter) {
    for (bool simPadrao : {false, true}) {
        std::unique_ptr<QMessageBox> box(
            TDialogos::CriarCaixaConfirmar(QStringLiteral("?"), simPadrao, QStringLiteral("t")));
        EXPECT_EQ(box->defaultButton(), box->button(simPadrao ? QMessageBox::Yes : QMessageBox::No));
        box->show();
        QTest::keyClick(box.get(), Qt::Key_Return);
        EXPECT_EQ(box->result(), simPadrao ? QMessageBox::Yes : QMessageBox::No);
    }
    // a short question in a box as wide as its caption, which the window manager would cut otherwise
    std::unique_ptr<QMessageBox> box(TDialogos::CriarCaixaConfirmar(QStringLiteral("Confirma a apuração?"),
                                                                    false, QStringLiteral("Confirmação...")));
    EXPECT_EQ(box->textFormat(), Qt::PlainText); // paths and server errors may hold "<"
    box->show();
    EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(QStringLiteral("Confirmação...")) + 140);
    box->hide();
}

TEST_F(FMainTest, F3EEscNadaFazemComOsBotoesDesabilitados) {
    TFMain& m = Abrir();
    m.btAvancar->setEnabled(false);
    m.btFechar->setEnabled(false);
    QTest::keyClick(m.dtDataInventario, Qt::Key_F3);
    QTest::keyClick(m.dtDataInventario, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgHome);
    EXPECT_TRUE(m.isVisible());
    EXPECT_TRUE(Mensagens().empty());
    // with them enabled F3 moves on
    m.AtualizarBotoes();
    QTest::keyClick(m.dtDataInventario, Qt::Key_F3);
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgProdutos);
    // held down, it moves on once: its repeats do not go on to the next page's check (the products)
    Voltar();
    ASSERT_EQ(m.PaginaAtiva(), TFMain::pgHome);
    QTest::keyPress(m.dtDataInventario, Qt::Key_F3);
    ASSERT_EQ(m.PaginaAtiva(), TFMain::pgProdutos);
    for (int i = 0; i < 2; ++i) {
        QKeyEvent repetida(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(m.tabProdutos->btPesquisar, &repetida);
    }
    QTest::keyRelease(m.tabProdutos->btPesquisar, Qt::Key_F3);
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgProdutos);
    auto* balao = m.findChild<TBalao*>("BalloonHint");
    EXPECT_TRUE(!balao || !balao->isVisible()) << balao->Texto().toStdString();
}

TEST_F(FMainTest, EnterPassaAoProximoControleMasPressionaBotoes) {
    TFMain& m = Abrir();
    m.activateWindow();
    m.dtDataInventario->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(m.dtDataInventario->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(m.dtDataInventario->hasFocus());
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgHome);
    // Enter on a focused button presses it
    m.btAvancar->setFocus();
    QTest::keyClick(m.btAvancar, Qt::Key_Return);
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgProdutos);
    // and so does the Enter of the numeric keypad
    Voltar();
    m.btAvancar->setFocus();
    QApplication::processEvents();
    QTest::keyClick(m.btAvancar, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgProdutos);
    // Enter on a check box moves on without ticking it
    m.PageControl1->setCurrentIndex(TFMain::pgSelecao);
    m.tabSelecao->cbNaoAtualizar->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(m.tabSelecao->cbNaoAtualizar->hasFocus());
    QTest::keyClick(m.tabSelecao->cbNaoAtualizar, Qt::Key_Return);
    EXPECT_FALSE(m.tabSelecao->cbNaoAtualizar->isChecked());
    EXPECT_FALSE(m.tabSelecao->cbNaoAtualizar->hasFocus());
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgSelecao);
    // Enter on a grid goes to the grid: one it does not use stays there, and a second Enter does not
    // press the page's next control (Voltar, which would leave the results)
    const struct {
        int pagina;
        QWidget* grade;
    } grades[] = {{TFMain::pgResultados, m.tabResultados->DBGridApuracao},
                  {TFMain::pgProdutos, m.tabProdutos->DBGridProdutos}};
    for (const auto& g : grades) {
        m.PageControl1->setCurrentIndex(g.pagina);
        m.AtualizarBotoes();
        g.grade->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(g.grade->hasFocus()) << g.pagina;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(g.grade->hasFocus()) << g.pagina;
        EXPECT_EQ(m.PaginaAtiva(), g.pagina);
    }
    // Enter on Avançar into the reports, the last page: Avançar goes off, and the focus goes into the page
    // rather than on to Fechar, whose next Enter would ask to close the wizard
    m.PageControl1->setCurrentIndex(TFMain::pgSelecao);
    m.tabSelecao->cbNaoAtualizar->setChecked(true);
    m.tabSelecao->cbNaoAtualizarClick();
    m.AtualizarBotoes();
    m.btAvancar->setFocus();
    QApplication::processEvents();
    QTest::keyClick(m.btAvancar, Qt::Key_Return);
    ASSERT_EQ(m.PaginaAtiva(), TFMain::pgRelatorios);
    EXPECT_FALSE(m.btFechar->hasFocus());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(m.tabRelatorios->isAncestorOf(QApplication::focusWidget()));
    // Enter in the results' search box goes on to Pesquisar, past the Filtros speed button
    m.PageControl1->setCurrentIndex(TFMain::pgResultados);
    m.tabResultados->edFiltro->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(m.tabResultados->btFiltrar->hasFocus());
}

TEST_F(FMainTest, CaixaDeErroGeralAcrescentaPonto) {
    struct {
        const char* texto;
        const char* esperado;
    } casos[] = {{"Falhou", "Falhou."}, {"Falhou.", "Falhou."}, {"Erro 42", "Erro 42."},
                 {"Erro!", "Erro!"},    {"(x)", "(x)"},         {"", ""},
                 {"fim:", "fim:."}};
    for (const auto& c : casos)
        EXPECT_EQ(erro_geral::TextoErro(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado))
            << c.texto;
}

TEST_F(FMainTest, ErroQueEscapaDeUmEventoMostraACaixaEAJanelaContinua) {
    TFMain& m = Abrir();
    // a real click whose handler throws: the application's event loop shows the general error box
    auto* botao = new QPushButton(QStringLiteral("Falhar"), m.tabHome);
    QObject::connect(botao, &QPushButton::clicked, [] { throw EErroSistema("falha do clique"); });
    botao->show();
    QTest::mouseClick(botao, Qt::LeftButton);
    auto erros = Mensagens();
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].tipo, "erro");
    EXPECT_EQ(erros[0].mensagem, QStringLiteral("falha do clique."));
    EXPECT_TRUE(m.isVisible());
    // an error escaping a handler's body reaches the general error box
    bool ok = erro_geral::Proteger([] { throw EErroSistema("falha de teste"); });
    EXPECT_FALSE(ok);
    auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].mensagem, QStringLiteral("falha de teste."));
    // something thrown that is no error of the system (from a library) is still told, and the window
    // goes on, whether it escapes a handler's body or the event loop
    EXPECT_FALSE(erro_geral::Proteger([] { throw 42; }));
    msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].tipo, "erro");
    EXPECT_EQ(msgs[0].mensagem, QStringLiteral("Erro desconhecido."));
    auto* outro = new QPushButton(QStringLiteral("Falhar de outro jeito"), m.tabHome);
    QObject::connect(outro, &QPushButton::clicked, [] { throw 42; });
    outro->show();
    QTest::mouseClick(outro, Qt::LeftButton);
    msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].mensagem, QStringLiteral("Erro desconhecido."));
    EXPECT_TRUE(m.isVisible());
    Avancar();
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgProdutos);
}

TEST_F(FMainTest, SelecaoSemArquivoENaoAtualizar) {
    TFMain& m = Abrir();
    // reach the file page through its own buttons' rules
    m.PageControl1->setCurrentIndex(TFMain::pgSelecao);
    m.AtualizarBotoes();
    Avancar();
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgSelecao);
    auto* balao = m.findChild<TBalao*>("BalloonHint");
    ASSERT_NE(balao, nullptr);
    EXPECT_EQ(balao->Alvo(), m.tabSelecao->btSelecionarArquivo);
    EXPECT_EQ(balao->Texto(),
              QStringLiteral("Informe o arquivo de SPED a ser incluída a restituição do imposto."));
    // kept inside the window, the balloon still points at the button, not at the box beside it
    const QRect botao(m.tabSelecao->btSelecionarArquivo->mapTo(&m, QPoint(0, 0)),
                      m.tabSelecao->btSelecionarArquivo->size());
    EXPECT_GE(balao->Ponta().x(), botao.left());
    EXPECT_LE(balao->Ponta().x(), botao.right());
    EXPECT_EQ(balao->Ponta().y(), botao.bottom() + 1);
    if (const QByteArray capturas = qgetenv("RST_CAPTURAS"); !capturas.isEmpty())
        m.grab().save(QString::fromLocal8Bit(capturas) + "/balao-selecao.png");
    m.tabSelecao->cbNaoAtualizar->click();
    EXPECT_FALSE(m.tabSelecao->edCaminhoArquivo->isEnabled());
    Avancar();
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgRelatorios);
    EXPECT_FALSE(m.btAvancar->isEnabled());
    QTest::keyClick(m.btVoltar, Qt::Key_F3); // F3 on the last page does nothing
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgRelatorios);
    Voltar();
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgSelecao);
    // a chosen file goes to the session and leads to the update page; back from the reports returns here
    m.tabSelecao->cbNaoAtualizar->click();
    m.tabSelecao->edCaminhoArquivo->setText(QStringLiteral("/tmp/SPED-2016-02.txt"));
    Avancar();
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgAjustarSPED);
    EXPECT_EQ(m.Sessao().ArquivoSPED, QStringLiteral("/tmp/SPED-2016-02.txt"));
    Avancar();
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgRelatorios);
    Voltar();
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgSelecao);
    Voltar();
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgResultados);
    Voltar();
    EXPECT_EQ(m.PaginaAtiva(), TFMain::pgProdutos);
}

} // namespace
