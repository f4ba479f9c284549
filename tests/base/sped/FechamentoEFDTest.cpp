#include "base/Erros.h"
#include "base/Texto.h"
#include "base/sped/FechamentoEFD.h"
#include "support/Arquivos.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The lines of a file up to its 9999 line, without the line ends
std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> linhas;
    std::istringstream in(texto);
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        linhas.push_back(l);
        if (l.rfind("|9999|", 0) == 0)
            break;
    }
    return linhas;
}

const fs::path kAmostras = fs::path(RST_SOURCE_DIR) / ".." / "shared" / "samples" / "sped";

class FechamentoEFDTest : public ::testing::Test {
protected:
    void SetUp() override {
        pasta = fs::temp_directory_path() / ("rst-fechamento-" + std::to_string(getpid()));
        fs::create_directories(pasta);
    }
    void TearDown() override { fs::remove_all(pasta); }
    fs::path pasta;
};

TEST(FechamentoEFD, DatasENomeProposto) {
    EXPECT_EQ(TFechamentoEFD::InverterData("01122015"), "20151201");
    EXPECT_EQ(TFechamentoEFD::InverterData("0112"), "0112");
    struct {
        int filial;
        const char* cabecalho;
        const char* nome;
    } casos[] = {
        {5, "|0000|014|0|01122015|31122015|LOJA|", "EFD00520151201201512310.TXT"},
        {12, "|0000|014|1|01032016|31032016|LOJA|", "EFD01220160301201603311.TXT"},
        {1234, "|0000|014|0|01032016|31032016|LOJA|", "EFD12342016030120160331" "0.TXT"},
        {7, "|0000|014|X|01032016|31032016|", "EFD00720160301201603310.TXT"}, // COD_FIN not a number
    };
    for (const auto& c : casos)
        EXPECT_EQ(TFechamentoEFD::NomeProposto(c.filial, c.cabecalho), c.nome) << c.cabecalho;
    EXPECT_EQ(TFechamentoEFD::Registro0990(22), "|0990|23|");
}

// Block 9 regenerated on a public sample counts every register of the file; the file saved passes
// the structural check, its untouched blocks byte for byte the same as the original's
TEST_F(FechamentoEFDTest, Bloco9DasAmostrasPassaNaVerificacao) {
  // the signed sample carries its signature after 9999, which the comparison with the original
  // would read as block lines: that one is checked without it
  const std::pair<const char*, bool> amostras[] = {
      {"oca_demo_efd_icms_ipi_v017.txt", true},         {"elvisgs_sped_test_expected_v010.txt", true},
      {"elvisgs_sped_test_expected_v011.txt", true},    {"nfephp_Arquivoexemplo_v001_2008.TXT", true},
      {"eficaz_EFD_ICMS_IPI_2020_v014_signed.txt", false}};
  for (const auto& [amostra, comOriginal] : amostras) {
    SCOPED_TRACE(amostra);
    const fs::path original = kAmostras / amostra;
    ASSERT_TRUE(fs::exists(original)) << original;
    std::vector<std::string> linhas = Linhas(LerArquivo(original));
    while (!linhas.empty() && linhas.back().rfind("|9001|", 0) != 0)
        linhas.pop_back();
    linhas.pop_back(); // the old 9001
    TFechamentoEFD::GerarBloco9(linhas);
    EXPECT_NO_THROW(TFechamentoEFD::Conferir(linhas));
    const fs::path destino = pasta / "EFD.TXT";
    TFechamentoEFD::Salvar(destino.string(), linhas, original.string());
    const std::string gravado = LerArquivo(destino);
    EXPECT_EQ(gravado.substr(gravado.size() - 2), "\r\n");
    EXPECT_EQ(Linhas(gravado), linhas);
    const std::string comando = "python3 '" + (fs::path(RST_SOURCE_DIR) / ".." / "shared" / "tools" / "sped-check").string() +
                                "' '" + destino.string() + "' --written" +
                                (comOriginal ? " --original '" + original.string() + "'" : std::string()) + " > '" +
                                (pasta / "check.txt").string() + "' 2>&1";
    EXPECT_EQ(std::system(comando.c_str()), 0) << LerArquivo(pasta / "check.txt");
  }
}

