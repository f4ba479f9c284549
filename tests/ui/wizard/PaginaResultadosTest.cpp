#include "ui/wizard/PaginaResultados.h"
#include "JanelaTeste.h"
#include "base/Texto.h"
#include "core/app/DmTorvane.h"
#include "ui/common/Grade.h"
#include "ui/review/FDetalhes.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace {

class PaginaResultadosTest : public JanelaTeste {
protected:
    TPaginaResultados* r = nullptr;

    void SetUp() override {
        JanelaTeste::SetUp();
        banco.Executar("INSERT INTO produto (produto_id, descricao, ncm, barras) VALUES"
                       " (123, 'DIPIRONA 500MG', '30049099', '7891234567895'),"
                       " (7, 'AMOXICILINA 500MG', '30041012', '7890000000001'),"
                       " (45, 'CREME \"MAOS\" 50G', '33049910', '7890000000002'),"
                       " (9, 'PROTETOR FPS 30', '33049990', '7890000000003'),"
                       " (1230, 'SORO 123A', '30049099', '7890000000004');");
        Abrir();
        r = main->tabResultados;
        main->PageControl1->setCurrentIndex(TFMain::pgResultados);
        // status 0 with tax, 1 with tax, 2 without, 0 without tax (zero balance), 1 with 0.00 tax
        banco.dm().ExecutarSQL(
            "INSERT INTO temp_apuracao (filial_id, produto_id, quantidade_estoque, quantidade_comprovada,"
            " vl_bc_icms_ret_total, vl_icms_ret_total, status, status_tem_imposto) VALUES"
            " (2, 123, 10, 10, 123.00, 7.38, 0, 'S'), (2, 7, 5, 2, 20.00, 1.20, 1, 'S'),"
            " (2, 45, 3, 0, 0, 0, 2, 'N'), (2, 9, 0, 0, 0, 0, 0, 'N'), (2, 1230, 4, 1, 0.08, 0.00, 1, 'S')");
    }

    std::vector<long long> Ids() {
        std::vector<long long> ids;
        TQuery* q = r->DBGridApuracao->Query();
        for (int i = 0; i < q->QuantidadeRegistros(); ++i)
            ids.push_back(q->Valor(i, "produto_id").AsInteger());
        return ids;
    }
    void Filtrar(const QString& texto, std::initializer_list<QCheckBox*> marcados = {}) {
        r->edFiltro->setText(texto);
        for (QCheckBox* cb : {r->cbFiltroRegular, r->cbFiltroParcial, r->cbFiltroIrregular,
                              r->cbFiltroQuantidade, r->cbFiltroImposto})
            cb->setChecked(false);
        for (QCheckBox* cb : marcados)
            cb->setChecked(true);
        r->btFiltrar->click();
    }
};

TEST_F(PaginaResultadosTest, PesquisaFiltrosEContagem) {
    struct Caso {
        QString texto;
        std::vector<QCheckBox*> caixas;
        std::vector<long long> ids; // ordered by description
        QString contagem;
    };
    const QString sufixo = QStringLiteral(" (filtro aplicado)");
    const std::vector<Caso> casos = {
        {"", {}, {7, 45, 123, 9, 1230}, "5 registros na grade"},
        {"   ", {}, {7, 45, 123, 9, 1230}, "5 registros na grade"}, // blanks only: no criterion
        {"123", {}, {123}, "1 registro na grade" + sufixo},
        {"123a", {}, {1230}, "1 registro na grade" + sufixo},
        {" 123", {}, {1230}, "1 registro na grade" + sufixo},   // a leading blank searches descriptions
        {"\"MAOS\"", {}, {45}, "1 registro na grade" + sufixo}, // a double quote is found, not an error
        {"%", {}, {7, 45, 123, 9, 1230}, "5 registros na grade" + sufixo}, // "%" and "_" are wildcards
        {"AMOX%500", {}, {7}, "1 registro na grade" + sufixo},
        {"SORO_123", {}, {1230}, "1 registro na grade" + sufixo},
        {"\\", {}, {}, "Nenhum registro na grade" + sufixo}, // a backslash is itself
        {"", {r->cbFiltroRegular, r->cbFiltroParcial}, {7, 123, 9, 1230}, "4 registros na grade" + sufixo},
        {"",
         {r->cbFiltroRegular, r->cbFiltroParcial, r->cbFiltroIrregular},
         {7, 45, 123, 9, 1230},
         "5 registros na grade" + sufixo},
        {"", {r->cbFiltroImposto}, {7, 123}, "2 registros na grade" + sufixo},
        {"", {r->cbFiltroQuantidade}, {7, 45, 123, 1230}, "4 registros na grade" + sufixo},
        {"MG", {r->cbFiltroIrregular}, {}, "Nenhum registro na grade" + sufixo},
        {"999", {}, {}, "Nenhum registro na grade" + sufixo},
    };
    for (const auto& c : casos) {
        r->edFiltro->setText(c.texto);
        for (QCheckBox* cb : {r->cbFiltroRegular, r->cbFiltroParcial, r->cbFiltroIrregular,
                              r->cbFiltroQuantidade, r->cbFiltroImposto})
            cb->setChecked(std::find(c.caixas.begin(), c.caixas.end(), cb) != c.caixas.end());
        r->btFiltrar->click();
        EXPECT_TRUE(Mensagens().empty()) << c.texto.toStdString();
        EXPECT_EQ(Ids(), c.ids) << c.texto.toStdString();
        EXPECT_EQ(r->lbRodapeApuracaoQtd->text(), c.contagem) << c.texto.toStdString();
        EXPECT_EQ(r->lbRodapeApuracaoQtd->font().bold(), c.contagem.endsWith(sufixo));
    }
}

