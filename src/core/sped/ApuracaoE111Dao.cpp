/*
 * Turns one E111 adjustment into an INSERT on tempefd_apurE111 and can run it on the working
 * connection. Texts are quoted with AspasSQL, the amount is formatted to two decimals, and tipo
 * goes in as a plain integer.
 */
#include "core/sped/ApuracaoE111Dao.h"

#include "base/RessarcimentoHelper.h"
#include "base/ScriptSQL.h"
#include "core/app/DmTorvane.h"

namespace {

// clang-format off
const char* const kInserir = R"SQL(INSERT INTO tempefd_apurE111 (cod_aj_apur, descr_compl_aj, vl_aj_apur, tipo)
VALUES ({cod_aj_apur}, {descr_compl_aj}, {vl_aj_apur}, {tipo}))SQL";
// clang-format on

} // namespace

std::string TApuracaoE111Dao::ComandoInserir(const TApuracaoE111& r) {
    // A tipo of 2 marks the row that block E writes as a new E111. Block E skips every other
    // staged row.
    return PreencherSQL(kInserir, {{"cod_aj_apur", AspasSQL(r.cod_aj_apur)},
                                   {"descr_compl_aj", AspasSQL(r.descr_compl_aj)},
                                   {"vl_aj_apur", TRessarcimentoHelper::FormatarValorSQL(2, r.vl_aj_apur)},
                                   {"tipo", std::to_string(r.tipo)}});
}

void TApuracaoE111Dao::Gravar(TdmTorvane& dm, const TApuracaoE111& r) {
    dm.ExecutarSQL(ComandoInserir(r));
}
