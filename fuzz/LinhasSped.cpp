// libFuzzer target: the SPED line model and the file check on arbitrary bytes. Every line of the
// input goes through the line tests, the field access, the number readers, the six register
// readers and the header checks; the first line also through the check of a chosen file. None of
// them may crash, read out of bounds or hit undefined behaviour, whatever the bytes.

#include "base/sped/ApuracaoE110Helper.h"
#include "base/sped/ApuracaoE111Helper.h"
#include "base/sped/ApuracaoE116Helper.h"
#include "base/sped/ArquivoEFDBuilder.h"
#include "base/sped/ArquivoEFDValidator.h"
#include "base/sped/ProdutoConversaoEFDHelper.h"
#include "base/sped/ProdutoEFDHelper.h"
#include "base/sped/UnidadeEFDHelper.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

void Linha(std::string_view linha) {
    using V = TArquivoEFDValidator;
    (void)V::EhLinhaRegistro(linha);
    (void)V::CodigoRegistro(linha);
    (void)V::EhRegistro(linha, "0000");
    for (int posicao = 0; posicao < 20; ++posicao) {
        const std::string campo = V::ObterCampo(linha, posicao);
        (void)V::ObterCampo(linha, posicao, posicao % 16);
        (void)V::ParaInteiro(campo);
        (void)V::ParaInteiroSemFracao(campo);
        (void)V::ParaValor(campo);
    }
    TUnidadeEFD u;
    TUnidadeEFDHelper::Ler(u, linha);
    TProdutoEFD p;
    TProdutoEFDHelper::Ler(p, linha);
    TProdutoConversaoEFD c;
    TProdutoConversaoEFDHelper::Ler(c, linha);
    TApuracaoE110 e110;
    TApuracaoE110Helper::Ler(e110, linha);
    TApuracaoE111 e111;
    TApuracaoE111Helper::Ler(e111, linha);
    TApuracaoE116 e116;
    TApuracaoE116Helper::Ler(e116, linha);
    (void)V::ValidarCNPJ(linha, "12.345.678/0002-95");
    (void)V::ValidarPeriodo(linha, TData{2015, 12, 15});
    (void)TArquivoEFDBuilder::CampoTexto(linha);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
    size_t inicio = 0;
    while (inicio <= texto.size()) {
        size_t fim = texto.find('\n', inicio);
        if (fim == std::string_view::npos)
            fim = texto.size();
        Linha(texto.substr(inicio, fim - inicio));
        inicio = fim + 1;
    }
    // the check of a chosen file reads its first line from the disk
    static const std::string arquivo = "/tmp/rst-fuzz-" + std::to_string(getpid()) + ".txt";
    {
        std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
        out.write(texto.data(), static_cast<std::streamsize>(texto.size()));
    }
    try {
        (void)TArquivoEFDValidator::ValidarArquivo(arquivo, "12345678000295", TData{2015, 12, 15});
    } catch (const std::exception&) {
        // an unreadable file is an error the caller shows, not a fault
    }
    return 0;
}
