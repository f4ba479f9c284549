/*
 * GoogleTest cases that drive the product search dialog through its widgets and shortcut keys,
 * against a database loaded with the selection fixture. The fixture class builds a dialog, in
 * marking mode unless asked otherwise. It also reads back what the dialog holds: the result rows,
 * their S/N marks and the set of chosen products. Informacoes drains the recorded message boxes
 * and fails any that is not informational, so a test calls it on its own to discard boxes it does
 * not check. The lookup dialogs behind the filter buttons are driven through the ExecutarFiltro
 * hook, which each test sets to a lambda that presses keys in the lookup and returns its result.
 */
#include "JanelaTeste.h"
#include "base/Texto.h"

#include "core/app/Query.h"
#include "core/selection/FixtureSelecao.h"
#include "ui/common/Grade.h"
#include "ui/common/TextoQt.h"
#include "ui/selection/FFiltroGenerico2.h"
#include "ui/selection/FPesqProduto.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <set>

namespace {

using F = TFPesqProduto;

class PesqProdutoTest : public JanelaTeste {
protected:
    // The base setup runs first and only then is the whole fixture executed, so every test starts
    // from the same products, groups, makers and classes.
    void SetUp() override {
        JanelaTeste::SetUp();
        banco.Executar(fixture_selecao::kTudo);
    }
    // The default turns marking mode on, which most tests need; passing false keeps the dialog in
    // its initial state, where F5 and F6 do nothing. The dialog has no parent and is owned by the
    // returned pointer.
    std::unique_ptr<TFPesqProduto> Dialogo(bool marcacao = true) {
        auto d = std::make_unique<TFPesqProduto>(nullptr, banco.dm());
        if (marcacao)
            d->AtivarMarcacao();
        return d;
    }
    // types the description and presses F4
    static void Buscar(TFPesqProduto& d, const QString& texto) {
        d.EdProd->setText(texto);
        QTest::keyClick(&d, Qt::Key_F4);
    }
    // The key goes to the dialog itself, so it reaches the dialog's shortcuts whatever child has
    // the focus.
    static void Tecla(TFPesqProduto& d, Qt::Key tecla) { QTest::keyClick(&d, tecla); }
    // Ativa is checked before every read, so a closed result gives an empty set instead of a read.
    // A set is used so that only which products came is compared, not their order.
    static std::set<long long> Ids(TFPesqProduto& d) {
        std::set<long long> s;
        for (int i = 0; d.CDSProduto->Ativa() && i < d.CDSProduto->QuantidadeRegistros(); ++i)
            s.insert(d.CDSProduto->Valor(i, "produto_id").AsInteger());
        return s;
    }
    // "id+mark" of every row, in the rows' order
    static std::string Marcas(TFPesqProduto& d) {
        // For product 1 marked and product 2 not, the string is "1S 2N ", with its trailing space.
        std::string s;
        for (int i = 0; d.CDSProduto->Ativa() && i < d.CDSProduto->QuantidadeRegistros(); ++i)
            s += d.CDSProduto->Valor(i, "produto_id").AsString() +
                 d.CDSProduto->Valor(i, "marcado").AsString() + " ";
        return s;
    }
    // The vector takes the container's own order; ProdutosSelecionados is compared with a set of
    // strings further down, so this is text order ("11" before "2").
    static std::vector<std::string> Escolhidos(TFPesqProduto& d) {
        return {d.ProdutosSelecionados.begin(), d.ProdutosSelecionados.end()};
    }
    // the information boxes since the last call
    std::vector<QString> Informacoes() {
        std::vector<QString> r;
        for (const auto& m : Mensagens()) {
            // Only information boxes are expected here; an error or any other kind fails the test
            // where it is drained.
            EXPECT_EQ(m.tipo, QStringLiteral("informar"));
            r.push_back(m.mensagem);
        }
        return r;
    }
    using Textos = std::vector<QString>;
};

// A dialog made without marking mode is checked before any search: captions with their &
// mnemonics, the six filter buttons in their unset state, the grid columns, and an empty status.
TEST_F(PesqProdutoTest, JanelaCriadaFechadaESemFiltros) {
    auto d = Dialogo(false);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("460 Pesquisa de Produto"));
    EXPECT_EQ(d->lbTitulo->text(), QStringLiteral("Pesquisa de Produtos"));
    EXPECT_EQ(d->gbFiltros->title(), QStringLiteral(" Filtros "));
    EXPECT_EQ(d->btnPesquisar->text(), QStringLiteral("&Pesquisar (F4)"));
    EXPECT_EQ(d->ButOk->text(), QStringLiteral("&OK (F3)"));
    EXPECT_EQ(d->ButFechar->text(), QStringLiteral("&Cancelar (ESC)"));
    // Each row holds a filter button's object name, its caption, the object name of its clear
    // button and its tooltip while no filter is set.
    struct {
        const char* botao;
        const char* legenda;
        const char* limpar;
        const char* dica;
    } filtros[] = {
        {"btnFiltroGrupo", "&Grupos", "btnLimparFiltroGrupos", "Todos os Grupos"},
        {"btnFiltroEspecificacao", "&Especificações", "btnLimparFiltroEspecificacao",
         "Todas as Especificações"},
        {"btnFiltroFabricantes", "&Fabricantes", "btnLimparFiltroFabricante", "Todos os Fabricantes"},
        {"btnFiltroPrincipio", "Princípio &Ativo", "btnLimparFiltroPrincipio", "Todos os Princípios Ativos"},
        {"btnFiltroClasseTerap", "&Classe Terapêutica", "btnLimparFiltroClasseTerapeutica",
         "Todas as Classes Terapêuticas"},
        {"btnFiltroGrupoPrecos", "G&rupo Preços", "btnLimparFiltroGrupoPreco", "Todos os Grupos de Preço"},
    };
    for (const auto& f : filtros) {
        auto* b = d->findChild<QPushButton*>(f.botao);
        auto* l = d->findChild<QToolButton*>(f.limpar);
        // A missing widget stops the test here, naming the button, instead of crashing on a null
        // pointer below.
        ASSERT_TRUE(b && l) << f.botao;
        EXPECT_EQ(b->text(), QString::fromUtf8(f.legenda));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(f.dica));
        EXPECT_FALSE(b->font().bold());
        EXPECT_EQ(l->toolTip(), QStringLiteral("Limpar Filtro"));
        // With no filter set the clear button stays disabled and the caption is not bold; setting
        // a filter turns both on, as FiltrosEscolhidosNoDialogoDeApoio checks.
        EXPECT_FALSE(l->isEnabled());
    }
    const Textos titulos = {"Cód. Produto", "Cód. Barras",     "Descrição",
                            "Grupo",        "Grupo de Preços", "Especificação",
                            "Fabricantes",  "Princípio Ativo", "Classe Terapêutica"};
    // The 0 for the description column is never compared: it is skipped below and checked against
    // the width of its longest text instead.
    const std::vector<int> larguras = {100, 110, 0, 200, 200, 200, 200, 200, 200};
    ASSERT_EQ(d->GridProdutos->Modelo()->columnCount(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(d->GridProdutos->Modelo()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString(),
                  titulos[i]);
        if (i != 2) {
            EXPECT_EQ(d->GridProdutos->columnWidth(i), larguras[static_cast<size_t>(i)]) << i;
        }
    }
    // the description whole, up to its 60 characters
    EXPECT_GE(d->GridProdutos->columnWidth(2),
              d->GridProdutos->fontMetrics().horizontalAdvance(
                  QStringLiteral("CLORIDRATO DE AMBROXOL 30MG/5ML XPE ADULTO 120ML GENOMA GEN")) +
                  8);
    EXPECT_FALSE(d->CDSProduto->Ativa());
    EXPECT_TRUE(d->TextoStatus().isEmpty());
    EXPECT_FALSE(d->ModoMarcacao);
    // isVisibleTo is used because the dialog is never shown in this test, so isVisible would be
    // false whatever the legend's own state.
    EXPECT_FALSE(d->pnlMarcacao->isVisibleTo(d.get()));
    EXPECT_EQ(d->pnlMarcacao->title(), QStringLiteral(" Legenda "));
    d->AtivarMarcacao();
    EXPECT_TRUE(d->ModoMarcacao);
    EXPECT_TRUE(d->pnlMarcacao->isVisibleTo(d.get()));
}

