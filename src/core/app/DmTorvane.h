#pragma once

#include "core/app/Conexao.h"
#include "core/app/ConnectionInfo.h"
#include "core/app/Query.h"
#include "core/app/Valor.h"

#include <functional>
#include <memory>
#include <string>

// How ConectarBanco asks the user whether to try again; the user interface implements it.
class IPerguntaConexao {
public:
    virtual ~IPerguntaConexao() = default;
    // The full text of the question; true to try again.
    virtual bool TentarNovamente(const std::string& mensagem) = 0;
};

// The shared data module: the primary connection BancodeDados and the working connection DBLocal,
// which carries every temporary table and every statement of the operations below.
class TdmTorvane {
public:
    explicit TdmTorvane(const TConnectionInfo& configuracao);

    // Opens both connections; on failure asks whether to retry, false when the user gives up.
    bool ConectarBanco(IPerguntaConexao& pergunta);
    void Desconectar();

    int64_t ExecutarSQL(const std::string& sql);                // errors propagate
    int64_t TentarExecutarSQL(const std::string& sql);          // -1 on error
    int ExecutarScript(const std::string& sql);                 // 0, or -1 at the first failing statement
    std::unique_ptr<TQuery> AbrirQuery(const std::string& sql); // errors propagate
    TValor ObterValor(const std::string& sql, const TValor& padrao); // errors give the default
    // The message of the last error that one of the three operations above turned into a result, so
    // that a caller which tells the user of the failure can say why
    const std::string& UltimoErroIgnorado() const { return m_ultimoErroIgnorado; }
    std::unique_ptr<TQuery> AbrirDataSet(const std::string& sql);    // in-memory, editable copy

    // A text as an SQL string literal between double quotes: a value never changes a statement.
    static std::string AspasSQL(const std::string& texto);

    // The connections; one that was lost since the start opens again on its next use.
    TConexao& BancodeDados();
    TConexao& DBLocal();
    // Runs when the working connection opened again after it was lost: the temporary tables went
    // with the old one. The wizard makes its tables again and stops the operation under way with
    // EConexaoRefeita, which says what was lost. Without it (the command-line tool), the first use of
    // the new connection throws EConexaoRefeita itself.
    std::function<void()> AoReabrirConexaoDeTrabalho;
    bool ConexaoDeTrabalhoAberta() const { return m_dbLocal.Aberta(); }
    // Closes the working connection without opening it again, its temporary tables with it.
    void FecharConexaoDeTrabalho();
    const TConnectionInfo& Configuracao() const { return m_configuracao; }

private:
    void BancodeDadosAfterConnect();

    // its own copy: a data module made from settings read on the spot outlives them
    const TConnectionInfo m_configuracao;
    TConexao m_bancodeDados;
    TConexao m_dbLocal;
    TParametrosConexao m_parametrosLocal;
    std::string m_ultimoErroIgnorado;
    bool m_conectado = false;      // both connections made by ConectarBanco, not yet undone
    bool m_trabalhoAberto = false; // the working connection has been open in this session
};
