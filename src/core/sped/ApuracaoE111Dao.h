#pragma once

#include "base/sped/ArquivoEFDTypes.h"

#include <string>

class TdmTorvane;

// Writes a TApuracaoE111 as one row of tempefd_apurE111.
class TApuracaoE111Dao {
public:
    // The statement that adds the record; texts go in as quoted literals.
    static std::string ComandoInserir(const TApuracaoE111& registro);
    // Runs it on the working connection; a database error propagates.
    static void Gravar(TdmTorvane& dm, const TApuracaoE111& registro);
};