TEST_F(PesqProdutoTest, CriteriosDaPesquisa) {
    // An empty ids string means no filter is set and only the description counts; the filter ids
    // take the "(1,2)" form used throughout.
    struct {
        const char* nome;
        F::TFiltro filtro;
        std::string ids;
        const char* descricao;
        std::set<long long> esperados;
    } casos[] = {
        // deleted products (8) and services (9) never come
        {"descricao", F::fGrupos, "", "dipirona", {1, 2}},
        {"espaco depois, como digitado", F::fGrupos, "", "DIPIRONA ", {1, 2}},
        {"espaco antes, como digitado", F::fGrupos, "", " DIPIRONA", {}},
        {"grupo", F::fGrupos, "(1)", "", {1, 2, 3}},
        {"especificacao", F::fEspecificacoes, "(2)", "", {2}},
        {"fabricante", F::fFabricantes, "(2)", "", {2, 3}},
        {"principio ativo", F::fPrincipios, "(2)", "", {3}},
        {"classe terapeutica", F::fClassesTerapeuticas, "(1)", "", {1, 2}},
        {"grupo de precos", F::fGruposPreco, "(2)", "", {3}},
        {"filtro e descricao", F::fGrupos, "(1)", "GOTAS", {2}},
        {"filtro e descricao so de espacos", F::fFabricantes, "(2)", "   ", {2, 3}},
        {"aspas", F::fGrupos, "", "\"BRILHO\"", {4}},
        {"percentual", F::fGrupos, "", "50%", {1, 3, 5, 12}},
        {"curinga no meio", F::fGrupos, "", "DIPIRONA%COMP", {1}},
        {"sublinhado", F::fGrupos, "", "ALCOOL_GEL", {6, 11}},
        {"barra invertida", F::fGrupos, "", "C:\\T", {7}},
    };
    for (const auto& c : casos) {
        // A fresh dialog per case, so no filter or chosen product carries over from the case
        // before.
        auto d = Dialogo();
        if (!c.ids.empty())
            d->DefinirFiltro(c.filtro, c.ids, "x");
        Buscar(*d, QString::fromUtf8(c.descricao));
        EXPECT_EQ(Ids(*d), c.esperados) << c.nome;
        // The count in the status line follows the result even when it is zero.
        EXPECT_EQ(d->TextoStatus(), QStringLiteral("Registros encontrados: %1").arg(c.esperados.size()))
            << c.nome;
        // Only an empty result raises the not-found box; a search with rows raises none.
        EXPECT_EQ(Informacoes(), c.esperados.empty() ? Textos{"Nenhum Produto encontrado."} : Textos{})
            << c.nome;
    }
    // two filters restrict together, each its own column: the products of the principle dipirona (1 and
    // 2) are none of the class antitérmico (3)
    auto d = Dialogo();
    d->DefinirFiltro(F::fPrincipios, "(1)", "00000001 - DIPIRONA");
    d->DefinirFiltro(F::fClassesTerapeuticas, "(2)", "00000002 - ANTITERMICO");
    Buscar(*d, "");
    EXPECT_TRUE(Ids(*d).empty());
    EXPECT_EQ(Informacoes(), Textos{"Nenhum Produto encontrado."});
}

