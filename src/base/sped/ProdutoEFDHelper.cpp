#include "base/sped/ProdutoEFDHelper.h"

#include "base/sped/ArquivoEFDValidator.h"

using V = TArquivoEFDValidator;

void TProdutoEFDHelper::Limpar(TProdutoEFD& r) {
    r = TProdutoEFD();
}

bool TProdutoEFDHelper::Ler(TProdutoEFD& r, std::string_view linha) {
    if (!V::EhRegistro(linha, kRegistro))
        return false;
    Limpar(r);
    // COD_ANT_ITEM (5), EX_IPI (9), COD_LST (11) and the fields after ALIQ_ICMS are not read: the update
    // writes them back from the file's own line
    r.cod_item = V::ObterCampo(linha, 2);
    r.produto_id = V::ParaInteiro(r.cod_item);
    r.descr_item = V::ObterCampo(linha, 3);
    r.cod_barras = V::ObterCampo(linha, 4);
    r.unid_inv = V::ObterCampo(linha, 6);
    r.tipo_item = V::ObterCampo(linha, 7);
    r.cod_ncm = V::ObterCampo(linha, 8);
    r.cod_gen = V::ObterCampo(linha, 10);
    r.aliq_icms = V::ObterValor(linha, 12);
    return true;
}
