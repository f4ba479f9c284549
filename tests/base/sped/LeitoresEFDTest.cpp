/*
 * Checks the readers that turn one pipe-delimited SPED EFD register line into a struct. Each
 * helper's Ler takes the destination struct and the line, reports whether the line belongs to its
 * register, and fills fields by their position in the line. Missing, empty or unreadable fields
 * become empty text or zero rather than failing the line. The tests start from structs preset with
 * other values, so any field a reader leaves untouched shows up as a mismatch. A shared test
 * checks that lines of other registers, or malformed lines, leave every reader's struct unchanged;
 * Limpar resets a struct to its empty state.
 */
#include "base/sped/ApuracaoE110Helper.h"
#include "base/sped/ApuracaoE111Helper.h"
#include "base/sped/ApuracaoE116Helper.h"
#include "base/sped/ProdutoConversaoEFDHelper.h"
#include "base/sped/ProdutoEFDHelper.h"
#include "base/sped/UnidadeEFDHelper.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Expected amounts are written here with a decimal point, unlike the comma the register lines use,
// so that each expectation is parsed independently of the reader under test.
TDinheiro Reais(const char* v) {
    return TDinheiro::Ler(v);
}

} // namespace

TEST(TProdutoEFDHelper, Ler) {
    struct {
        std::string linha;
        TProdutoEFD esperado;
    } casos[] = {
        {"|0200|1203|DIPIRONA 500MG|||UN|00|30049099||30||18,00|",
         {1203, "1203", "DIPIRONA 500MG", "", "UN", "00", "30049099", "30", Reais("18.00")}},
        // COD_ANT_ITEM, EX_IPI, COD_LST and the fields after ALIQ_ICMS are not read
        {"|0200|77|AAS|7891000100103|ANT|CX|00|30049099|EX|30|LST|7,5|X|Y|",
         {77, "77", "AAS", "7891000100103", "CX", "00", "30049099", "30", Reais("7.5")}},
        // a code that is not a number gives id 0; the rest is still read
        {"|0200|A-17|SORO|||FR|00|30049099||30||18,00|",
         {0, "A-17", "SORO", "", "FR", "00", "30049099", "30", Reais("18")}},
        // nor is a code written as a number with decimals: item 12,000 is not product 12
        {"|0200|12,000|SORO|||FR|00|30049099||30||18,00|",
         {0, "12,000", "SORO", "", "FR", "00", "30049099", "30", Reais("18")}},
        // a code longer than a 32-bit id gives id 0
        {"|0200|7891234567895|GAZE|||UN|00|30051090||30|||",
         {0, "7891234567895", "GAZE", "", "UN", "00", "30051090", "30", {}}},
        // missing trailing fields: empty texts and a zero rate
        {"|0200|1203|DIPIRONA|", {1203, "1203", "DIPIRONA", "", "", "", "", "", {}}},
        {"|0200|", {}},
        // a rate with a decimal point is not a value of the file
        {"|0200|5|X|||UN|00|30049099||30||18.00|", {5, "5", "X", "", "UN", "00", "30049099", "30", {}}},
        // Latin-1 bytes and blanks are kept as they stand
        {"|0200|9| \xC1GUA \x80 |||UN|00|||||", {9, "9", " \xC1GUA \x80 ", "", "UN", "00", "", "", {}}},
    };
    for (const auto& c : casos) {
        // Every field starts with a value that differs from all expectations, so equality proves
        // each one was overwritten, including with empty text or zero.
        TProdutoEFD r{42, "velho", "velho", "velho", "velho", "velho", "velho", "velho", Reais("1")};
        // Ler returns true for any 0200 line, even "|0200|" with no fields, so correctness is
        // judged by the struct alone.
        EXPECT_TRUE(TProdutoEFDHelper::Ler(r, c.linha)) << c.linha;
        EXPECT_EQ(r, c.esperado) << c.linha;
    }
}

