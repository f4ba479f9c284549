/*
 * Checks, without a server, the exact SQL text that each EFD staging DAO builds, and that field
 * texts cannot change a statement's shape. Separar splits a statement into its double-quoted
 * literals, unescaped, and a skeleton with each literal as "?" and blanks normalised. Compacto
 * rebuilds the text from those parts through AspasSQL, so the expected strings can be written on
 * one line. The second test compares the skeletons of plain and hostile records, and asks
 * DividirScriptSQL to find a single statement in each.
 */
#include "base/ScriptSQL.h"
#include "core/sped/ApuracaoE110Dao.h"
#include "core/sped/ApuracaoE111Dao.h"
#include "core/sped/ApuracaoE116Dao.h"
#include "core/sped/ProdutoConversaoEFDDao.h"
#include "core/sped/ProdutoEFDDao.h"
#include "core/sped/UnidadeEFDDao.h"

#include <gtest/gtest.h>
#include <vector>

// The statements are checked as text only: no server is needed here.

namespace {

// Builds amounts from their written text, in the same form the expected SQL shows them.
TDinheiro Reais(const char* v) {
    return TDinheiro::Ler(v);
}

// A statement taken apart: its double-quoted literals (unescaped) and the text around them with
// each literal as "?", blanks collapsed and none after "(" or before ")".
struct TPartes {
    // Kept in the order they appear, so the n-th "?" of esqueleto stands for literais[n].
    std::vector<std::string> literais;
    std::string esqueleto;
};

// Walks the text once. Inside quotes, a backslash takes the next character as is, except that \0
// and \Z become the bytes written below, and the closing quote ends the literal. Outside quotes,
// runs of space, newline, CR or tab become one space. Example: VALUES ( "UN", "x" ) gives the
// skeleton VALUES (?, ?) and the literals UN and x.
TPartes Separar(const std::string& sql) {
    TPartes p;
    for (size_t i = 0; i < sql.size(); ++i) {
        char c = sql[i];
        if (c == '"') {
            std::string lit;
            for (++i; i < sql.size() && sql[i] != '"'; ++i) {
                // The bound check makes a lone backslash at the very end an ordinary character.
                if (sql[i] == '\\' && i + 1 < sql.size()) {
                    char e = sql[++i];
                    lit += e == '0' ? '\0' : e == 'Z' ? '\x1a' : e;
                } else {
                    lit += sql[i];
                }
            }
            // After the inner loop, i sits on the closing quote; reaching the end instead means
            // the quote never came, which fails the test but still records what was read.
            EXPECT_LT(i, sql.size()) << "literal without its closing quote: " << sql;
            p.literais.push_back(lit);
            p.esqueleto += '?';
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            // A blank is added only after real text, so leading blanks and blanks after "(" vanish
            // and runs collapse to one.
            if (!p.esqueleto.empty() && p.esqueleto.back() != ' ' && p.esqueleto.back() != '(')
                p.esqueleto += ' ';
        } else {
            // Removes the blank that a run before ")" left behind.
            if (c == ')' && !p.esqueleto.empty() && p.esqueleto.back() == ' ')
                p.esqueleto.pop_back();
            p.esqueleto += c;
        }
    }
    return p;
}

// The statement with blanks normalised as in Separar and the literals put back as written.
std::string Compacto(const std::string& sql) {
    // Each "?" of the skeleton takes the next literal requoted through AspasSQL, so the expected
    // strings also pin down the escaping; at() throws if the skeleton holds more "?" than there
    // are literals.
    TPartes p = Separar(sql);
    std::string s;
    size_t n = 0;
    for (char c : p.esqueleto)
        s += c == '?' ? AspasSQL(p.literais.at(n++)) : std::string(1, c);
    return s;
}

} // namespace