// Accented letters typed or pasted into the description box reach the server as Windows-1252 bytes
// (sent as UTF-8, or as a letter followed by its accent mark, they would match nothing)
TEST_F(PesqProdutoTest, DescricaoAcentuadaDigitadaEncontraOProduto) {
    // Product 91 shares every letter but the accented ones, so finding 90 alone shows the accents
    // are compared and not dropped.
    banco.Executar(
        texto::W("INSERT INTO produto (produto_id, descricao, tipo, apagado) VALUES "
                 "(90, 'POMADA CICATRIZAÇÃO 30G', 'P', 'N'), (91, 'POMADA CICATRIZ 30G', 'P', 'N');"));
    auto d = Dialogo();
    d->EdProd->setFocus();
    // Digitar sends the text as typed keys, unlike setText, so the path of a real keyboard is
    // covered; a lower-case ç still finds the upper-case Ç.
    Digitar(d->EdProd, QStringLiteral("çÃo 30"));
    EXPECT_EQ(d->EdProd->text(), QStringLiteral("çÃo 30"));
    QTest::keyClick(d.get(), Qt::Key_F4);
    EXPECT_EQ(Ids(*d), (std::set<long long>{90}));
    ASSERT_EQ(d->CDSProduto->QuantidadeRegistros(), 1);
    // The description read back equals the same text passed through texto::W, so it survives the
    // round trip from the server.
    EXPECT_EQ(d->CDSProduto->Valor(0, "descricao").AsString(), texto::W("POMADA CICATRIZAÇÃO 30G"));

    // pasted from a PDF or a web page, the accent often comes as a mark of its own after the letter
    d->EdProd->setText(QString::fromUtf8("C\u0327A\u0303O 30"));
    QTest::keyClick(d.get(), Qt::Key_F4);
    EXPECT_EQ(Ids(*d), (std::set<long long>{90}));
}

