// rst-bench-relatorios: the RPA calculation memory of a large branch, from rows generated in memory
// (no server), laid out and written as PDF; prints the time of each step, the page count and the peak
// memory, beside a floor measured in the same run: copying the PDF it wrote (reading and writing the
// same bytes through the same atomic writer).
//
// Options: --produtos N (10000), --documentos N per product (5), --pasta PASTA (a temporary folder).

#include "base/GravadorAtomico.h"
#include "base/Texto.h"
#include "base/relatorios/RelatoriosImpressos.h"
#include "print/PintorRelatorio.h"

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

double Agora() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double PicoMemoriaMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Products with realistic descriptions and issuers, documents spread over the products, in the
// order of the statements (items by description, documents by product and date)
void Gerar(int produtos, int documentosPorProduto, std::vector<relatorios::TItemMemoriaRPA>& itens,
           std::vector<relatorios::TDocumentoMemoria>& documentos) {
    const char* nomes[] = {"DIPIRONA SODICA 500MG 10 COMPRIMIDOS", "PARACETAMOL 750MG 20 COMPRIMIDOS",
                           "AMOXICILINA 500MG 21 CAPSULAS", "LOSARTANA POTASSICA 50MG 30 COMPRIMIDOS",
                           "OMEPRAZOL 20MG 28 CAPSULAS"};
    const char* emitentes[] = {"DISTRIBUIDORA DE MEDICAMENTOS SAO PAULO LTDA", "PROFARMA DISTRIBUIDORA",
                               "SANTA CRUZ DISTRIBUIDORA DE MEDICAMENTOS"};
    itens.reserve(static_cast<size_t>(produtos));
    documentos.reserve(static_cast<size_t>(produtos) * static_cast<size_t>(documentosPorProduto));
    for (int p = 0; p < produtos; ++p) {
        relatorios::TItemMemoriaRPA i;
        i.produto_id = 100000 + (p * 7919) % produtos; // not in id order, as the statement gives them
        i.quantidade_estoque = 10 * documentosPorProduto;
        i.vl_unit_medio = TDinheiro::DeCentavos(1234 + p % 100);
        i.vl_bc_icms_ret_medio = TDinheiro::DeCentavos(1500 + p % 100);
        i.vl_icms_ret_total = TDinheiro::DeCentavos(900 * documentosPorProduto);
        i.descricao = std::string(nomes[p % 5]) + " " + std::to_string(p);
        itens.push_back(std::move(i));
    }
    for (int p = 0; p < produtos; ++p)
        for (int d = 0; d < documentosPorProduto; ++d) {
            relatorios::TDocumentoMemoria doc;
            doc.produto_id = 100000 + p;
            doc.num_nota = 1000000 + p * documentosPorProduto + d;
            doc.modelo = "55";
            doc.chave = std::string(44, '3');
            doc.data_emissao = TData{2016, 1 + d % 12, 1 + p % 28};
            doc.nome_emit = emitentes[(p + d) % 3];
            doc.cnpj_emit = "61585865000151";
            doc.ie_emit = "110042490114";
            doc.quantidade_comprovada = 10;
            doc.vl_total_item = TDinheiro::DeCentavos(12340 + d);
            doc.vl_total_base = TDinheiro::DeCentavos(15000 + d);
            doc.vl_imposto = TDinheiro::DeCentavos(900);
            documentos.push_back(std::move(doc));
        }
}

} // namespace

int main(int argc, char** argv) {
    int produtos = 10000, documentosPorProduto = 5;
    std::string pasta;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--produtos" && i + 1 < argc)
            produtos = std::atoi(argv[++i]);
        else if (a == "--documentos" && i + 1 < argc)
            documentosPorProduto = std::atoi(argv[++i]);
        else if (a == "--pasta" && i + 1 < argc)
            pasta = argv[++i];
        else {
            std::fprintf(stderr,
                         "uso: rst-bench-relatorios [--produtos N] [--documentos N] [--pasta PASTA]\n");
            return 2;
        }
    }
    const bool pastaPropria = pasta.empty();
    if (pastaPropria) {
        char modelo[] = "/tmp/rst-bench-rel.XXXXXX";
        if (!mkdtemp(modelo))
            return 1;
        pasta = modelo;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    QGuiApplication app(qargc, argv);

    try {
        const double m0 = PicoMemoriaMB();
        double t = Agora();
        std::vector<relatorios::TItemMemoriaRPA> itens;
        std::vector<relatorios::TDocumentoMemoria> documentos;
        Gerar(produtos, documentosPorProduto, itens, documentos);
        const double tGerar = Agora() - t;

        t = Agora();
        const relatorios::TDMRPAMemoria modulo(itens, documentos, relatorios::TTotaisRelatorio{});
        const double tMontar = Agora() - t;
        const double mMontado = PicoMemoriaMB();

        t = Agora();
        const std::string caminho = relatorios::ExportarPDF(modulo, pasta);
        const double tPdf = Agora() - t;
        const double mPico = PicoMemoriaMB();

        // the floor: the same bytes read back and written through the same writer
        t = Agora();
        {
            std::ifstream in(caminho, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            GravarArquivoAtomico(pasta + "/copia.pdf", bytes);
        }
        const double tPiso = Agora() - t;
        const auto tamanho = std::filesystem::file_size(caminho);

        std::printf("RPA calculation memory: %d products, %zu documents\n", produtos, documentos.size());
        std::printf("  rows generated in memory                    %8.3f s\n", tGerar);
        std::printf("  layout and pagination                       %8.3f s\n", tMontar);
        std::printf("  PDF written                                 %8.3f s  (%zu pages, %.1f MB)\n", tPdf,
                    modulo.Documento().paginas.size(), static_cast<double>(tamanho) / 1048576.0);
        std::printf("  layout + PDF                                %8.3f s  (target at most 5 s)\n",
                    tMontar + tPdf);
        std::printf("  floor: copying the PDF                      %8.3f s\n", tPiso);
        std::printf("  ratio (layout + PDF) / floor                %8.1f\n", (tMontar + tPdf) / tPiso);
        std::printf("Peak memory: %.1f MB (target under 300 MB); at start %.1f MB, after layout %.1f MB\n",
                    mPico, m0, mMontado);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rst-bench-relatorios: %s\n", texto::Cp1252ParaUtf8(e.what()).c_str());
        if (pastaPropria)
            std::filesystem::remove_all(pasta);
        return 1;
    }
    if (pastaPropria)
        std::filesystem::remove_all(pasta);
    return 0;
}