TEST_F(PaginaResultadosTest, IndicadorDeFiltroEPainel) {
    // the arrow of the panel's button points down while the panel is closed (a click drops it down) and up
    // while it is open (a click folds it up): the arrow's wide base lies above or below its middle
    auto setaParaCima = [&] {
        const QImage seta = r->btExibirFiltros->icon().pixmap(18, 18).toImage();
        return qAlpha(seta.pixel(5, 11)) > qAlpha(seta.pixel(5, 7));
    };
    auto setaParaBaixo = [&] {
        const QImage seta = r->btExibirFiltros->icon().pixmap(18, 18).toImage();
        return qAlpha(seta.pixel(5, 7)) > qAlpha(seta.pixel(5, 11));
    };
    EXPECT_FALSE(r->lbFiltroAtivado->isVisible());
    EXPECT_TRUE(setaParaBaixo());
    r->btExibirFiltros->click();
    EXPECT_TRUE(r->pnFiltros->isVisible());
    EXPECT_TRUE(setaParaCima());
    // the panel drops down just below the search box
    EXPECT_EQ(r->pnFiltros->pos(), r->edFiltro->mapTo(r, QPoint(0, r->edFiltro->height() + 2)));
    // any one of the five boxes shows it, before any search
    for (QCheckBox* cb : {r->cbFiltroRegular, r->cbFiltroParcial, r->cbFiltroIrregular, r->cbFiltroQuantidade,
                          r->cbFiltroImposto}) {
        cb->click();
        EXPECT_TRUE(r->lbFiltroAtivado->isVisible()) << cb->objectName().toStdString();
        cb->click();
        EXPECT_FALSE(r->lbFiltroAtivado->isVisible()) << cb->objectName().toStdString();
    }
    r->edFiltro->setText("DIPIRONA");
    r->btFiltrar->click(); // hides the panel and searches
    EXPECT_FALSE(r->pnFiltros->isVisible());
    EXPECT_FALSE(r->lbFiltroAtivado->isVisible()); // the text does not count
    r->btExibirFiltros->click();
    r->btFecharFiltro->click();
    EXPECT_FALSE(r->pnFiltros->isVisible());
    EXPECT_TRUE(setaParaBaixo());
}

TEST_F(PaginaResultadosTest, OrdenacaoPorTitulo) {
    r->AtualizarGradeApuracao();
    TGrade* g = r->DBGridApuracao;
    const int id = g->IndiceColuna("produto_id"), desc = g->IndiceColuna("descricao");
    r->DBGridApuracaoTitleClick(id);
    EXPECT_EQ(Ids(), (std::vector<long long>{7, 9, 45, 123, 1230}));
    EXPECT_EQ(g->Cabecalho()->CorTitulo(id), QColor(255, 255, 0));
    EXPECT_EQ(g->Cabecalho()->CorTitulo(desc), QColor(Qt::white));
    r->DBGridApuracaoTitleClick(id);
    EXPECT_EQ(Ids(), (std::vector<long long>{1230, 123, 45, 9, 7}));
    r->DBGridApuracaoTitleClick(id);
    EXPECT_EQ(Ids(), (std::vector<long long>{7, 9, 45, 123, 1230}));
    // another column starts ascending; A, B, A again gives A ascending
    r->DBGridApuracaoTitleClick(desc);
    EXPECT_EQ(Ids(), (std::vector<long long>{7, 45, 123, 9, 1230}));
    r->DBGridApuracaoTitleClick(id);
    EXPECT_EQ(Ids(), (std::vector<long long>{7, 9, 45, 123, 1230}));
    EXPECT_EQ(r->OrdemGradeApuracao.Direcao, "asc");
    // the picture columns sort by status and by status_tem_imposto
    r->DBGridApuracaoTitleClick(0);
    EXPECT_EQ(r->OrdemGradeApuracao.Campo, "status");
    TQuery* q = g->Query();
    for (int i = 1; i < q->QuantidadeRegistros(); ++i)
        EXPECT_LE(q->Valor(i - 1, "status").AsInteger(), q->Valor(i, "status").AsInteger());
    r->DBGridApuracaoTitleClick(1);
    EXPECT_EQ(r->OrdemGradeApuracao.Campo, "status_tem_imposto");
    EXPECT_EQ(q->Valor(0, "status_tem_imposto").AsString(), "N");
    // the next refresh returns to the order by description
    r->AtualizarGradeApuracao();
    EXPECT_EQ(Ids(), (std::vector<long long>{7, 45, 123, 9, 1230}));
    // a click on an empty grid does nothing, not even the colours
    Filtrar("999");
    g->Cabecalho()->PintarTodos(Qt::white);
    r->DBGridApuracaoTitleClick(id);
    EXPECT_EQ(g->Cabecalho()->CorTitulo(id), QColor(Qt::white));
}

