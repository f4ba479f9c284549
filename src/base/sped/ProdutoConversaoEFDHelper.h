#pragma once

#include "base/sped/ArquivoEFDTypes.h"

#include <string_view>

// Reads unit conversion lines (register 0220) into a TProdutoConversaoEFD.
class TProdutoConversaoEFDHelper {
public:
    static constexpr std::string_view kRegistro = "0220";

    // Empty texts and zero numbers, produto_id included: the caller sets it after Ler.
    static void Limpar(TProdutoConversaoEFD& registro);
    // Clears the record and fills it from a 0220 line. Any other line leaves the record as it was
    // and gives false.
    static bool Ler(TProdutoConversaoEFD& registro, std::string_view linha);
};
