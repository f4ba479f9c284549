#include "core/relatorios/ConsultasRelatorios.h"

#include "core/app/DmTorvane.h"

namespace consulta_relatorios {

// Each list ends its order with the product's code, and the documents with the invoice's key, so
// that the same tables always give the same file.

// clang-format off
std::string ItensRelacao() {
    return R"SQL(SELECT
  temp_apuracao.produto_id,
  temp_apuracao.quantidade_comprovada,
  SUM(temp_apuracao.vl_bc_icms_ret_total) AS vl_bc_icms,
  produto.descricao,
  produto.unidade,
  produto.ncm
FROM
  temp_apuracao
  JOIN produto ON produto.produto_id = temp_apuracao.produto_id
WHERE
  temp_apuracao.vl_icms_ret_total > 0
GROUP BY
  temp_apuracao.produto_id
ORDER BY
  produto.descricao,
  temp_apuracao.produto_id)SQL";
}

std::string ItensApuracao() {
    return R"SQL(SELECT
  temp_apuracao.produto_id,
  temp_apuracao.quantidade_comprovada,
  temp_apuracao.vl_bc_icms_ret_medio AS vl_item_medio,
  SUM(temp_apuracao.vl_bc_icms_ret_total) AS vl_bc_icms,
  SUM(temp_apuracao.vl_icms_ret_total) AS vl_icms,
  produto.descricao,
  produto.ncm
FROM
  temp_apuracao
  JOIN produto ON produto.produto_id = temp_apuracao.produto_id
WHERE
  temp_apuracao.vl_icms_ret_total > 0
GROUP BY
  temp_apuracao.produto_id
ORDER BY
  produto.descricao,
  temp_apuracao.produto_id)SQL";
}

std::string ItensMemoriaRPA() {
    return R"SQL(SELECT
  temp_apuracao.produto_id,
  temp_apuracao.quantidade_estoque,
  temp_apuracao.vl_unit_medio,
  temp_apuracao.vl_bc_icms_ret_medio,
  temp_apuracao.vl_icms_ret_total,
  produto.descricao
FROM
  temp_apuracao
  JOIN produto ON produto.produto_id = temp_apuracao.produto_id
GROUP BY
  produto.produto_id
ORDER BY
  produto.descricao,
  produto.produto_id)SQL";
}

std::string ProdutosMemoriaSN() {
    return R"SQL(SELECT
  produto.produto_id,
  produto.descricao
FROM
  produto
  JOIN temp_documentos ON temp_documentos.produto_id = produto.produto_id
GROUP BY
  produto.produto_id
ORDER BY
  produto.produto_id)SQL";
}

std::string Documentos() {
    return R"SQL(SELECT
  produto_id,
  num_nota,
  modelo,
  chave,
  data_emissao,
  nome_emit,
  cnpj_emit,
  ie_emit,
  quantidade_comprovada,
  (quantidade_comprovada * vl_unit) AS vl_total_item,
  (quantidade_comprovada * vl_bc_icms_ret_unit) AS vl_total_base,
  (((quantidade_comprovada * vl_bc_icms_ret_unit) * 6) / 100) AS vl_imposto
FROM
  temp_documentos
ORDER BY
  produto_id,
  data_emissao,
  num_nota,
  nota_fiscal_id)SQL";
}

std::string Totais() {
    return R"SQL(SELECT
  SUM(temp_apuracao.vl_item_total) AS vl_total_produtos,
  SUM(temp_apuracao.vl_bc_icms_ret_total) AS vl_total_bc_icms,
  SUM(temp_apuracao.vl_icms_ret_total) AS vl_total_icms
FROM
  temp_apuracao)SQL";
}

// The lists of the stock and of the assessment leave out the products with no tax to reimburse (a
// base of a few cents gives 0,00): their totals leave them out too, so that a total is the sum of the
// rows above it
std::string TotaisDosItensComImposto() {
    return Totais() + R"SQL(
WHERE
  temp_apuracao.vl_icms_ret_total > 0)SQL";
}
// clang-format on

} // namespace consulta_relatorios

