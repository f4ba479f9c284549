#include "base/sped/UnidadeEFDHelper.h"

#include "base/sped/ArquivoEFDValidator.h"

using V = TArquivoEFDValidator;

void TUnidadeEFDHelper::Limpar(TUnidadeEFD& r) {
    r = TUnidadeEFD();
}

bool TUnidadeEFDHelper::Ler(TUnidadeEFD& r, std::string_view linha) {
    if (!V::EhRegistro(linha, kRegistro))
        return false;
    Limpar(r);
    r.unid = V::ObterCampo(linha, 2);
    r.descr = V::ObterCampo(linha, 3);
    return true;
}
