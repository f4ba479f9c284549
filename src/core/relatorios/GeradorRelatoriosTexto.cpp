#include "core/relatorios/GeradorRelatoriosTexto.h"

#include "base/relatorios/RelatoriosTexto.h"
#include "core/relatorios/ConsultasRelatorios.h"

namespace relatorios {

std::string GravarTextoRelacaoMercadorias(TdmTorvane& dm, const TData& dataInventario,
                                          const std::string& pasta) {
    const std::string texto = RelacaoMercadorias(dataInventario, LerItensRelacao(dm));
    return GravarRelatorioTexto(pasta, kArquivoRelacaoMercadorias, texto);
}

std::string GravarTextoRelatorioApuracao(TdmTorvane& dm, const TData& dataInventario,
                                         const std::string& pasta) {
    const std::string texto = RelatorioApuracao(dataInventario, LerItensApuracao(dm));
    return GravarRelatorioTexto(pasta, kArquivoRelatorioApuracao, texto);
}

std::string GravarTextoMemoriaCalculoRPA(TdmTorvane& dm, const std::string& pasta) {
    const auto itens = LerItensMemoriaRPA(dm);
    const std::string texto = MemoriaCalculoRPA(itens, LerDocumentos(dm));
    return GravarRelatorioTexto(pasta, kArquivoMemoriaCalculo, texto);
}

std::string GravarTextoMemoriaCalculoSN(TdmTorvane& dm, const std::string& pasta) {
    const auto produtos = LerProdutosMemoriaSN(dm);
    const std::string texto = MemoriaCalculoSN(produtos, LerDocumentos(dm));
    return GravarRelatorioTexto(pasta, kArquivoMemoriaCalculo, texto);
}

void GravarTextosDoRegime(TdmTorvane& dm, bool regimeSN, const TData& dataInventario,
                          const std::string& pasta, std::vector<std::string>& gravados) {
    if (regimeSN) {
        gravados.push_back(GravarTextoRelatorioApuracao(dm, dataInventario, pasta));
        gravados.push_back(GravarTextoMemoriaCalculoSN(dm, pasta));
    } else {
        gravados.push_back(GravarTextoRelacaoMercadorias(dm, dataInventario, pasta));
        gravados.push_back(GravarTextoMemoriaCalculoRPA(dm, pasta));
    }
}

} // namespace relatorios
