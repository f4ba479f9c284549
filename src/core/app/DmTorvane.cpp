#include "core/app/DmTorvane.h"

#include "base/Erros.h"
#include "base/PastaPrograma.h"
#include "base/ScriptSQL.h"
#include "base/Texto.h"
#include "core/app/ConfigSistemaQOR.h"
#include "core/app/Filial.h"

#include <errmsg.h>
#include <exception>
#include <mysqld_error.h>

namespace {
// Opens the connection on the given host. localhost stands for this machine's own address; where
// the machine's name resolves to another address than the loopback (127.0.1.1 on Debian), a server
// that listens only on the loopback, as MariaDB does by default, refuses it and is reached on the
// loopback instead. When both fail, the error told is that of the loopback if the own address could
// not be reached at all or its server turned that address away as a host (the usual root@localhost),
// else that of the own address.
void AbrirNestaMaquinaOuNoEndereco(TConexao& conexao, const TParametrosConexao& p, bool nestaMaquina) {
    constexpr const char* kLoopback = "127.0.0.1";
    try {
        conexao.Abrir(p);
    } catch (const EErroBanco& e) {
        if (!nestaMaquina || p.host == kLoopback)
            throw;
        const bool inalcancavel = e.Codigo() == CR_CONNECTION_ERROR || e.Codigo() == CR_CONN_HOST_ERROR ||
                                  e.Codigo() == ER_HOST_NOT_PRIVILEGED || e.Codigo() == ER_HOST_IS_BLOCKED;
        const std::exception_ptr primeiro = std::current_exception();
        TParametrosConexao loopback = p;
        loopback.host = kLoopback;
        try {
            conexao.Abrir(loopback);
        } catch (const EErroBanco&) {
            if (inalcancavel)
                throw;
            std::rethrow_exception(primeiro);
        }
    }
}
} // namespace

TdmTorvane::TdmTorvane(const TConnectionInfo& configuracao) : m_configuracao(configuracao) {
    // a query that holds a connection lost since its creation finds it open again, as the data
    // module's own operations do
    m_bancodeDados.DefinirReabertura([this] { BancodeDados(); });
    m_dbLocal.DefinirReabertura([this] { DBLocal(); });
}

bool TdmTorvane::ConectarBanco(IPerguntaConexao& pergunta) {
    try {
        if (!m_bancodeDados.Aberta()) {
            TParametrosConexao p;
            p.banco = m_configuracao.NomeBanco();
            p.host = m_configuracao.Host();
            p.senha = m_configuracao.Senha();
            p.porta = m_configuracao.Porta();
            p.usuario = "root";
            AbrirNestaMaquinaOuNoEndereco(m_bancodeDados, p, m_configuracao.ServidorNestaMaquina());
            BancodeDadosAfterConnect();
        } else if (!m_dbLocal.Aberta()) {
            BancodeDadosAfterConnect();
        }
        m_conectado = true;
        long long codigo = 0;
        if (auto logica = TConfigSistemaQOR::ObterCodigoLogica()) {
            if (!texto::ParaInteiro(texto::Aparar(*logica), codigo) || codigo < INT32_MIN ||
                codigo > INT32_MAX)
                throw EErroSistema(
                    filial::MensagemCodLogica(TPastaPrograma::Pasta(), texto::Aparar(*logica)));
        }
        TConfigSistemaQOR::DefinirCodigoLojasLeram(FilialParaLojasLeram(static_cast<int>(codigo)));
        return m_bancodeDados.Aberta();
    } catch (const std::exception& e) {
        std::string msg = texto::W("Não foi possível conectar no banco de dados local. Erro: ") + e.what() +
                          "\r\n" + "Deseja tentar novamente?";
        if (pergunta.TentarNovamente(msg))
            return ConectarBanco(pergunta);
        return false;
    }
}

void TdmTorvane::BancodeDadosAfterConnect() {
    m_parametrosLocal = m_bancodeDados.Parametros();
    m_dbLocal.Abrir(m_parametrosLocal);
    m_trabalhoAberto = true;
}

void TdmTorvane::Desconectar() {
    m_conectado = false;
    m_trabalhoAberto = false;
    m_dbLocal.Fechar();
    m_bancodeDados.Fechar();
}

void TdmTorvane::FecharConexaoDeTrabalho() {
    m_trabalhoAberto = false;
    m_dbLocal.Fechar();
}

TConexao& TdmTorvane::BancodeDados() {
    if (!m_bancodeDados.Aberta() && m_conectado) {
        const TParametrosConexao p = m_bancodeDados.Parametros();
        m_bancodeDados.Abrir(p);
    }
    return m_bancodeDados;
}

TConexao& TdmTorvane::DBLocal() {
    // A retry that found the primary connection open may have left the working one closed, and a
    // lost connection is closed: it opens itself with the parameters copied from the primary.
    if (!m_dbLocal.Aberta() && (m_conectado || m_bancodeDados.Aberta())) {
        const bool perdida = m_trabalhoAberto;
        BancodeDados();
        BancodeDadosAfterConnect();
        // whatever ran on the old connection (the working tables, the calculation) is gone: the
        // operation under way stops and says so, instead of failing further on for a missing table
        if (perdida && AoReabrirConexaoDeTrabalho)
            AoReabrirConexaoDeTrabalho();
        else if (perdida)
            throw EConexaoRefeita(
                texto::W("A conexão com o banco de dados foi perdida e refeita; as tabelas de "
                         "trabalho e o cálculo se perderam com a conexão anterior. Execute "
                         "o cálculo novamente."));
    }
    return m_dbLocal;
}

int64_t TdmTorvane::ExecutarSQL(const std::string& sql) {
    return DBLocal().Executar(sql);
}

int64_t TdmTorvane::TentarExecutarSQL(const std::string& sql) {
    try {
        return DBLocal().Executar(sql);
    } catch (const EConexaoRefeita&) {
        throw;
    } catch (const std::exception& e) {
        m_ultimoErroIgnorado = e.what();
        return -1;
    }
}

int TdmTorvane::ExecutarScript(const std::string& sql) {
    try {
        DBLocal().ExecutarScript(sql);
        return 0;
    } catch (const EConexaoRefeita&) {
        throw;
    } catch (const std::exception& e) {
        m_ultimoErroIgnorado = e.what();
        return -1;
    }
}

std::unique_ptr<TQuery> TdmTorvane::AbrirQuery(const std::string& sql) {
    auto q = std::make_unique<TQuery>(DBLocal());
    q->DefinirSQL(sql);
    q->Abrir();
    return q;
}

TValor TdmTorvane::ObterValor(const std::string& sql, const TValor& padrao) {
    try {
        TResultado r = DBLocal().Consultar(sql);
        if (!r.linhas.empty() && !r.linhas[0].empty() && !r.linhas[0][0].EhNulo())
            return r.linhas[0][0];
    } catch (const EConexaoRefeita&) {
        throw;
    } catch (const std::exception& e) {
        m_ultimoErroIgnorado = e.what();
    }
    return padrao;
}

std::unique_ptr<TQuery> TdmTorvane::AbrirDataSet(const std::string& sql) {
    try {
        return AbrirQuery(sql);
    } catch (const std::exception& e) {
        throw EErroSistema(std::string("Erro ao abrir dataset. Erro: ") + e.what());
    }
}

std::string TdmTorvane::AspasSQL(const std::string& t) {
    return ::AspasSQL(t);
}
