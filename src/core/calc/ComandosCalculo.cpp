#include "core/calc/ComandosCalculo.h"

#include "base/RessarcimentoHelper.h"
#include "base/ScriptSQL.h"
#include "core/app/DmTorvane.h"

namespace comandos_calculo {

namespace {
std::string Inteiro(int64_t v) {
    return std::to_string(v);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Stock balance on the inventory date
// ---------------------------------------------------------------------------------------------

// clang-format off
const char* const kTruncarEstoque = R"SQL(TRUNCATE TABLE temp_estoque)SQL";

const char* const kInserirProdutosEstoque = R"SQL(INSERT INTO temp_estoque (produto_id, quantidade)
SELECT
  temp_produtos.produto_id,
  0 AS quantidade
FROM
  temp_produtos)SQL";
// clang-format on

const char* const kProdutosDoEstoque = "SELECT produto_id FROM temp_estoque ORDER BY produto_id";

std::string InicioDoDia(const TData& data) {
    return data.Iso() + " 00:00:00";
}

// An entry counts negative and an exit positive, so that adding the sum to the stock on hand rolls
// it back. Every movement since the start of the date counts, summed per product; a product without
// any keeps its 0. The correlated sum reaches movment through its (produto_id, data_hora) index and
// tests the date on the index entries, so only the movements since the date are read.
std::string SomarMovimentosDesdeData(int filialId, const TData& dataInventario) {
    // clang-format off
    const char* const modelo = R"SQL(UPDATE temp_estoque
SET
  temp_estoque.quantidade = COALESCE((SELECT
      SUM(IF(movment.e_s = "E", movment.quanti_uni * -1, movment.quanti_uni))
    FROM
      movment
    WHERE
      movment.produto_id = temp_estoque.produto_id
      AND (IF(movment.filial_id = 1, movment.dafilial_id = {filial}, movment.filial_id = {filial}))
      AND movment.data_hora > "{inicio}" AND NOW()
      AND movment.oper NOT IN (8, 9, 16, 4)
      AND movment.apagado = "N"), temp_estoque.quantidade))SQL";
    // clang-format on
    return PreencherSQL(modelo, {{"filial", Inteiro(filialId)}, {"inicio", InicioDoDia(dataInventario)}});
}

std::string SomarMovimentosDesdeData(int filialId, const TData& dataInventario, int64_t de, int64_t ate) {
    return SomarMovimentosDesdeData(filialId, dataInventario) +
           PreencherSQL("\nWHERE\n  temp_estoque.produto_id BETWEEN {de} AND {ate}", {{"de", Inteiro(de)}, {"ate", Inteiro(ate)}});
}

// clang-format off
const char* const kSomarEstoqueAtual = R"SQL(UPDATE temp_estoque
  JOIN estoque_minimo ON estoque_minimo.produto_id = temp_estoque.produto_id
SET
  temp_estoque.quantidade = (temp_estoque.quantidade + estoque_minimo.estoque))SQL";

const char* const kRemoverSaldosNegativos = R"SQL(DELETE FROM temp_estoque
WHERE
  quantidade < 0)SQL";
// clang-format on

// ---------------------------------------------------------------------------------------------
// Entry invoices and the coverage of each balance
// ---------------------------------------------------------------------------------------------

// clang-format off
const char* const kTruncarDocumentos = R"SQL(TRUNCATE TABLE temp_documentos)SQL";
// clang-format on

// Candidate invoices: the branch's purchases ("E") and transfers received ("R"), neither deleted nor
// cancelled, issued up to the inventory date inclusive, with a live item of a product in temp_estoque.
// The issuer is the supplier of a purchase and the sending branch of a transfer; its CNPJ keeps digits only.
std::string InserirNotasEntrada(int filialId, const TData& dataInventario) {
    // clang-format off
    const char* const modelo = R"SQL(INSERT INTO temp_notas (filial_id, nota_fiscal_id, num_nota, modelo,
  chave, data_emissao, tipo_nota, id_emit, nome_emit, cnpj_emit, ie_emit)
SELECT
  nota_fiscal.filial_id,
  nota_fiscal.nota_fiscal_id,
  nota_fiscal.num_nota,
  nota_fiscal.modelo,
  nota_fiscal.chave,
  nota_fiscal.data_emissao,
  nota_fiscal.tipo_nota,
  IF(nota_fiscal.tipo_nota = "E", fornece.fornece_id, filial.filial_id) AS id_emit,
  IF(nota_fiscal.tipo_nota = "E", fornece.nome, filial.nome) AS nome_emit,
  IF(nota_fiscal.tipo_nota = "E",
     REPLACE(REPLACE(REPLACE(fornece.cgc,".",""),"/",""),"-",""),
     REPLACE(REPLACE(REPLACE(filial.cgc,".",""),"/",""),"-","")) AS cnpj_emit,
  IF(nota_fiscal.tipo_nota = "E", fornece.ie, filial.inscr) AS ie_emit
