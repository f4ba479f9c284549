#pragma once

#include "base/sped/ArquivoEFDTypes.h"

#include <string_view>

// Reads obligation to pay lines (register E116) into a TApuracaoE116.
class TApuracaoE116Helper {
public:
    static constexpr std::string_view kRegistro = "E116";

    // Empty texts and zero numbers.
    static void Limpar(TApuracaoE116& registro);
    // Clears the record and fills it from an E116 line. Any other line leaves the record as it was
    // and gives false.
    static bool Ler(TApuracaoE116& registro, std::string_view linha);
};
