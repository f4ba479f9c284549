#include "base/sped/ArquivoEFDValidator.h"

#include <gtest/gtest.h>

using V = TArquivoEFDValidator;

TEST(TArquivoEFDValidator, ObterCampo) {
    const std::string cabecalho = "|0000|015|0|01122015|31122015|";
    struct {
        std::string linha;
        int posicao;
        int largura;
        std::string esperado;
    } casos[] = {
        {"|0190|UN|UNIDADE|", 1, 0, "0190"},
        {"|0190|UN|UNIDADE|", 2, 0, "UN"},
        {"|0190|UN|UNIDADE|", 3, 0, "UNIDADE"},
        {cabecalho, 4, 8, "01122015"},
        {cabecalho, 5, 0, "31122015"},
        {cabecalho, 5, 8, "31122015"},
        // a width takes characters from the field's start, separators included
        {cabecalho, 2, 5, "015|0"},
        {cabecalho, 5, 20, "31122015|"},
        // after the last separator there is nothing
        {"|0190|UN|", 3, 0, ""},
        {"|0190|UN|", 3, 4, ""},
        // past the end of the line
        {"|0190|UN|", 5, 0, ""},
        {"|0190|UN|", 5, 8, ""},
        {"", 1, 0, ""},
        {"", 0, 0, ""},
        // empty fields are kept apart
        {"|0200|1203||||UN|", 3, 0, ""},
        {"|0200|1203||||UN|", 6, 0, "UN"},
        // a line whose last field is not closed: the field runs to the end of the line
        {"|0190|UN", 2, 0, "UN"},
        {"|0190|UN", 3, 0, ""},
        // no trimming, no unquoting
        {"|0190| UN |\"A\"|", 2, 0, " UN "},
        {"|0190| UN |\"A\"|", 3, 0, "\"A\""},
        // a line without the leading separator: its fields count from the first "|"
        {"0190|UN|UNIDADE|", 1, 0, "UN"},
        {"0190|UN|UNIDADE|", 0, 0, "0190"},
        // position 0 or below: from the start of the line up to the first separator
        {"|0190|UN|", 0, 0, ""},
        {"|0190|UN|", -3, 0, ""},
        {"|0190|UN|", 0, 3, "|01"},
        // negative width behaves as 0
        {"|0190|UN|", 2, -1, "UN"},
        // Latin-1 bytes stay as they are
        {"|0200|7|\xC1GUA OXIGENADA \x80\xFF|", 3, 0, "\xC1GUA OXIGENADA \x80\xFF"},
        {"|0200|7|\xC7\xC3O|", 3, 2, "\xC7\xC3"},
        // a CR left at the end of a line is not part of any closed field
        {"|0190|UN|UNIDADE|\r", 3, 0, "UNIDADE"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(V::ObterCampo(c.linha, c.posicao, c.largura), c.esperado)
            << "'" << c.linha << "' " << c.posicao << " " << c.largura;
}

TEST(TArquivoEFDValidator, TestesDeLinha) {
    struct {
        std::string linha;
        std::string codigo;
        bool linhaRegistro;
        bool registro;
        std::string codigoRegistro;
    } casos[] = {
        {"|0200|1203|DIPIRONA|", "0200", true, true, "0200"},
        {"|0200|", "0200", true, true, "0200"},
        {"|0200", "0200", true, true, "0200"},
        {" |0200|1203|", "0200", false, false, "|020"},
        {"\t|0200|1203|", "0200", false, false, "|020"},
        {"", "0200", false, false, ""},
        {"   ", "0200", false, false, "  "},
        {"|", "0200", true, false, ""},
        {"|0190|UN|UNIDADE|", "0200", true, false, "0190"},
        {"|e110|1,00|", "E110", true, false, "e110"},
        {"|E110|1,00|", "E110", true, true, "E110"},
        {"0200|1203|", "0200", false, false, "200|"},
        // a code that goes on is another register, not the one of its first four characters
        {"|02001|X|", "0200", true, false, "0200"},
        {"|0200 |X|", "0200", true, false, "0200"},
        // trailing blanks and a CR do not stop a register line
        {"|0200|1203|\r", "0200", true, true, "0200"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(V::EhLinhaRegistro(c.linha), c.linhaRegistro) << "'" << c.linha << "'";
        EXPECT_EQ(V::EhRegistro(c.linha, c.codigo), c.registro) << "'" << c.linha << "' " << c.codigo;
        EXPECT_EQ(V::CodigoRegistro(c.linha), c.codigoRegistro) << "'" << c.linha << "'";
    }
}

TEST(TArquivoEFDValidator, NumerosInteiros) {
    struct {
        std::string campo;
        int32_t inteiro;
        int32_t semFracao;
    } casos[] = {
        {"1203", 1203, 1203},
        {"0001203", 1203, 1203},
        {"-5", -5, -5},
        {"+7", 7, 7},
        {"0", 0, 0},
        {"", 0, 0},
        {" 12", 0, 0},
        {"12 ", 0, 0},
        {"A-17", 0, 0},
        {"12A", 0, 0},
        {"-", 0, 0},
        {"12,000000", 0, 12},
        {"12,", 0, 12},
        {"-3,00", 0, -3},
        {"12,5", 0, 0},
        {"12,000001", 0, 0},
        {",000", 0, 0},
        {"12.000000", 0, 0},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", -2147483647 - 1, -2147483647 - 1},
        // a code too long for a 32-bit id (a bar code used as item code) is not an id
        {"2147483648", 0, 0},
        {"7891234567895", 0, 0},
        {"99999999999999999999999", 0, 0},
        {"18446744073709551620", 0, 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(V::ParaInteiro(c.campo), c.inteiro) << "'" << c.campo << "'";
        EXPECT_EQ(V::ParaInteiroSemFracao(c.campo), c.semFracao) << "'" << c.campo << "'";
    }
    EXPECT_EQ(V::ObterInteiro("|0220|CX|12|", 3), 12);
    EXPECT_EQ(V::ObterInteiro("|0220|CX|", 3), 0);
}

TEST(TArquivoEFDValidator, Valores) {
    struct {
        std::string campo;
        int64_t decimosMilesimos;
    } casos[] = {
        {"1234,56", 12345600},
        {"18,00", 180000},
        {"-3,20", -32000},
        {"+3,20", 32000},
        {"0,00", 0},
        {"150,25", 1502500},
        {"7", 70000},
        {"0,5", 5000},
        {",5", 5000},
        {"12,", 120000},
        {"1,2345", 12345},
        // beyond four decimals: half away from zero
        {"1,23455", 12346},
        {"-1,23455", -12346},
        {"1,23454", 12345},
        // surrounding blanks are ignored
        {" 18,00 ", 180000},
        {"\t18,00\r", 180000},
        // empty and invalid give 0
        {"", 0},
        {"   ", 0},
        {"18.00", 0},
        {"1.234,56", 0},
        {"1,234.56", 0},
        {"1 234,56", 0},
        {"12,5,3", 0},
        {"abc", 0},
        {"-", 0},
        {",", 0},
        {"1e3", 0},
        {"--1", 0},
        {"99999999999999999999,00", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(V::ParaValor(c.campo).DecimosMilesimos(), c.decimosMilesimos) << "'" << c.campo << "'";
    EXPECT_EQ(V::ObterValor("|E111|SP020799|TEXTO|150,25|", 4), TDinheiro::DeCentavos(15025));
    EXPECT_EQ(V::ObterValor("|E111|SP020799|TEXTO|", 4), TDinheiro());
}
