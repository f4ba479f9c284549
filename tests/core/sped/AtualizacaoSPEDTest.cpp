#include "base/Erros.h"
#include "base/Progresso.h"
#include "base/Texto.h"
#include "base/sped/ArquivoEFDValidator.h"
#include "core/calc/TabelasTrabalho.h"
#include "core/sped/AtualizacaoSPED.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using banco_teste::TBancoTeste;
namespace fs = std::filesystem;

namespace {

std::string Ler(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Gravar(const fs::path& p, const std::string& conteudo) {
    std::ofstream out(p, std::ios::binary);
    out << conteudo;
}

std::vector<std::string> Linhas(const std::string& conteudo) {
    std::vector<std::string> l;
    std::istringstream in(conteudo);
    for (std::string s; std::getline(in, s);) {
        if (!s.empty() && s.back() == '\r')
            s.pop_back();
        l.push_back(s);
    }
    return l;
}

std::vector<std::string> DoRegistro(const std::vector<std::string>& linhas, const char* prefixo) {
    std::vector<std::string> r;
    for (const auto& l : linhas)
        if (l.rfind(prefixo, 0) == 0)
            r.push_back(l);
    return r;
}

fs::path Fixture(const char* nome) { return fs::path(RST_SOURCE_DIR) / "tests/fixtures/sped" / nome; }

// The structure check of the project's tools; empty when the file passes
std::string SpedCheck(const fs::path& arquivo, const fs::path& original) {
    const fs::path ferramenta = fs::path(RST_SOURCE_DIR) / "../shared/tools/sped-check";
    const fs::path saida = arquivo.string() + ".check";
    const std::string cmd = "python3 '" + ferramenta.string() + "' '" + arquivo.string() + "' --written --original '" +
                            original.string() + "' --quiet > '" + saida.string() + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    const std::string texto = Ler(saida);
    return rc == 0 ? std::string() : texto + " (rc " + std::to_string(rc) + ")";
}

// A branch, its products and the result of a calculation on 31/12/2015: products 1203 and 5 carry
// reimbursable ICMS (1203 is in the file, 5 is not); 7 has no proven quantity, 8 no ICMS.
class AtualizacaoSPEDTest : public ::testing::Test {
protected:
    TBancoTeste banco;
    TdmTorvane& dm = banco.dm();
    std::vector<std::string> tabelas;
    TProgressoNulo progresso;
    fs::path pasta;
    const TData data{2015, 12, 31};

    void SetUp() override {
        banco.Executar("INSERT INTO filial (filial_id, nome, cgc, conta_analitica_inv) VALUES "
                       "(2, 'FARMACIA DEMO', '12.345.678/0002-95', '1.1.04.001')");
        banco.Executar("INSERT INTO produto (produto_id, descricao, gtin14, unidade, ncm) VALUES "
                       "(1203, 'DIPIRONA 500MG', '7891000012030', 'UN', '30049099'), "
                       "(5, 'SORO FISIOLOGICO', '7890000000055', 'FR', '30049099'), "
                       "(7, 'GAZE', '', 'UN', '30059090'), (8, 'ALGODAO', '', 'PCT', '30059090')");
        tabelas::CriarTabelasPermanentes(dm, tabelas);
        Apuracao("(2, 1203, 12, 5.50, 66.00, 4.75, 3.42), (2, 5, 3, 10.00, 30.00, 8.00, 1.44), "
                 "(2, 7, 0, 1.00, 0.00, 1.00, 0.00), (2, 8, 4, 2.00, 8.00, 1.50, 0.00)");
        pasta = fs::temp_directory_path() / ("rst-sped-" + std::to_string(getpid()));
        fs::create_directories(pasta);
    }
    void TearDown() override { fs::remove_all(pasta); }

    void Apuracao(const std::string& valores) {
        dm.ExecutarSQL("DELETE FROM temp_apuracao");
        if (!valores.empty())
            dm.ExecutarSQL("INSERT INTO temp_apuracao (filial_id, produto_id, quantidade_comprovada, vl_unit_medio, "
                           "vl_item_total, vl_bc_icms_ret_medio, vl_icms_ret_total) VALUES " +
                           valores);
    }

    // Runs the whole update of the file and saves it; the lines of the new file
    std::vector<std::string> Atualizar(const fs::path& entrada, const fs::path& saida) {
        TAtualizacaoSPED a(dm, 2, data, progresso, tabelas);
        a.Executar(entrada.string());
        a.SalvarArquivoSPED(saida.string());
        return Linhas(Ler(saida));
    }
};

} // namespace

// The small file of every block comes out byte for byte as worked out by hand, and passes the
// structure check against its original
TEST_F(AtualizacaoSPEDTest, ArquivoDeTodosOsBlocosIgualAoEsperado) {
    const fs::path saida = pasta / "saida.txt";
    TAtualizacaoSPED a(dm, 2, data, progresso, tabelas);
    a.Executar(Fixture("entrada.txt").string());
    a.SalvarArquivoSPED(saida.string());
    EXPECT_EQ(Ler(saida), Ler(Fixture("esperado.txt")));
    EXPECT_EQ(SpedCheck(saida, Fixture("entrada.txt")), "");
    EXPECT_EQ(a.Credito(), TDinheiro::Ler("4.86"));
    EXPECT_EQ(a.ValorInventario(), TDinheiro::Ler("96.00"));
    EXPECT_EQ(a.NomeProposto(), "EFD00220151201201512310.TXT");
    // the original is untouched and every staging table is listed for the final drop
    EXPECT_EQ(Ler(Fixture("entrada.txt")).find("|H005|31122015|"), std::string::npos);
    for (const char* t : {"tempefd_produtos", "tempefd_produtos_conversao", "tempefd_unidades", "tempefd_apurE110",
                          "tempefd_apurE111", "tempefd_apurE116", "tempefd_prod_nao_inseridos"})
        EXPECT_NE(std::find(tabelas.begin(), tabelas.end(), t), tabelas.end()) << t;
}

// Running the update again (back and forward on the wizard) gives the same file
TEST_F(AtualizacaoSPEDTest, SegundaExecucaoDaOMesmoArquivo) {
    Atualizar(Fixture("entrada.txt"), pasta / "1.txt");
    Atualizar(Fixture("entrada.txt"), pasta / "2.txt");
    EXPECT_EQ(Ler(pasta / "1.txt"), Ler(pasta / "2.txt"));
}
