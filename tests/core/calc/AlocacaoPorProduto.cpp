/*
 * Builds temp_documentos one product at a time, the reference that the set-based allocation is
 * compared with. AlocarPorProduto empties the table and walks each product's balance from
 * temp_estoque in product order. For each product it runs NotasDoProduto's query, which lists that
 * product's invoices newest first. Each invoice row fills a TDocumentoComprovado, which
 * InserirDocumento turns into INSERT text until the balance is covered. Each product's statements
 * are sent as one script, and all per-product queries run between calculo.PrepararNotasEntrada and
 * calculo.DescartarNotasEntrada.
 */
#include "AlocacaoPorProduto.h"

#include "base/Erros.h"
#include "core/app/DmTorvane.h"
#include "core/calc/CalculoRessarcimento.h"
#include "core/calc/ComandosCalculo.h"
#include "base/RessarcimentoHelper.h"
#include "base/ScriptSQL.h"

namespace sql = comandos_calculo;

namespace {

// Decimal text of an integer, pasted into SQL without quotes.
std::string Inteiro(int64_t v) { return std::to_string(v); }

// clang-format off
const char* const kSaldos = R"SQL(SELECT
  produto_id,
  quantidade AS saldo
FROM
  temp_estoque
ORDER BY
  produto_id)SQL";
// clang-format on

// One invoice's share of a product's balance, as the allocation stores it.
struct TDocumentoComprovado {
    int64_t filialId = 0;
    int64_t notaFiscalId = 0;
    int64_t numNota = 0;
    std::string modelo;
    std::string chave;
    TData dataEmissao;
    std::string nomeEmit;
    std::string cnpjEmit;
    std::string ieEmit;
    int64_t produtoId = 0;
    // Never more than what the balance still lacked when the row was built.
    int64_t quantidadeComprovada = 0;
    TDinheiro vlUnit;
    TDinheiro vlBcIcmsRetUnit;
};

// One row per invoice holding the product. An invoice that lists the product on several items
// contributes the sum of their quantities, and its unit value and unit base are the averages of
// those items weighted by their quantities, in cents as temp_documentos keeps them (0.00 when the
// quantities add up to 0).
std::string NotasDoProduto(int64_t produtoId) {
    // clang-format off
    const char* const modelo = R"SQL(SELECT
  temp_notas.filial_id,
  temp_notas.nota_fiscal_id,
  temp_notas.num_nota,
  temp_notas.modelo,
  temp_notas.chave,
  temp_notas.data_emissao,
  temp_notas.id_emit,
  temp_notas.nome_emit,
  temp_notas.cnpj_emit,
  temp_notas.ie_emit,
  temp_notas_item.produto_id,
  SUM(temp_notas_item.quantidade) AS quantidade_comprovada,
  COALESCE(ROUND(SUM(temp_notas_item.quantidade * temp_notas_item.vl_unitario)
    / SUM(temp_notas_item.quantidade), 2), 0.00) AS vl_unit,
  COALESCE(ROUND(SUM(temp_notas_item.quantidade * temp_notas_item.vl_bc_icms_ret_unit)
    / SUM(temp_notas_item.quantidade), 2), 0.00) AS vl_bc_icms_ret_unit
FROM
  temp_notas
  JOIN temp_notas_item ON temp_notas_item.filial_id = temp_notas.filial_id
    AND temp_notas_item.nota_fiscal_id = temp_notas.nota_fiscal_id
    AND temp_notas_item.produto_id = {produto}
GROUP BY
  temp_notas.filial_id,
  temp_notas.nota_fiscal_id,
  temp_notas_item.produto_id
ORDER BY
  temp_notas.data_emissao DESC,
  temp_notas.nota_fiscal_id DESC)SQL";
    // clang-format on
    return PreencherSQL(modelo, {{"produto", Inteiro(produtoId)}});
}

// One INSERT ending in a semicolon and a newline, so statements can be concatenated into a single
// script. Text goes through AspasSQL, the date as AAAAMMDD text, money with two decimals through
// FormatarValorSQL, and integers bare.
std::string InserirDocumento(const TDocumentoComprovado& d) {
    auto aspas = [](const std::string& t) { return TdmTorvane::AspasSQL(t); };
    auto valor = [](TDinheiro v) { return TRessarcimentoHelper::FormatarValorSQL(2, v); };
    // clang-format off
    const char* const modelo = R"SQL(INSERT INTO temp_documentos (
  filial_id,
  nota_fiscal_id,
  num_nota,
  modelo,
  chave,
  data_emissao,
  nome_emit,
  cnpj_emit,
  ie_emit,
  produto_id,
  quantidade_comprovada,
  vl_unit,
  vl_bc_icms_ret_unit)