// Accented letters typed into the search box reach the server as Windows-1252 bytes (sent as UTF-8
// they would match nothing)
TEST_F(PaginaResultadosTest, PesquisaAcentuadaDigitadaEncontraOProduto) {
    banco.Executar(texto::W("INSERT INTO produto (produto_id, descricao) VALUES (80, 'SABÃO DE CÔCO'), "
                            "(81, 'SABONETE DE COCO')"));
    banco.dm().ExecutarSQL("INSERT INTO temp_apuracao (filial_id, produto_id) VALUES (2, 80), (2, 81)");
    r->edFiltro->clear();
    r->edFiltro->setFocus();
    Digitar(r->edFiltro, QStringLiteral("bão de cô"));
    r->btFiltrar->click();
    EXPECT_TRUE(Mensagens().empty());
    EXPECT_EQ(Ids(), (std::vector<long long>{80}));
}

// Below the grid, the totals of the rows it shows, following the search and the filters; when they
// are a part, the whole amount to be claimed is given beside them
TEST_F(PaginaResultadosTest, TotaisDasLinhasMostradas) {
    Filtrar("");
    EXPECT_EQ(r->lbTotais->text(),
              QStringLiteral("BC do imposto retido: R$ 143,08   |   A restituir: R$ 8,58"));
    Filtrar("DIPIRONA");
    EXPECT_EQ(r->lbTotais->text(),
              QStringLiteral("Itens listados - BC do imposto retido: R$ 123,00   |   A restituir: "
                             "R$ 7,38 de R$ 8,58 na apuração inteira"));
    Filtrar("", {r->cbFiltroIrregular});
    EXPECT_EQ(r->lbTotais->text(),
              QStringLiteral("Itens listados - BC do imposto retido: R$ 0,00   |   A restituir: "
                             "R$ 0,00 de R$ 8,58 na apuração inteira"));
    // a search that fails leaves no figures of the one before beside its empty grid
    Filtrar("");
    banco.dm().ExecutarSQL("ALTER TABLE temp_apuracao RENAME TO temp_apuracao_fora");
    Mensagens();
    Filtrar("");
    const auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].tipo, "erro");
    EXPECT_EQ(r->DBGridApuracao->Modelo()->rowCount(), 0);
    EXPECT_EQ(r->lbTotais->text(), QString());
    EXPECT_EQ(r->lbRodapeApuracaoQtd->text(), QString());
    banco.dm().ExecutarSQL("ALTER TABLE temp_apuracao_fora RENAME TO temp_apuracao");
}

// The chosen products left out for a negative balance are counted and named
TEST_F(PaginaResultadosTest, ProdutosComSaldoNegativoSaoNomeados) {
    Filtrar("");
    EXPECT_FALSE(r->lbSaldoNegativo->isVisible());
    // chosen, but not in temp_estoque: the calculation took them out
    banco.dm().ExecutarSQL("INSERT INTO temp_produtos (produto_id) VALUES (123), (7), (9), (45), (1230), (88), (99)");
    banco.dm().ExecutarSQL("INSERT INTO temp_estoque (produto_id, quantidade) VALUES (123, 10), (7, 5), (9, 0), "
                           "(45, 3), (1230, 4)");
    Filtrar("");
    EXPECT_TRUE(r->lbSaldoNegativo->isVisible());
    EXPECT_EQ(r->lbSaldoNegativo->text(),
              QStringLiteral("2 produtos com saldo negativo na data não foram apurados"));
    EXPECT_EQ(r->lbSaldoNegativo->toolTip(), QStringLiteral("Produtos: 88, 99"));
}

