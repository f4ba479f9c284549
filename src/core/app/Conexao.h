#pragma once

#include "core/app/Valor.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct st_mysql;

struct TParametrosConexao {
    std::string host;
    unsigned porta = 3306;
    std::string usuario = "root";
    std::string senha;
    std::string banco;
};

struct TCampo {
    std::string nome;
    TTipoCampo tipo = TTipoCampo::Texto;
    unsigned tamanho = 0;
    unsigned decimais = 0;
};

// A whole result set fetched at once.
struct TResultado {
    std::vector<TCampo> campos;
    std::vector<std::vector<TValor>> linhas;
};

// One MariaDB/MySQL connection: latin1 text (the server's latin1 is Windows-1252) and a permissive
// session mode, on which the system's statements rely. Errors throw EErroBanco with the server's text.
class TConexao {
public:
    TConexao();
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    void Abrir(const TParametrosConexao& p);
    void Fechar();
    bool Aberta() const { return m_mysql != nullptr; }
    // The socket of the open connection (-1 when closed)
    int Soquete() const;
    const TParametrosConexao& Parametros() const { return m_parametros; }
    // The server's version as major * 10000 + minor * 100 + patch, and as the server names itself
    // ("10.11.6-MariaDB-0+deb12u1", "5.7.44-log"); the connection is opened again if it was lost.
    unsigned long VersaoServidor();
    std::string DescricaoServidor();

    // One statement; the number of rows affected.
    int64_t Executar(const std::string& sql);
    // Statements separated by ";" in one request; the first error stops the rest and throws.
    void ExecutarScript(const std::string& sql);
    // One query; the whole result.
    TResultado Consultar(const std::string& sql);
    // One query whose rows are handed over one at a time as the server sends them, none kept.
    void Percorrer(const std::string& sql,
                   const std::function<void(const std::vector<TCampo>&, const std::vector<TValor>&)>& porLinha);
    // One statement sent without waiting for its end: the server runs it while the caller goes on
    // (building the next one, say). Its outcome is taken by Concluir, or by the next operation on the
    // connection, which first throws its error if it failed. One at most is on its way.
    void Enviar(const std::string& sql);
    void Concluir();
    // What a use of the closed connection runs first (the data module opens a lost one again there)
    void DefinirReabertura(std::function<void()> reabrir) { m_reabrir = std::move(reabrir); }
    // The time spent waiting for the server since the connection was made
    std::chrono::steady_clock::duration Espera() const { return m_espera; }

private:
    [[noreturn]] void Falhar();
    static void ManterVigiada(int soquete);
    void Exigir();
    void ExigirUmComando(const std::string& sql);

    st_mysql* m_mysql = nullptr;
    TParametrosConexao m_parametros;
    bool m_pendente = false; // a statement sent by Enviar whose outcome is not yet taken
    std::function<void()> m_reabrir;
    std::chrono::steady_clock::duration m_espera{};
};
