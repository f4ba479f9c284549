#include "core/sped/UnidadeEFDDao.h"

#include "base/ScriptSQL.h"
#include "core/app/DmTorvane.h"

namespace {

// clang-format off
const char* const kInserir = R"SQL(INSERT INTO tempefd_unidades (unid, descr)
VALUES ({unid}, {descr}))SQL";
// clang-format on

} // namespace

std::string TUnidadeEFDDao::ComandoInserir(const TUnidadeEFD& r) {
    return PreencherSQL(kInserir, {{"unid", AspasSQL(r.unid)}, {"descr", AspasSQL(r.descr)}});
}

void TUnidadeEFDDao::Gravar(TdmTorvane& dm, const TUnidadeEFD& r) {
    dm.ExecutarSQL(ComandoInserir(r));
}