// Titles readable at their width, the description taking the room left, no jump when the filter
// link shows, and the yellow title gone when a refresh puts the rows back in description order
TEST_F(PaginaResultadosTest, GradeQueCabeNaJanela) {
    Filtrar("");
    TGrade* g = r->DBGridApuracao;
    const QFontMetrics fm(g->font());
    for (int c = 0; c < g->Modelo()->columnCount(); ++c) {
        const QString titulo = g->Modelo()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_GE(g->columnWidth(c), fm.horizontalAdvance(titulo) + 6) << titulo.toStdString();
    }
    EXPECT_GE(g->columnWidth(g->IndiceColuna("descricao")), 200);
    // a grid narrower than its columns scrolls rather than squeeze the description below its width
    const QSize tamanho = g->size();
    int outras = 0;
    for (int c = 0; c < g->Modelo()->columnCount(); ++c)
        if (c != g->IndiceColuna("descricao"))
            outras += g->columnWidth(c);
    g->resize(g->width() - g->viewport()->width() + outras + 100, tamanho.height());
    QApplication::processEvents();
    EXPECT_GE(g->columnWidth(g->IndiceColuna("descricao")), 200);
    g->resize(tamanho);
    QApplication::processEvents();
    const int topo = g->mapTo(main.get(), QPoint(0, 0)).y();
    r->cbFiltroRegular->click();
    QApplication::processEvents();
    EXPECT_TRUE(r->lbFiltroAtivado->isVisible());
    EXPECT_EQ(g->mapTo(main.get(), QPoint(0, 0)).y(), topo);
    r->cbFiltroRegular->click();

    const int id = g->IndiceColuna("produto_id");
    r->DBGridApuracaoTitleClick(id);
    EXPECT_EQ(g->Cabecalho()->CorTitulo(id), QColor(255, 255, 0));
    r->AtualizarGradeApuracao(); // as after a new calculation
    EXPECT_EQ(g->Cabecalho()->CorTitulo(id), QColor(Qt::white));
    EXPECT_EQ(Ids(), (std::vector<long long>{7, 45, 123, 9, 1230}));
    r->DBGridApuracaoTitleClick(id); // ascending again
    EXPECT_EQ(Ids(), (std::vector<long long>{7, 9, 45, 123, 1230}));
}

// A search text holding "order" and a filter box stay in the statement through title clicks
TEST_F(PaginaResultadosTest, OrdenacaoMantemPesquisaComOrder) {
    banco.Executar(
        "INSERT INTO produto (produto_id, descricao) VALUES (77, 'BORDERLINE GEL'), (78, 'BORDER 2')");
    banco.dm().ExecutarSQL(
        "INSERT INTO temp_apuracao (filial_id, produto_id, status, status_tem_imposto) VALUES"
        " (2, 77, 0, 'S'), (2, 78, 2, 'N')");
    Filtrar("Border", {r->cbFiltroRegular});
    EXPECT_EQ(Ids(), (std::vector<long long>{77}));
    TGrade* g = r->DBGridApuracao;
    const int id = g->IndiceColuna("produto_id");
    Filtrar("BORDER");
    r->DBGridApuracaoTitleClick(id);
    r->DBGridApuracaoTitleClick(id);
    EXPECT_TRUE(Mensagens().empty());
    EXPECT_EQ(Ids(), (std::vector<long long>{78, 77}));
    Filtrar("Border", {r->cbFiltroRegular});
    r->DBGridApuracaoTitleClick(id);
    EXPECT_TRUE(Mensagens().empty());
    EXPECT_EQ(Ids(), (std::vector<long long>{77}));
}

