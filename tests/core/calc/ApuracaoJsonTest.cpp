/*
 * Exercises TApuracaoJson on the CalculoTeste fixture. It checks Gerar's JSON for branch 2 on
 * kData, both after a full calculation and with empty working tables. It also checks the
 * percentages Gravar reports while writing a file, Texto's escaping, and GravarArquivoAtomico. The
 * expected outputs are exact strings, so key order, two-space indentation, one line per row and
 * the trailing newline are all checked.
 */
#include "core/calc/ApuracaoJson.h"
#include "base/Erros.h"
#include "base/GravadorAtomico.h"
#include "base/Texto.h"
#include "core/calc/AmbienteCalculo.h"
#include "support/Arquivos.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace calculo_teste;
using texto::W;

namespace {

const TData kData = Dia(2016, 3, 22);

class ApuracaoJsonTest : public CalculoTeste {};

TEST_F(ApuracaoJsonTest, ColunasPorTipoEDocumentosNaOrdemDaAlocacao) {
    // The supplier name holds a double quote and a backslash, so it checks escaping both in the
    // SQL insert and in the JSON output; the CNPJ comes out with only its digits.
    banco.Executar("INSERT INTO fornece (fornece_id, nome, cgc, ie) VALUES (7, " +
                   TdmTorvane::AspasSQL(W("Distribuidora \"Boa\" Saúde\\Ltda")) +
                   ", \"12.345.678/0001-90\", \"110.042.490.114\")");
    Estoque(1, 10);
    // Entered out of date order. Notes 5 and 4 share a date, so the higher id goes first. Base
    // values are item totals: 72.00 over 6 units gives 12.00 each.
    for (auto [nota, data, q, unit, base] :
         std::vector<std::tuple<int, const char*, int, const char*, const char*>>{
             {3, "2016-03-15", 6, "10.00", "72.00"},
             {5, "2016-03-02", 2, "11.00", "26.40"},
             {4, "2016-03-02", 1, "11.00", "13.20"},
             {2, "2016-02-20", 8, "9.50", "91.20"}}) {
        TNota n{nota, data};
        n.fornece = 7;
        Nota(n);
        TItem i{nota, 1, 1, q, unit};
        i.baseSubRet = base;
        Item(i);
    }
    Estoque(2, 2);
    // Chosen out of order, yet apuracao comes out by product id.
    Escolher({2, 1});
    CalcularTudo(kData);

    // Product 1's ten units are covered by 6, 2 and 1, plus the last 1 of note 2's 8, so the
    // average unit value is 102.50 / 10 = 10.25. Product 2 has no purchases, nothing proven and
    // status 2.
    EXPECT_EQ(TApuracaoJson::Gerar(dm, 2, kData),
              R"({
  "filial_id": 2,
  "data_inventario": "2016-03-22",
  "apuracao": [
    {"filial_id": 2, "produto_id": 1, "quantidade_estoque": 10, "quantidade_comprovada": 10, "vl_unit_medio": "10.25", "vl_bc_icms_ret_medio": "12.30", "vl_item_total": "102.50", "vl_bc_icms_ret_total": "123.00", "vl_icms_ret_total": "7.38", "status": 0, "status_tem_imposto": "S"},
    {"filial_id": 2, "produto_id": 2, "quantidade_estoque": 2, "quantidade_comprovada": 0, "vl_unit_medio": "0.00", "vl_bc_icms_ret_medio": "0.00", "vl_item_total": "0.00", "vl_bc_icms_ret_total": "0.00", "vl_icms_ret_total": "0.00", "status": 2, "status_tem_imposto": "N"}
  ],
  "documentos": [
    {"filial_id": 2, "nota_fiscal_id": 3, "num_nota": 1003, "modelo": "55", "chave": "CHAVE3", "data_emissao": "2016-03-15", "nome_emit": "Distribuidora \"Boa\" Saúde\\Ltda", "cnpj_emit": "12345678000190", "ie_emit": "110.042.490.114", "produto_id": 1, "quantidade_comprovada": 6, "vl_unit": "10.00", "vl_bc_icms_ret_unit": "12.00"},
    {"filial_id": 2, "nota_fiscal_id": 5, "num_nota": 1005, "modelo": "55", "chave": "CHAVE5", "data_emissao": "2016-03-02", "nome_emit": "Distribuidora \"Boa\" Saúde\\Ltda", "cnpj_emit": "12345678000190", "ie_emit": "110.042.490.114", "produto_id": 1, "quantidade_comprovada": 2, "vl_unit": "11.00", "vl_bc_icms_ret_unit": "13.20"},
    {"filial_id": 2, "nota_fiscal_id": 4, "num_nota": 1004, "modelo": "55", "chave": "CHAVE4", "data_emissao": "2016-03-02", "nome_emit": "Distribuidora \"Boa\" Saúde\\Ltda", "cnpj_emit": "12345678000190", "ie_emit": "110.042.490.114", "produto_id": 1, "quantidade_comprovada": 1, "vl_unit": "11.00", "vl_bc_icms_ret_unit": "13.20"},
    {"filial_id": 2, "nota_fiscal_id": 2, "num_nota": 1002, "modelo": "55", "chave": "CHAVE2", "data_emissao": "2016-02-20", "nome_emit": "Distribuidora \"Boa\" Saúde\\Ltda", "cnpj_emit": "12345678000190", "ie_emit": "110.042.490.114", "produto_id": 1, "quantidade_comprovada": 1, "vl_unit": "9.50", "vl_bc_icms_ret_unit": "11.40"}
  ],
  "saldo_negativo": []
}
)");
}

