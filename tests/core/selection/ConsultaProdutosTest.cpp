/*
 * Tests the product search and filter SQL builders of consulta_produtos. MontarSQLPesquisa takes a
 * mark letter, a set of id-list filters and a description, and ValidarListaIds checks those lists.
 * MontarSQLFiltro builds the query for a support table's filter. The plain TESTs compare the built
 * text exactly. The fixture tests run the SQL against a test database loaded in SetUp and compare
 * the ids or rows that come back.
 */
#include "core/selection/ConsultaProdutos.h"
#include "base/Erros.h"
#include "core/app/DmTorvane.h"
#include "core/selection/FixtureSelecao.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>
#include <set>

using banco_teste::TBancoTeste;
using consulta_produtos::TFiltrosProduto;

namespace {

// Each test gets its own database. Members are initialized in declaration order, so banco must
// stay declared before dm, which is taken from it.
class ConsultaProdutosTest : public ::testing::Test {
protected:
    TBancoTeste banco;
    TdmTorvane& dm = banco.dm();

    // Loads the whole selection fixture before each test; the expected id sets and descriptions
    // below refer to its rows.
    void SetUp() override { banco.Executar(fixture_selecao::kTudo); }

    // Collects the produto_id of every row into a set, so the comparisons ignore row order.
    std::set<long long> Ids(const std::string& sql) {
        auto q = dm.AbrirQuery(sql);
        std::set<long long> ids;
        for (q->Primeiro(); !q->Eof(); q->Proximo())
            ids.insert(q->Valor("produto_id").AsInteger());
        return ids;
    }
};

// With no filters the query ends at the deleted-flag condition, and the mark letter is echoed as
// the constant column marcado.
TEST(MontarSQLPesquisa, PrimeiraLinhaComAMarcaEAsJuncoesDasDescricoes) {
    EXPECT_EQ(
        consulta_produtos::MontarSQLPesquisa("S"),
        " select   prod.produto_id, prod.descricao, prod.barras,   prod.grupo_id, prod.grupo_precos_id, "
        "prod.espec_id, prod.fabricantes_id,   prod.principio_ativo_id, prod.classe_terapeutica_id, "
        "prod.contado,   g.desc_arvore as desc_grupo,   gp.descricao as desc_grupo_preco,   espec.descricao "
        "as "
        "desc_espec,   fab.descricao as desc_fabricante,   pa.descricao as desc_principio,   ct.descricao as "
        "desc_classe, 'S' as marcado  from   produto prod  left join   grupo g on (g.grupo_id = "
        "prod.grupo_id "
        "and g.apagado = \"N\")  left join   grupo_precos gp on (gp.grupo_precos_id = prod.grupo_precos_id "
        "and "
        "gp.apagado = \"N\")  left join   espec on (espec.espec_id = prod.espec_id and espec.apagado = "
        "\"N\") "
        " left join   fabricantes fab on (fab.fabricantes_id = prod.fabricantes_id and fab.apagado = \"N\") "
        " left join   principio_ativo pa on (pa.principio_ativo_id = prod.principio_ativo_id and pa.apagado "
        "= "
        "\"N\")  left join   classe_terapeutica ct on (ct.classe_terapeutica_id = prod.classe_terapeutica_id "
        "and ct.apagado = \"N\")  where   prod.apagado = \"N\"");
    // A mark other than the two shown is refused with EErroSistema instead of being written into
    // the SQL.
    EXPECT_THROW(consulta_produtos::MontarSQLPesquisa("X"), EErroSistema);
}

// Each non-empty filter adds one "and ... in" line in a fixed order: groups, specifications,
// manufacturers, principles, classes, then price groups. The description follows, wrapped in %
// exactly as typed, spaces included. The product-type line always comes last.
TEST(MontarSQLPesquisa, UmaLinhaPorCriterioNaOrdemDosFiltros) {
    TFiltrosProduto f;
    f.FiltroGrupos = "(1,4)";
    f.FiltroEspecificacoes = "(2)";
    f.FiltroFabricantes = "(3)";
    f.FiltroPrincipios = "(4)";
    f.FiltroClassesTerapeuticas = "(5)";
    f.FiltroGruposPreco = "(6,7)";
    EXPECT_EQ(
        consulta_produtos::MontarSQLPesquisa("N", f, " dipi "),
        consulta_produtos::MontarSQLPesquisa("N") +
            "\r\nand prod.grupo_id in (1,4)\r\nand prod.espec_id in (2)\r\nand prod.fabricantes_id in (3)\r\n"
            "and prod.principio_ativo_id in (4)\r\nand prod.classe_terapeutica_id in (5)\r\n"
            "and prod.grupo_precos_id in (6,7)\r\n and prod.descricao like \"% dipi %\"\r\n"
            " and prod.tipo = \"P\" \r\n");
    // no criterion: only the type; a description of spaces alone is no criterion
    EXPECT_EQ(consulta_produtos::MontarSQLPesquisa("N", {}, "   "),
              consulta_produtos::MontarSQLPesquisa("N") + "\r\n and prod.tipo = \"P\" \r\n");
    // A list with anything after its closing parenthesis makes the whole build throw, so no part
    // of it reaches the query text.
    f.FiltroGrupos = "(1) or 1=1";
    EXPECT_THROW(consulta_produtos::MontarSQLPesquisa("N", f, ""), EErroSistema);
}

// Empty means no filter and passes. Otherwise a list is parentheses around comma-separated
// integers, each allowed one leading minus. Empty items, missing parentheses, spaces, other
// separators, an extra parenthesis and a doubled minus are refused.
TEST(ConsultaProdutos, ListasDeIdsAceitas) {
    struct {
        const char* lista;
        bool valida;
    } casos[] = {
        {"", true},       {"(1)", true},     {"(3,17,42)", true}, {"(-2,5)", true}, {"(", false},
        {"()", false},    {"(1,)", false},   {"(,1)", false},     {"1,2", false},   {"(1;DROP)", false},
        {"(1 2)", false}, {"(1,2))", false}, {"(1-2)", false},    {"(--1)", false},
    };
    for (const auto& c : casos) {
        if (c.valida)
            EXPECT_NO_THROW(consulta_produtos::ValidarListaIds(c.lista)) << c.lista;
        else
            EXPECT_THROW(consulta_produtos::ValidarListaIds(c.lista), EErroSistema) << c.lista;
    }
}

TEST_F(ConsultaProdutosTest, CadaCriterioRestringeNoServidor) {
    // Builds filters with exactly one field set through a pointer to member, so each case below
    // isolates a single criterion.
    auto filtro = [](std::string TFiltrosProduto::*campo, const char* ids) {
        TFiltrosProduto f;
        f.*campo = ids;
        return f;
    };
    // Two criteria together must intersect: group 1 holds 1, 2 and 3, manufacturer 2 holds 2 and
    // 3, and the result is {2, 3}.
    TFiltrosProduto grupoEFabricante;
    grupoEFabricante.FiltroGrupos = "(1)";
    grupoEFabricante.FiltroFabricantes = "(2)";
    struct {
        const char* nome;
        TFiltrosProduto filtros;
        std::string descricao;
        std::set<long long> esperados;
    } casos[] = {
        // deleted products (8) and other types (9) never come
        {"nenhum", {}, "", {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14}},
        {"so espacos", {}, "   ", {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14}},
        {"grupo", filtro(&TFiltrosProduto::FiltroGrupos, "(1)"), "", {1, 2, 3}},
        {"dois grupos", filtro(&TFiltrosProduto::FiltroGrupos, "(1,4)"), "", {1, 2, 3, 6, 7, 11, 14}},
        {"especificacao", filtro(&TFiltrosProduto::FiltroEspecificacoes, "(2)"), "", {2}},
        {"fabricante", filtro(&TFiltrosProduto::FiltroFabricantes, "(2)"), "", {2, 3}},
        {"principio", filtro(&TFiltrosProduto::FiltroPrincipios, "(2)"), "", {3}},
        {"classe", filtro(&TFiltrosProduto::FiltroClassesTerapeuticas, "(1)"), "", {1, 2}},
        {"grupo de precos", filtro(&TFiltrosProduto::FiltroGruposPreco, "(2)"), "", {3}},
        {"grupo e fabricante", grupoEFabricante, "", {2, 3}},
        {"grupo e descricao", filtro(&TFiltrosProduto::FiltroGrupos, "(1)"), "gotas", {2}},
        {"descricao em qualquer lugar e caixa", {}, "pirona", {1, 2}},
        // the text as typed, spaces included
        {"espaco depois", {}, "DIPIRONA ", {1, 2}},
        {"espaco antes", {}, " DIPIRONA", {}},
        {"espacos dos dois lados", {}, " GOTAS ", {2}},
        // "%" and "_" typed by the user are wildcards; quotes and backslashes are themselves
        {"aspas", {}, "\"BRILHO\"", {4}},
        {"percentual", {}, "50%", {1, 3, 5, 12}},
        {"so percentual", {}, "%", {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14}},
        {"curinga no meio", {}, "DIPIRONA%COMP", {1}},
        {"sublinhado", {}, "ALCOOL_GEL", {6, 11}},
        {"barra invertida", {}, "C:\\T", {7}},
        {"apostrofo", {}, "D'OURO", {13}},
        {"nada", {}, "XYZ", {}},
    };
    // Every case runs on the server; the case name is streamed so a failure says which one.
    for (const auto& c : casos)
        EXPECT_EQ(Ids(consulta_produtos::MontarSQLPesquisa("N", c.filtros, c.descricao)), c.esperados)
            << c.nome;
}

TEST_F(ConsultaProdutosTest, DescricoesDasTabelasDeApoioEMarca) {
    // "DIPIRONA 500" must match one product only, so the single row can be checked field by field
    // against the support tables.
    auto q = dm.AbrirQuery(consulta_produtos::MontarSQLPesquisa("S", {}, "DIPIRONA 500"));
    ASSERT_EQ(q->QuantidadeRegistros(), 1);
    EXPECT_EQ(q->Valor("desc_grupo").AsString(), "MEDICAMENTOS");
    EXPECT_EQ(q->Valor("desc_grupo_preco").AsString(), "GENERICOS");
    EXPECT_EQ(q->Valor("desc_espec").AsString(), "COMPRIMIDO");
    EXPECT_EQ(q->Valor("desc_fabricante").AsString(), "EMS");
    EXPECT_EQ(q->Valor("desc_principio").AsString(), "DIPIRONA");
    EXPECT_EQ(q->Valor("desc_classe").AsString(), "ANALGESICO");
    EXPECT_EQ(q->Valor("barras").AsString(), "7891000000011");
    EXPECT_EQ(q->Valor("marcado").AsString(), "S");

    // a missing group and a deleted espec row and manufacturer: listed, with empty descriptions
    q = dm.AbrirQuery(consulta_produtos::MontarSQLPesquisa("N", {}, "SEM GRUPO"));
    // The support tables are joined with left joins whose apagado test sits in the join condition,
    // so the product still comes and only its descriptions are null.
    ASSERT_EQ(q->QuantidadeRegistros(), 1);
    for (const char* campo : {"desc_grupo", "desc_espec", "desc_fabricante", "desc_principio"})
        EXPECT_TRUE(q->Valor(campo).EhNulo()) << campo;
    // The same row built with "N" carries "N", confirming marcado follows the argument and not the
    // data.
    EXPECT_EQ(q->Valor("marcado").AsString(), "N");
}

TEST_F(ConsultaProdutosTest, LinhasDoFiltroDeApoio) {
    // the group filter with a current list: its rows marked, deleted rows left out, by description
    const std::string sql =
        consulta_produtos::MontarSQLFiltro("grupo_id", "desc_arvore", "grupo", "(3,4)", "apagado");
    // The arguments are the id column, the description column, the table, the current list and the
    // deleted-flag column. A list turns MARCADO into an IF over membership in it.
    EXPECT_EQ(sql,
              "Select grupo_id, desc_arvore, IF (grupo_id in (3,4),\"S\",\"N\") AS MARCADO from grupo\r\n"
              "Where apagado <> \"S\"\r\nOrder by desc_arvore\r\n");
    auto q = dm.AbrirQuery(sql);
    std::vector<std::string> linhas;
    for (q->Primeiro(); !q->Eof(); q->Proximo())
        linhas.push_back(q->Valor("grupo_id").AsString() + q->Valor("desc_arvore").AsString() +
                         q->Valor("MARCADO").AsString());
    // Rows are ordered by description, so HIGIENE comes before MEDICAMENTOS and PERFUMARIA. Group
    // 3 is in the list but deleted, so it does not appear.
    EXPECT_EQ(linhas, (std::vector<std::string>{"4HIGIENES", "1MEDICAMENTOSN", "2PERFUMARIAN"}));

    // no current list: every row marked; no deleted-flag field: deleted rows come too
    const std::string todos = consulta_produtos::MontarSQLFiltro("espec_id", "descricao", "espec", "", "");
    // An empty list makes MARCADO the constant "S". An empty flag field drops the Where line
    // entirely.
    EXPECT_EQ(todos, "Select espec_id, descricao, \"S\" AS MARCADO from espec\r\nOrder by descricao\r\n");
    q = dm.AbrirQuery(todos);
    linhas.clear();
    for (q->Primeiro(); !q->Eof(); q->Proximo())
        linhas.push_back(q->Valor("descricao").AsString() + q->Valor("MARCADO").AsString());
    // The deleted espec row (VELHA) comes too, since no flag column was named.
    EXPECT_EQ(linhas, (std::vector<std::string>{"COMPRIMIDOS", "VELHAS", "XAROPES"}));
}

} // namespace