TEST(TProdutoConversaoEFDHelper, Ler) {
    struct {
        std::string linha;
        std::string unid;
        int32_t fator;
    } casos[] = {
        {"|0220|CX|12|", "CX", 12},
        // the factor written with decimals of zeros is the same whole number
        {"|0220|CX|12,000000|", "CX", 12},
        {"|0220|CX|0,500000|", "CX", 0},
        {"|0220|CX||", "CX", 0},
        {"|0220||12|", "", 12},
        {"|0220|CX|", "CX", 0},
        {"|0220|CX|abc|", "CX", 0},
    };
    for (const auto& c : casos) {
        // The preset id 1203 must come back as 0; a fractional factor such as 0,500000 also gives
        // 0, while 12,000000 gives 12.
        TProdutoConversaoEFD r{1203, "UN", 99};
        EXPECT_TRUE(TProdutoConversaoEFDHelper::Ler(r, c.linha)) << c.linha;
        // the item's id is not in the line: the caller sets it again
        EXPECT_EQ(r, (TProdutoConversaoEFD{0, c.unid, c.fator})) << c.linha;
    }
}

TEST(TUnidadeEFDHelper, Ler) {
    struct {
        std::string linha;
        TUnidadeEFD esperado;
    } casos[] = {
        {"|0190|UN|UNIDADE|", {"UN", "UNIDADE"}},
        {"|0190|CX|(CX)|", {"CX", "(CX)"}},
        {"|0190|UN||", {"UN", ""}},
        {"|0190|UN|", {"UN", ""}},
        {"|0190| |  |", {" ", "  "}},
        {"|0190|P\xC7|PE\xC7"
         "A|",
         {"P\xC7", "PE\xC7"
                   "A"}},
    };
    for (const auto& c : casos) {
        // Blanks and Latin-1 bytes are compared byte for byte, so the reader neither trims nor
        // converts them.
        TUnidadeEFD r{"velho", "velho"};
        EXPECT_TRUE(TUnidadeEFDHelper::Ler(r, c.linha)) << c.linha;
        EXPECT_EQ(r, c.esperado) << c.linha;
    }
}

TEST(TApuracaoE110Helper, Ler) {
    TApuracaoE110 r;
    // deb_esp is preset to 5 so that reading the fifteenth field, 14,50, is seen to replace it.
    r.deb_esp = Reais("5");
    ASSERT_TRUE(TApuracaoE110Helper::Ler(
        r, "|E110|1000,00|2,00|3,00|4,00|500,00|6,00|7,00|8,00|9,00|-10,00|11,00|12,34|13,00|14,50|"));
    // Expectations follow the line's field order from position 2, the register code being position
    // 1; for example, index 9 is VL_SLD_APURADO, read as -10.
    const TDinheiro esperados[] = {Reais("1000"), Reais("2"),     Reais("3"),  Reais("4"),   Reais("500"),
                                   Reais("6"),    Reais("7"),     Reais("8"),  Reais("9"),   Reais("-10"),
                                   Reais("11"),   Reais("12.34"), Reais("13"), Reais("14.5")};
    const TDinheiro lidos[] = {r.vl_tot_debitos,
                               r.vl_aj_debitos,
                               r.vl_tot_aj_debitos,
                               r.vl_estornos_cred,
                               r.vl_tot_creditos,
                               r.vl_aj_creditos,
                               r.vl_tot_aj_creditos,
                               r.vl_estornos_deb,
                               r.vl_sld_credor_ant,
                               r.vl_sld_apurado,
                               r.vl_tot_ded,
                               r.vl_icms_recolher,
                               r.vl_sld_credor_transportar,
                               r.deb_esp};
    // The message prints i + 2, so a failure names the field's position in the line, e.g. index 11
    // reports position 13 (12,34).
    for (size_t i = 0; i < std::size(esperados); ++i)
        EXPECT_EQ(lidos[i], esperados[i]) << "position " << i + 2;

    // an empty VL_TOT_DED, an invalid value and missing trailing fields give 0
    ASSERT_TRUE(
        TApuracaoE110Helper::Ler(r, "|E110|1000,00|2,00|3,00|4,00|500,00|6,00|7,00|8,00|9,00|10,00||x|"));
    // r still holds the first reading, so each zero below proves the earlier 11, 12.34, 13 and
    // 14.5 were cleared, not kept.
    EXPECT_EQ(r.vl_tot_debitos, Reais("1000"));
    EXPECT_EQ(r.vl_sld_apurado, Reais("10"));
    EXPECT_EQ(r.vl_tot_ded, TDinheiro());
    EXPECT_EQ(r.vl_icms_recolher, TDinheiro());
    EXPECT_EQ(r.vl_sld_credor_transportar, TDinheiro());
    EXPECT_EQ(r.deb_esp, TDinheiro());
}

