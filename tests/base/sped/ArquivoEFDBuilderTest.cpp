/*
 * Checks the static field builders of the SPED EFD writer: each returns its value followed by a
 * "|" separator, so a line is a plain concatenation of pieces that starts with an empty text field
 * to supply the leading bar. Text fields are trimmed, with separators and line breaks turned into
 * blanks and other bytes kept. Money is rounded to the requested decimals with a comma, and dates
 * follow a pattern. The last test reads a built line back through the validator to confirm each
 * piece lands in its own field.
 */
#include "base/sped/ArquivoEFDBuilder.h"
#include "base/sped/ArquivoEFDValidator.h"

#include <gtest/gtest.h>

using B = TArquivoEFDBuilder;

TEST(TArquivoEFDBuilder, LinhaDePecas) {
    // The empty text field gives the opening bar, since each piece contributes only its trailing
    // separator.
    std::string linha = B::CampoTexto("") + B::CampoTexto("H005") + B::CampoData("ddMMyyyy", {2015, 12, 31}) +
                        B::CampoValor(2, TDinheiro::DeCentavos(123450)) + B::CampoTexto("02");
    EXPECT_EQ(linha, "|H005|31122015|1234,50|02|");
}

TEST(TArquivoEFDBuilder, CampoTexto) {
    struct {
        std::string texto;
        std::string esperado;
    } casos[] = {
        {"", "|"},
        {"UN", "UN|"},
        {"  UN  ", "UN|"},
        {"\tUN\r\n", "UN|"},
        {"DIPIRONA 500MG", "DIPIRONA 500MG|"},
        {"A  B", "A  B|"},
        // a separator or a line break inside a value would split it: each becomes a blank
        {"CAIXA | 12", "CAIXA   12|"},
        {"|UN|", "UN|"},
        {"LINHA1\r\nLINHA2", "LINHA1  LINHA2|"},
        // Latin-1 and Windows-1252 bytes stay as they are
        {"\xC1GUA OXIGENADA \x80", "\xC1GUA OXIGENADA \x80|"},
        {"\xA0\xFF", "\xA0\xFF|"},
        {"\"A\\B\"", "\"A\\B\"|"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(B::CampoTexto(c.texto), c.esperado) << "'" << c.texto << "'";
}

TEST(TArquivoEFDBuilder, CampoInteiroEValor) {
    struct {
        int64_t numero;
        std::string esperado;
    } inteiros[] = {{0, "0|"}, {12, "12|"}, {-5, "-5|"}, {9223372036854775807LL, "9223372036854775807|"}};
    for (const auto& c : inteiros)
        EXPECT_EQ(B::CampoInteiro(c.numero), c.esperado) << c.numero;

    // Values are in ten-thousandths: 50 is 0.005 and rounds to 0,01, 49 rounds to 0,00, and -50
    // rounds away from zero to -0,01; 12345 with no decimals is 1.2345, written as 1.
    struct {
        int64_t decimosMilesimos;
        int decimais;
        std::string esperado;
    } valores[] = {
        {-32000, 2, "-3,20|"},     {0, 2, "0,00|"},
        {12345000, 2, "1234,50|"}, {180000, 2, "18,00|"},
        {50, 2, "0,01|"},          {-50, 2, "-0,01|"},
        {49, 2, "0,00|"},          {12345, 4, "1,2345|"},
        {12345, 0, "1|"},          {1000000000000LL, 2, "100000000,00|"},
    };
    for (const auto& c : valores)
        EXPECT_EQ(B::CampoValor(c.decimais, TDinheiro::DeDecimosMilesimos(c.decimosMilesimos)), c.esperado)
            << c.decimosMilesimos;
}

// "yyyy" pads the year to four digits (987 gives 0987), while a single "d" or "M" prints no
// leading zero and "yy" keeps the last two digits.
TEST(TArquivoEFDBuilder, CampoData) {
    struct {
        TData data;
        std::string padrao;
        std::string esperado;
    } casos[] = {
        {{2015, 12, 31}, "ddMMyyyy", "31122015|"}, {{2016, 2, 1}, "ddMMyyyy", "01022016|"},
        {{2016, 2, 1}, "MMyyyy", "022016|"},       {{2016, 2, 1}, "d/M/yy", "1/2/16|"},
        {{987, 7, 4}, "ddMMyyyy", "04070987|"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(B::CampoData(c.padrao, c.data), c.esperado) << c.padrao;
}

TEST(TArquivoEFDBuilder, CamposVoltamPelaLeitura) {
    // whatever a value holds, the built line reads back as one field per piece, trimmed
    const std::string textos[] = {"UN", " UNIDADE ", "A|B", "", "\xC7\xC3O", "X\r\nY", "\"\\"};
    std::string linha = B::CampoTexto("") + B::CampoTexto("0190");
    for (const auto& t : textos)
        linha += B::CampoTexto(t);
    ASSERT_EQ(linha.find_first_of("\r\n"), std::string::npos) << linha;
    EXPECT_TRUE(TArquivoEFDValidator::EhRegistro(linha, "0190"));
    // The split counts the empty piece before the first bar as field 0 and the register code as
    // field 1, so the values start at 2.
    int posicao = 2;
    for (const auto& t : textos) {
        std::string lido = TArquivoEFDValidator::ObterCampo(linha, posicao++);
        // Both sides go through CampoTexto because the read value is trimmed and already cleaned:
        // " UNIDADE " reads back as "UNIDADE" and "A|B" as "A B".
        EXPECT_EQ(B::CampoTexto(lido), B::CampoTexto(t)) << "'" << t << "'";
    }
    // One position past the last value reads as empty.
    EXPECT_EQ(TArquivoEFDValidator::ObterCampo(linha, posicao), "");
}
