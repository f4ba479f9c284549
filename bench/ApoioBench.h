#pragma once

// What the benchmarks share: the private server's address from the environment that their run
// scripts set, and the settings files of the system written for a database of that server.

#include "base/PastaPrograma.h"
#include "core/app/Conexao.h"
#include "core/app/ConnectionInfo.h"
#include "core/app/DmTorvane.h"
#include "core/calc/TabelasTrabalho.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {

// The value of a variable that the run script sets; ends the program when it is missing
inline std::string Ambiente(const char* programa, const char* nome) {
    const char* v = std::getenv(nome);
    if (!v) {
        std::cerr << programa << ": " << nome << " is not set (run it through its script in bench/)\n";
        std::exit(2);
    }
    return v;
}

// The server of RST_DB_HOST, RST_DB_PORT and RST_DB_PASSWORD
inline TParametrosConexao Servidor(const char* programa) {
    TParametrosConexao s;
    s.host = Ambiente(programa, "RST_DB_HOST");
    s.porta = static_cast<unsigned>(std::stoul(Ambiente(programa, "RST_DB_PORT")));
    s.senha = Ambiente(programa, "RST_DB_PASSWORD");
    return s;
}

// Makes the database anew with the ERP's tables (erp/schema.sql of the source tree) and leaves the
// connection open on it
inline void CriarBancoERP(TConexao& c, const TParametrosConexao& servidor, const std::string& banco,
                          const std::string& raizFontes) {
    c.Abrir(servidor);
    c.Executar("DROP DATABASE IF EXISTS " + banco);
    c.Executar("CREATE DATABASE " + banco + " CHARACTER SET latin1");
    TParametrosConexao p = servidor;
    p.banco = banco;
    c.Abrir(p);
    std::ifstream in(raizFontes + "/erp/schema.sql", std::ios::binary);
    std::stringstream schema;
    schema << in.rdbuf();
    c.ExecutarScript(schema.str());
}

// connection.conf and sistema_qor.ini in the folder, for the database and branch given
inline void GravarConfiguracao(const std::string& pasta, const TParametrosConexao& servidor,
                               const std::string& banco, int filial) {
    std::ofstream conf(pasta + "/connection.conf", std::ios::binary);
    conf << "[connection]\r\nDatabaseIP=" << TConnectionInfo::CodificarHex(servidor.host)
         << "\r\nDatabasename=" << TConnectionInfo::CodificarHex(banco)
         << "\r\nSenha=" << TConnectionInfo::CodificarHex(servidor.senha)
         << "\r\nDatabasePort=" << TConnectionInfo::CodificarHex(std::to_string(servidor.porta)) << "\r\n";
    std::ofstream ini(pasta + "/sistema_qor.ini", std::ios::binary);
    ini << "[FilialMatriz]\r\nCodLogica=" << filial << "\r\n";
}

// Never tries the connection again: a benchmark that cannot connect stops
class TPerguntaNao : public IPerguntaConexao {
public:
    bool TentarNovamente(const std::string& m) override {
        std::cerr << m << "\n";
        return false;
    }
};

// The system's data module on the settings of the folder, connected, with the working tables made;
// the module holds on to the settings it is given, so they live beside it
struct TModulo {
    explicit TModulo(const std::string& pasta)
        : info(TConnectionInfo::LerArquivo(pasta + "/connection.conf")) {}
    TConnectionInfo info;
    TdmTorvane dm{info};
};

inline std::unique_ptr<TModulo> ConectarModulo(const std::string& pasta,
                                               std::vector<std::string>& tabelasTemporarias) {
    TPastaPrograma::Definir(pasta);
    auto m = std::make_unique<TModulo>(pasta);
    TPerguntaNao pergunta;
    if (!m->dm.ConectarBanco(pergunta))
        throw std::runtime_error("no connection to the benchmark server");
    tabelas::CriarTabelasPermanentes(m->dm, tabelasTemporarias);
    return m;
}

// A program run in a child process of its own, so that its peak memory is its own: what it wrote on
// the stream captured (STDOUT_FILENO, or STDERR_FILENO with its standard output thrown away), its
// exit code (-1 when it did not exit), and its peak resident memory and processor time
struct TFilho {
    std::string saida;
    int status = -1;
    long picoKb = 0;
    double cpu = 0;
};

inline TFilho RodarFilho(const std::string& programa, const std::vector<std::string>& args, int capturado) {
    int canal[2];
    if (pipe(canal) != 0)
        throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork");
    if (pid == 0) {
        dup2(canal[1], capturado);
        if (capturado == STDERR_FILENO) {
            const int nulo = open("/dev/null", O_WRONLY);
            dup2(nulo, STDOUT_FILENO);
        }
        close(canal[0]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(programa.c_str()));
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(programa.c_str(), argv.data());
        _exit(127);
    }
    close(canal[1]);
    TFilho r;
    char buf[4096];
    ssize_t n;
    while ((n = read(canal[0], buf, sizeof buf)) > 0)
        r.saida.append(buf, static_cast<size_t>(n));
    close(canal[0]);
    int status = 0;
    rusage uso{};
    wait4(pid, &status, 0, &uso);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.picoKb = uso.ru_maxrss;
    r.cpu = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
            static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    return r;
}

} // namespace bench
