/*
 * Reads one assessment line (register E110) into its record. Ler checks the register code, clears
 * the record and then walks the kCampos member-pointer table, taking each money field from
 * successive line positions, so the table order alone decides which position fills which field.
 */
#include "base/sped/ApuracaoE110Helper.h"

#include "base/sped/ArquivoEFDValidator.h"

using V = TArquivoEFDValidator;

namespace {

// The fields in the order of the line, from position 2 on
constexpr TDinheiro TApuracaoE110::*kCampos[] = {
    &TApuracaoE110::vl_tot_debitos,
    &TApuracaoE110::vl_aj_debitos,
    &TApuracaoE110::vl_tot_aj_debitos,
    &TApuracaoE110::vl_estornos_cred,
    &TApuracaoE110::vl_tot_creditos,
    &TApuracaoE110::vl_aj_creditos,
    &TApuracaoE110::vl_tot_aj_creditos,
    &TApuracaoE110::vl_estornos_deb,
    &TApuracaoE110::vl_sld_credor_ant,
    &TApuracaoE110::vl_sld_apurado,
    &TApuracaoE110::vl_tot_ded,
    &TApuracaoE110::vl_icms_recolher,
    &TApuracaoE110::vl_sld_credor_transportar,
    &TApuracaoE110::deb_esp,
};

} // namespace

void TApuracaoE110Helper::Limpar(TApuracaoE110& r) {
    r = TApuracaoE110();
}

bool TApuracaoE110Helper::Ler(TApuracaoE110& r, std::string_view linha) {
    if (!V::EhRegistro(linha, kRegistro))
        return false;
    Limpar(r);
    // Position 0 is the empty text before the leading "|" and position 1 the register code, so the
    // 14 fields are read from positions 2 through 15.
    int posicao = 2;
    for (auto campo : kCampos)
        r.*campo = V::ObterValor(linha, posicao++);
    return true;
}
