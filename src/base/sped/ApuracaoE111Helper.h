#pragma once

#include "base/sped/ArquivoEFDTypes.h"

#include <string_view>

// Reads assessment adjustment lines (register E111) into a TApuracaoE111.
class TApuracaoE111Helper {
public:
    static constexpr std::string_view kRegistro = "E111";

    // Empty texts and zero numbers; tipo 1 (read from the file).
    static void Limpar(TApuracaoE111& registro);
    // Clears the record and fills it from an E111 line. Any other line leaves the record as it was
    // and gives false.
    static bool Ler(TApuracaoE111& registro, std::string_view linha);
};
