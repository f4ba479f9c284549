/*
 * Table-driven checks of two helpers: TConnectionInfo::DecodificarHex, whose empty optional marks
 * text that is not hex, and FilialParaLojasLeram, which turns a branch number into a one-character
 * code and throws EErroSistema for 80.
 */
#include "base/Erros.h"
#include "base/Texto.h"
#include "core/app/ConfigSistemaQOR.h"
#include "core/app/ConnectionInfo.h"

#include <gtest/gtest.h>

using texto::W;

TEST(DecodificarHex, Casos) {
    struct {
        const char* armazenado;
        const char* esperado; // nullptr: decoding fails
    } casos[] = {
        {"6C6F63616C686F7374", "localhost"},
        {"6c6f63616c686f7374", "localhost"},
        {"4C4F43414C484F5354", "LOCALHOST"},
        {"6C6F63616C686F737", "localhos"}, // odd length: the last character is ignored
        {"", ""},
        {"4", ""},
        {"ZZ", nullptr},
        {"41ZZ42", nullptr},
        {"4G", nullptr},
        {"E3", "\xE3"}, // one Windows-1252 byte
    };
    for (const auto& c : casos) {
        auto r = TConnectionInfo::DecodificarHex(c.armazenado);
        if (!c.esperado) {
            EXPECT_FALSE(r.has_value()) << c.armazenado;
        } else {
            // ASSERT ends the test when a value is missing, so the dereference below never runs on
            // an empty optional.
            ASSERT_TRUE(r.has_value()) << c.armazenado;
            EXPECT_EQ(*r, c.esperado) << c.armazenado;
        }
    }
}

TEST(FilialParaLojasLeram, Casos) {
    struct {
        int n;
        const char* esperado;
    } casos[] = {{1, "*"},  {0, "0"},  {2, "2"},  {9, "9"},  {10, "A"}, {35, "Z"},
                 {36, "@"}, {37, "#"}, {53, ":"}, {54, "a"}, {79, "z"}};
    // Digits stand for themselves and 10 to 35 run through A to Z, but 1 maps to "*" rather than
    // "1".
    for (const auto& c : casos)
        EXPECT_EQ(FilialParaLojasLeram(c.n), c.esperado) << c.n;
    // FAIL is reached only if no exception comes; the catch compares the whole message, so a
    // change of wording or encoding fails the test.
    try {
        FilialParaLojasLeram(80);
        FAIL() << "80 must not convert";
    } catch (const EErroSistema& e) {
        EXPECT_EQ(std::string(e.what()),
                  W("O filial_id 80 não pode ser convertido para um \"lojas_leram\" válido"));
    }
}
