#pragma once

#include "base/sped/ArquivoEFDTypes.h"

#include <string_view>

// Reads unit of measure lines (register 0190) into a TUnidadeEFD.
class TUnidadeEFDHelper {
public:
    static constexpr std::string_view kRegistro = "0190";

    // Empty texts.
    static void Limpar(TUnidadeEFD& registro);
    // Clears the record and fills it from a 0190 line. Any other line leaves the record as it was
    // and gives false.
    static bool Ler(TUnidadeEFD& registro, std::string_view linha);
};