TEST_F(PaginaResultadosTest, ValoresCoresEQuadrados) {
    r->AtualizarGradeApuracao();
    TGrade* g = r->DBGridApuracao;
    TModeloQuery* m = g->Modelo();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString());
    EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("ID"));
    // the narrow indicator column at the left of the rows shows no row numbers
    EXPECT_EQ(m->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QString());
    // DIPIRONA is the third row by description
    const int linha = 2;
    QLocale l;
    EXPECT_EQ(m->Texto(linha, g->IndiceColuna("vl_bc_icms_ret_total")),
              QStringLiteral("123") + l.decimalPoint() + "00");
    EXPECT_EQ(m->Texto(linha, g->IndiceColuna("aliq_icms_ret")),
              QStringLiteral("6") + l.decimalPoint() + "00");
    EXPECT_EQ(m->Texto(linha, g->IndiceColuna("vl_icms_ret_total")),
              QStringLiteral("7") + l.decimalPoint() + "38");

    // paint the grid and look at the squares of the picture columns
    g->resize(800, 200);
    g->show();
    QApplication::processEvents();
    g->clearSelection();
    g->setCurrentIndex(QModelIndex());
    QImage img = g->viewport()->grab().toImage();
    auto corEm = [&](int row, int col) {
        QRect rc = g->visualRect(m->index(row, col));
        return img.pixelColor(rc.left() + 10, rc.top() + 8);
    };
    // rows by description: 7 (status 1, S), 45 (2, N), 123 (0, S), 9 (0, N), 1230 (1, S)
    EXPECT_EQ(corEm(0, 0), QColor(255, 255, 128));
    EXPECT_EQ(corEm(1, 0), QColor(255, 72, 72));
    EXPECT_EQ(corEm(1, 1), QColor(128, 128, 128)); // red and grey for status 2 without tax
    EXPECT_EQ(corEm(2, 0), QColor(54, 154, 235));
    EXPECT_EQ(corEm(0, 1), QColor(186, 211, 254)); // no grey square: the stripe shows
    // each square is 11 x 11, filled, inside a black border as in the legend
    auto pixel = [&](int row, int col, int dx, int dy) {
        QRect rc = g->visualRect(m->index(row, col));
        return img.pixelColor(rc.left() + dx, rc.top() + dy);
    };
    for (auto [dx, dy] : {std::pair{5, 3}, {15, 3}, {5, 13}, {15, 13}, {10, 3}, {5, 8}, {15, 8}, {10, 13}})
        EXPECT_EQ(pixel(2, 0, dx, dy), QColor(Qt::black)) << dx << "," << dy;
    for (auto [dx, dy] : {std::pair{6, 4}, {14, 12}, {14, 4}, {6, 12}})
        EXPECT_EQ(pixel(2, 0, dx, dy), QColor(54, 154, 235)) << dx << "," << dy;
    for (auto [dx, dy] : {std::pair{4, 8}, {16, 8}, {10, 2}, {10, 14}})
        EXPECT_NE(pixel(2, 0, dx, dy), QColor(Qt::black)) << dx << "," << dy;
    // stripes: first, third, fifth light blue
    auto fundo = [&](int row) {
        QRect rc = g->visualRect(m->index(row, 3));
        return img.pixelColor(rc.right() - 2, rc.top() + 2);
    };
    EXPECT_EQ(fundo(0), QColor(186, 211, 254));
    EXPECT_EQ(fundo(2), QColor(186, 211, 254));
    EXPECT_EQ(fundo(4), QColor(186, 211, 254));
    EXPECT_NE(fundo(1), QColor(186, 211, 254));
    EXPECT_NE(fundo(3), QColor(186, 211, 254));
    // the selected row navy, in place of its stripe and of the style's own selection colour
    g->setCurrentIndex(m->index(1, 3));
    QApplication::processEvents();
    img = g->viewport()->grab().toImage();
    EXPECT_EQ(fundo(1), QColor(0, 0, 128));
    EXPECT_EQ(fundo(2), QColor(186, 211, 254));
}

TEST_F(PaginaResultadosTest, ContagemComMilhares) {
    std::string valores;
    for (int i = 0; i < 1500; ++i) {
        valores +=
            (i ? "," : "") + std::string("(") + std::to_string(10000 + i) + ", 'P" + std::to_string(i) + "')";
    }
    banco.Executar("INSERT INTO produto (produto_id, descricao) VALUES " + valores);
    banco.dm().ExecutarSQL("INSERT INTO temp_apuracao (filial_id, produto_id) SELECT 2, produto_id FROM "
                           "produto WHERE produto_id >= 10000");
    r->AtualizarGradeApuracao();
    EXPECT_EQ(r->lbRodapeApuracaoQtd->text(),
              QStringLiteral("1") + QLocale().groupSeparator() + "505 registros na grade");
}

TEST_F(PaginaResultadosTest, DuploCliqueAbreOsDetalhes) {
    Filtrar("123");
    r->DBGridApuracaoDblClick();
    auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].tipo, "detalhes");
    EXPECT_EQ(msgs[0].mensagem, QStringLiteral("DIPIRONA 500MG"));
    Filtrar("999");
    r->DBGridApuracaoDblClick(); // empty grid: nothing
    EXPECT_TRUE(Mensagens().empty());
    r->ImageHelpClick();
    msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].tipo, "legenda");
}

// From the keyboard: Enter on a row opens its details as a double click does, and Esc closes the filter
// panel instead of asking to close the wizard
TEST_F(PaginaResultadosTest, EnterAbreOsDetalhesEEscFechaOsFiltros) {
    Filtrar("");
    main->activateWindow();
    TGrade* g = r->DBGridApuracao;
    g->setFocus();
    g->setCurrentIndex(g->Modelo()->index(2, 3)); // by description: AMOXICILINA, CREME, DIPIRONA
    QApplication::processEvents();
    Mensagens();
    QTest::keyClick(g, Qt::Key_Return);
    auto msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].tipo, "detalhes");
    EXPECT_EQ(msgs[0].mensagem, QStringLiteral("DIPIRONA 500MG"));
    // Enter held down opens them once: its repeats do not open the details again and again
    for (int i = 0; i < 2; ++i) {
        QKeyEvent repetida(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(g, &repetida);
    }
    EXPECT_TRUE(Mensagens().empty());

    r->btExibirFiltros->click();
    r->cbFiltroRegular->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // held down, its repeats do not go on to ask to close the wizard
    QKeyEvent repetida(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(QApplication::focusWidget(), &repetida);
    EXPECT_FALSE(r->pnFiltros->isVisible());
    EXPECT_TRUE(r->edFiltro->hasFocus());
    EXPECT_TRUE(Mensagens().empty());
    EXPECT_TRUE(main->isVisible());
    // with the panel closed, Esc asks to close as anywhere
    TDialogos::Responder(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    msgs = Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].mensagem, QStringLiteral("Deseja realmente finalizar o assistente?"));
}

