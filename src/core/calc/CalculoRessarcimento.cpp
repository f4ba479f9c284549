#include "core/calc/CalculoRessarcimento.h"

#include "base/Progresso.h"
#include "base/Texto.h"
#include "core/app/DmTorvane.h"
#include "core/calc/ComandosCalculo.h"
#include "core/calc/TabelasTrabalho.h"

#include <algorithm>
#include <vector>

namespace sql = comandos_calculo;

TCalculoRessarcimento::TCalculoRessarcimento(TdmTorvane& dm, int filialId, TData dataInventario,
                                             IProgresso& progresso)
    : m_dm(dm), m_filialId(filialId), m_dataInventario(dataInventario), m_progresso(progresso) {}

void TCalculoRessarcimento::CalcularSaldoEstoque() {
    m_progresso.AtualizarTela();
    const std::string comandos[] = {sql::kTruncarEstoque, sql::kInserirProdutosEstoque,
                                    sql::SomarMovimentosDesdeData(m_filialId, m_dataInventario),
                                    sql::kSomarEstoqueAtual, sql::kRemoverSaldosNegativos};
    int progresso = 0;
    for (const std::string& comando : comandos) {
        m_dm.ExecutarSQL(comando);
        m_progresso.AtualizarTela();
        progresso += 20;
        m_progresso.DefinirProgresso(progresso);
    }
}

void TCalculoRessarcimento::PrepararNotasEntrada() {
    // A calculation that failed earlier on this connection may have left them behind.
    DescartarNotasEntrada();
    m_dm.ExecutarSQL(tabelas::kCriarTempNotas);
    m_dm.ExecutarSQL(sql::InserirNotasEntrada(m_filialId, m_dataInventario));
    m_dm.ExecutarSQL(tabelas::kCriarTempNotasItem);
    m_dm.ExecutarSQL(sql::kInserirItensNotasEntrada);
}

// Best effort: after a lost connection the tables are gone with it, and the step's own error is
// the one to show.
void TCalculoRessarcimento::DescartarNotasEntrada() { m_dm.ExecutarScript(tabelas::kDescartarNotasEntrada); }

void TCalculoRessarcimento::SelecionarDocumentos() {
    m_progresso.AtualizarTela();
    m_dm.ExecutarSQL(sql::kTruncarDocumentos);
    m_progresso.AtualizarTela();
    std::vector<int64_t> produtos;
    {
        auto q = m_dm.AbrirQuery(sql::kProdutosComSaldo);
        produtos.reserve(static_cast<size_t>(q->QuantidadeRegistros()));
        for (q->Primeiro(); !q->Eof(); q->Proximo())
            produtos.push_back(q->Valor("produto_id").AsInteger());
    }
    m_progresso.AtualizarTela();
    if (produtos.empty())
        return;

    try {
        PrepararNotasEntrada();
        m_progresso.DefinirProgresso(kProgressoNotas);
        m_progresso.AtualizarTela();
        // slices of products, so that the window is repainted and the percentage moves between them
        for (size_t inicio = 0; inicio < produtos.size(); inicio += kProdutosPorFatia) {
            const size_t fim = std::min(produtos.size(), inicio + kProdutosPorFatia) - 1;
            m_dm.ExecutarSQL(sql::AlocarDocumentos(produtos[inicio], produtos[fim]));
            m_progresso.DefinirProgresso(
                kProgressoNotas + static_cast<int>((fim + 1) * (100 - kProgressoNotas) / produtos.size()));
            m_progresso.AtualizarTela();
        }
    } catch (...) {
        DescartarNotasEntrada();
        throw;
    }
    DescartarNotasEntrada();
}

void TCalculoRessarcimento::CalcularRessarcimento() {
    m_progresso.AtualizarTela();
    m_dm.ExecutarSQL(sql::kTruncarApuracao);
    m_progresso.AtualizarTela();
    m_dm.ExecutarSQL(sql::InserirApuracao(m_filialId));
    m_progresso.AtualizarTela();
    m_dm.ExecutarSQL(sql::kTotalizarApuracao);
    m_progresso.AtualizarTela();
}

// A failing count is the server's error, not an empty result: it propagates.
bool TCalculoRessarcimento::ExisteItemRestituir() {
    auto q = m_dm.AbrirQuery(sql::kContarItensRestituir);
    return !q->Vazia() && q->Valor(0, 0).AsInteger() > 0;
}
