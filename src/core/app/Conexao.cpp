#include "core/app/Conexao.h"

#include "base/Erros.h"
#include "base/ScriptSQL.h"
#include "base/Texto.h"

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

struct TBibliotecaCliente {
    TBibliotecaCliente() { mysql_library_init(0, nullptr, nullptr); }
    ~TBibliotecaCliente() { mysql_library_end(); }
};

void IniciarBiblioteca() {
    static TBibliotecaCliente biblioteca;
}

// Adds the time of its scope to the connection's wait for the server
class TMedidaEspera {
public:
    explicit TMedidaEspera(std::chrono::steady_clock::duration& total)
        : m_total(total), m_inicio(std::chrono::steady_clock::now()) {}
    ~TMedidaEspera() { m_total += std::chrono::steady_clock::now() - m_inicio; }
    TMedidaEspera(const TMedidaEspera&) = delete;
    TMedidaEspera& operator=(const TMedidaEspera&) = delete;

private:
    std::chrono::steady_clock::duration& m_total;
    std::chrono::steady_clock::time_point m_inicio;
};

TTipoCampo TipoDoCampo(enum_field_types t) {
    switch (t) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_YEAR:
    case MYSQL_TYPE_BIT:
        return TTipoCampo::Inteiro;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return TTipoCampo::Decimal;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return TTipoCampo::Real;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return TTipoCampo::Data;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return TTipoCampo::DataHora;
    default:
        return TTipoCampo::Texto;
    }
}

TResultado LerResultado(MYSQL_RES* res) {
    TResultado r;
    unsigned n = mysql_num_fields(res);
    MYSQL_FIELD* f = mysql_fetch_fields(res);
    r.campos.reserve(n);
    for (unsigned i = 0; i < n; ++i)
        r.campos.push_back(
            TCampo{f[i].name, TipoDoCampo(f[i].type), static_cast<unsigned>(f[i].length), f[i].decimals});
    r.linhas.reserve(mysql_num_rows(res));
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        unsigned long* len = mysql_fetch_lengths(res);
        std::vector<TValor> linha;
        linha.reserve(n);
        for (unsigned i = 0; i < n; ++i) {
            if (row[i])
                linha.emplace_back(std::string(row[i], len[i]), r.campos[i].tipo);
            else
                linha.push_back(TValor::Nulo(r.campos[i].tipo));
        }
        r.linhas.push_back(std::move(linha));
    }
    return r;
}

} // namespace

TConexao::TConexao() {
    IniciarBiblioteca();
}

TConexao::~TConexao() {
    Fechar();
}

void TConexao::Abrir(const TParametrosConexao& p) {
    Fechar();
    MYSQL* m = mysql_init(nullptr);
    if (!m)
        throw EErroBanco(texto::W("Memória insuficiente para a conexão com o banco de dados"));
    unsigned timeout = 10;
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "latin1");
    std::string host = p.host.substr(0, 255);
    if (!mysql_real_connect(m, host.c_str(), p.usuario.c_str(), p.senha.c_str(),
                            p.banco.empty() ? nullptr : p.banco.c_str(), p.porta, nullptr,
                            CLIENT_MULTI_RESULTS | CLIENT_MULTI_STATEMENTS)) {
        std::string msg = mysql_error(m);
        unsigned codigo = mysql_errno(m);
        mysql_close(m);
        throw EErroBanco(msg, codigo);
    }
    m_mysql = m;
    m_parametros = p;
    ManterVigiada(mysql_get_socket(m));
    // The statements rely on a permissive mode (implicit defaults for NULL into NOT NULL,
    // shortened over-long text, the zero date, loose GROUP BY).
    Executar("SET SESSION sql_mode = ''");
    // The working tables live on this connection, and a clerk may review the results for a long while
    // before the SPED update: a server set to drop idle connections sooner than its usual eight hours
    // would lose them, and the calculation with them.
    Executar("SET SESSION wait_timeout = GREATEST(@@SESSION.wait_timeout, 28800)");
}