TEST_F(ApuracaoJsonTest, SemResultadoListasVazias) {
    EXPECT_EQ(TApuracaoJson::Gerar(dm, 2, kData),
              "{\n  \"filial_id\": 2,\n  \"data_inventario\": \"2016-03-22\",\n"
              "  \"apuracao\": [],\n  \"documentos\": [],\n  \"saldo_negativo\": []\n}\n");
}

// Writing a long file moves the bar every thousand lines, from the first thousand to 100 % on the last
TEST_F(ApuracaoJsonTest, GravarMostraOProgressoACadaMilLinhas) {
    // 3000 apuracao rows and no documents: the expected 33, 66 and 100 are 1000, 2000 and 3000 of
    // 3000 rows, with 2000 / 3000 truncated to 66.
    dm.ExecutarSQL("INSERT INTO temp_apuracao (filial_id, produto_id) SELECT 2, seq FROM seq_1_to_3000");
    // The process id in the name keeps concurrent test runs from sharing a file.
    const std::string arquivo = (std::filesystem::temp_directory_path() /
                                 ("rst-json-progresso-" + std::to_string(::getpid()) + ".json"))
                                    .string();
    TApuracaoJson::Gravar(dm, 2, kData, arquivo, &progresso);
    std::filesystem::remove(arquivo);
    EXPECT_EQ(progresso.percentuais, (std::vector<int>{33, 66, 100}));
}

TEST(ApuracaoJson, TextoEscapado) {
    EXPECT_EQ(TApuracaoJson::Texto("a\"b\\c/d"), R"("a\"b\\c/d")");
    EXPECT_EQ(TApuracaoJson::Texto("\t\r\n\b\f\x01\x1f"), R"("\t\r\n\b\f\u0001\u001f")");
    EXPECT_EQ(TApuracaoJson::Texto("Saúde €"), "\"Saúde €\"");
    // a path that is not UTF-8 still gives valid JSON
    EXPECT_EQ(TApuracaoJson::Texto("/tmp/lat\xe9/a\xC3"), R"("/tmp/lat\ufffd/a\ufffd")");
    EXPECT_EQ(TApuracaoJson::Texto("\xC0\xA2\xF0\x9F\x98\x80"), "\"\\ufffd\\ufffd\xF0\x9F\x98\x80\"");
}

TEST(ApuracaoJson, GravarArquivoSubstituiODestinoInteiro) {
    namespace fs = std::filesystem;
    fs::path pasta = fs::temp_directory_path() / ("rst-json-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    fs::path destino = pasta / "saida.json";
    {
        // The old file is far longer than the new content, so an in-place overwrite would leave
        // trailing bytes behind.
        std::ofstream antigo(destino, std::ios::binary);
        antigo << std::string(10000, 'x');
    }
    GravarArquivoAtomico(destino.string(), "{}\n");
    EXPECT_EQ(LerArquivo(destino), "{}\n");
    size_t arquivos = 0;
    // Only saida.json may remain in the folder, so no temporary file is left after the
    // replacement.
    for (const auto& e : fs::directory_iterator(pasta)) {
        ++arquivos;
        EXPECT_EQ(e.path().filename(), "saida.json");
    }
    EXPECT_EQ(arquivos, 1u);

    // A missing parent folder makes the write throw without creating that folder.
    EXPECT_THROW(GravarArquivoAtomico((pasta / "nao-existe" / "x.json").string(), "{}"), EErroSistema);
    EXPECT_FALSE(fs::exists(pasta / "nao-existe"));
    fs::remove_all(pasta);
}

} // namespace