// The empty-criterion checks come from two paths: F4 complains about the missing filter, while
// Enter in the box complains about the empty text.
TEST_F(PesqProdutoTest, SemCriterioOuSemResultado) {
    auto d = Dialogo();
    // no filter and a description of spaces: nothing is read
    Buscar(*d, "   ");
    EXPECT_EQ(Informacoes(), Textos{"Defina um filtro para a pesquisa."});
    EXPECT_FALSE(d->CDSProduto->Ativa());
    EXPECT_TRUE(d->TextoStatus().isEmpty());
    // Enter in an empty box: no search, even with a filter set
    d->DefinirFiltro(F::fGrupos, "(1)", "00000001 - MEDICAMENTOS");
    d->EdProd->setText("  ");
    // The filter is set, yet Enter on a box of spaces still refuses; the Enter path checks only
    // the text.
    QTest::keyClick(d->EdProd, Qt::Key_Return);
    EXPECT_EQ(Informacoes(), Textos{"Digite a descrição do produto"});
    EXPECT_FALSE(d->CDSProduto->Ativa());
    // Enter with a text searches
    d->EdProd->setText("PARACETAMOL");
    // Key_Enter (the keypad key) searches just as Return is expected to.
    QTest::keyClick(d->EdProd, Qt::Key_Enter);
    EXPECT_EQ(Ids(*d), (std::set<long long>{3}));
    EXPECT_EQ(d->TextoStatus(), QStringLiteral("Registros encontrados: 1"));
    // no rows: the message, an empty grid and a count of 0
    Buscar(*d, "NAO EXISTE");
    EXPECT_EQ(Informacoes(), Textos{"Nenhum Produto encontrado."});
    // Unlike a search with no criterion, a search that finds nothing leaves the result open with
    // zero rows.
    EXPECT_TRUE(d->CDSProduto->Ativa());
    EXPECT_EQ(d->GridProdutos->Modelo()->rowCount(), 0);
    EXPECT_EQ(d->TextoStatus(), QStringLiteral("Registros encontrados: 0"));
}

TEST_F(PesqProdutoTest, ErroDoServidorNaPesquisaDeixaOResultadoFechado) {
    auto d = Dialogo();
    // Dropping a table the search reads makes the query fail on the server even without a class
    // filter set.
    banco.Executar("DROP TABLE classe_terapeutica");
    Buscar(*d, "DIPIRONA");
    auto msgs = Mensagens();
    // Exactly one box, of type "erro", carrying the server's text with the table name; the result
    // is left closed and the grid empty.
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].tipo, QStringLiteral("erro"));
    EXPECT_TRUE(msgs[0].mensagem.contains("classe_terapeutica")) << msgs[0].mensagem.toStdString();
    EXPECT_FALSE(d->CDSProduto->Ativa());
    EXPECT_EQ(d->GridProdutos->Modelo()->rowCount(), 0);
}

TEST_F(PesqProdutoTest, DescricoesDeApoioAusentesOuApagadasFicamVazias) {
    auto d = Dialogo();
    Buscar(*d, "SEM GRUPO");
    ASSERT_EQ(d->CDSProduto->QuantidadeRegistros(), 1);
    // The model pointer taken here is still used after the next search, so the grid keeps the same
    // model across searches.
    TModeloQuery* m = d->GridProdutos->Modelo();
    EXPECT_EQ(m->Texto(0, 0), QStringLiteral("10"));
    EXPECT_EQ(m->Texto(0, 1), QStringLiteral("7891000000103"));
    EXPECT_EQ(m->Texto(0, 2), QStringLiteral("PRODUTO SEM GRUPO"));
    // Product 10 has a code, a bar code and a description but none of its six supporting
    // descriptions, and each of those columns shows empty.
    for (int coluna = 3; coluna < 9; ++coluna)
        EXPECT_TRUE(m->Texto(0, coluna).isEmpty()) << coluna;
    Buscar(*d, "GOTAS");
    EXPECT_EQ(m->Texto(0, 3), QStringLiteral("MEDICAMENTOS"));
    EXPECT_EQ(m->Texto(0, 5), QStringLiteral("XAROPE"));
    EXPECT_EQ(m->Texto(0, 6), QStringLiteral("MEDLEY"));
}

