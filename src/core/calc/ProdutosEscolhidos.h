#pragma once

#include <cstdint>
#include <vector>

class IProgresso;
class TdmTorvane;

// The products chosen for a calculation, kept in temp_produtos of the working connection.
class TProdutosEscolhidos {
public:
    // Adds the products with one REPLACE statement each, sent in scripts of at most 500
    // statements. Throws EErroSistema when a script fails.
    // The progress, when given, advances after each script.
    static void Gravar(TdmTorvane& dm, const std::vector<int64_t>& produtos, IProgresso* progresso = nullptr);
    // The ids that are no product the wizard could choose (unknown, deleted, or of another type than "P":
    // a service), in the order given.
    static std::vector<int64_t> Inexistentes(TdmTorvane& dm, const std::vector<int64_t>& produtos);
    // Every product that is not deleted and whose type is "P", in id order.
    static std::vector<int64_t> Todos(TdmTorvane& dm);
};
