#pragma once

#include "base/sped/ArquivoEFDTypes.h"

#include <string_view>

// Reads assessment lines (register E110) into a TApuracaoE110.
class TApuracaoE110Helper {
public:
    static constexpr std::string_view kRegistro = "E110";

    // Every value 0.
    static void Limpar(TApuracaoE110& registro);
    // Clears the record and fills it from an E110 line. Any other line leaves the record as it was
    // and gives false.
    static bool Ler(TApuracaoE110& registro, std::string_view linha);
};