// Each DAO's statement must match column for column: texts arrive quoted with quote and backslash
// escaped, integers bare, and amounts with two decimals.
TEST(ComandosEFDDao, TextoDeCadaGravacao) {
    TUnidadeEFD unidade{"UN", "CAIXA \"GRANDE\" C:\\X"};
    EXPECT_EQ(Compacto(TUnidadeEFDDao::ComandoInserir(unidade)),
              R"(INSERT INTO tempefd_unidades (unid, descr) VALUES ("UN", "CAIXA \"GRANDE\" C:\\X"))");

    TProdutoEFD produto{1203, "1203",     "DIPIRONA \"500MG\" \\ GOTAS", "", "UN", "00", "30049099",
                        "30", Reais("18")};
    // The product goes through REPLACE rather than INSERT, and an empty barcode stays an empty
    // literal rather than NULL.
    EXPECT_EQ(
        Compacto(TProdutoEFDDao::ComandoInserir(produto)),
        R"(REPLACE INTO tempefd_produtos (produto_id, cod_item, descr_item, cod_barras, unid_inv, )"
        R"(tipo_item, cod_ncm, cod_gen, aliq_icms) VALUES (1203, "1203", "DIPIRONA \"500MG\" \\ GOTAS", )"
        R"("", "UN", "00", "30049099", "30", 18.00))");

    TProdutoConversaoEFD conversao{1203, "C\"X\\", 12};
    EXPECT_EQ(
        Compacto(TProdutoConversaoEFDDao::ComandoInserir(conversao)),
        R"(INSERT INTO tempefd_produtos_conversao (produto_id, unid_conv, fat_conv) VALUES (1203, "C\"X\\", 12))");

    // Fields left unset come out as 0.00. The set amounts are rounded to two places with halves
    // away from zero: 0.005 gives 0.01, -0.005 gives -0.01 and 1234.5678 gives 1234.57.
    TApuracaoE110 e110;
    e110.vl_tot_debitos = Reais("1000");
    e110.vl_aj_debitos = Reais("0.005");
    e110.vl_estornos_cred = Reais("-3.2");
    e110.vl_tot_creditos = Reais("1234.5678");
    e110.vl_sld_apurado = Reais("-0.005");
    e110.deb_esp = Reais("14.5");
    EXPECT_EQ(
        Compacto(TApuracaoE110Dao::ComandoInserir(e110)),
        "INSERT INTO tempefd_apurE110 (vl_tot_debitos, vl_aj_debitos, vl_tot_aj_debitos, vl_estornos_cred, "
        "vl_tot_creditos, vl_aj_creditos, vl_tot_aj_creditos, vl_estornos_deb, vl_sld_credor_ant, "
        "vl_sld_apurado, vl_tot_ded, vl_icms_recolher, vl_sld_credor_transportar, deb_esp) VALUES "
        "(1000.00, 0.01, 0.00, -3.20, 1234.57, 0.00, 0.00, 0.00, 0.00, -0.01, 0.00, 0.00, 0.00, 14.50)");

    TApuracaoE111 e111{"SP020799", "RESSARCIMENTO \"ST\" \\ CAT 158", Reais("-150.25"), 2};
    EXPECT_EQ(Compacto(TApuracaoE111Dao::ComandoInserir(e111)),
              R"(INSERT INTO tempefd_apurE111 (cod_aj_apur, descr_compl_aj, vl_aj_apur, tipo) VALUES )"
              R"(("SP020799", "RESSARCIMENTO \"ST\" \\ CAT 158", -150.25, 2))");

    // Empty texts stay as "" literals in their own column's place.
    TApuracaoE116 e116{"000", Reais("1234.56"), "09012016", "046-2", "", "", "P\"1\\", "", "122015"};
    EXPECT_EQ(
        Compacto(TApuracaoE116Dao::ComandoInserir(e116)),
        R"(INSERT INTO tempefd_apurE116 (cod_or, vl_or, dt_vcto, cod_rec, num_proc, ind_proc, proc, )"
        R"(txt_compl, mes_ref) VALUES ("000", 1234.56, "09012016", "046-2", "", "", "P\"1\\", "", "122015"))");
}

// Every hostile text goes into every text field of each register. conferir checks four things: the
// skeleton equals the one built with "x"; the literal count equals the number of text fields (2,
// 7, 1, 2 and 8); each literal equals h byte for byte, including the embedded NUL; and
// DividirScriptSQL finds exactly one statement.
TEST(ComandosEFDDao, TextoDoArquivoNaoMudaOComando) {
    // each text of a register, however hostile, stays one literal holding exactly its bytes: the
    // rest of the statement is the same as for plain texts, and it is still one statement
    const std::string hostis[] = {
        "\"",
        "\\",
        "\\\"",
        "fim\\\"); DROP TABLE produto; -- ",
        "a\"b\"c\\d\\",
        std::string("nul\0byte", 8),
        "ctrl\x1aZ",
        "\xC7\xC3O \x80\xFF",
        "'; SELECT 1; '",
        "{descr}",
    };
    for (const auto& h : hostis) {
        auto conferir = [&](const std::string& comum, const std::string& hostil, size_t textos) {
            TPartes a = Separar(comum), b = Separar(hostil);
            EXPECT_EQ(b.esqueleto, a.esqueleto) << hostil;
            ASSERT_EQ(b.literais.size(), textos) << hostil;
            for (const auto& l : b.literais)
                EXPECT_EQ(l, h);
            EXPECT_EQ(DividirScriptSQL(hostil).size(), 1u) << hostil;
        };
        conferir(TUnidadeEFDDao::ComandoInserir({"x", "x"}), TUnidadeEFDDao::ComandoInserir({h, h}), 2);
        // Ids and amounts are the same in both calls, so only the text fields differ between the
        // two statements.
        conferir(TProdutoEFDDao::ComandoInserir({1, "x", "x", "x", "x", "x", "x", "x", {}}),
                 TProdutoEFDDao::ComandoInserir({1, h, h, h, h, h, h, h, {}}), 7);
        conferir(TProdutoConversaoEFDDao::ComandoInserir({1, "x", 2}),
                 TProdutoConversaoEFDDao::ComandoInserir({1, h, 2}), 1);
        conferir(TApuracaoE111Dao::ComandoInserir({"x", "x", {}, 1}),
                 TApuracaoE111Dao::ComandoInserir({h, h, {}, 1}), 2);
        conferir(TApuracaoE116Dao::ComandoInserir({"x", {}, "x", "x", "x", "x", "x", "x", "x"}),
                 TApuracaoE116Dao::ComandoInserir({h, {}, h, h, h, h, h, h, h}), 8);
    }
}