void TConexao::ManterVigiada(int soquete) {
    // A server machine that goes away without a word (switched off, cable out) would leave a
    // statement waiting on the system's retransmissions for a quarter of an hour, the window frozen.
    // Probes on a quiet link and a bound on unanswered data end the wait within two minutes; a live
    // server answers the probes however long its statement runs. Only TCP links take them.
    const int sim = 1, ocioso = 30, intervalo = 10, sondas = 6;
    const unsigned limiteMs = 120000;
    if (setsockopt(soquete, SOL_SOCKET, SO_KEEPALIVE, &sim, sizeof sim) != 0)
        return;
    setsockopt(soquete, IPPROTO_TCP, TCP_KEEPIDLE, &ocioso, sizeof ocioso);
    setsockopt(soquete, IPPROTO_TCP, TCP_KEEPINTVL, &intervalo, sizeof intervalo);
    setsockopt(soquete, IPPROTO_TCP, TCP_KEEPCNT, &sondas, sizeof sondas);
    setsockopt(soquete, IPPROTO_TCP, TCP_USER_TIMEOUT, &limiteMs, sizeof limiteMs);
}

unsigned long TConexao::VersaoServidor() {
    Exigir();
    return mysql_get_server_version(m_mysql);
}

std::string TConexao::DescricaoServidor() {
    Exigir();
    const char* descricao = mysql_get_server_info(m_mysql);
    return descricao ? descricao : "";
}

int TConexao::Soquete() const {
    return m_mysql ? static_cast<int>(mysql_get_socket(m_mysql)) : -1;
}

void TConexao::Fechar() {
    m_pendente = false;
    if (m_mysql) {
        mysql_close(m_mysql);
        m_mysql = nullptr;
    }
}

void TConexao::Falhar() {
    std::string msg = mysql_error(m_mysql);
    unsigned codigo = mysql_errno(m_mysql);
    if (codigo == CR_SERVER_GONE_ERROR || codigo == CR_SERVER_LOST || codigo == ER_CONNECTION_KILLED) {
        // the connection is gone, and with it its temporary tables: it is closed, so that the next
        // use opens a new one instead of failing the same way
        Fechar();
        throw EErroBanco(
            texto::W("A conexão com o banco de dados foi perdida (") + msg +
                texto::W("). A operação foi interrompida; verifique o servidor e tente novamente."),
            codigo);
    }
    // drain whatever the server still has for this request
    while (mysql_more_results(m_mysql) && mysql_next_result(m_mysql) == 0) {
        if (MYSQL_RES* r = mysql_store_result(m_mysql))
            mysql_free_result(r);
    }
    throw EErroBanco(msg, codigo);
}

void TConexao::Exigir() {
    if (!m_mysql && m_reabrir)
        m_reabrir();
    if (!m_mysql)
        throw EErroBanco(texto::W("Não há conexão com o banco de dados"));
    Concluir();
}

// The connection accepts scripts in one request; a single-statement call must not carry more than one.
void TConexao::ExigirUmComando(const std::string& sql) {
    Exigir();
    if (DividirScriptSQL(sql).size() > 1)
        throw EErroBanco(texto::W("Só um comando pode ser executado por vez: ") + sql.substr(0, 200));
}

int64_t TConexao::Executar(const std::string& sql) {
    ExigirUmComando(sql);
    TMedidaEspera medida(m_espera);
    if (mysql_real_query(m_mysql, sql.data(), sql.size()) != 0)
        Falhar();
    int64_t afetadas = 0;
    if (MYSQL_RES* r = mysql_store_result(m_mysql)) {
        mysql_free_result(r);
    } else if (mysql_field_count(m_mysql) != 0) {
        Falhar();
    } else {
        afetadas = static_cast<int64_t>(mysql_affected_rows(m_mysql));
    }
    return afetadas;
}

