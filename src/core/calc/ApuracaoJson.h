#pragma once

#include "base/Data.h"

#include <functional>
#include <string>
#include <string_view>

class IProgresso;
class TdmTorvane;

// The result of a calculation as UTF-8 JSON: the branch, the inventory date, the rows of
// temp_apuracao by product, the rows of temp_documentos in the order the allocation took them, and the
// chosen products left out for a negative balance (saldo_negativo).
// Every column appears under its own name: whole numbers as numbers, money as a text with two
// decimals and ".", dates as "AAAA-MM-DD", texts converted from Windows-1252.
class TApuracaoJson {
public:
    static std::string Gerar(TdmTorvane& dm, int filialId, const TData& dataInventario);
    // The same text handed over in pieces as the rows arrive from the server
    // membrosExtras: further members (",\n  \"nome\": valor" each) written before the closing brace
    static void Escrever(TdmTorvane& dm, int filialId, const TData& dataInventario,
                         const std::function<void(std::string_view)>& escrever, const std::string& membrosExtras = {});
    // Writes it to the file as it is produced, through the atomic writer: the file appears only
    // whole, and a failure leaves the old one (or none) in place.
    static void Gravar(TdmTorvane& dm, int filialId, const TData& dataInventario, const std::string& arquivo,
                       IProgresso* progresso = nullptr, const std::string& membrosExtras = {});
    // A JSON string literal of a UTF-8 text.
    static std::string Texto(const std::string& utf8);
};
