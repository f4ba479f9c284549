#include "core/calc/CalculoRessarcimento.h"

#include "base/Progresso.h"
#include "base/Texto.h"
#include "core/app/Conexao.h"
#include "core/app/DmTorvane.h"
#include "core/calc/ComandosCalculo.h"
#include "core/calc/TabelasTrabalho.h"

#include <algorithm>
#include <vector>

namespace sql = comandos_calculo;

TCalculoRessarcimento::TCalculoRessarcimento(TdmTorvane& dm, int filialId, TData dataInventario,
                                             IProgresso& progresso)
    : m_dm(dm), m_filialId(filialId), m_dataInventario(dataInventario), m_progresso(progresso) {}

namespace {
// The ids in slices of at most "tamanho", as (first, last) pairs
std::vector<std::pair<int64_t, int64_t>> Fatias(const std::vector<int64_t>& ids, size_t tamanho) {
    std::vector<std::pair<int64_t, int64_t>> fatias;
    for (size_t inicio = 0; inicio < ids.size(); inicio += tamanho)
        fatias.emplace_back(ids[inicio], ids[std::min(ids.size(), inicio + tamanho) - 1]);
    return fatias;
}
} // namespace

std::vector<int64_t> TCalculoRessarcimento::Produtos(const char* comando) {
    auto q = m_dm.AbrirQuery(comando);
    std::vector<int64_t> ids;
    ids.reserve(static_cast<size_t>(q->QuantidadeRegistros()));
    for (q->Primeiro(); !q->Eof(); q->Proximo())
        ids.push_back(q->Valor("produto_id").AsInteger());
    return ids;
}

void TCalculoRessarcimento::DescartarResultados() {
    m_dm.ExecutarSQL(sql::kTruncarDocumentos);
    m_dm.ExecutarSQL(sql::kTruncarApuracao);
}

void TCalculoRessarcimento::CalcularSaldoEstoque() {
    m_progresso.AtualizarTela();
    auto executar = [this](const std::string& comando, int progresso) {
        m_dm.ExecutarSQL(comando);
        m_progresso.AtualizarTela();
        if (progresso > 0)
            m_progresso.DefinirProgresso(progresso);
    };
    executar(sql::kTruncarEstoque, 20);
    executar(sql::kInserirProdutosEstoque, 40);
    // the rollback in slices of products, so that the window is repainted between them
    for (const auto& [de, ate] : Fatias(Produtos(sql::kProdutosDoEstoque), kProdutosPorFatiaSaldo))
        executar(sql::SomarMovimentosDesdeData(m_filialId, m_dataInventario, de, ate), 0);
    m_progresso.DefinirProgresso(60);
    executar(sql::kSomarEstoqueAtual, 80);
    executar(sql::kRemoverSaldosNegativos, 100);
}

void TCalculoRessarcimento::PrepararNotasEntrada() {
    // A calculation that failed earlier on this connection may have left them behind.
    DescartarNotasEntrada();
    m_dm.ExecutarSQL(tabelas::kCriarTempNotas);
    m_dm.ExecutarSQL(tabelas::kCriarTempNotasItem);
    // the branch's invoices in slices of ids, so that the window is repainted between them
    auto faixa = m_dm.AbrirQuery(sql::FaixaNotas(m_filialId));
    const int64_t notas = faixa->Valor("notas").AsInteger();
    const int64_t primeira = faixa->Valor("primeira").AsInteger(), ultima = faixa->Valor("ultima").AsInteger();
    const int64_t fatias = std::max<int64_t>(1, notas / kNotasPorFatia);
    const int64_t passo = (ultima - primeira) / fatias + 1;
    for (int64_t de = primeira; de <= ultima; de += passo) {
        const int64_t ate = std::min(ultima, de + passo - 1);
        m_dm.ExecutarSQL(sql::InserirNotasEntrada(m_filialId, m_dataInventario, de, ate));
        m_progresso.AtualizarTela();
        m_dm.ExecutarSQL(sql::InserirItensNotasEntrada(de, ate));
        m_progresso.AtualizarTela();
    }
}

// Best effort: after a lost connection the tables are gone with it, and the step's own error is
// the one to show.
void TCalculoRessarcimento::DescartarNotasEntrada() { m_dm.ExecutarScript(tabelas::kDescartarNotasEntrada); }