VALUES (
  {filial_id},
  {nota_fiscal_id},
  {num_nota},
  {modelo},
  {chave},
  {data_emissao},
  {nome_emit},
  {cnpj_emit},
  {ie_emit},
  {produto_id},
  {quantidade_comprovada},
  {vl_unit},
  {vl_bc_icms_ret_unit});
)SQL";
    return PreencherSQL(modelo, {{"filial_id", Inteiro(d.filialId)},
                                 {"nota_fiscal_id", Inteiro(d.notaFiscalId)},
                                 {"num_nota", Inteiro(d.numNota)},
                                 {"modelo", aspas(d.modelo)},
                                 {"chave", aspas(d.chave)},
                                 {"data_emissao", aspas(d.dataEmissao.AAAAMMDD())},
                                 {"nome_emit", aspas(d.nomeEmit)},
                                 {"cnpj_emit", aspas(d.cnpjEmit)},
                                 {"ie_emit", aspas(d.ieEmit)},
                                 {"produto_id", Inteiro(d.produtoId)},
                                 {"quantidade_comprovada", Inteiro(d.quantidadeComprovada)},
                                 {"vl_unit", valor(d.vlUnit)},
                                 {"vl_bc_icms_ret_unit", valor(d.vlBcIcmsRetUnit)}});
    // clang-format on
}

} // namespace

void AlocarPorProduto(TdmTorvane& dm, TCalculoRessarcimento& calculo) {
    // Emptied first so rows from an earlier allocation do not mix with these.
    dm.ExecutarSQL(sql::kTruncarDocumentos);
    // The ORDER BY fixes the order in which products are allocated and their rows inserted.
    auto saldos = dm.AbrirQuery(kSaldos);
    calculo.PrepararNotasEntrada();
    for (saldos->Primeiro(); !saldos->Eof(); saldos->Proximo()) {
        const int64_t produtoId = saldos->Valor("produto_id").AsInteger();
        const int64_t saldo = saldos->Valor("saldo").AsInteger();
        auto notas = dm.AbrirQuery(NotasDoProduto(produtoId));
        std::string lote;
        int64_t comprovado = 0;
        // The loop stops as soon as the balance is covered or the invoices run out. A balance of 0
        // or below writes nothing, and invoices that add up to less leave the balance partly
        // covered.
        for (notas->Primeiro(); comprovado < saldo && !notas->Eof(); notas->Proximo()) {
            TDocumentoComprovado d;
            d.filialId = notas->Valor("filial_id").AsInteger();
            d.notaFiscalId = notas->Valor("nota_fiscal_id").AsInteger();
            d.numNota = notas->Valor("num_nota").AsInteger();
            d.modelo = notas->Valor("modelo").AsString();
            d.chave = notas->Valor("chave").AsString();
            d.dataEmissao = notas->Valor("data_emissao").AsData();
            d.nomeEmit = notas->Valor("nome_emit").AsString();
            d.cnpjEmit = notas->Valor("cnpj_emit").AsString();
            d.ieEmit = notas->Valor("ie_emit").AsString();
            d.produtoId = produtoId;
            const int64_t q = notas->Valor("quantidade_comprovada").AsInteger();
            // The last invoice taken is cut to what remains: with a balance of 10 and invoices of
            // 6, 2, 1 and 8, the rows get 6, 2, 1 and then 1, since 8 + 9 exceeds 10.
            d.quantidadeComprovada = q + comprovado > saldo ? saldo - comprovado : q;
            d.vlUnit = notas->Valor("vl_unit").AsDinheiro();
            d.vlBcIcmsRetUnit = notas->Valor("vl_bc_icms_ret_unit").AsDinheiro();
            comprovado += d.quantidadeComprovada;
            lote += InserirDocumento(d);
        }
        // All rows of one product go in one ExecutarScript call. A product with no rows sends
        // nothing, and any non-zero result is taken as failure.
        if (!lote.empty() && dm.ExecutarScript(lote) != 0)
            throw EErroSistema("a linha de um produto falhou na alocação por produto");
    }
    calculo.DescartarNotasEntrada();
}
