#pragma once

#include "base/ComandoSQL.h"
#include "base/Dinheiro.h"

#include <cstdint>
#include <string>
#include <vector>

class TdmTorvane;

// The criteria of the results grid: the search text as typed and the five filter boxes.
struct TFiltrosApuracao {
    std::string texto; // Windows-1252
    bool regular = false;
    bool parcial = false;
    bool irregular = false;
    bool quantidade = false;
    bool imposto = false;
};

namespace consulta_apuracao {

// The condition of the results statement (empty when no criterion applies). A text of digits
// searches the product code; any other text searches the descriptions holding it, "%" and "_"
// acting as wildcards.
std::string Condicao(const TFiltrosApuracao& f);
// The results statement for a condition, in the order of the descriptions
TComandoSQL Comando(const std::string& condicao);
// "Nenhum registro na grade", "1 registro na grade", or the formatted count + " registros na grade"
std::string TextoContagem(long long registros, const std::string& quantidadeFormatada, bool filtrado);

// The figures of a finished calculation: products chosen and assessed, counts by status, totals.
struct TResumoApuracao {
    int64_t Escolhidos = 0;
    int64_t Produtos = 0;
    int64_t Regulares = 0;
    int64_t Parciais = 0;
    int64_t SemNota = 0;
    TDinheiro Base;
    TDinheiro Ressarcir;
};
TResumoApuracao Resumo(TdmTorvane& dm);
// The chosen products the calculation left out because their balance on the date was negative
std::vector<int64_t> ProdutosSaldoNegativo(TdmTorvane& dm);
// "N produtos com saldo negativo na data não foram apurados" ("1 produto … não foi apurado"), the
// number written as "formatado"
std::string TextoSaldoNegativo(size_t quantidade, const std::string& formatado);

} // namespace consulta_apuracao

namespace consulta_detalhes {

std::string Produto(long long produtoId);
std::string Totais(long long produtoId);
std::string Documentos(long long produtoId);

} // namespace consulta_detalhes
