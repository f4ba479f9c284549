#pragma once

#include <string>

// A grid's statement kept as its parts, so that a new order rebuilds it instead of editing its text.
struct TComandoSQL {
    std::string Selecao;     // SELECT ... FROM ... JOIN ...
    std::string Condicao;    // without WHERE; empty when every row is wanted
    std::string Agrupamento; // without GROUP BY; empty when there is none
    std::string Ordem;       // without ORDER BY; empty for the server's order

    // The statement: the parts with their keywords, on lines of their own.
    std::string Texto() const;
};
