// libFuzzer target: the SPED line model, the file check and the register scan on arbitrary bytes.
// Every line of the input goes through the line tests, the field access, the number readers, the
// six register readers and the header checks; the first line also through the check of a chosen
// file; the whole input through the line splitting, the check of the registers the update needs
// and the reading of the 0200 block and the E110 group, and the search for a reimbursement that the
// file already declares. None of them may crash, read out of bounds or hit undefined behaviour,
// whatever the bytes.

#include "base/sped/ApuracaoE110Helper.h"
#include "base/sped/ApuracaoE111Helper.h"
#include "base/sped/ApuracaoE116Helper.h"
#include "base/sped/ArquivoEFDBuilder.h"
#include "base/sped/ArquivoEFDValidator.h"
#include "base/sped/EstruturaEFD.h"
#include "base/sped/FechamentoEFD.h"
#include "base/sped/LinhasEFD.h"
#include "base/sped/ProdutoConversaoEFDHelper.h"
#include "base/sped/ProdutoEFDHelper.h"
#include "base/sped/UnidadeEFDHelper.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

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
    // the register scan of the update over the lines of the whole input
    const std::vector<std::string_view> linhas = sped::DividirLinhas(texto);
    for (std::string_view l : linhas)
        (void)sped::CamposAlemDe(l, 12);
    (void)sped::RessarcimentoDeclarado(linhas);
    try {
        const sped::TEstruturaEFD e = sped::VerificarEstrutura(linhas, TData{2015, 12, 31});
        const sped::TBloco0200 b = sped::LerBloco0200(linhas, e.r0200);
        if (b.fim < b.inicio || b.fim > linhas.size())
            __builtin_trap();
        const sped::TGrupoE110 g = sped::LerGrupoE110(linhas, e.e110);
        if (g.fim <= g.e110 || g.fim > linhas.size())
            __builtin_trap();
    } catch (const std::exception&) {
        // a file without the registers the update needs is refused with a message
    }
    try {
        TFechamentoEFD::Conferir(linhas);
    } catch (const std::exception&) {
        // most inputs do not pass the check: the message is the result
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
