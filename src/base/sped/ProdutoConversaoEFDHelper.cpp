#include "base/sped/ProdutoConversaoEFDHelper.h"

#include "base/sped/ArquivoEFDValidator.h"

using V = TArquivoEFDValidator;

void TProdutoConversaoEFDHelper::Limpar(TProdutoConversaoEFD& r) {
    r = TProdutoConversaoEFD();
}

bool TProdutoConversaoEFDHelper::Ler(TProdutoConversaoEFD& r, std::string_view linha) {
    if (!V::EhRegistro(linha, kRegistro))
        return false;
    Limpar(r);
    r.unid_conv = V::ObterCampo(linha, 2);
    // files often write the factor with decimals of zeros: 12,000000 is 12
    r.fat_conv = V::ParaInteiroSemFracao(V::ObterCampo(linha, 3));
    return true;
}