// A closing count, a unit or an item that the file would get wrong stops the saving, naming the register
TEST(FechamentoEFD, ConferenciaRecusaONomeandoORegistro) {
    auto arquivo = [](const std::vector<std::string>& corpo) {
        std::vector<std::string> l = {"|0000|014|0|01122015|31122015|LOJA|12345678000295||SP|1|3550308|||A|1|",
                                      "|0001|0|"};
        l.insert(l.end(), corpo.begin(), corpo.end());
        l.push_back(TFechamentoEFD::Registro0990(l.size()));
        l.push_back("|E001|1|");
        l.push_back("|E990|2|");
        TFechamentoEFD::GerarBloco9(l);
        return l;
    };
    const std::vector<std::string> bom = arquivo({"|0190|UN|UNIDADE|", "|0190|CX|CAIXA|",
                                                  "|0200|1|DIPIRONA|789||UN|00|30049099||30||18,00||", "|0220|cx|12||"});
    EXPECT_NO_THROW(TFechamentoEFD::Conferir(bom));
    // item codes that differ in letter case are two items, and an item the original gave no unit uses
    // none: the file is saved with them as they came
    EXPECT_NO_THROW(
        TFechamentoEFD::Conferir(arquivo({"|0190|UN|U|", "|0200|A-1|A|||UN|00|||||||",
                                          "|0200|a-1|B|||UN|00|||||||", "|0200|A-2|C||||00|||||||"})));
    struct {
        const char* nome;
        std::vector<std::string> linhas;
        std::string registro;
    } casos[] = {
        {"unidade duas vezes", arquivo({"|0190|UN|UNIDADE|", "|0190|un|OUTRA|"}), "0190"},
        {"item duas vezes", arquivo({"|0190|UN|U|", "|0200|1|A|||UN|00|||||||", "|0200|1|B|||UN|00|||||||"}),
         "0200"},
        {"unidade do item nao declarada", arquivo({"|0190|UN|U|", "|0200|1|A|||KG|00|||||||"}), "0200"},
        {"unidade da conversao nao declarada",
         arquivo({"|0190|UN|U|", "|0200|1|A|||UN|00|||||||", "|0220|FD|10||"}), "0220"},
        {"conversao sem unidade", arquivo({"|0190|UN|U|", "|0200|1|A|||UN|00|||||||", "|0220||10||"}),
         "0220"},
        {"linha que nao e registro", arquivo({"|0190|UN|U|", "0200|1|A|||UN|00|||||||"}), "?"},
        // the first repetition in the file is the one named
        {"item repetido antes da unidade",
         arquivo({"|0190|UN|U|", "|0200|1|A|||UN|00|||||||", "|0200|1|B|||UN|00|||||||", "|0190|un|X|"}),
         "0200"},
        {"unidade repetida antes do item",
         arquivo({"|0190|UN|U|", "|0190|un|X|", "|0200|1|A|||UN|00|||||||", "|0200|1|B|||UN|00|||||||"}),
         "0190"},
    };
    for (auto& c : casos) {
        try {
            TFechamentoEFD::Conferir(c.linhas);
            ADD_FAILURE() << c.nome;
        } catch (const EErroSistema& e) {
            EXPECT_NE(std::string(e.what()).find("(registro " + c.registro + ")"), std::string::npos) << e.what();
        }
    }
    // counts changed after block 9 was made
    struct {
        const char* nome;
        size_t linha; // index into the good file
        std::string texto;
        std::string registro;
    } contagens[] = {
        {"0990", 6, "|0990|9|", "0990"},
        {"E990", 8, "|E990|3|", "E990"},
        {"9999", bom.size() - 1, "|9999|1|", "9999"},
        {"9990", bom.size() - 2, "|9990|2|", "9990"},
        {"9900", 10, "|9900|0000|2|", "9900"},
        {"sem 9001", 9, "|9900|0000|1|", "9990"},
    };
    for (const auto& c : contagens) {
        std::vector<std::string> l = bom;
        l[c.linha] = c.texto;
        try {
            TFechamentoEFD::Conferir(l);
            ADD_FAILURE() << c.nome;
        } catch (const EErroSistema& e) {
            EXPECT_NE(std::string(e.what()).find("(registro " + c.registro + ")"), std::string::npos) << e.what();
        }
    }
    // block 9 counting a register twice, or one the file does not have: the other counts of block 9
    // made right, so that this is its only fault
    auto comNo9900 = [&](const std::string& linha) {
        std::vector<std::string> l = bom;
        l.insert(l.begin() + 11, linha);
        const auto r9900 =
            std::count_if(l.begin(), l.end(), [](const std::string& x) { return x.rfind("|9900|", 0) == 0; });
        for (std::string& x : l)
            if (x.rfind("|9900|9900|", 0) == 0)
                x = "|9900|9900|" + std::to_string(r9900) + "|";
        l[l.size() - 2] = "|9990|" + std::to_string(r9900 + 3) + "|";
        l.back() = "|9999|" + std::to_string(l.size()) + "|";
        return l;
    };
    const std::pair<std::string, std::string> blocos9[] = {
        {"|9900|0000|1|", texto::W("o registro 0000 é contado duas vezes")},
        {"|9900|H010|1|", texto::W("o registro H010 é contado mas não existe")},
    };
    for (const auto& [linha, motivo] : blocos9) {
        try {
            TFechamentoEFD::Conferir(comNo9900(linha));
            ADD_FAILURE() << linha;
        } catch (const EErroSistema& e) {
            EXPECT_NE(std::string(e.what()).find("(registro 9900): " + motivo), std::string::npos)
                << e.what();
        }
    }
}

// The original is never written: saving over it is refused, also through another spelling of its path
TEST_F(FechamentoEFDTest, NuncaSalvaSobreOOriginal) {
    const fs::path original = pasta / "SPED.txt";
    {
        std::ofstream o(original, std::ios::binary);
        o << "original\r\n";
    }
    for (const fs::path& destino : {original, pasta / "." / "SPED.txt"})
        EXPECT_THROW(TFechamentoEFD::Salvar(destino.string(), std::vector<std::string>{"|0000|"}, original.string()), EErroSistema);
    EXPECT_EQ(LerArquivo(original), "original\r\n");
    EXPECT_THROW(TFechamentoEFD::Salvar((pasta / "nao-existe" / "x.txt").string(), std::vector<std::string>{"|0000|"}, original.string()),
                 EErroSistema);
}

} // namespace
