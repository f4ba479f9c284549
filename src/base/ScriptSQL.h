#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Splits a script at each ";" that ends a statement; a ";" inside a quoted literal ('…', "…",
// `…`, with backslash escapes) or a comment does not. Empty statements are dropped.
std::vector<std::string> DividirScriptSQL(const std::string& script);

// A text as an SQL string literal between double quotes, with backslash escapes for the quote,
// the backslash, NUL and ^Z: no value can end the literal or change the statement around it.
std::string AspasSQL(const std::string& texto);

// A text for a LIKE pattern: "%" and "_" stay wildcards, as typed; a backslash is a plain
// character. Quote it with AspasSQL afterwards.
std::string PadraoLike(const std::string& texto);

// Puts the values into a statement written with named places: each "{nome}" of the model is
// replaced by the value given for that name (already quoted or formatted by the caller). A name
// without a value is a fault of the program and throws EErroSistema.
std::string PreencherSQL(const std::string& modelo,
                         std::initializer_list<std::pair<const char*, std::string>> valores);