// The columns are wider than the window: a sort clicked on a column to the right keeps the columns in
// view where the user scrolled them, with the cursor in the sorted column, so that moving down stays there;
// a text the column cuts shows whole under the mouse, one shown whole has no tooltip
TEST_F(PaginaResultadosTest, OrdenacaoMantemAsColunasVisiveis) {
    banco.Executar(
        "UPDATE produto SET descricao = CONCAT(descricao, REPEAT(' LONGA', 20)) WHERE produto_id = 7");
    Filtrar("");
    TGrade* g = r->DBGridApuracao;
    main->activateWindow();
    g->setFocus();
    QApplication::processEvents();
    QScrollBar* h = g->horizontalScrollBar();
    ASSERT_GT(h->maximum(), 0);
    h->setValue(h->maximum());
    const int imposto = g->IndiceColuna("vl_icms_ret_total");
    r->DBGridApuracaoTitleClick(imposto);
    QApplication::processEvents();
    EXPECT_EQ(r->OrdemGradeApuracao.Campo, "vl_icms_ret_total");
    EXPECT_EQ(Ids().back(), 123); // the largest tax last
    EXPECT_EQ(h->value(), h->maximum());
    EXPECT_EQ(g->currentIndex().column(), imposto);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(h->value(), h->maximum());
    // and from the middle of the columns: the sorted column stays where it was clicked, the view does not
    // move to bring it to an edge
    h->setValue(h->maximum() / 2);
    QApplication::processEvents();
    const int rolagem = h->value();
    const int meio = g->columnAt(g->viewport()->width() / 2);
    ASSERT_GT(rolagem, 0);
    r->DBGridApuracaoTitleClick(meio);
    QApplication::processEvents();
    EXPECT_EQ(h->value(), rolagem);
    EXPECT_EQ(g->currentIndex().column(), meio);

    r->AtualizarGradeApuracao(); // by description again: AMOXICILINA first
    h->setValue(0);
    QApplication::processEvents();
    const int descricao = g->IndiceColuna("descricao");
    EXPECT_TRUE(g->TextoCortado(g->Modelo()->index(0, descricao)));
    EXPECT_FALSE(g->TextoCortado(g->Modelo()->index(1, descricao)));
    EXPECT_FALSE(g->TextoCortado(g->Modelo()->index(0, g->IndiceColuna("produto_id"))));
    EXPECT_FALSE(g->TextoCortado(g->Modelo()->index(0, 0))); // a picture
    // a value in the column that stands half past the edge of the view, drawn at its right, out of sight
    const int borda = g->viewport()->width();
    const int cortada = g->columnAt(borda - 1);
    ASSERT_GT(g->columnViewportPosition(cortada) + g->columnWidth(cortada), borda);
    EXPECT_TRUE(g->TextoCortado(g->Modelo()->index(0, cortada)));
}

// Tab leaves the grid for the next control, instead of going from cell to cell and row to row
TEST_F(PaginaResultadosTest, TabSaiDaGrade) {
    Filtrar("");
    ASSERT_GT(r->DBGridApuracao->Modelo()->rowCount(), 1);
    main->activateWindow();
    r->DBGridApuracao->setFocus();
    QApplication::processEvents();
    const int linha = r->DBGridApuracao->currentIndex().row();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(r->DBGridApuracao->hasFocus());
    EXPECT_EQ(r->DBGridApuracao->currentIndex().row(), linha);
}

class FDetalhesTest : public JanelaTeste {
protected:
    // Product 8 in the assessment, its whole stock proven, with the window open: its invoices are the test's
    TdmTorvane& Produto8(int quantidade, const std::string& vlUnitMedio = "0") {
        banco.Executar("INSERT INTO produto (produto_id, descricao) VALUES (8, 'PRODUTO OITO')");
        Abrir();
        TdmTorvane& dm = banco.dm();
        const std::string q = std::to_string(quantidade);
        dm.ExecutarSQL(
            "INSERT INTO temp_apuracao (filial_id, produto_id, quantidade_estoque, quantidade_comprovada,"
            " vl_unit_medio, status, status_tem_imposto) VALUES (2, 8, " +
            q + ", " + q + ", " + vlUnitMedio + ", 0, 'S')");
        return dm;
    }
};

// The description as the ERP stores it, also when it looks like markup: "<P>" is a size, not a paragraph
TEST_F(FDetalhesTest, DescricaoComSinaisDeMarcacaoAparecePorInteiro) {
    banco.Executar("INSERT INTO produto (produto_id, descricao) VALUES (5, 'FRALDA GERIATRICA <P> C/8')");
    Abrir();
    TFDetalhes d(main.get(), banco.dm(), 5);
    EXPECT_EQ(d.lbProduto->text(), QStringLiteral("FRALDA GERIATRICA <P> C/8"));
    EXPECT_EQ(d.lbProduto->textFormat(), Qt::PlainText);
    EXPECT_EQ(main->lbFilial->textFormat(), Qt::PlainText);
}

