/*
 * Reads one obligation line (register E116) into its record, from positions 2 to 10.
 */
#include "base/sped/ApuracaoE116Helper.h"

#include "base/sped/ArquivoEFDValidator.h"

using V = TArquivoEFDValidator;

void TApuracaoE116Helper::Limpar(TApuracaoE116& r) {
    r = TApuracaoE116();
}

bool TApuracaoE116Helper::Ler(TApuracaoE116& r, std::string_view linha) {
    if (!V::EhRegistro(linha, kRegistro))
        return false;
    Limpar(r);
    r.cod_or = V::ObterCampo(linha, 2);
    r.vl_or = V::ObterValor(linha, 3);
    // The due date and the reference month are kept as raw text; only vl_or is parsed, and it
    // falls back to ObterValor's result when unreadable.
    r.dt_vcto = V::ObterCampo(linha, 4);
    r.cod_rec = V::ObterCampo(linha, 5);
    r.num_proc = V::ObterCampo(linha, 6);
    r.ind_proc = V::ObterCampo(linha, 7);
    r.proc = V::ObterCampo(linha, 8);
    r.txt_compl = V::ObterCampo(linha, 9);
    r.mes_ref = V::ObterCampo(linha, 10);
    return true;
}
