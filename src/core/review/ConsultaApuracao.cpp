#include "core/review/ConsultaApuracao.h"

#include "base/RessarcimentoHelper.h"
#include "base/ScriptSQL.h"
#include "base/Texto.h"
#include "core/app/DmTorvane.h"

namespace consulta_apuracao {

namespace {

void Juntar(std::string& w, const std::string& parte) {
    if (!texto::Aparar(w).empty())
        w += " AND ";
    w += parte;
}

} // namespace

std::string Condicao(const TFiltrosApuracao& f) {
    std::string w;
    if (!texto::Aparar(f.texto).empty()) {
        if (TRessarcimentoHelper::SomenteNumeros(f.texto))
            w = " produto.produto_id = " + f.texto + " ";
        else
            w = " produto.descricao LIKE " + AspasSQL("%" + PadraoLike(f.texto) + "%") + " ";
    }
    if (f.regular || f.parcial || f.irregular) {
        std::string lista =
            std::string(f.regular ? "0," : "") + (f.parcial ? "1," : "") + (f.irregular ? "2," : "");
        lista.back() = ' ';
        Juntar(w, " temp_apuracao.status IN (" + lista + ") ");
    }
    if (f.quantidade)
        Juntar(w, " (temp_apuracao.quantidade_estoque > 0) ");
    if (f.imposto)
        Juntar(w, " (temp_apuracao.vl_icms_ret_total > 0) ");
    return w;
}

// clang-format off
TComandoSQL Comando(const std::string& condicao) {
    TComandoSQL c;
    c.Selecao = R"SQL(SELECT
  produto.produto_id,
  produto.descricao,
  produto.ncm,
  produto.barras,
  temp_apuracao.status,
  temp_apuracao.status_tem_imposto,
  temp_apuracao.quantidade_estoque,
  temp_apuracao.quantidade_comprovada,
  temp_apuracao.vl_bc_icms_ret_total,
  temp_apuracao.vl_icms_ret_total,
  6.00 AS aliq_icms_ret
FROM
  temp_apuracao
  JOIN produto ON produto.produto_id = temp_apuracao.produto_id)SQL";
    c.Condicao = condicao;
    c.Agrupamento = "produto_id";
    c.Ordem = "produto.descricao";
    return c;
}

const char* const kResumo = R"SQL(SELECT
  (SELECT COUNT(*) FROM temp_produtos) AS escolhidos,
  COUNT(*) AS produtos,
  COALESCE(SUM(status = 0), 0) AS regulares,
  COALESCE(SUM(status = 1), 0) AS parciais,
  COALESCE(SUM(status = 2), 0) AS sem_nota,
  COALESCE(SUM(vl_bc_icms_ret_total), 0) AS base,
  COALESCE(SUM(vl_icms_ret_total), 0) AS ressarcir
FROM
  temp_apuracao)SQL";
// clang-format on

TResumoApuracao Resumo(TdmTorvane& dm) {
    auto q = dm.AbrirQuery(kResumo);
    TResumoApuracao r;
    r.Escolhidos = q->Valor("escolhidos").AsInteger();
    r.Produtos = q->Valor("produtos").AsInteger();
    r.Regulares = q->Valor("regulares").AsInteger();
    r.Parciais = q->Valor("parciais").AsInteger();
    r.SemNota = q->Valor("sem_nota").AsInteger();
    r.Base = q->Valor("base").AsDinheiro();
    r.Ressarcir = q->Valor("ressarcir").AsDinheiro();
    return r;
}

std::vector<int64_t> ProdutosSaldoNegativo(TdmTorvane& dm) {
    // temp_estoque starts with every chosen product; the negative balances are the ones taken out
    auto q = dm.AbrirQuery("SELECT produto_id FROM temp_produtos WHERE produto_id NOT IN "
                           "(SELECT produto_id FROM temp_estoque) ORDER BY produto_id");
    std::vector<int64_t> ids;
    for (q->Primeiro(); !q->Eof(); q->Proximo())
        ids.push_back(q->Valor("produto_id").AsInteger());
    return ids;
}

