/*
 * Reads one adjustment line (register E111): code, complementary description and value, from
 * positions 2 to 4.
 */
#include "base/sped/ApuracaoE111Helper.h"

#include "base/sped/ArquivoEFDValidator.h"

using V = TArquivoEFDValidator;

void TApuracaoE111Helper::Limpar(TApuracaoE111& r) {
    r = TApuracaoE111();
    r.tipo = 1;
}

bool TApuracaoE111Helper::Ler(TApuracaoE111& r, std::string_view linha) {
    if (!V::EhRegistro(linha, kRegistro))
        return false;
    // Clearing sets tipo to 1, so a record reused after holding tipo 2 is read back as a line from
    // the file.
    Limpar(r);
    r.cod_aj_apur = V::ObterCampo(linha, 2);
    r.descr_compl_aj = V::ObterCampo(linha, 3);
    r.vl_aj_apur = V::ObterValor(linha, 4);
    return true;
}
