/*
 * Turns one E116 obligation into an INSERT on tempefd_apurE116, where every field except the
 * amount goes in as a quoted text literal. Gravar runs that single statement at once on the
 * working connection.
 */
#include "core/sped/ApuracaoE116Dao.h"

#include "base/RessarcimentoHelper.h"
#include "base/ScriptSQL.h"
#include "core/app/DmTorvane.h"

namespace {

// clang-format off
const char* const kInserir = R"SQL(INSERT INTO tempefd_apurE116 (
  cod_or, vl_or, dt_vcto, cod_rec, num_proc, ind_proc, proc, txt_compl, mes_ref)
VALUES (
  {cod_or}, {vl_or}, {dt_vcto}, {cod_rec}, {num_proc}, {ind_proc}, {proc}, {txt_compl}, {mes_ref}))SQL";
// clang-format on

} // namespace

std::string TApuracaoE116Dao::ComandoInserir(const TApuracaoE116& r) {
    // dt_vcto and mes_ref stay as text, just as the record holds them, matching the VARCHAR(8) and
    // VARCHAR(6) staging columns. Only vl_or is formatted as a number, with two decimals.
    return PreencherSQL(kInserir, {{"cod_or", AspasSQL(r.cod_or)},
                                   {"vl_or", TRessarcimentoHelper::FormatarValorSQL(2, r.vl_or)},
                                   {"dt_vcto", AspasSQL(r.dt_vcto)},
                                   {"cod_rec", AspasSQL(r.cod_rec)},
                                   {"num_proc", AspasSQL(r.num_proc)},
                                   {"ind_proc", AspasSQL(r.ind_proc)},
                                   {"proc", AspasSQL(r.proc)},
                                   {"txt_compl", AspasSQL(r.txt_compl)},
                                   {"mes_ref", AspasSQL(r.mes_ref)}});
}

void TApuracaoE116Dao::Gravar(TdmTorvane& dm, const TApuracaoE116& r) {
    dm.ExecutarSQL(ComandoInserir(r));
}
