/*
 * Joins the statement's parts, putting each clause that is not blank after trimming on a new CRLF
 * line after its keyword.
 */
#include "base/ComandoSQL.h"

#include "base/Texto.h"

std::string TComandoSQL::Texto() const {
    std::string sql = Selecao;
    auto clausula = [&sql](const char* palavra, const std::string& parte) {
        if (texto::Aparar(parte).empty())
            return;
        sql += "\r\n";
        sql += palavra;
        sql += parte;
    };
    clausula("WHERE ", Condicao);
    clausula("GROUP BY ", Agrupamento);
    clausula("ORDER BY ", Ordem);
    return sql;
}
