#include "core/calc/ProdutosEscolhidos.h"

#include "base/Erros.h"
#include "base/Progresso.h"
#include "base/ScriptSQL.h"
#include "base/Texto.h"
#include "core/app/DmTorvane.h"
#include "core/calc/ComandosCalculo.h"
#include "core/selection/InclusaoProdutos.h"

#include <algorithm>
#include <set>

void TProdutosEscolhidos::Gravar(TdmTorvane& dm, const std::vector<int64_t>& produtos,
                                 IProgresso* progresso) {
    std::vector<std::string> ids;
    ids.reserve(produtos.size());
    for (int64_t p : produtos)
        ids.push_back(std::to_string(p));
    size_t feitos = 0;
    auto aposCada = [&] {
        if (progresso && (++feitos % inclusao_produtos::kComandosPorScript == 0 || feitos == ids.size())) {
            progresso->DefinirProgresso(static_cast<int>(feitos * 100 / ids.size()));
            progresso->AtualizarTela();
        }
    };
    // the same scripts of at most 500 statements as the products page sends
    const inclusao_produtos::TResultadoInclusao r = inclusao_produtos::Incluir(dm, ids, aposCada);
    if (r.ScriptsComFalha > 0)
        throw EErroSistema(texto::W("Não foi possível gravar os produtos escolhidos: ") + r.PrimeiroErro);
}

std::vector<int64_t> TProdutosEscolhidos::Todos(TdmTorvane& dm) {
    auto q = dm.AbrirQuery(comandos_calculo::kTodosProdutos);
    std::vector<int64_t> ids;
    ids.reserve(static_cast<size_t>(q->QuantidadeRegistros()));
    for (q->Primeiro(); !q->Eof(); q->Proximo())
        ids.push_back(q->Valor("produto_id").AsInteger());
    return ids;
}

std::vector<int64_t> TProdutosEscolhidos::Inexistentes(TdmTorvane& dm, const std::vector<int64_t>& produtos) {
    std::set<int64_t> vivos;
    for (size_t inicio = 0; inicio < produtos.size(); inicio += 1000) {
        std::string lista;
        for (size_t i = inicio; i < std::min(produtos.size(), inicio + 1000); ++i)
            lista += (i > inicio ? "," : "") + std::to_string(produtos[i]);
        auto q = dm.AbrirQuery(PreencherSQL(
            R"SQL(SELECT produto_id FROM produto WHERE apagado = "N" AND tipo = "P" AND produto_id IN ({ids}))SQL",
            {{"ids", lista}}));
        for (q->Primeiro(); !q->Eof(); q->Proximo())
            vivos.insert(q->Valor("produto_id").AsInteger());
    }
    std::vector<int64_t> faltam;
    std::set<int64_t> vistos;
    for (int64_t p : produtos)
        if (!vivos.count(p) && vistos.insert(p).second)
            faltam.push_back(p);
    return faltam;
}