TEST(TApuracaoE111Helper, Ler) {
    struct {
        std::string linha;
        TApuracaoE111 esperado;
    } casos[] = {
        {"|E111|SP020799|TEXTO|150,25|", {"SP020799", "TEXTO", Reais("150.25"), 1}},
        {"|E111|SP029999||-3,20|", {"SP029999", "", Reais("-3.2"), 1}},
        {"|E111|SP020799|A \"B\" C\\|", {"SP020799", "A \"B\" C\\", {}, 1}},
    };
    for (const auto& c : casos) {
        // tipo is preset to 2 and every case expects 1, so Ler sets tipo itself rather than
        // keeping the caller's value.
        TApuracaoE111 r{"velho", "velho", Reais("9"), 2};
        EXPECT_TRUE(TApuracaoE111Helper::Ler(r, c.linha)) << c.linha;
        EXPECT_EQ(r, c.esperado) << c.linha;
    }
}

TEST(TApuracaoE116Helper, Ler) {
    TApuracaoE116 r;
    ASSERT_TRUE(
        TApuracaoE116Helper::Ler(r, "|E116|000|1234,56|09012016|046-2|PROC1|0|PROCESSO|COMPLEMENTO|122015|"));
    EXPECT_EQ(r, (TApuracaoE116{"000", Reais("1234.56"), "09012016", "046-2", "PROC1", "0", "PROCESSO",
                                "COMPLEMENTO", "122015"}));
    // The second read reuses r, so the empty value and the six absent trailing fields must clear
    // what the first line stored.
    ASSERT_TRUE(TApuracaoE116Helper::Ler(r, "|E116|000||09012016|"));
    EXPECT_EQ(r, (TApuracaoE116{"000", {}, "09012016", "", "", "", "", "", ""}));
}

