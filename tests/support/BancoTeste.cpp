/*
 * Builds and tears down the per-test database, settings folder and data module that the
 * server-backed tests use. The server address, port and password come only from environment
 * variables. Each TBancoTeste names its database and folder after the process id plus a counter.
 * The constructor creates the database on a server-level connection, loads the schema on a
 * connection to that database, and writes the settings files. It then reads them back to build the
 * data module.
 */
#include "support/BancoTeste.h"

#include "base/PastaPrograma.h"
#include "core/app/Conexao.h"
#include "support/Arquivos.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace banco_teste {
namespace {

// A missing variable throws rather than falling back to a default, so an unconfigured run fails.
std::string Ambiente(const char* nome) {
    const char* v = std::getenv(nome);
    if (!v)
        throw std::runtime_error(std::string("The test database is not configured: ") + nome +
                                 " is not set (run the tests through scripts/test)");
    return v;
}

TParametrosConexao ParametrosServidor() {
    TParametrosConexao p;
    p.host = Host();
    p.porta = Porta();
    p.senha = Senha();
    return p;
}

// Combined with the process id, it keeps names distinct between objects in one process and between
// processes running at the same time.
int g_sequencia = 0;

} // namespace

std::string Host() {
    return Ambiente("RST_DB_HOST");
}
unsigned Porta() {
    // stoul throws on a non-numeric value.
    return static_cast<unsigned>(std::stoul(Ambiente("RST_DB_PORT")));
}
std::string Senha() {
    return Ambiente("RST_DB_PASSWORD");
}

TBancoTeste::TBancoTeste(int filialId, bool conectar) {
    m_nome = "t" + std::to_string(getpid()) + "_" + std::to_string(++g_sequencia);
    m_pasta = (std::filesystem::temp_directory_path() / ("rst-" + m_nome)).string();
    std::filesystem::create_directories(m_pasta);
    {
        TConexao c;
        c.Abrir(ParametrosServidor());
        // Clears any database of the same name left by an earlier process that had the same id.
        c.Executar("DROP DATABASE IF EXISTS " + m_nome);
        c.Executar("CREATE DATABASE " + m_nome + " CHARACTER SET latin1");
    }
    Executar(LerArquivo(std::string(RST_SOURCE_DIR) + "/erp/schema.sql"));
    EscreverConnectionConf(Senha(), Porta());
    EscreverSistemaQor("[FilialMatriz]\r\nCodLogica=" + std::to_string(filialId) + "\r\n");
    TPastaPrograma::Definir(m_pasta);
    // m_info is declared before m_dm, so it is built first and destroyed last, outliving the data
    // module that receives it.
    m_info = std::make_unique<TConnectionInfo>(TConnectionInfo::LerArquivo(m_pasta + "/connection.conf"));
    m_dm = std::make_unique<TdmTorvane>(*m_info);
    if (conectar) {
        // TPerguntaNao declines every retry, so a failed connection returns false at once, with
        // the message left in ultima.
        TPerguntaNao pergunta;
        if (!m_dm->ConectarBanco(pergunta))
            throw std::runtime_error("cannot connect to the test database: " + pergunta.ultima);
    }
}

TBancoTeste::~TBancoTeste() {
    // The data module and its connection go first, before the database is dropped.
    m_dm.reset();
    // Failures are swallowed because a destructor must not throw; the error_code overload below
    // keeps the folder removal from throwing too.
    try {
        TConexao c;
        c.Abrir(ParametrosServidor());
        c.Executar("DROP DATABASE IF EXISTS " + m_nome);
    } catch (...) {
    }
    std::error_code ec;
    std::filesystem::remove_all(m_pasta, ec);
}

void TBancoTeste::Executar(const std::string& script) {
    TConexao c;
    TParametrosConexao p = ParametrosServidor();
    p.banco = m_nome;
    c.Abrir(p);
    c.ExecutarScript(script);
}

void TBancoTeste::EscreverConnectionConf(const std::string& senha, unsigned porta,
                                         const std::string& host) const {
    std::ofstream out(m_pasta + "/connection.conf", std::ios::binary);
    // Each value goes through CodificarHex, and an empty host falls back to RST_DB_HOST.
    out << "[connection]\r\n"
        << "DatabaseIP=" << TConnectionInfo::CodificarHex(host.empty() ? Host() : host) << "\r\n"
        << "Databasename=" << TConnectionInfo::CodificarHex(m_nome) << "\r\n"
        << "Senha=" << TConnectionInfo::CodificarHex(senha) << "\r\n"
        << "DatabasePort=" << TConnectionInfo::CodificarHex(std::to_string(porta)) << "\r\n";
}

void TBancoTeste::EscreverSistemaQor(const std::string& conteudo) const {
    std::ofstream out(m_pasta + "/sistema_qor.ini", std::ios::binary);
    out << conteudo;
}

} // namespace banco_teste