std::string TextoSaldoNegativo(size_t quantidade, const std::string& formatado) {
    return quantidade == 1 ? texto::W("1 produto com saldo negativo na data não foi apurado")
                           : formatado + texto::W(" produtos com saldo negativo na data não foram apurados");
}

std::string TextoContagem(long long n, const std::string& formatado, bool filtrado) {
    std::string t;
    if (n == 0)
        t = "Nenhum registro na grade";
    else if (n == 1)
        t = "1 registro na grade";
    else
        t = formatado + " registros na grade";
    if (filtrado)
        t += " (filtro aplicado)";
    return t;
}

} // namespace consulta_apuracao

namespace consulta_detalhes {

// clang-format off
std::string Produto(long long id) {
    return PreencherSQL("SELECT descricao FROM produto WHERE produto_id = {produto}", {{"produto", std::to_string(id)}});
}

std::string Totais(long long id) {
    return PreencherSQL(R"SQL(SELECT
  temp_apuracao.quantidade_estoque,
  temp_apuracao.quantidade_comprovada,
  temp_apuracao.vl_unit_medio,
  (temp_apuracao.vl_unit_medio * temp_apuracao.quantidade_comprovada) AS vl_total_item,
  SUM(temp_documentos.vl_bc_icms_ret_unit * temp_documentos.quantidade_comprovada) AS vl_bc_icms_ret_total,
  SUM(((temp_documentos.vl_bc_icms_ret_unit * temp_documentos.quantidade_comprovada) * 6) / 100) AS vl_icms_ret_total
FROM
  temp_apuracao
  JOIN temp_documentos ON temp_documentos.produto_id = temp_apuracao.produto_id
WHERE
  temp_apuracao.produto_id = {produto}
GROUP BY
  temp_apuracao.produto_id)SQL", {{"produto", std::to_string(id)}});
}

// The invoice number is padded to 7 digits; a longer one (an NF-e has up to 9) is shown whole, never cut
// into another invoice's number
std::string Documentos(long long id) {
    return PreencherSQL(R"SQL(SELECT
  LPAD(temp_documentos.num_nota, GREATEST(7, LENGTH(temp_documentos.num_nota)), "0") AS num_nota,
  temp_documentos.modelo,
  temp_documentos.chave,
  temp_documentos.data_emissao,
  IF(LENGTH(temp_documentos.cnpj_emit) = 14,
     CONCAT(SUBSTRING(temp_documentos.cnpj_emit, 1, 2), ".",
            SUBSTRING(temp_documentos.cnpj_emit, 3, 3), ".",
            SUBSTRING(temp_documentos.cnpj_emit, 6, 3), "/",
            SUBSTRING(temp_documentos.cnpj_emit, 9, 4), "-",
            SUBSTRING(temp_documentos.cnpj_emit, 13, 2)),
     temp_documentos.cnpj_emit) AS cnpj_emit,
  temp_documentos.nome_emit,
  temp_documentos.ie_emit,
  temp_documentos.quantidade_comprovada,
  (temp_apuracao.vl_unit_medio * temp_documentos.quantidade_comprovada) AS vl_item,
  (temp_documentos.vl_bc_icms_ret_unit * temp_documentos.quantidade_comprovada) AS vl_bc_icms_ret,
  6.00 AS aliq_icms_ret,
  (((temp_documentos.vl_bc_icms_ret_unit * temp_documentos.quantidade_comprovada) * 6) / 100) AS vl_icms_ret
FROM
  temp_documentos
  JOIN temp_apuracao ON temp_apuracao.produto_id = temp_documentos.produto_id
WHERE
  temp_documentos.produto_id = {produto}
ORDER BY
  temp_documentos.data_emissao,
  temp_documentos.num_nota,
  temp_documentos.cnpj_emit)SQL", {{"produto", std::to_string(id)}});
}
// clang-format on

} // namespace consulta_detalhes