TEST(LeitoresEFD, OutraLinhaNaoMudaORegistro) {
    // lines that are not the reader's register: another register, a blank before the "|",
    // a code that only starts like it, a lower-case code, an empty line
    const std::vector<std::pair<std::string, std::string>> linhas = {
        {"|0190|UN|UNIDADE|", "0190"}, {"|0200|1203|X|", "0200"},          {"|0220|CX|12|", "0220"},
        {"|E110|1,00|", "E110"},       {"|E111|SP020799|T|1,00|", "E111"}, {"|E116|000|1,00|", "E116"}};
    // Each deviation is passed with an empty code, so all six readers must reject it.
    const std::string desvios[] = {" |0190|UN|X|",
                                   " |0200|1|X|",
                                   "|02200|CX|12|",
                                   "|e110|1,00|",
                                   "\t|E111|A|B|1,00|",
                                   "E116|000|1,00|",
                                   "",
                                   "|"};

    const TUnidadeEFD unidade{"KG", "QUILO"};
    const TProdutoEFD produto{5, "5", "P", "B", "UN", "00", "30049099", "30", Reais("18")};
    const TProdutoConversaoEFD conversao{5, "CX", 10};
    TApuracaoE110 e110;
    e110.vl_tot_debitos = Reais("1");
    e110.deb_esp = Reais("2");
    const TApuracaoE111 e111{"SP1", "D", Reais("3"), 2};
    const TApuracaoE116 e116{"000", Reais("4"), "01012016", "R", "N", "I", "P", "T", "122015"};

    // Each reader whose register differs from codigo must return false and leave its copy equal to
    // the preset, so a rejected line never half-fills a struct.
    auto testar = [&](const std::string& linha, std::string_view codigo) {
        if (codigo != TUnidadeEFDHelper::kRegistro) {
            TUnidadeEFD r = unidade;
            EXPECT_FALSE(TUnidadeEFDHelper::Ler(r, linha)) << linha;
            EXPECT_EQ(r, unidade) << linha;
        }
        if (codigo != TProdutoEFDHelper::kRegistro) {
            TProdutoEFD r = produto;
            EXPECT_FALSE(TProdutoEFDHelper::Ler(r, linha)) << linha;
            EXPECT_EQ(r, produto) << linha;
        }
        if (codigo != TProdutoConversaoEFDHelper::kRegistro) {
            TProdutoConversaoEFD r = conversao;
            EXPECT_FALSE(TProdutoConversaoEFDHelper::Ler(r, linha)) << linha;
            EXPECT_EQ(r, conversao) << linha;
        }
        if (codigo != TApuracaoE110Helper::kRegistro) {
            TApuracaoE110 r = e110;
            EXPECT_FALSE(TApuracaoE110Helper::Ler(r, linha)) << linha;
            EXPECT_EQ(r, e110) << linha;
        }
        if (codigo != TApuracaoE111Helper::kRegistro) {
            TApuracaoE111 r = e111;
            EXPECT_FALSE(TApuracaoE111Helper::Ler(r, linha)) << linha;
            EXPECT_EQ(r, e111) << linha;
        }
        if (codigo != TApuracaoE116Helper::kRegistro) {
            TApuracaoE116 r = e116;
            EXPECT_FALSE(TApuracaoE116Helper::Ler(r, linha)) << linha;
            EXPECT_EQ(r, e116) << linha;
        }
    };
    // A valid line of one register is offered to the other five readers, checking that none
    // accepts a foreign code.
    for (const auto& [linha, codigo] : linhas)
        testar(linha, codigo);
    for (const auto& l : desvios)
        testar(l, "");
}

TEST(LeitoresEFD, LimparZeraTudo) {
    TProdutoEFD p{5, "5", "P", "B", "UN", "00", "30049099", "30", Reais("18")};
    // Limpar must reset every field, including the numeric id and the code text.
    TProdutoEFDHelper::Limpar(p);
    EXPECT_EQ(p, TProdutoEFD{});
    EXPECT_EQ(p.produto_id, 0);
    EXPECT_TRUE(p.cod_item.empty());

    TApuracaoE111 e111{"SP1", "D", Reais("3"), 2};
    TApuracaoE111Helper::Limpar(e111);
    EXPECT_TRUE(e111.cod_aj_apur.empty());
    EXPECT_TRUE(e111.descr_compl_aj.empty());
    EXPECT_EQ(e111.vl_aj_apur, TDinheiro());
    // Limpar leaves tipo at 1, the same value Ler sets, not at 0.
    EXPECT_EQ(e111.tipo, 1);

    TApuracaoE110 e110;
    e110.vl_sld_credor_transportar = Reais("7");
    TApuracaoE110Helper::Limpar(e110);
    EXPECT_EQ(e110.vl_sld_credor_transportar, TDinheiro());

    TProdutoConversaoEFD c{5, "CX", 10};
    TProdutoConversaoEFDHelper::Limpar(c);
    // Limpar also zeroes the item id that Ler only resets to 0.
    EXPECT_EQ(c, (TProdutoConversaoEFD{0, "", 0}));
}
