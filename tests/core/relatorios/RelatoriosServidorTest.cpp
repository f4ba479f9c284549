#include "base/Erros.h"
#include "base/Texto.h"
#include "core/app/DmTorvane.h"
#include "core/calc/AmbienteCalculo.h"
#include "core/relatorios/ConsultasRelatorios.h"
#include "core/relatorios/GeradorRelatoriosTexto.h"
#include "support/Arquivos.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace calculo_teste;

namespace {

class RelatoriosServidorTest : public CalculoTeste {
protected:
    void SetUp() override {
        banco.Executar(
            texto::W("INSERT INTO produto (produto_id, descricao, ncm) VALUES (1, 'POMADA CICATRIZAÇÃO', "
                     "'30049099'), (2, 'GAZE ESTÉRIL', '30059090')"));
        Compra(1, "2016-03-10", 1, 6, "10.00", "120.00");
        Compra(2, "2016-03-02", 1, 2, "11.00", "26.40");
        Estoque(1, 8);
        Estoque(2, 3);
        Escolher({1, 2});
        CalcularTudo(Dia(2016, 3, 22));
        pasta = (std::filesystem::temp_directory_path() / ("rst-relatorios-" + std::to_string(getpid())))
                    .string();
        std::filesystem::create_directories(pasta);
    }
    void TearDown() override { std::filesystem::remove_all(pasta); }
    std::string pasta;
};

// The statements of both report sets run on the working tables of a real calculation and their files
// land in the folder under the fixed names, in Windows-1252 with CR LF
TEST_F(RelatoriosServidorTest, OsDoisConjuntosGravamSeusArquivos) {
    // each regime's memory under the same name: the heading tells which one was written
    struct {
        bool sn;
        const char* primeiro;
        std::string tituloMemoria;
    } casos[] = {
        {false, "Relatório de relação de mercadoria em estoque.txt",
         texto::W("Memoria de Calculo do Imposto a Restituir/Complementar - Alinea j, inciso II, Art. "
                  "7º da Portaria CAT 158, de 28/12/2015\r\n")},
        {true, "Relatório de apuração.txt",
         "Relacao de Notas Fiscais de Entrada - Comunicado CAT n 7 de 18/02/2016\r\n"}};
    for (const auto& c : casos) {
        std::vector<std::string> caminhos;
        relatorios::GravarTextosDoRegime(dm, c.sn, Dia(2016, 3, 22), pasta, caminhos);
        ASSERT_EQ(caminhos.size(), 2u);
        EXPECT_EQ(caminhos[0], pasta + "/" + c.primeiro);
        EXPECT_EQ(caminhos[1], pasta + "/Relatório de memória de cálculo.txt");
        EXPECT_EQ(LerArquivo(caminhos[1]).substr(0, c.tituloMemoria.size()), c.tituloMemoria) << c.sn;
        for (const auto& caminho : caminhos) {
            const std::string texto = LerArquivo(caminho);
            EXPECT_NE(texto.find(texto::W("POMADA CICATRIZAÇÃO")), std::string::npos) << caminho;
            EXPECT_EQ(texto.substr(texto.size() - 2), "\r\n") << caminho;
            EXPECT_EQ(texto.find("\xC3\x87"), std::string::npos) << caminho; // no UTF-8 "Ç" inside
        }
    }
    // a failing statement leaves no file
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    dm.ExecutarSQL("ALTER TABLE temp_apuracao RENAME TO temp_apuracao_fora");
    std::vector<std::string> gravados;
    EXPECT_THROW(relatorios::GravarTextosDoRegime(dm, false, Dia(2016, 3, 22), pasta, gravados), EErroBanco);
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
    EXPECT_TRUE(gravados.empty());
    dm.ExecutarSQL("ALTER TABLE temp_apuracao_fora RENAME TO temp_apuracao");
    // the second report failing: the first, already written, is named
    dm.ExecutarSQL("ALTER TABLE temp_documentos RENAME TO temp_documentos_fora");
    EXPECT_THROW(relatorios::GravarTextosDoRegime(dm, false, Dia(2016, 3, 22), pasta, gravados), EErroBanco);
    ASSERT_EQ(gravados.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(gravados[0])) << gravados[0];
    dm.ExecutarSQL("ALTER TABLE temp_documentos_fora RENAME TO temp_documentos");
}

// A product whose base of a few cents gives no tax is left out of the stock and assessment lists,
// and out of their totals: each total is the sum of the rows listed above it. The memory lists every
// product, and its totals count them all.
TEST_F(RelatoriosServidorTest, TotaisSomamAsLinhasDaLista) {
    banco.Executar("INSERT INTO produto (produto_id, descricao, ncm) VALUES (3, 'BRINDE', '30049099')");
    Compra(3, "2016-03-05", 3, 1, "0.01", "0.08");
    Estoque(3, 1);
    Escolher({1, 2, 3});
    CalcularTudo(Dia(2016, 3, 22));
    ASSERT_EQ(dm.ObterValor("SELECT vl_bc_icms_ret_total FROM temp_apuracao WHERE produto_id = 3", TValor())
                  .AsDinheiro(),
              TDinheiro::DeCentavos(8));

    TDinheiro baseRelacao, baseApuracao, imposto;
    for (const auto& i : relatorios::LerItensRelacao(dm))
        baseRelacao += i.vl_bc_icms;
    for (const auto& i : relatorios::LerItensApuracao(dm)) {
        baseApuracao += i.vl_bc_icms;
        imposto += i.vl_icms;
    }
    const auto listas = relatorios::LerTotais(dm, true);
    EXPECT_EQ(listas.vl_total_bc_icms, baseRelacao);
    EXPECT_EQ(listas.vl_total_bc_icms, baseApuracao);
    EXPECT_EQ(listas.vl_total_icms, imposto);
    EXPECT_EQ(listas.vl_total_bc_icms.Formatar(2, '.'), "146.40");

    const auto memoria = relatorios::LerTotais(dm, false);
    EXPECT_EQ(memoria.vl_total_bc_icms.Formatar(2, '.'), "146.48");
    EXPECT_EQ(memoria.vl_total_icms, listas.vl_total_icms);
    EXPECT_EQ(relatorios::LerItensMemoriaRPA(dm).size(), 3u);
}

// The assessment list's average unit value of the retained base is the average retained base
// ((120.00 + 26.40) / 8 = 18.30), not the average unit price ((60.00 + 22.00) / 8 = 10.25)
TEST_F(RelatoriosServidorTest, MedioDaBaseRetidaNaApuracao) {
    bool visto = false;
    for (const auto& i : relatorios::LerItensApuracao(dm))
        if (i.produto_id == 1) {
            visto = true;
            EXPECT_EQ(i.vl_item_medio.Formatar(2, '.'), "18.30");
        }
    EXPECT_TRUE(visto);
}

} // namespace
