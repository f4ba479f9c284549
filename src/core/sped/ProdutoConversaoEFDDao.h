#pragma once

#include "base/sped/ArquivoEFDTypes.h"

#include <string>

class TdmTorvane;

// Writes a TProdutoConversaoEFD as one row of tempefd_produtos_conversao.
class TProdutoConversaoEFDDao {
public:
    // The statement that adds the record; texts go in as quoted literals.
    static std::string ComandoInserir(const TProdutoConversaoEFD& registro);
    // Runs it on the working connection; a database error propagates.
    static void Gravar(TdmTorvane& dm, const TProdutoConversaoEFD& registro);
};