FROM
  nota_fiscal
  JOIN nota_fiscal_item ON nota_fiscal_item.filial_id = nota_fiscal.filial_id
    AND nota_fiscal_item.nota_fiscal_id = nota_fiscal.nota_fiscal_id
    AND nota_fiscal_item.apagado = "N"
  JOIN temp_estoque ON temp_estoque.produto_id = nota_fiscal_item.produto_id
  LEFT JOIN filial ON filial.filial_id = nota_fiscal.filial_id_trans
  LEFT JOIN fornece ON fornece.fornece_id = nota_fiscal.fornece_id
WHERE
  nota_fiscal.filial_id = {filial}
  AND nota_fiscal.apagado = "N"
  AND nota_fiscal.cancelada = "N"
  AND nota_fiscal.tipo_nota IN ("E","R")
  AND nota_fiscal.data_emissao <= "{data}"
GROUP BY
  nota_fiscal.filial_id,
  nota_fiscal.nota_fiscal_id)SQL";
    // clang-format on
    return PreencherSQL(modelo, {{"filial", Inteiro(filialId)}, {"data", dataInventario.AAAAMMDD()}});
}

std::string InserirNotasEntrada(int filialId, const TData& dataInventario, int64_t de, int64_t ate) {
    std::string sql = InserirNotasEntrada(filialId, dataInventario);
    const std::string agrupamento = "\nGROUP BY";
    sql.insert(sql.rfind(agrupamento), PreencherSQL("\n  AND nota_fiscal.nota_fiscal_id BETWEEN {de} AND {ate}",
                                                    {{"de", Inteiro(de)}, {"ate", Inteiro(ate)}}));
    return sql;
}

std::string InserirItensNotasEntrada(int64_t de, int64_t ate) {
    std::string sql = kInserirItensNotasEntrada;
    const std::string agrupamento = "\nGROUP BY";
    sql.insert(sql.rfind(agrupamento), PreencherSQL("\n  AND temp_notas.nota_fiscal_id BETWEEN {de} AND {ate}",
                                                    {{"de", Inteiro(de)}, {"ate", Inteiro(ate)}}));
    return sql;
}

std::string FaixaNotas(int filialId) {
    return PreencherSQL("SELECT COUNT(*) AS notas, COALESCE(MIN(nota_fiscal_id), 0) AS primeira, "
                        "COALESCE(MAX(nota_fiscal_id), 0) AS ultima FROM nota_fiscal WHERE filial_id = {filial}",
                        {{"filial", Inteiro(filialId)}});
}

// Every live item of a candidate invoice: the unit value with its share of freight, insurance and
// other expenses less its share of discount; the two-digit tax situation; the unit retained base,
// charged on this operation for situation 10 and retained earlier in the chain otherwise.
// clang-format off
const char* const kInserirItensNotasEntrada = R"SQL(INSERT INTO temp_notas_item (filial_id, nota_fiscal_id,
  nota_fiscal_item_id, produto_id, quantidade, vl_unitario, cst, vl_bc_icms_ret_unit)
SELECT
  nota_fiscal_item.filial_id,
  nota_fiscal_item.nota_fiscal_id,
  nota_fiscal_item.nota_fiscal_item_id,
  nota_fiscal_item.produto_id,
  nota_fiscal_item.quant,
  (nota_fiscal_item.valor_unit
    + (nota_fiscal_item.valor_frete / nota_fiscal_item.quant)
    + (nota_fiscal_item.valor_seguro / nota_fiscal_item.quant)
    + (nota_fiscal_item.valor_outras / nota_fiscal_item.quant)
    - (nota_fiscal_item.desc_val / nota_fiscal_item.quant)) AS vl_unitario,
  IF(LENGTH(nota_fiscal_item.st) = 3, SUBSTRING(nota_fiscal_item.st, 2, 2), nota_fiscal_item.st) AS cst,
  IF(IF(LENGTH(nota_fiscal_item.st) = 3, SUBSTRING(nota_fiscal_item.st, 2, 2), nota_fiscal_item.st) = "10",
     (nota_fiscal_item.base_calc_icms_sub / nota_fiscal_item.quant),
     (nota_fiscal_item.base_calc_icms_sub_ret / nota_fiscal_item.quant)) as vl_bc_icms_ret_unit
