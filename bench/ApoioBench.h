#pragma once

// What the benchmarks share: the private server's address from the environment that their run
// scripts set, and the settings files of the system written for a database of that server.

#include "core/app/Conexao.h"
#include "core/app/DmTorvane.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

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

// A value of connection.conf: the two hexadecimal digits of each byte
inline std::string Hex(const std::string& t) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (unsigned char c : t) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

// connection.conf and sistema_qor.ini in the folder, for the database and branch given
inline void GravarConfiguracao(const std::string& pasta, const TParametrosConexao& servidor,
                               const std::string& banco, int filial) {
    std::ofstream conf(pasta + "/connection.conf", std::ios::binary);
    conf << "[connection]\r\nDatabaseIP=" << Hex(servidor.host) << "\r\nDatabasename=" << Hex(banco)
         << "\r\nSenha=" << Hex(servidor.senha) << "\r\nDatabasePort=" << Hex(std::to_string(servidor.porta))
         << "\r\n";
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

} // namespace bench