TEST_F(FDetalhesTest, TotaisEDocumentos) {
    banco.Executar("INSERT INTO produto (produto_id, descricao) VALUES (5, 'PRODUTO CINCO')");
    Abrir();
    TdmTorvane& dm = banco.dm();
    dm.ExecutarSQL(
        "INSERT INTO temp_apuracao (filial_id, produto_id, quantidade_estoque, quantidade_comprovada,"
        " vl_unit_medio, vl_bc_icms_ret_medio, vl_item_total, vl_bc_icms_ret_total, vl_icms_ret_total, "
        "status,"
        " status_tem_imposto) VALUES (2, 5, 12, 10, 10.25, 12.30, 102.50, 123.00, 7.38, 1, 'S'),"
        " (2, 6, 4, 0, 0, 0, 0, 0, 0, 2, 'N')");
    dm.ExecutarSQL(
        "INSERT INTO temp_documentos (filial_id, nota_fiscal_id, num_nota, modelo, chave, data_emissao, "
        "nome_emit,"
        " cnpj_emit, ie_emit, produto_id, quantidade_comprovada, vl_unit, vl_bc_icms_ret_unit) VALUES"
        " (2, 1, 123, '55', 'K1', '2016-03-15', 'FORN A', '12345678000195', '1', 5, 6, 10.00, 12.00),"
        " (2, 2, 12345678, '55', 'K2', '2016-03-02', 'FORN B', '12345678901', '2', 5, 3, 11.00, 13.20),"
        " (2, 3, 77, '55', 'K3', '2016-02-20', 'FORN C', '12345678000195', '3', 5, 1, 9.50, 11.40)");
    TFDetalhes d(main.get(), dm, 5);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhes da apuração do item"));
    EXPECT_EQ(d.lbProduto->text(), QStringLiteral("PRODUTO CINCO"));
    const QString sep = QLocale().decimalPoint();
    EXPECT_EQ(d.edSaldo->text(), QStringLiteral("12"));
    EXPECT_EQ(d.edQuantidadeComprovada->text(), QStringLiteral("10"));
    EXPECT_EQ(d.edValorUnitario->text(), "10" + sep + "25");
    EXPECT_EQ(d.edValorTotal->text(), "102" + sep + "50");
    EXPECT_EQ(d.edValorTotalBase->text(), "123" + sep + "00");
    EXPECT_EQ(d.edValorTotalImposto->text(), "7" + sep + "38");
    TModeloQuery* m = d.DBGrid->Modelo();
    ASSERT_EQ(m->rowCount(), 3);
    // oldest first; numbers padded to 7, a longer one whole; CNPJ punctuated only with 14 digits
    EXPECT_EQ(m->Texto(0, 0), QStringLiteral("0000077"));
    EXPECT_EQ(m->Texto(1, 0), QStringLiteral("12345678"));
    EXPECT_EQ(m->Texto(2, 0), QStringLiteral("0000123"));
    EXPECT_EQ(m->Texto(0, 2), QStringLiteral("20/02/2016"));
    EXPECT_EQ(m->Texto(0, 3), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(m->Texto(1, 3), QStringLiteral("12345678901"));
    // the product's average unit value times the document's quantity
    EXPECT_EQ(m->Texto(2, d.DBGrid->IndiceColuna("vl_item")), "61" + sep + "50");
    EXPECT_EQ(m->Texto(2, d.DBGrid->IndiceColuna("vl_bc_icms_ret")), "72" + sep + "00");
    EXPECT_EQ(m->Texto(2, d.DBGrid->IndiceColuna("vl_icms_ret")), "4" + sep + "32");

    // Enter on the focused Fechar closes the dialog, as Space does
    d.show();
    d.activateWindow();
    d.btFechar->setFocus();
    QApplication::processEvents();
    QTest::keyClick(d.btFechar, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());

    // no documents: empty quantities, 0.00 values, empty grid; a product missing from produto: empty name
    TFDetalhes vazio(main.get(), dm, 6);
    EXPECT_EQ(vazio.lbProduto->text(), QString());
    EXPECT_EQ(vazio.edSaldo->text(), QString());
    EXPECT_EQ(vazio.edQuantidadeComprovada->text(), QString());
    EXPECT_EQ(vazio.edValorTotalImposto->text(), "0" + sep + "00");
    EXPECT_EQ(vazio.DBGrid->Modelo()->rowCount(), 0);

    // Esc and the button close it; the grid has the focus when it opens
    d.show();
    QApplication::processEvents();
    // the window's focus child, set whether or not the offscreen window is the active one
    EXPECT_EQ(d.focusWidget(), d.DBGrid);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

// Each figure under its own title: the clerk copies the base and the tax of an invoice from these
// columns, the values with the thousands grouped, and the quantity is a whole number of units
TEST_F(FDetalhesTest, CadaValorSobSeuTitulo) {
    TdmTorvane& dm = Produto8(200, "10.25");
    dm.ExecutarSQL(
        "INSERT INTO temp_documentos (filial_id, nota_fiscal_id, num_nota, modelo, chave, data_emissao, "
        "nome_emit, cnpj_emit, ie_emit, produto_id, quantidade_comprovada, vl_unit, vl_bc_icms_ret_unit)"
        " VALUES (2, 1, 9, '55', 'K9', '2016-03-02', 'FORN A', '12345678000195', '111', 8, 200, 10.00, "
        "12.50)");
    TFDetalhes d(main.get(), dm, 8);
    TModeloQuery* m = d.DBGrid->Modelo();
    ASSERT_EQ(m->rowCount(), 1);
    const QString sep = QLocale().decimalPoint(), mil = QLocale().groupSeparator();
    const std::vector<std::pair<QString, QString>> esperado = {
        {"Número", "0000009"},
        {"Modelo", "55"},
        {"Data emissão", "02/03/2016"},
        {"CNPJ", "12.345.678/0001-95"},
        {"Razão Social", "FORN A"},
        {"Inscrição Estadual", "111"},
        {"Chave de acesso", "K9"},
        {"Quantidade", "200"},
        {"Vl. total produto", "2" + mil + "050" + sep + "00"},
        {"B. Cálc. Total ICMS Ret.", "2" + mil + "500" + sep + "00"},
        {"Diferencial de alíquota", "6" + sep + "00"},
        {"Imposto a restituir", "150" + sep + "00"},
    };
    std::vector<std::pair<QString, QString>> obtido;
    for (int c = 0; c < m->columnCount(); ++c)
        obtido.emplace_back(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), m->Texto(0, c));
    EXPECT_EQ(obtido, esperado);
    // the figures at the right of their columns, where the digits line up; the model and the date centred
    auto horizontal = [&](const char* coluna) {
        const QVariant a = m->data(m->index(0, d.DBGrid->IndiceColuna(coluna)), Qt::TextAlignmentRole);
        return a.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(horizontal("vl_icms_ret"), Qt::AlignRight);
    EXPECT_EQ(horizontal("quantidade_comprovada"), Qt::AlignRight);
    EXPECT_EQ(horizontal("data_emissao"), Qt::AlignHCenter);
    EXPECT_EQ(horizontal("modelo"), Qt::AlignHCenter);
    EXPECT_EQ(horizontal("nome_emit"), Qt::AlignLeft);
}

// An invoice the ERP keeps with the zero date as its issue date shows an empty date, not 00/00/0000
TEST_F(FDetalhesTest, NotaComDataZeradaMostraDataVazia) {
    TdmTorvane& dm = Produto8(1);
    dm.ExecutarSQL(
        "INSERT INTO temp_documentos (filial_id, nota_fiscal_id, num_nota, data_emissao, produto_id,"
        " quantidade_comprovada) VALUES (2, 1, 20, '0000-00-00', 8, 1)");
    TFDetalhes d(main.get(), dm, 8);
    TModeloQuery* m = d.DBGrid->Modelo();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->Texto(0, 0), QStringLiteral("0000020"));
    EXPECT_EQ(m->Texto(0, d.DBGrid->IndiceColuna("data_emissao")), QString());
}

// Invoices of the same day come by number, and the same number from two issuers by CNPJ: the list comes
// in the same order every time it is opened, ready to be checked against the invoices on paper
TEST_F(FDetalhesTest, NotasDoMesmoDiaPorNumeroEDepoisPorCNPJ) {
    TdmTorvane& dm = Produto8(4);
    dm.ExecutarSQL(
        "INSERT INTO temp_documentos (filial_id, nota_fiscal_id, num_nota, data_emissao, cnpj_emit,"
        " nome_emit, produto_id, quantidade_comprovada) VALUES"
        " (2, 1, 20, '2016-03-02', '11111111000191', 'FORN A', 8, 1),"
        " (2, 2, 9, '2016-03-02', '99999999000191', 'FORN C', 8, 1),"
        " (2, 3, 9, '2016-03-02', '55555555000191', 'FORN B', 8, 1),"
        " (2, 4, 300, '2016-03-01', '99999999000191', 'FORN C', 8, 1)");
    TFDetalhes d(main.get(), dm, 8);
    TModeloQuery* m = d.DBGrid->Modelo();
    const int nome = d.DBGrid->IndiceColuna("nome_emit");
    std::vector<QString> linhas;
    for (int i = 0; i < m->rowCount(); ++i)
        linhas.push_back(m->Texto(i, 0) + " " + m->Texto(i, nome));
    EXPECT_EQ(linhas,
              (std::vector<QString>{"0000300 FORN C", "0000009 FORN B", "0000009 FORN C", "0000020 FORN A"}));
}

} // namespace
