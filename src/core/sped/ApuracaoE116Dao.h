#pragma once

#include "base/sped/ArquivoEFDTypes.h"

#include <string>

class TdmTorvane;

// Writes a TApuracaoE116 as one row of tempefd_apurE116.
class TApuracaoE116Dao {
public:
    // The statement that adds the record; texts go in as quoted literals.
    static std::string ComandoInserir(const TApuracaoE116& registro);
    // Runs it on the working connection; a database error propagates.
    static void Gravar(TdmTorvane& dm, const TApuracaoE116& registro);
};