FROM
  nota_fiscal_item
  JOIN temp_notas ON temp_notas.filial_id = nota_fiscal_item.filial_id
    AND temp_notas.nota_fiscal_id = nota_fiscal_item.nota_fiscal_id
WHERE
  nota_fiscal_item.apagado = "N"
GROUP BY
  nota_fiscal_item.filial_id,
  nota_fiscal_item.nota_fiscal_id,
  nota_fiscal_item.nota_fiscal_item_id)SQL";
// clang-format on

// clang-format off
// The products that have a balance to cover, in id order (the allocation goes in slices of them).
const char* const kProdutosComSaldo = "SELECT produto_id FROM temp_estoque WHERE quantidade > 0 ORDER BY produto_id";

// Per product with a balance among the ids from "de" to "ate", one row per invoice holding it. An
// invoice holding the product on several items gives the sum of their quantities, its values averaged
// by them in cents. Texts the invoice lacks are given empty.
const char* const kNotasDosSaldos = R"SQL(SELECT
      temp_notas.filial_id,
      temp_notas.nota_fiscal_id,
      temp_notas.num_nota,
      COALESCE(temp_notas.modelo, "") AS modelo,
      COALESCE(temp_notas.chave, "") AS chave,
      temp_notas.data_emissao,
      COALESCE(temp_notas.nome_emit, "") AS nome_emit,
      COALESCE(temp_notas.cnpj_emit, "") AS cnpj_emit,
      COALESCE(temp_notas.ie_emit, "") AS ie_emit,
      temp_notas_item.produto_id,
      temp_estoque.quantidade AS saldo,
      SUM(temp_notas_item.quantidade) AS quantidade,
      COALESCE(ROUND(SUM(temp_notas_item.quantidade * temp_notas_item.vl_unitario)
        / SUM(temp_notas_item.quantidade), 2), 0.00) AS vl_unit,
      COALESCE(ROUND(SUM(temp_notas_item.quantidade * temp_notas_item.vl_bc_icms_ret_unit)
        / SUM(temp_notas_item.quantidade), 2), 0.00) AS vl_bc_icms_ret_unit
    FROM
      temp_estoque
      JOIN temp_notas_item ON temp_notas_item.produto_id = temp_estoque.produto_id
      JOIN temp_notas ON temp_notas.filial_id = temp_notas_item.filial_id
        AND temp_notas.nota_fiscal_id = temp_notas_item.nota_fiscal_id
    WHERE
      temp_estoque.produto_id BETWEEN {de} AND {ate}
      AND temp_estoque.quantidade > 0
    GROUP BY
      temp_notas.filial_id,
      temp_notas.nota_fiscal_id,
      temp_notas_item.produto_id)SQL";

// Covers the balances of the products from "de" to "ate" (ids, inclusive) in one statement: per product,
// its invoices newest first (same day: the higher nota_fiscal_id first), each giving its quantity until
// the balance is reached, the oldest one used giving only what is still missing. Once the balance is
// reached no older invoice counts, even when a newer one with a negative quantity brought the running
// total back under it.
std::string AlocarDocumentos(int64_t de, int64_t ate) {
    const std::string modelo = std::string(R"SQL(INSERT INTO temp_documentos (filial_id, nota_fiscal_id, num_nota, modelo,
  chave, data_emissao, nome_emit, cnpj_emit, ie_emit, produto_id, quantidade_comprovada, vl_unit,
  vl_bc_icms_ret_unit)
SELECT
  filial_id, nota_fiscal_id, num_nota, modelo, chave, data_emissao, nome_emit, cnpj_emit, ie_emit,
  produto_id,
  LEAST(quantidade, saldo - (acumulado - quantidade)),
  vl_unit,
  vl_bc_icms_ret_unit
FROM (
  SELECT
    acumulados.*,
    COALESCE(MAX(acumulados.acumulado) OVER (
      PARTITION BY acumulados.produto_id
      ORDER BY acumulados.data_emissao DESC, acumulados.nota_fiscal_id DESC
      ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS maior_anterior
  FROM (
  SELECT
    notas.*,
    SUM(notas.quantidade) OVER (
      PARTITION BY notas.produto_id
      ORDER BY notas.data_emissao DESC, notas.nota_fiscal_id DESC
      ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS acumulado
  FROM (
    )SQL") + kNotasDosSaldos + R"SQL(
  ) AS notas
  ) AS acumulados
) AS cobertura
WHERE
  maior_anterior < saldo)SQL";
    return PreencherSQL(modelo, {{"de", Inteiro(de)}, {"ate", Inteiro(ate)}});
}

// The same rows for a server without window functions (MySQL before 8.0.2, MariaDB before 10.2), in the
// order the coverage takes them; the program runs through them and inserts what each invoice covers.
std::string NotasDosSaldos(int64_t de, int64_t ate) {
    return PreencherSQL(std::string(kNotasDosSaldos) + R"SQL(
    ORDER BY
      temp_notas_item.produto_id,
      temp_notas.data_emissao DESC,
      temp_notas.nota_fiscal_id DESC)SQL",
                        {{"de", Inteiro(de)}, {"ate", Inteiro(ate)}});
}

const char* const kInserirDocumentos = R"SQL(INSERT INTO temp_documentos (filial_id, nota_fiscal_id, num_nota, modelo,
  chave, data_emissao, nome_emit, cnpj_emit, ie_emit, produto_id, quantidade_comprovada, vl_unit,
  vl_bc_icms_ret_unit)
