#pragma once

#include "base/FilialTypes.h"

#include <string>

class TdmTorvane;

// What the system reads of the branch it serves.
namespace filial {

// The branch's tax regime code (cod_regime_tribut)
std::string ComandoRegime(int filialId);
// The branch's regime; tfOutro when the branch or its code is missing.
TTipoFilial ObterRegime(TdmTorvane& dm, int filialId);

} // namespace filial
