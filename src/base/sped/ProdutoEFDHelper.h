#pragma once

#include "base/sped/ArquivoEFDTypes.h"

#include <string_view>

// Reads item lines (register 0200) into a TProdutoEFD.
class TProdutoEFDHelper {
public:
    static constexpr std::string_view kRegistro = "0200";

    // Empty texts and zero numbers.
    static void Limpar(TProdutoEFD& registro);
    // Clears the record and fills it from a 0200 line. Any other line leaves the record as it was
    // and gives false.
    static bool Ler(TProdutoEFD& registro, std::string_view linha);
};