namespace relatorios {

namespace {
// The rows of a statement, each turned into a record by "preencher"
template <class T, class F> std::vector<T> Linhas(TdmTorvane& dm, const std::string& sql, F preencher) {
    auto q = dm.AbrirQuery(sql);
    std::vector<T> r(static_cast<size_t>(q->QuantidadeRegistros()));
    for (int i = 0; i < q->QuantidadeRegistros(); ++i)
        preencher(*q, i, r[static_cast<size_t>(i)]);
    return r;
}
} // namespace

std::vector<TItemRelacao> LerItensRelacao(TdmTorvane& dm) {
    return Linhas<TItemRelacao>(
        dm, consulta_relatorios::ItensRelacao(), [](const TQuery& q, int i, TItemRelacao& it) {
            it.produto_id = q.Valor(i, "produto_id").AsInteger();
            it.quantidade_comprovada = q.Valor(i, "quantidade_comprovada").AsInteger();
            it.vl_bc_icms = q.Valor(i, "vl_bc_icms").AsDinheiro();
            it.descricao = q.Valor(i, "descricao").AsString();
            it.unidade = q.Valor(i, "unidade").AsString();
            it.ncm = q.Valor(i, "ncm").AsString();
        });
}

std::vector<TItemApuracao> LerItensApuracao(TdmTorvane& dm) {
    return Linhas<TItemApuracao>(
        dm, consulta_relatorios::ItensApuracao(), [](const TQuery& q, int i, TItemApuracao& it) {
            it.produto_id = q.Valor(i, "produto_id").AsInteger();
            it.quantidade_comprovada = q.Valor(i, "quantidade_comprovada").AsInteger();
            it.vl_item_medio = q.Valor(i, "vl_item_medio").AsDinheiro();
            it.vl_bc_icms = q.Valor(i, "vl_bc_icms").AsDinheiro();
            it.vl_icms = q.Valor(i, "vl_icms").AsDinheiro();
            it.descricao = q.Valor(i, "descricao").AsString();
            it.ncm = q.Valor(i, "ncm").AsString();
        });
}

std::vector<TItemMemoriaRPA> LerItensMemoriaRPA(TdmTorvane& dm) {
    return Linhas<TItemMemoriaRPA>(
        dm, consulta_relatorios::ItensMemoriaRPA(), [](const TQuery& q, int i, TItemMemoriaRPA& it) {
            it.produto_id = q.Valor(i, "produto_id").AsInteger();
            it.quantidade_estoque = q.Valor(i, "quantidade_estoque").AsInteger();
            it.vl_unit_medio = q.Valor(i, "vl_unit_medio").AsDinheiro();
            it.vl_bc_icms_ret_medio = q.Valor(i, "vl_bc_icms_ret_medio").AsDinheiro();
            it.vl_icms_ret_total = q.Valor(i, "vl_icms_ret_total").AsDinheiro();
            it.descricao = q.Valor(i, "descricao").AsString();
        });
}

std::vector<TProdutoMemoriaSN> LerProdutosMemoriaSN(TdmTorvane& dm) {
    return Linhas<TProdutoMemoriaSN>(dm, consulta_relatorios::ProdutosMemoriaSN(),
                                     [](const TQuery& q, int i, TProdutoMemoriaSN& p) {
                                         p.produto_id = q.Valor(i, "produto_id").AsInteger();
                                         p.descricao = q.Valor(i, "descricao").AsString();
                                     });
}

std::vector<TDocumentoMemoria> LerDocumentos(TdmTorvane& dm) {
    return Linhas<TDocumentoMemoria>(
        dm, consulta_relatorios::Documentos(), [](const TQuery& q, int i, TDocumentoMemoria& d) {
            d.produto_id = q.Valor(i, "produto_id").AsInteger();
            d.num_nota = q.Valor(i, "num_nota").AsInteger();
            d.modelo = q.Valor(i, "modelo").AsString();
            d.chave = q.Valor(i, "chave").AsString();
            d.data_emissao = q.Valor(i, "data_emissao").AsData();
            d.nome_emit = q.Valor(i, "nome_emit").AsString();
            d.cnpj_emit = q.Valor(i, "cnpj_emit").AsString();
            d.ie_emit = q.Valor(i, "ie_emit").AsString();
            d.quantidade_comprovada = q.Valor(i, "quantidade_comprovada").AsInteger();
            d.vl_total_item = q.Valor(i, "vl_total_item").AsDinheiro();
            d.vl_total_base = q.Valor(i, "vl_total_base").AsDinheiro();
            d.vl_imposto = q.Valor(i, "vl_imposto").AsDinheiro();
        });
}

TTotaisRelatorio LerTotais(TdmTorvane& dm, bool soItensComImposto) {
    auto q = dm.AbrirQuery(soItensComImposto ? consulta_relatorios::TotaisDosItensComImposto()
                                             : consulta_relatorios::Totais());
    TTotaisRelatorio t;
    if (q->QuantidadeRegistros() > 0) {
        t.vl_total_produtos = q->Valor(0, "vl_total_produtos").AsDinheiro();
        t.vl_total_bc_icms = q->Valor(0, "vl_total_bc_icms").AsDinheiro();
        t.vl_total_icms = q->Valor(0, "vl_total_icms").AsDinheiro();
    }
    return t;
}

} // namespace relatorios
