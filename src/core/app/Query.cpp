/*
 * Keeps a whole result in memory behind a cursor. Abrir closes the query, runs m_sql on the
 * connection and hands the result to AbrirCom, which puts the cursor on the first row and fires
 * AposAbrir. Every lookup by field name goes through IndiceCampo, a case-insensitive scan. Ordenar
 * rewrites the kept statement parts and reopens the query, so DefinirComando must have been called
 * first.
 */
#include "core/app/Query.h"

#include "base/Erros.h"
#include "base/Texto.h"

void TQuery::Abrir() {
    // Closing first means that when Consultar throws, the query is left closed rather than holding
    // the previous result.
    Fechar();
    TResultado r = m_conexao->Consultar(m_sql);
    AbrirCom(std::move(r));
}

void TQuery::AbrirCom(TResultado resultado) {
    m_res = std::move(resultado);
    m_ativa = true;
    Primeiro();
    if (AposAbrir)
        AposAbrir();
}

void TQuery::Fechar() {
    // AposFechar fires only when the query was open, so closing an already closed query raises no
    // event.
    bool estava = m_ativa;
    m_ativa = false;
    m_res = {};
    m_atual = 0;
    m_eof = true;
    if (estava && AposFechar)
        AposFechar();
}

// When two columns share a name, the first matching column wins.
int TQuery::IndiceCampo(const std::string& nome) const {
    // no copies: a writer asks for a field by name on every row it reads
    for (size_t i = 0; i < m_res.campos.size(); ++i)
        if (texto::IguaisSemCaixa(m_res.campos[i].nome, nome))
            return static_cast<int>(i);
    return -1;
}

int TQuery::ExigirCampo(const std::string& nome) const {
    int i = IndiceCampo(nome);
    if (i < 0)
        throw EErroSistema(texto::W("Campo '") + nome + texto::W("' não encontrado na consulta"));
    return i;
}

void TQuery::IrPara(int n) {
    if (m_res.linhas.empty())
        return;
    if (n < 1)
        n = 1;
    // Out-of-range numbers are clamped: with 3 rows, IrPara(7) lands on record 3 (index 2).
    if (n > QuantidadeRegistros())
        n = QuantidadeRegistros();
    m_atual = n - 1;
    m_eof = false;
}

void TQuery::Proximo() {
    // At the last row the cursor stays where it is and only Eof turns true, so Valor(campo) still
    // reads that row.
    if (m_atual + 1 < QuantidadeRegistros())
        ++m_atual;
    else
        m_eof = true;
}

void TQuery::Anterior() {
    if (m_atual > 0)
        --m_atual;
    m_eof = false;
}

const TValor& TQuery::Valor(int linha, int campo) const {
    return m_res.linhas.at(static_cast<size_t>(linha)).at(static_cast<size_t>(campo));
}

const TValor& TQuery::Valor(int linha, const std::string& campo) const {
    return Valor(linha, ExigirCampo(campo));
}

const TValor& TQuery::Valor(const std::string& campo) const {
    if (m_res.linhas.empty())
        throw EErroSistema(texto::W("A consulta não tem registros"));
    return Valor(m_atual, ExigirCampo(campo));
}

void TQuery::DefinirValor(int linha, int campo, TValor v) {
    m_res.linhas.at(static_cast<size_t>(linha)).at(static_cast<size_t>(campo)) = std::move(v);
}

void TQuery::DefinirValor(const std::string& campo, TValor v) {
    if (m_res.linhas.empty())
        throw EErroSistema(texto::W("A consulta não tem registros"));
    DefinirValor(m_atual, ExigirCampo(campo), std::move(v));
}

void TQuery::DefinirComando(TComandoSQL comando) {
    m_comando = std::move(comando);
    m_sql = m_comando->Texto();
}

void TQuery::Ordenar(const std::string& campo, const std::string& direcao) {
    if (!m_comando)
        throw EErroSistema(texto::W("Esta consulta não pode ser reordenada"));
    m_comando->Ordem = campo + " " + direcao;
    m_sql = m_comando->Texto();
    Abrir();
}
