#pragma once

#include "base/sped/ArquivoEFDTypes.h"

#include <string>

class TdmTorvane;

// Writes a TUnidadeEFD as one row of tempefd_unidades.
class TUnidadeEFDDao {
public:
    // The statement that adds the record; texts go in as quoted literals.
    static std::string ComandoInserir(const TUnidadeEFD& registro);
    // Runs it on the working connection; a database error propagates.
    static void Gravar(TdmTorvane& dm, const TUnidadeEFD& registro);
};