// Each case clicks one filter button and lets the hook play the lookup: F7 unmarks all, F5 marks
// the current (first) row, OK confirms. The expected ids are each lookup's first row.
TEST_F(PesqProdutoTest, FiltrosEscolhidosNoDialogoDeApoio) {
    // each button opens the lookup of its own table; marking only the first row sets the filter
    struct {
        F::TFiltro filtro;
        const char* titulo;
        std::string ids;
        QString dica;
    } casos[] = {
        {F::fGrupos, "Filtro - Seleção de Grupo", "(4)", "Produtos com Grupo: \r\n00000004 - HIGIENE"},
        {F::fEspecificacoes, "Filtro - Seleção de Especificação", "(1)",
         "Produtos com Especificação: \r\n00000001 - COMPRIMIDO"},
        {F::fFabricantes, "Filtro - Seleção de Fabricante", "(1)",
         "Produtos com Fabricante: \r\n00000001 - EMS"},
        {F::fPrincipios, "Filtro - Seleção de Princípio Ativo", "(1)",
         "Produtos com Princípio Ativo: \r\n00000001 - DIPIRONA"},
        {F::fClassesTerapeuticas, "Filtro - Seleção de Classe Terapêutica", "(1)",
         "Produtos com Classe Terapêutica: \r\n00000001 - ANALGESICO"},
        {F::fGruposPreco, "Filtro - Seleção de Grupo Preços", "(2)",
         "Produtos com Grupo de Preço: \r\n00000002 - ETICOS"},
    };
    for (const auto& c : casos) {
        auto d = Dialogo();
        QString titulo, codigo;
        d->ExecutarFiltro = [&](TFFiltroGenerico2& f) {
            titulo = f.windowTitle();
            codigo = f.oGrid->Modelo()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
            QTest::keyClick(&f, Qt::Key_F7);
            QTest::keyClick(&f, Qt::Key_F5);
            f.btnOKClick();
            // The hook's return stands for the lookup's modal result, which the search dialog uses
            // to decide whether to take the marked rows.
            return f.result();
        };
        d->BotaoFiltro[c.filtro]->click();
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(codigo, QStringLiteral("Código"));
        // The tooltip joins a heading, "\r\n" and lines of an eight-digit code and description;
        // the caption turns bold and the clear button comes on.
        EXPECT_EQ(d->Filtro(c.filtro), c.ids) << c.titulo;
        EXPECT_EQ(d->BotaoFiltro[c.filtro]->toolTip(), c.dica);
        EXPECT_TRUE(d->BotaoFiltro[c.filtro]->font().bold());
        EXPECT_TRUE(d->BotaoLimpar[c.filtro]->isEnabled());
    }
}

// Cancelling the lookup, confirming with nothing marked and confirming with everything marked each
// leave the group filter unset.
TEST_F(PesqProdutoTest, CancelarNenhumOuTodosNoDialogoDeApoioLimpamOFiltro) {
    struct {
        const char* nome;
        std::function<int(TFFiltroGenerico2&)> passos;
    } casos[] = {
        {"cancelar",
         [](TFFiltroGenerico2& f) {
             QTest::keyClick(&f, Qt::Key_Escape);
             return f.result();
         }},
        {"nenhum",
         [](TFFiltroGenerico2& f) {
             QTest::keyClick(&f, Qt::Key_F7);
             f.btnOKClick();
             return f.result();
         }},
        {"todos",
         [](TFFiltroGenerico2& f) {
             QTest::keyClick(&f, Qt::Key_F6);
             f.btnOKClick();
             return f.result();
         }},
    };
    for (const auto& c : casos) {
        auto d = Dialogo();
        // Two groups are set first so the lookup can be seen opening with them marked.
        d->DefinirFiltro(F::fGrupos, "(1,2)", "00000001 - MEDICAMENTOS\r\n00000002 - PERFUMARIA");
        std::string marcasNaAbertura;
        d->ExecutarFiltro = [&](TFFiltroGenerico2& f) {
            // the lookup opens with the current filter's rows marked
            for (int i = 0; i < f.QrySelecao->QuantidadeRegistros(); ++i)
                marcasNaAbertura += f.QrySelecao->Valor(i, "MARCADO").AsString();
            return c.passos(f);
        };
        d->findChild<QPushButton*>("btnFiltroGrupo")->click();
        EXPECT_EQ(marcasNaAbertura, "NSS") << c.nome; // HIGIENE, MEDICAMENTOS, PERFUMARIA
        EXPECT_EQ(d->Filtro(F::fGrupos), "") << c.nome;
        EXPECT_EQ(d->BotaoFiltro[F::fGrupos]->toolTip(), QStringLiteral("Todos os Grupos")) << c.nome;
        EXPECT_FALSE(d->BotaoFiltro[F::fGrupos]->font().bold()) << c.nome;
        EXPECT_FALSE(d->BotaoLimpar[F::fGrupos]->isEnabled()) << c.nome;
    }
    // the clear button, and a filter change that waits for the next search
    auto d = Dialogo();
    d->DefinirFiltro(F::fFabricantes, "(2)", "00000002 - MEDLEY");
    Buscar(*d, "");
    EXPECT_EQ(Ids(*d), (std::set<long long>{2, 3}));
    // Clearing changes only the filter: the rows of the last search stay on screen until the next
    // search, which then has no criterion left.
    d->BotaoLimpar[F::fFabricantes]->click();
    EXPECT_EQ(d->Filtro(F::fFabricantes), "");
    EXPECT_FALSE(d->BotaoLimpar[F::fFabricantes]->isEnabled());
    EXPECT_EQ(Ids(*d), (std::set<long long>{2, 3}));
    Buscar(*d, "");
    EXPECT_EQ(Informacoes(), Textos{"Defina um filtro para a pesquisa."});
}