void TConexao::ExecutarScript(const std::string& sql) {
    Exigir();
    std::vector<std::string> partes = DividirScriptSQL(sql);
    if (partes.empty())
        return;
    std::string junto;
    for (const auto& p : partes) {
        junto += p;
        junto += ";\n";
    }
    TMedidaEspera medida(m_espera);
    if (mysql_real_query(m_mysql, junto.data(), junto.size()) != 0)
        Falhar();
    for (;;) {
        if (MYSQL_RES* r = mysql_store_result(m_mysql))
            mysql_free_result(r);
        else if (mysql_field_count(m_mysql) != 0)
            Falhar();
        int proximo = mysql_next_result(m_mysql);
        if (proximo == -1)
            break;
        if (proximo > 0)
            Falhar();
    }
}

TResultado TConexao::Consultar(const std::string& sql) {
    ExigirUmComando(sql);
    MYSQL_RES* res = nullptr;
    {
        TMedidaEspera medida(m_espera);
        if (mysql_real_query(m_mysql, sql.data(), sql.size()) != 0)
            Falhar();
        res = mysql_store_result(m_mysql);
    }
    if (!res) {
        if (mysql_field_count(m_mysql) != 0)
            Falhar();
        return {};
    }
    TResultado r;
    try {
        r = LerResultado(res);
    } catch (...) {
        mysql_free_result(res);
        throw;
    }
    mysql_free_result(res);
    while (mysql_more_results(m_mysql) && mysql_next_result(m_mysql) == 0) {
        if (MYSQL_RES* x = mysql_store_result(m_mysql))
            mysql_free_result(x);
    }
    return r;
}

void TConexao::Percorrer(
    const std::string& sql,
    const std::function<void(const std::vector<TCampo>&, const std::vector<TValor>&)>& porLinha) {
    ExigirUmComando(sql);
    {
        TMedidaEspera medida(m_espera);
        if (mysql_real_query(m_mysql, sql.data(), sql.size()) != 0)
            Falhar();
    }
    MYSQL_RES* res = mysql_use_result(m_mysql);
    if (!res) {
        if (mysql_field_count(m_mysql) != 0)
            Falhar();
        return;
    }
    // the rest of the rows is read and dropped when the result is freed, also after an error
    std::unique_ptr<MYSQL_RES, void (*)(MYSQL_RES*)> guarda(res, mysql_free_result);
    const unsigned n = mysql_num_fields(res);
    MYSQL_FIELD* f = mysql_fetch_fields(res);
    std::vector<TCampo> campos;
    campos.reserve(n);
    for (unsigned i = 0; i < n; ++i)
        campos.push_back(
            TCampo{f[i].name, TipoDoCampo(f[i].type), static_cast<unsigned>(f[i].length), f[i].decimals});
    std::vector<TValor> linha;
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        unsigned long* len = mysql_fetch_lengths(res);
        linha.clear();
        for (unsigned i = 0; i < n; ++i) {
            if (row[i])
                linha.emplace_back(std::string(row[i], len[i]), campos[i].tipo);
            else
                linha.push_back(TValor::Nulo(campos[i].tipo));
        }
        porLinha(campos, linha);
    }
    if (mysql_errno(m_mysql) != 0) {
        guarda.reset();
        Falhar();
    }
}

void TConexao::Enviar(const std::string& sql) {
    ExigirUmComando(sql);
    TMedidaEspera medida(m_espera);
    if (mysql_send_query(m_mysql, sql.data(), static_cast<unsigned long>(sql.size())) != 0)
        Falhar();
    m_pendente = true;
}

void TConexao::Concluir() {
    if (!m_pendente)
        return;
    m_pendente = false;
    TMedidaEspera medida(m_espera);
    if (mysql_read_query_result(m_mysql) != 0)
        Falhar();
    if (MYSQL_RES* r = mysql_store_result(m_mysql))
        mysql_free_result(r);
    else if (mysql_field_count(m_mysql) != 0)
        Falhar();
}
