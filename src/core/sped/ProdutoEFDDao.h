#pragma once

#include "base/sped/ArquivoEFDTypes.h"

#include <string>

class TdmTorvane;

// Writes a TProdutoEFD as one row of tempefd_produtos.
class TProdutoEFDDao {
public:
    // The statement that adds the record, or replaces the row of the same produto_id or cod_item;
    // texts go in as quoted literals.
    static std::string ComandoInserir(const TProdutoEFD& registro);
    // Runs it on the working connection. A database error propagates: an item that cannot be
    // stored stops the update instead of silently missing from the rewritten file.
    static void Gravar(TdmTorvane& dm, const TProdutoEFD& registro);
};
