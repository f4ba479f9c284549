/*
 * Builds the INSERT that stages one E110 record as a row of tempefd_apurE110, filling the named
 * placeholders of one SQL template with the record's fourteen amounts. ComandoInserir only makes
 * the text, so callers can batch it with other statements, while Gravar sends it straight to the
 * working connection.
 */
#include "core/sped/ApuracaoE110Dao.h"

#include "base/RessarcimentoHelper.h"
#include "base/ScriptSQL.h"
#include "core/app/DmTorvane.h"

namespace {

// clang-format off
const char* const kInserir = R"SQL(INSERT INTO tempefd_apurE110 (
  vl_tot_debitos, vl_aj_debitos, vl_tot_aj_debitos, vl_estornos_cred,
  vl_tot_creditos, vl_aj_creditos, vl_tot_aj_creditos, vl_estornos_deb,
  vl_sld_credor_ant, vl_sld_apurado, vl_tot_ded, vl_icms_recolher,
  vl_sld_credor_transportar, deb_esp)
VALUES (
  {vl_tot_debitos}, {vl_aj_debitos}, {vl_tot_aj_debitos}, {vl_estornos_cred},
  {vl_tot_creditos}, {vl_aj_creditos}, {vl_tot_aj_creditos}, {vl_estornos_deb},
  {vl_sld_credor_ant}, {vl_sld_apurado}, {vl_tot_ded}, {vl_icms_recolher},
  {vl_sld_credor_transportar}, {deb_esp}))SQL";
// clang-format on

std::string Valor(TDinheiro v) {
    // Each amount is formatted with a precision argument of 2, matching the DECIMAL(14,2) columns
    // of the staging table.
    return TRessarcimentoHelper::FormatarValorSQL(2, v);
}

} // namespace

// The text keeps "VALUES (" as kInserir writes it: the update's batcher cuts the statement's head
// there and joins rows that share that head.
std::string TApuracaoE110Dao::ComandoInserir(const TApuracaoE110& r) {
    return PreencherSQL(kInserir, {{"vl_tot_debitos", Valor(r.vl_tot_debitos)},
                                   {"vl_aj_debitos", Valor(r.vl_aj_debitos)},
                                   {"vl_tot_aj_debitos", Valor(r.vl_tot_aj_debitos)},
                                   {"vl_estornos_cred", Valor(r.vl_estornos_cred)},
                                   {"vl_tot_creditos", Valor(r.vl_tot_creditos)},
                                   {"vl_aj_creditos", Valor(r.vl_aj_creditos)},
                                   {"vl_tot_aj_creditos", Valor(r.vl_tot_aj_creditos)},
                                   {"vl_estornos_deb", Valor(r.vl_estornos_deb)},
                                   {"vl_sld_credor_ant", Valor(r.vl_sld_credor_ant)},
                                   {"vl_sld_apurado", Valor(r.vl_sld_apurado)},
                                   {"vl_tot_ded", Valor(r.vl_tot_ded)},
                                   {"vl_icms_recolher", Valor(r.vl_icms_recolher)},
                                   {"vl_sld_credor_transportar", Valor(r.vl_sld_credor_transportar)},
                                   {"deb_esp", Valor(r.deb_esp)}});
}

// The row leaves id to its default of 1, which is the table's primary key, so the table can hold
// only one E110 row.
void TApuracaoE110Dao::Gravar(TdmTorvane& dm, const TApuracaoE110& r) {
    dm.ExecutarSQL(ComandoInserir(r));
}