VALUES
)SQL";

const char* const kDocumentosNaOrdemDaAlocacao = R"SQL(SELECT
  *
FROM
  temp_documentos
ORDER BY
  produto_id,
  data_emissao DESC,
  nota_fiscal_id DESC)SQL";
// clang-format on

// ---------------------------------------------------------------------------------------------
// Reimbursement values and status
// ---------------------------------------------------------------------------------------------

// clang-format off
const char* const kTruncarApuracao = R"SQL(TRUNCATE TABLE temp_apuracao)SQL";
// clang-format on

// One row per balance: the covered quantity, the averages weighted by it (stored in cents before
// the totals are taken from them), the status, and "S" when any document carries a retained base.
std::string InserirApuracao(int filialId) {
    // clang-format off
    const char* const modelo = R"SQL(INSERT INTO temp_apuracao (filial_id, produto_id, quantidade_estoque,
  quantidade_comprovada, vl_unit_medio, vl_bc_icms_ret_medio, status, status_tem_imposto)
SELECT
  {filial} AS filial_id,
  temp_estoque.produto_id,
  temp_estoque.quantidade,
  SUM(temp_documentos.quantidade_comprovada) AS quantidade_comprovada,
  (SUM(temp_documentos.quantidade_comprovada * temp_documentos.vl_unit)
    / SUM(temp_documentos.quantidade_comprovada)) AS vl_unit_medio,
  (SUM(temp_documentos.quantidade_comprovada * temp_documentos.vl_bc_icms_ret_unit)
    / SUM(temp_documentos.quantidade_comprovada)) AS vl_bc_icms_ret_medio,
  IF(temp_estoque.quantidade = COALESCE(SUM(temp_documentos.quantidade_comprovada), 0), 0,
     IF(COALESCE(SUM(temp_documentos.quantidade_comprovada), 0) = 0, 2, 1)) AS status,
  IF(MAX(temp_documentos.vl_bc_icms_ret_unit) > 0, "S", "N") AS status_tem_imposto
FROM
  temp_estoque
  LEFT JOIN temp_documentos ON temp_documentos.produto_id = temp_estoque.produto_id
GROUP BY
  temp_estoque.produto_id)SQL";
    // clang-format on
    return PreencherSQL(modelo, {{"filial", Inteiro(filialId)}});
}

// clang-format off
const char* const kTotalizarApuracao = R"SQL(UPDATE temp_apuracao
SET
  vl_item_total = (vl_unit_medio * quantidade_comprovada),
  vl_bc_icms_ret_total = (vl_bc_icms_ret_medio * quantidade_comprovada),
  vl_icms_ret_total = (((vl_bc_icms_ret_medio * quantidade_comprovada) * 6) / 100);
)SQL";

const char* const kContarItensRestituir = R"SQL(SELECT
  COUNT(*)
FROM
  temp_apuracao
WHERE
  vl_icms_ret_total > 0)SQL";

const char* const kApuracaoPorProduto = R"SQL(SELECT
  *
FROM
  temp_apuracao
ORDER BY
  produto_id)SQL";
// clang-format on

// ---------------------------------------------------------------------------------------------
// The chosen products
// ---------------------------------------------------------------------------------------------

// clang-format off
const char* const kTodosProdutos = R"SQL(SELECT
  produto_id
FROM
  produto
WHERE
  apagado = "N"
  AND tipo = "P"
ORDER BY
  produto_id)SQL";
// clang-format on

} // namespace comandos_calculo
