#include "base/Erros.h"
#include "base/Texto.h"
#include "base/sped/ArquivoEFDValidator.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using V = TArquivoEFDValidator;

namespace {

const std::string kCnpj = "12345678000195";
const std::string kCabecalho = "|0000|015|0|01122015|31122015|DROGARIA S\xC3O JO\xC3O LTDA|" + kCnpj +
                               "||SP|110042490114|3550308|||A|1|";
const TData kInventario{2015, 12, 15};

class ArquivoEFDValidacaoTest : public ::testing::Test {
protected:
    std::filesystem::path pasta;

    void SetUp() override {
        pasta = std::filesystem::temp_directory_path() / ("rst-efd-" + std::to_string(getpid()));
        std::filesystem::create_directories(pasta);
    }
    void TearDown() override { std::filesystem::remove_all(pasta); }

    std::string Arquivo(const std::string& conteudo, const std::string& nome = "EFD.txt") {
        std::string caminho = (pasta / nome).string();
        std::ofstream(caminho, std::ios::binary) << conteudo;
        return caminho;
    }
};

} // namespace

TEST(TArquivoEFDValidator, ValidarCNPJ) {
    struct {
        std::string linha;
        std::string cnpj;
        bool esperado;
    } casos[] = {
        {kCabecalho, kCnpj, true},
        {kCabecalho, "12.345.678/0001-95", true},
        {kCabecalho, " 12.345.678/0001-95 ", true},
        {"  " + kCabecalho + "\r", kCnpj, true},
        {kCabecalho, "12345678000196", false},
        {kCabecalho, "1234567800019", false},
        // the branch has no CNPJ: nothing matches, not even a header without the field
        {kCabecalho, "", false},
        {"|0000|015|0|01122015|31122015|NOME|", "", false},
        {"|0000|015|0|01122015|31122015|NOME|", "./-", false},
        // a header with a CPF and an empty CNPJ field
        {"|0000|015|0|01122015|31122015|NOME||12345678909|SP|", kCnpj, false},
        {"|0000|015|0|01122015|31122015|NOME||12345678909|SP|", "", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(V::ValidarCNPJ(c.linha, c.cnpj), c.esperado) << c.linha << " / " << c.cnpj;
}

TEST(TArquivoEFDValidator, ValidarPeriodo) {
    struct {
        std::string inicio;
        std::string fim;
        TData data;
        bool esperado;
    } casos[] = {
        {"01122015", "31122015", {2015, 12, 15}, true},  {"01122015", "31122015", {2015, 12, 1}, true},
        {"01122015", "31122015", {2015, 12, 31}, true},  {"15122015", "20122015", {2015, 12, 1}, true},
        {"01112015", "31122015", {2015, 12, 15}, false}, {"01122015", "01012016", {2015, 12, 15}, false},
        {"01122014", "31122014", {2015, 12, 15}, false}, {"01122015", "31122015", {2016, 12, 15}, false},
        {"01022016", "29022016", {2016, 2, 22}, true},   {"", "", {2015, 12, 15}, false},
        {"1122015", "31122015", {2015, 12, 15}, false},
    };
    for (const auto& c : casos) {
        std::string linha = "|0000|015|0|" + c.inicio + "|" + c.fim + "|NOME|" + kCnpj + "|";
        EXPECT_EQ(V::ValidarPeriodo(linha, c.data), c.esperado) << linha << " " << c.data.Iso();
    }
}

TEST_F(ArquivoEFDValidacaoTest, ValidarArquivo) {
    struct {
        std::string conteudo;
        bool esperado;
    } casos[] = {
        {kCabecalho + "\r\n|0001|0|\r\n|0190|UN|UNIDADE|\r\n", true},
        {kCabecalho + "\n|0001|0|\n", true},
        {kCabecalho + "\r|0001|0|\r", true},
        {kCabecalho, true},
        // DT_INI in November
        {"|0000|015|0|01112015|31122015|NOME|" + kCnpj + "|\r\n", false},
        // another branch
        {"|0000|015|0|01122015|31122015|NOME|99999999000199|\r\n", false},
        // the header is not the first line
        {"\r\n" + kCabecalho + "\r\n", false},
        {"|0001|0|\r\n" + kCabecalho + "\r\n", false},
        // a byte-order mark or a blank before the "|"
        {"\xEF\xBB\xBF" + kCabecalho + "\r\n", false},
        {" " + kCabecalho + "\r\n", false},
        // a first line of another register, even one carrying the header's period and CNPJ
        {"|0001" + kCabecalho.substr(5) + "\r\n", false},
        {"", false},
        {"|0000", false},
        // trailing blanks after the header are not part of its fields
        {kCabecalho + "   \r\n", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(V::ValidarArquivo(Arquivo(c.conteudo), "12.345.678/0001-95", kInventario), c.esperado)
            << c.conteudo;
    std::string aceito = Arquivo(kCabecalho + "\r\n");
    EXPECT_FALSE(V::ValidarArquivo(aceito, "12.345.678/0001-95", {2016, 1, 15}));
    EXPECT_FALSE(V::ValidarArquivo(aceito, "", kInventario));
}

TEST_F(ArquivoEFDValidacaoTest, PrimeiraLinha) {
    EXPECT_EQ(V::LerPrimeiraLinha(Arquivo("|A|\xC7\xC3\x80|\r\n|B|")), "|A|\xC7\xC3\x80|");
    EXPECT_EQ(V::LerPrimeiraLinha(Arquivo("")), "");
    // a file of many read blocks after a short header: the header alone, nothing of the lines after it
    EXPECT_EQ(V::LerPrimeiraLinha(Arquivo(kCabecalho + "\r\n|0001|0|\r\n" + std::string(9000, 'z') + "\r\n")),
              kCabecalho);
    // a first line longer than a read block, and one with no line break at all that is capped
    std::string longa(10000, 'x');
    EXPECT_EQ(V::LerPrimeiraLinha(Arquivo(longa + "\n|B|")), longa);
    EXPECT_EQ(V::LerPrimeiraLinha(Arquivo(std::string(200000, 'y'))).size(), 64u * 1024);
}

TEST_F(ArquivoEFDValidacaoTest, ArquivoIlegivel) {
    EXPECT_THROW(V::ValidarArquivo((pasta / "nao-existe.txt").string(), kCnpj, kInventario), EErroSistema);
    try {
        V::LerPrimeiraLinha(pasta.string());
        FAIL() << "a folder is not a file";
    } catch (const EErroSistema& e) {
        EXPECT_NE(std::string(e.what()).find(pasta.string()), std::string::npos) << e.what();
    }
    // a pipe named like a SPED file is refused at once when it is chosen: opening it would wait for a
    // writer forever, the window frozen
    const std::string fila = (pasta / "EFD-fila.txt").string();
    ASSERT_EQ(mkfifo(fila.c_str(), 0666), 0);
    try {
        V::ValidarArquivo(fila, kCnpj, kInventario);
        ADD_FAILURE() << "leu uma fila";
    } catch (const EErroSistema& e) {
        EXPECT_NE(texto::Cp1252ParaUtf8(e.what()).find(fila + ": o caminho não é um arquivo comum"),
                  std::string::npos)
            << e.what();
    }
}