// F5 flips the mark of the current row and adds or removes its product id in ProdutosSelecionados.
TEST_F(PesqProdutoTest, MarcarEDesmarcarUmProduto) {
    auto d = Dialogo();
    Buscar(*d, "DIPIRONA");
    ASSERT_EQ(Marcas(*d), "1N 2N ");
    Tecla(*d, Qt::Key_F5);
    EXPECT_EQ(Marcas(*d), "1S 2N ");
    EXPECT_EQ(Escolhidos(*d), (std::vector<std::string>{"1"}));
    // a new search shows the row unmarked; the product stays chosen, once
    Buscar(*d, "DIPIRONA");
    EXPECT_EQ(Marcas(*d), "1N 2N ");
    EXPECT_EQ(Escolhidos(*d), (std::vector<std::string>{"1"}));
    // IrPara counts from 1, so this is product 1 again; marking it adds nothing to a set that
    // already has it, and the second F5 unmarks it and removes it.
    d->CDSProduto->IrPara(1);
    Tecla(*d, Qt::Key_F5);
    EXPECT_EQ(Escolhidos(*d), (std::vector<std::string>{"1"}));
    Tecla(*d, Qt::Key_F5); // unmarking removes it
    EXPECT_EQ(Marcas(*d), "1N 2N ");
    EXPECT_TRUE(Escolhidos(*d).empty());
}

// F5, F6 and F7 need an open result with rows: on a closed or empty result they do nothing, and F7
// does not even empty the chosen set.
TEST_F(PesqProdutoTest, TeclasDeMarcacaoSemResultadoOuForaDoModo) {
    auto d = Dialogo();
    for (Qt::Key t : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7})
        Tecla(*d, t); // closed result
    EXPECT_FALSE(d->CDSProduto->Ativa());
    Buscar(*d, "NAO EXISTE");
    d->ProdutosSelecionados.insert("3");
    for (Qt::Key t : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7})
        Tecla(*d, t); // empty result
    EXPECT_EQ(Escolhidos(*d), (std::vector<std::string>{"3"}));
    EXPECT_EQ(d->CDSProduto->QuantidadeRegistros(), 0);

    // Outside marking mode the marking keys leave rows and the chosen set untouched.
    auto semMarcacao = Dialogo(false);
    Buscar(*semMarcacao, "DIPIRONA");
    for (Qt::Key t : {Qt::Key_F5, Qt::Key_F6})
        Tecla(*semMarcacao, t);
    EXPECT_EQ(Marcas(*semMarcacao), "1N 2N ");
    EXPECT_TRUE(Escolhidos(*semMarcacao).empty());
}

