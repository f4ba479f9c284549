#include "core/app/Filial.h"

#include "base/ScriptSQL.h"
#include "core/app/DmTorvane.h"

namespace filial {

std::string ComandoRegime(int filialId) {
    return PreencherSQL("SELECT cod_regime_tribut FROM filial WHERE filial_id = {filial}",
                        {{"filial", std::to_string(filialId)}});
}

TTipoFilial ObterRegime(TdmTorvane& dm, int filialId) {
    return TMapTypesFiliais::Mapear(dm.ObterValor(ComandoRegime(filialId), "").AsString());
}

} // namespace filial