void TCalculoRessarcimento::SelecionarDocumentos() {
    m_progresso.AtualizarTela();
    m_dm.ExecutarSQL(sql::kTruncarDocumentos);
    m_progresso.AtualizarTela();
    const std::vector<int64_t> produtos = Produtos(sql::kProdutosComSaldo);
    m_progresso.AtualizarTela();
    if (produtos.empty())
        return;

    const bool noServidor = m_coberturaNoServidor.value_or(
        ServidorComFuncoesDeJanela(m_dm.DBLocal().VersaoServidor(), m_dm.DBLocal().DescricaoServidor()));
    try {
        PrepararNotasEntrada();
        m_progresso.DefinirProgresso(kProgressoNotas);
        m_progresso.AtualizarTela();
        // slices of products, so that the window is repainted and the percentage moves between them
        size_t feitos = 0;
        for (const auto& [de, ate] : Fatias(produtos, kProdutosPorFatia)) {
            if (noServidor)
                m_dm.ExecutarSQL(sql::AlocarDocumentos(de, ate));
            else
                CobrirNoPrograma(de, ate);
            feitos = std::min(produtos.size(), feitos + kProdutosPorFatia);
            m_progresso.DefinirProgresso(kProgressoNotas +
                                         static_cast<int>(feitos * (100 - kProgressoNotas) / produtos.size()));
            m_progresso.AtualizarTela();
        }
    } catch (...) {
        // the step's own error is the one to show: a connection lost is not opened again (and its loss
        // told instead) only to tidy up tables that went with it
        if (m_dm.ConexaoDeTrabalhoAberta())
            DescartarNotasEntrada();
        throw;
    }
    DescartarNotasEntrada();
}

bool TCalculoRessarcimento::ServidorComFuncoesDeJanela(unsigned long versao, std::string_view descricao) {
    const bool mariadb = texto::Maiusculas(descricao).find("MARIADB") != std::string::npos;
    return versao >= (mariadb ? 100200UL : 80002UL);
}

// The coverage of the set-based statement, run by the program: per product, its invoices newest first
// with their running total; an invoice counts while no running total before it reached the balance,
// and gives its quantity or, the last one, what is still missing
void TCalculoRessarcimento::CobrirNoPrograma(int64_t de, int64_t ate) {
    enum {
        cFilial,
        cNota,
        cNumNota,
        cModelo,
        cChave,
        cData,
        cNome,
        cCnpj,
        cIe,
        cProduto,
        cSaldo,
        cQuantidade,
        cVlUnit,
        cVlBase
    };
    const TResultado notas = m_dm.DBLocal().Consultar(sql::NotasDosSaldos(de, ate));
    std::string comando;
    size_t linhas = 0;
    auto enviar = [&] {
        if (linhas > 0)
            m_dm.ExecutarSQL(comando);
        comando.clear();
        linhas = 0;
    };
    auto valor = [](const TValor& v) {
        return v.EhNulo() ? std::string("NULL") : TdmTorvane::AspasSQL(v.AsString());
    };
    // per product: its running total, and the largest running total so far (none before its first invoice)
    std::optional<int64_t> produto, maiorAcumulado;
    int64_t acumulado = 0;
    for (const std::vector<TValor>& r : notas.linhas) {
        if (r[cProduto].AsInteger() != produto) {
            produto = r[cProduto].AsInteger();
            acumulado = 0;
            maiorAcumulado.reset();
        }
        const int64_t saldo = r[cSaldo].AsInteger();
        const int64_t quantidade = r[cQuantidade].AsInteger();
        const int64_t maiorAnterior = maiorAcumulado.value_or(0);
        acumulado += quantidade;
        maiorAcumulado = std::max(maiorAcumulado.value_or(acumulado), acumulado);
        if (maiorAnterior >= saldo)
            continue;
        const int64_t comprovada = std::min(quantidade, saldo - (acumulado - quantidade));
        comando += linhas == 0 ? std::string(sql::kInserirDocumentos) : std::string(",\n");
        comando += "(";
        for (int c : {cFilial, cNota, cNumNota, cModelo, cChave, cData, cNome, cCnpj, cIe, cProduto})
            comando += valor(r[c]) + ", ";
        comando += std::to_string(comprovada) + ", " + valor(r[cVlUnit]) + ", " + valor(r[cVlBase]) + ")";
        if (++linhas == kDocumentosPorInsercao)
            enviar();
    }
    enviar();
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