TEST_F(PesqProdutoTest, MarcarTodosComOsCriteriosDeAgoraEDesmarcarTodos) {
    auto d = Dialogo();
    // The empty third argument leaves the tooltip text out; only the ids drive the query.
    d->DefinirFiltro(F::fGrupos, "(1,4)", "");
    Buscar(*d, "");
    ASSERT_EQ(Ids(*d), (std::set<long long>{1, 2, 3, 6, 7, 11, 14}));
    d->CDSProduto->IrPara(3);
    d->GridProdutos->SeguirCursor();
    Tecla(*d, Qt::Key_F5);
    // The product under the dataset cursor is taken as the one F5 just marked, to check that it
    // stays chosen after F6.
    const std::string terceiro = d->CDSProduto->Valor("produto_id").AsString();
    // criteria changed but not searched: F6 reads and marks the rows of the new criteria
    d->LimparFiltro(F::fGrupos);
    d->EdProd->setText("CAMINHO");
    Tecla(*d, Qt::Key_F6);
    // F6 searches the new criteria first and marks every row; the earlier choice is kept, so the
    // set grows to three.
    EXPECT_EQ(Ids(*d), (std::set<long long>{7, 14}));
    EXPECT_EQ(Marcas(*d).find('N'), std::string::npos) << Marcas(*d);
    EXPECT_EQ(d->TextoStatus(), QStringLiteral("Registros encontrados: 2"));
    // The cursor keeps its row number where it can; with only two rows, asking for row 3 gives row
    // 2.
    EXPECT_EQ(d->CDSProduto->NumeroRegistro(), 2); // row 3 asked, the last row given
    std::set<std::string> esperados = {terceiro, "7", "14"};
    EXPECT_EQ(d->ProdutosSelecionados, esperados);
    // in text order, without duplicates
    d->DefinirFiltro(F::fGrupos, "(1,4)", "");
    d->EdProd->clear();
    Tecla(*d, Qt::Key_F6);
    // With no description and groups 1 and 4, F6 again marks all seven products; the set holds
    // each id once, in text order.
    EXPECT_EQ(Escolhidos(*d), (std::vector<std::string>{"1", "11", "14", "2", "3", "6", "7"}));
    // F7 empties the list of every search and shows the rows unmarked
    Tecla(*d, Qt::Key_F7);
    EXPECT_TRUE(d->ProdutosSelecionados.empty());
    EXPECT_EQ(Marcas(*d).find('S'), std::string::npos);
    EXPECT_EQ(Ids(*d).size(), 7u);
    // every criterion cleared since: F6 does not choose every product of the database
    Informacoes();
    d->LimparFiltro(F::fGrupos);
    // With no criterion F6 refuses with the message and touches neither the chosen set nor the
    // seven rows on screen.
    Tecla(*d, Qt::Key_F6);
    EXPECT_EQ(Informacoes(), Textos{"Defina um filtro para a pesquisa."});
    EXPECT_TRUE(d->ProdutosSelecionados.empty());
    EXPECT_EQ(Ids(*d).size(), 7u);
}

// The cursor row number survives a new search: 5 stays 5 on the same rows, drops to 2 when only
// two rows come, and stays 2 when more rows return. NumeroRegistro counts from 1 and the grid's
// row from 0.
TEST_F(PesqProdutoTest, CursorNoMesmoNumeroDeLinhaDepoisDeNovaPesquisa) {
    auto d = Dialogo();
    d->DefinirFiltro(F::fGrupos, "(1,4)", "");
    Buscar(*d, "");
    d->CDSProduto->IrPara(5);
    d->GridProdutos->SeguirCursor();
    Buscar(*d, ""); // same rows: same row number
    EXPECT_EQ(d->CDSProduto->NumeroRegistro(), 5);
    EXPECT_EQ(d->GridProdutos->currentIndex().row(), 4);
    d->LimparFiltro(F::fGrupos);
    Buscar(*d, "DIPIRONA"); // shorter: the last row
    EXPECT_EQ(d->CDSProduto->NumeroRegistro(), 2);
    EXPECT_EQ(d->GridProdutos->currentIndex().row(), 1);
    d->DefinirFiltro(F::fGrupos, "(1,4)", "");
    Buscar(*d, ""); // longer again: row 2, whatever product stands there
    EXPECT_EQ(d->CDSProduto->NumeroRegistro(), 2);
    d->CDSProduto->IrPara(1);
    Buscar(*d, "");
    EXPECT_EQ(d->CDSProduto->NumeroRegistro(), 1);
}

TEST_F(PesqProdutoTest, ConfirmarECancelar) {
    auto d = Dialogo();
    d->show();
    // With no result open, F3 neither closes the dialog nor shows a box.
    Tecla(*d, Qt::Key_F3); // no result: nothing, silently
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(Informacoes().empty());
    Buscar(*d, "DIPIRONA");
    Tecla(*d, Qt::Key_F3);
    // With rows on screen but nothing chosen, confirming is refused with a message.
    EXPECT_EQ(Informacoes(), Textos{"Nenhum produto selecionado!"});
    EXPECT_TRUE(d->isVisible());
    Tecla(*d, Qt::Key_F5);
    Buscar(*d, "NAO EXISTE");
    Informacoes();
    // Products are chosen but the result on screen has no rows, and OK then neither accepts nor
    // warns.
    d->ButOk->click(); // chosen products but an empty result on screen: nothing
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(Informacoes().empty());
    Buscar(*d, "GOTAS");
    Tecla(*d, Qt::Key_F3);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // The accepted set is product 1, marked during the earlier DIPIRONA search, not a row of the
    // GOTAS result.
    EXPECT_EQ(Escolhidos(*d), (std::vector<std::string>{"1"}));

    // outside marking mode OK asks for nothing
    auto semMarcacao = Dialogo(false);
    semMarcacao->show();
    Buscar(*semMarcacao, "GOTAS");
    semMarcacao->ButOk->click();
    EXPECT_EQ(semMarcacao->result(), QDialog::Accepted);

    // Escape and Enter on the Cancel button both reject the dialog, even with a product marked.
    for (bool enterNoBotao : {false, true}) {
        auto c = Dialogo();
        c->show();
        Buscar(*c, "GOTAS");
        Tecla(*c, Qt::Key_F5);
        if (enterNoBotao)
            QTest::keyClick(c->ButFechar, Qt::Key_Return);
        else
            Tecla(*c, Qt::Key_Escape);
        EXPECT_FALSE(c->isVisible());
        EXPECT_EQ(c->result(), QDialog::Rejected);
    }
}

TEST_F(PesqProdutoTest, EnterNumBotaoDeFiltroAbreODialogoDeApoioOuLimpa) {
    auto d = Dialogo();
    int aberturas = 0;
    // The hook cancels the lookup right away and counts how many times a filter button opened it.
    d->ExecutarFiltro = [&](TFFiltroGenerico2& f) {
        ++aberturas;
        f.btnCancelarClick();
        return f.result();
    };
    QTest::keyClick(d->BotaoFiltro[F::fPrincipios], Qt::Key_Return);
    EXPECT_EQ(aberturas, 1);
    // Enter on the grid neither opens a lookup nor raises a box.
    QTest::keyClick(d->GridProdutos, Qt::Key_Return); // Enter elsewhere does nothing
    EXPECT_EQ(aberturas, 1);
    EXPECT_TRUE(Informacoes().empty());
    // Enter on a filter's clear button clears it, as a click does
    d->DefinirFiltro(F::fFabricantes, "(2)", "00000002 - MEDLEY");
    d->show();
    // The dialog is shown and activated and events are processed so that the focus really sits on
    // the clear button before the key is sent.
    d->activateWindow();
    d->BotaoLimpar[F::fFabricantes]->setFocus();
    QApplication::processEvents();
    QTest::keyClick(d->BotaoLimpar[F::fFabricantes], Qt::Key_Return);
    EXPECT_EQ(d->Filtro(F::fFabricantes), "");
    EXPECT_EQ(aberturas, 1);
    // the clear button goes off: the focus goes back to its filter, not on to the next one, which a
    // second Enter would open
    EXPECT_TRUE(d->BotaoFiltro[F::fFabricantes]->hasFocus());
    // The key goes to whatever widget holds the focus, so the count proves the focus landed on the
    // Fabricantes button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(aberturas, 2);
}

TEST_F(PesqProdutoTest, LinhasMarcadasPintadasDeVermelho) {
    auto d = Dialogo();
    Buscar(*d, "DIPIRONA");
    Tecla(*d, Qt::Key_F5); // the first row
    // The delegate's colours are asked for the description cell of a row, with the selected state
    // set or not.
    auto cores = [&](int linha, bool selecionada) {
        QStyleOptionViewItem o;
        o.widget = d->GridProdutos;
        o.state = selecionada ? QStyle::State_Selected : QStyle::State_None;
        return d->GridProdutos->Delegate()->Cores(o, d->GridProdutos->Modelo()->index(linha, 2));
    };
    // A marked row is light red with black text, and a darker red with white text when selected.
    EXPECT_EQ(cores(0, false).fundo, QColor(255, 128, 128));
    EXPECT_EQ(cores(0, false).texto, QColor(Qt::black));
    EXPECT_EQ(cores(0, true).fundo, QColor(255, 85, 85));
    EXPECT_EQ(cores(0, true).texto, QColor(Qt::white));
    // An unmarked row keeps the palette's base colour, and navy when selected.
    EXPECT_EQ(cores(1, false).fundo, QApplication::palette().color(QPalette::Base)); // even row, not marked
    EXPECT_EQ(cores(1, true).fundo, QColor(0, 0, 128));
}

} // namespace
