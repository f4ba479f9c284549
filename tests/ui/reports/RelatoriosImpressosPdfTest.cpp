#include "base/Erros.h"
#include "base/Texto.h"
#include "base/relatorios/RelatoriosImpressos.h"
#include "core/relatorios/RelatoriosImpressosBanco.h"
#include "print/PintorRelatorio.h"
#include "support/Arquivos.h"
#include "ui/common/Dialogos.h"
#include "ui/reports/FVisualizarRelatorio.h"

#include <QApplication>
#include <QDialog>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

using namespace relatorios;

namespace {

const TData Inventario{2016, 2, 22};
const TTotaisRelatorio Totais{TDinheiro::DeCentavos(987650), TDinheiro::DeCentavos(123450),
                              TDinheiro::DeCentavos(7407)};

std::string Executar(const std::string& comando) {
    std::string saida;
    FILE* p = popen(comando.c_str(), "r");
    if (!p)
        return saida;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        saida.append(buf, n);
    pclose(p);
    return saida;
}

std::string Aspas(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

int Paginas(const std::filesystem::path& pdf) {
    const std::string info = Executar("pdfinfo " + Aspas(pdf) + " 2>&1");
    const size_t i = info.find("Pages:");
    return i == std::string::npos ? -1 : std::stoi(info.substr(i + 6));
}

// Runs of blanks as one space: the text extraction does not keep the width of a gap
std::string Espacos(const std::string& t) {
    std::string r;
    for (char c : t)
        if (c != ' ' || r.empty() || r.back() != ' ')
            r += c;
    return r;
}

size_t Ocorrencias(const std::string& textoExtraido, const std::string& procurado) {
    const std::string texto = Espacos(textoExtraido), s = Espacos(procurado);
    size_t n = 0;
    for (size_t i = texto.find(s); i != std::string::npos; i = texto.find(s, i + s.size()))
        ++n;
    return n;
}

std::vector<TItemRelacao> ItensRelacao(int n) {
    std::vector<TItemRelacao> r;
    for (int i = 0; i < n; ++i)
        r.push_back({100 + i, 5, TDinheiro::DeCentavos(123450),
                     texto::W("DIPIRONA SÓDICA 500MG ") + std::to_string(i), "CX", "30049099"});
    return r;
}

TDocumentoMemoria Documento(int64_t produto, int64_t nota) {
    TDocumentoMemoria d;
    d.produto_id = produto;
    d.num_nota = nota;
    d.modelo = "55";
    d.cnpj_emit = "12345678000199";
    d.nome_emit = texto::W("DISTRIBUIDORA SÃO PAULO");
    d.quantidade_comprovada = 2;
    d.vl_total_item = TDinheiro::DeCentavos(123450);
    d.vl_total_base = TDinheiro::DeCentavos(150000);
    d.vl_imposto = TDinheiro::DeCentavos(9000);
    return d;
}

std::vector<TDocumentoMemoria> Documentos() {
    std::vector<TDocumentoMemoria> r;
    for (int i = 0; i < 30; ++i)
        r.push_back(Documento(7, 1000 + i));
    r.push_back(Documento(3, 123));
    return r;
}

// A file size limit for the process, as a full disk would stop a write: the limit and the signal are
// the process's, put back whatever way the call leaves
struct TLimiteDeArquivo {
    rlimit antes{};
    void (*sinal)(int) = nullptr;
    explicit TLimiteDeArquivo(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &antes);
        rlimit limite = antes;
        limite.rlim_cur = bytes;
        sinal = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~TLimiteDeArquivo() {
        setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, sinal);
    }
};

class RelatoriosImpressosPdf : public ::testing::Test {
protected:
    void SetUp() override {
        TDialogos::AtivarModoTeste();
        TDialogos::Limpar();
        pasta = std::filesystem::temp_directory_path() / ("rst-pdf-" + std::to_string(getpid()));
        std::filesystem::create_directories(pasta);
        escolherImpressora = TFVisualizarRelatorio::EscolherImpressora;
    }
    // a test that chooses its own printer gets the real choice back, also when it stops half-way
    void TearDown() override {
        TFVisualizarRelatorio::EscolherImpressora = escolherImpressora;
        TFVisualizarRelatorio::Executar = [](TFVisualizarRelatorio& f) { f.exec(); };
        TDialogos::Limpar();
        std::filesystem::remove_all(pasta);
    }
    std::filesystem::path pasta;
    std::function<bool(QPrinter&, QWidget*)> escolherImpressora;
};

struct CasoPdf {
    const char* nome;
    std::function<std::unique_ptr<TModuloRelatorio>()> criar;
    const char* arquivo;
    int paginas;
    std::vector<std::pair<std::string, size_t>> textos; // text and how many times it appears
};

std::vector<CasoPdf> Casos() {
    std::vector<TItemApuracao> apuracao{{100, 5, TDinheiro::DeCentavos(500), TDinheiro::DeCentavos(2500),
                                         TDinheiro::DeCentavos(150), "AAS 100MG", "3004909"}};
    std::vector<TItemMemoriaRPA> itensRPA{
        {7, 30, {}, {}, {}, "SETE"}, {3, 1, {}, {}, {}, "TRES"}, {5, 0, {}, {}, {}, "CINCO SEM NOTAS"}};
    std::vector<TProdutoMemoriaSN> produtosSN{{7, "SETE"}, {3, "TRES"}};
    return {
        {"StockListOnTwoPages",
         [] { return std::make_unique<TDMRPARelacao>(ItensRelacao(30), Totais, Inventario); },
         "Relatório de relação de mercadoria em estoque.pdf",
         2,
         {{"Relação de Mercadorias em Estoque -  Inciso I, Art. 7º, da Portaria CAT 158, de 28/12/2015", 1},
          {"Data da apuração: 22/02/2016", 1},
          {"Base de Calculo Total do ICMS Retido", 2},
          {"DIPIRONA SÓDICA 500MG 29", 1},
          {"30049099", 30},
          {"R$ 1.234,50", 31},
          {"Página 1 de 2", 1},
          {"Página 2 de 2", 1}}},
        {"AssessmentReport",
         [apuracao] { return std::make_unique<TDMSNRelacao>(apuracao, Totais, Inventario); },
         "Relatório de apuração.pdf",
         1,
         {{"Relatório de Apuração do Saldo de ICMS-ST a Restituir -  Comunicado CAT nº 7 de 18/02/2016", 1},
          {"Data da apuração: 22/02/2016", 1},
          {"Alíq. diferencial", 1},
          {"3004909", 1},
          {"6%", 1},
          {"R$ 25,00", 1},
          {"R$ 74,07", 1},
          {"Página 1 de 1", 1}}},
        {"RPAMemoryByProductId",
         [itensRPA] { return std::make_unique<TDMRPAMemoria>(itensRPA, Documentos(), Totais); },
         "Relatório de memória de cálculo.pdf",
         2,
         {{"Memória de Cálculo do Imposto a Restituir/Complementar", 1},
          {"PRODUTO:", 3},
          {"3 - TRES", 1},
          {"5 - CINCO SEM NOTAS", 1},
          {"7 - SETE", 1},
          {"RAZÃO SOCIAL", 3},
          {"DISTRIBUIDORA SÃO PAULO", 31},
          {"VALOR TOTAL BASE CÁLCULO", 1},
          {"9.876,50", 1},
          {"Página 2 de 2", 1}}},
        {"SNMemory",
         [produtosSN] { return std::make_unique<TDMSNMemoria>(produtosSN, Documentos(), Totais); },
         "Relatório de memória de cálculo.pdf",
         2,
         {{"Relação de Notas Fiscais de Entrada - Comunicado CAT nº 7 de 18/02/2016", 1},
          {"PRODUTO:", 2},
          {"IMPOSTO RESTITUIR", 2},
          {"R$ 90,00", 31},
          {"74,07", 1},
          {"Página 1 de 2", 1}}},
    };
}

// Each report as a PDF under its fixed name: its page count, its texts (with the title and the date
// once, the captions on every page of the lists, the product bar once per product in the memories),
// the report font embedded; the RPA memory lists product 3 before 5 before 7
TEST_F(RelatoriosImpressosPdf, CadaRelatorioEmPdf) {
    for (const CasoPdf& c : Casos()) {
        SCOPED_TRACE(c.nome);
        auto modulo = c.criar();
        const std::string caminho = ExportarPDF(*modulo, pasta.string());
        EXPECT_EQ(caminho, (pasta / c.arquivo).string());
        ASSERT_TRUE(std::filesystem::exists(caminho));
        EXPECT_EQ(Paginas(caminho), c.paginas);
        EXPECT_EQ(Paginas(caminho), static_cast<int>(modulo->Documento().paginas.size()));
        const std::string texto = Executar("pdftotext -layout " + Aspas(caminho) + " -");
        for (const auto& [s, n] : c.textos)
            EXPECT_EQ(Ocorrencias(texto, s), n) << s;
        if (std::string(c.nome) == "RPAMemoryByProductId") {
            EXPECT_LT(texto.find("3 - TRES"), texto.find("5 - CINCO"));
            EXPECT_LT(texto.find("5 - CINCO"), texto.find("7 - SETE"));
        }
        // every font embedded: the column "emb" of pdffonts, fifth from the end
        std::istringstream fontes(Executar("pdffonts " + Aspas(caminho)));
        std::string linha;
        int embutidas = 0;
        for (int i = 0; std::getline(fontes, linha); ++i) {
            if (i < 2)
                continue;
            std::istringstream campos(linha);
            std::vector<std::string> v{std::istream_iterator<std::string>(campos), {}};
            ASSERT_GE(v.size(), 5u) << linha;
            EXPECT_EQ(v[v.size() - 5], "yes") << linha;
            ++embutidas;
        }
        EXPECT_GE(embutidas, 1);
    }
}

// Figures and numbers too wide for their boxes print whole in a smaller font: an invoice number cut
// to its first digits would name another invoice, an amount cut would read as another amount. Free
// text (the issuer's name) is still shortened to its box.
TEST_F(RelatoriosImpressosPdf, NumerosLargosSaemInteiros) {
    const struct {
        int64_t nota;
        int64_t quantidade;
        int64_t imposto; // cents
        const char* impresso;
    } casos[] = {{123456789, 2, 9000, "123456789"},
                 {99999999, 2, 9000, "99999999"},
                 {20160315, 2, 9000, "20160315"},
                 {1000, 987654321, 9000, "987654321"},
                 {1001, 2, 12345678901234, "R$ 123.456.789.012,34"}};
    std::vector<TDocumentoMemoria> docs;
    for (const auto& c : casos) {
        TDocumentoMemoria d = Documento(7, c.nota);
        d.quantidade_comprovada = c.quantidade;
        d.vl_imposto = TDinheiro::DeCentavos(c.imposto);
        d.nome_emit = std::string(120, 'X') + "FIM";
        docs.push_back(d);
    }
    const TTotaisRelatorio totais{TDinheiro::DeCentavos(99999999999999), TDinheiro::DeCentavos(123),
                                  TDinheiro::DeCentavos(12345678901299)};
    const TDMSNMemoria modulo({{7, "SETE"}}, docs, totais);
    const std::string texto =
        Executar("pdftotext -layout " + Aspas(ExportarPDF(modulo, pasta.string())) + " -");
    for (const auto& c : casos)
        EXPECT_EQ(Ocorrencias(texto, c.impresso), 1u) << c.impresso << "\n" << texto;
    EXPECT_EQ(Ocorrencias(texto, "999.999.999.999,99"), 1u);
    EXPECT_EQ(Ocorrencias(texto, "123.456.789.012,99"), 1u);
    EXPECT_EQ(Ocorrencias(texto, "XFIM"), 0u);
}

// A line break or tab inside an issuer's name or a product's description is drawn as a blank: what
// followed it is on the page too
TEST_F(RelatoriosImpressosPdf, QuebraDeLinhaNoTextoViraBranco) {
    TDocumentoMemoria d = Documento(7, 1000);
    d.nome_emit = "DISTRIBUIDORA\r\nNORTE\tLTDA";
    const TDMSNMemoria modulo({{7, "GAZE\nESTERIL"}}, {d}, Totais);
    const std::string texto = Executar("pdftotext " + Aspas(ExportarPDF(modulo, pasta.string())) + " -");
    EXPECT_EQ(Ocorrencias(texto, "DISTRIBUIDORA  NORTE LTDA"), 1u) << texto;
    EXPECT_EQ(Ocorrencias(texto, "GAZE ESTERIL"), 1u) << texto;
}

// One band of the given height holding the elements, alone on its page
TDocumentoImpresso UmaFaixa(TConteudoFaixa elementos, TDecimosMm altura) {
    TDocumentoImpresso d;
    d.conteudos = {std::move(elementos)};
    d.relatorio.faixas = {{TTipoFaixa::Detalhe, altura, 0}};
    d.paginas = Paginar(d.relatorio);
    return d;
}

// The first page painted at one pixel per tenth of a millimetre (254 dpi), so that a pixel's place is
// the layout's own measure from the sheet's top left corner
QImage PaginaPintada(const TDocumentoImpresso& d) {
    QImage img(LarguraPaginaCarta, AlturaPaginaCarta, QImage::Format_RGB32);
    img.setDotsPerMeterX(10000);
    img.setDotsPerMeterY(10000);
    img.fill(Qt::white);
    QPainter p(&img);
    PintarPagina(p, d, 0);
    p.end();
    return img;
}

// The smallest rectangle holding the dark (inked) pixels inside the area; empty when there are none
QRect Tinta(const QImage& img, const QRect& area) {
    QRect r;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                r |= QRect(x, y, 1, 1);
    return r;
}

int PixelsEscuros(const QImage& img, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(img.pixel(x, y)) < 128;
    return n;
}

// Boxes and texts land where the layout puts them on the sheet: from the left margin and the band's
// top, a figure flush with the right of its column, a centred caption in the middle of its box, a text
// centred in a taller box halfway down it, a name cut inside its column and an invoice number made
// smaller inside its own (not over the next column), and bold where bold is asked for
TEST_F(RelatoriosImpressosPdf, CadaElementoNoSeuLugarDaFolha) {
    using A = TAlinhamento;
    // a nine-digit invoice number, kept whole, in the 14 mm column of the memories at 9 points
    TElementoImpresso nota = Texto(0, 500, 140, 60, "999999999", A::Esquerda, 9, false, true);
    nota.inteiro = true;
    const TConteudoFaixa elementos = {
        Retangulo(0, 0, 500, 100, Cinza204),
        Texto(1000, 0, 800, 100, "8888", A::Direita, 10),
        Texto(0, 150, 800, 100, "8888", A::Centro, 10),
        Texto(1000, 300, 800, 300, "8888", A::Esquerda, 10, false, true),
        Texto(0, 300, 300, 100, std::string(60, 'X'), A::Esquerda, 10),
        Texto(0, 700, 800, 100, "TOTAIS", A::Esquerda, 10, true),
        Texto(1000, 700, 800, 100, "TOTAIS", A::Esquerda, 10),
        nota,
    };
    const QImage img = PaginaPintada(UmaFaixa(elementos, 900));
    // the band starts at the top margin (100), the boxes at the left margin (100)
    const QColor cinza(204, 204, 204);
    EXPECT_EQ(img.pixelColor(101, 101), cinza);
    EXPECT_EQ(img.pixelColor(598, 198), cinza);
    for (QPoint fora : {QPoint(98, 150), QPoint(601, 150), QPoint(300, 98), QPoint(300, 201)})
        EXPECT_EQ(img.pixelColor(fora), QColor(Qt::white)) << fora.x() << "," << fora.y();

    const QRect direita = Tinta(img, QRect(1100, 100, 900, 100));
    ASSERT_FALSE(direita.isEmpty());
    EXPECT_NEAR(direita.right(), 1900, 12);
    EXPECT_GT(direita.left(), 1500);

    const QRect centro = Tinta(img, QRect(100, 250, 900, 100));
    ASSERT_FALSE(centro.isEmpty());
    EXPECT_NEAR(centro.center().x(), 500, 12);

    const QRect meio = Tinta(img, QRect(1100, 400, 900, 300));
    ASSERT_FALSE(meio.isEmpty());
    EXPECT_NEAR(meio.center().y(), 550, 15);

    const QRect cortado = Tinta(img, QRect(100, 400, 800, 100));
    ASSERT_FALSE(cortado.isEmpty());
    EXPECT_LE(cortado.right(), 400);
    EXPECT_GT(cortado.right(), 350);

    // the invoice number goes down in size until it fits its column, instead of running into the model
    const QRect numero = Tinta(img, QRect(100, 600, 400, 60));
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_LE(numero.right(), 240);

    const int negrito = PixelsEscuros(img, QRect(100, 800, 800, 100));
    const int comum = PixelsEscuros(img, QRect(1100, 800, 800, 100));
    EXPECT_GT(comum, 0);
    EXPECT_GT(negrito, comum + comum / 5);
}

// An existing file is replaced; a folder that cannot be written raises the error and leaves nothing
TEST_F(RelatoriosImpressosPdf, SubstituiOArquivoOuNaoDeixaNada) {
    const TDMRPARelacao modulo(ItensRelacao(2), Totais, Inventario);
    const std::filesystem::path destino = pasta / "Relatório de relação de mercadoria em estoque.pdf";
    std::ofstream(destino) << "antigo";
    ExportarPDF(modulo, pasta.string());
    EXPECT_EQ(Paginas(destino), 1);
    EXPECT_THROW(ExportarPDF(modulo, (pasta / "nao-existe").string()), EErroSistema);
    EXPECT_FALSE(std::filesystem::exists(pasta / "nao-existe"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), {}), 1);
}

// A disk that fills up halfway through a long report: the error gives the system's reason, so that the
// clerk knows to make room, and no file is left, neither the report nor a part of it
TEST_F(RelatoriosImpressosPdf, DiscoCheioNoMeioDoPdfDizOMotivo) {
    const TDMRPARelacao modulo(ItensRelacao(16000), Totais, Inventario);
    std::string erro;
    {
        TLimiteDeArquivo limite(512 * 1024);
        try {
            ExportarPDF(modulo, pasta.string());
        } catch (const EErroSistema& e) {
            erro = texto::Cp1252ParaUtf8(e.what());
        }
    }
    EXPECT_NE(erro.find("Relatório de relação de mercadoria em estoque.pdf: o arquivo passaria do tamanho "
                        "máximo que o sistema permite"),
              std::string::npos)
        << erro;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), {}), 0);
}

// The spreadsheet: a header line, one line per row, the totals; money and quantities as numbers
// with number formats, not as shared strings. A printed page of it names the report and its date, as the
// printed report does; a control character of the ERP's text is a blank there too (a NUL ended the cell)
TEST_F(RelatoriosImpressosPdf, PlanilhaComCelulasTipadas) {
    std::vector<TItemRelacao> itens = ItensRelacao(3);
    itens[1].descricao = std::string("GAZE\r\nEST\0RIL & CIA", 19);
    const TDMRPARelacao modulo(itens, Totais, Inventario);
    const std::filesystem::path destino = pasta / "planilha.xlsx";
    GravarPlanilhaXLSX(modulo.Planilha(), destino.string());
    const std::string folha = Executar("unzip -p " + Aspas(destino) + " xl/worksheets/sheet1.xml");
    // the title and, under it, the date, centred on a landscape page as wide as the columns, their captions
    // on every page
    EXPECT_NE(
        folha.find("<oddHeader>&amp;CRelação de Mercadorias em Estoque -  Inciso I, Art. 7º, da Portaria "
                   "CAT 158, de 28/12/2015\nData da apuração: 22/02/2016</oddHeader>"),
        std::string::npos)
        << folha;
    EXPECT_NE(folha.find("orientation=\"landscape\""), std::string::npos) << folha;
    EXPECT_NE(folha.find("fitToHeight=\"0\""), std::string::npos) << folha;
    EXPECT_NE(Executar("unzip -p " + Aspas(destino) + " xl/workbook.xml").find("_xlnm.Print_Titles"),
              std::string::npos);
    EXPECT_NE(folha.find("<oddFooter>&amp;RPágina &amp;P de &amp;N</oddFooter>"), std::string::npos) << folha;
    const std::string propriedades = Executar("unzip -p " + Aspas(destino) + " docProps/core.xml");
    EXPECT_NE(propriedades.find("<dc:title>Relação de Mercadorias em Estoque"), std::string::npos)
        << propriedades;
    EXPECT_NE(propriedades.find("<dc:subject>Data da apuração: 22/02/2016</dc:subject>"), std::string::npos)
        << propriedades;
    const std::string textos = Executar("unzip -p " + Aspas(destino) + " xl/sharedStrings.xml");
    EXPECT_NE(textos.find("GAZE  EST RIL &amp; CIA"), std::string::npos) << textos;
    const std::string script = "import re,sys,zipfile\n"
                               "z=zipfile.ZipFile(sys.argv[1])\n"
                               "x=z.read('xl/worksheets/sheet1.xml').decode()\n"
                               "rows=re.findall(r'<row [^>]*>(.*?)</row>',x)\n"
                               "print(len(rows))\n"
                               "for r in rows:\n"
                               "  cs=re.findall(r'<c r=\"([A-Z]+)\\d+\"([^>]*)>(?:<v>([^<]*)</v>)?',r)\n"
                               "  print(' '.join(c+(':s' if 't=\"s\"' in a else "
                               "':n')+'='+v+'@'+''.join(re.findall(r' s=\"(\\d+)\"',a))"
                               " for c,a,v in cs))\n";
    std::ofstream(pasta / "ler.py") << script;
    const std::string saida = Executar("python3 " + Aspas(pasta / "ler.py") + " " + Aspas(destino));
    std::istringstream linhas(saida);
    std::string linha;
    std::getline(linhas, linha);
    EXPECT_EQ(linha, "5"); // header, three items, totals
    std::getline(linhas, linha);
    EXPECT_EQ(linha.substr(0, 4), "A:s=");
    std::string estiloItem;
    for (int i = 0; i < 3; ++i) {
        std::getline(linhas, linha);
        // id, quantity and money are numbers; the money's value is the exact amount
        EXPECT_NE(linha.find("A:n=" + std::to_string(100 + i)), std::string::npos) << linha;
        EXPECT_NE(linha.find("D:n=5"), std::string::npos) << linha;
        EXPECT_NE(linha.find("F:n=1234.5"), std::string::npos) << linha;
        EXPECT_NE(linha.find("B:s="), std::string::npos) << linha;
        if (const size_t f = linha.find("F:n=1234.5@"); f != std::string::npos)
            estiloItem = linha.substr(f + 11, linha.find(' ', f) - f - 11);
    }
    std::getline(linhas, linha);
    EXPECT_NE(linha.find("F:n=1234.5"), std::string::npos) << linha;
    // the totals line in bold, as printed: its money has a style of its own, not the items' one
    const size_t f = linha.find("F:n=1234.5@");
    ASSERT_NE(f, std::string::npos) << linha;
    const std::string estiloTotal = linha.substr(f + 11, linha.find(' ', f) - f - 11);
    EXPECT_FALSE(estiloItem.empty());
    EXPECT_NE(estiloTotal, estiloItem) << linha;
    const std::string estilos = Executar("unzip -p " + Aspas(destino) + " xl/styles.xml");
    EXPECT_NE(estilos.find("#,##0.00"), std::string::npos);
}

// The sheet holds money in cents, as the printed report shows it (a sum in the sheet is the sum of
// the printed figures); the workbook is made in a file no one can foresee, so a link planted in the
// folder under the name of a temporary file leads nowhere; nothing but the sheet is left
TEST_F(RelatoriosImpressosPdf, PlanilhaEmCentavosSemTocarOutroArquivo) {
    TDocumentoMemoria d = Documento(7, 1000);
    d.vl_imposto = TDinheiro::DeDecimosMilesimos(7350); // 0,735: printed 0,74
    const TDMSNMemoria modulo({{7, "GAZE"}}, {d}, Totais);
    const std::filesystem::path destino = pasta / "planilha.xlsx";
    std::ofstream(pasta / "vitima.txt") << "x";
    std::filesystem::create_symlink(pasta / "vitima.txt",
                                    pasta / (".planilha.xlsx." + std::to_string(getpid()) + ".tmp"));
    GravarPlanilhaXLSX(modulo.Planilha(), destino.string());
    const std::string folha = Executar("unzip -p " + Aspas(destino) + " xl/worksheets/sheet1.xml");
    EXPECT_NE(folha.find("<v>0.74</v>"), std::string::npos) << folha;
    EXPECT_EQ(folha.find("0.735"), std::string::npos) << folha;
    EXPECT_TRUE(LerArquivo(pasta / "vitima.txt") == "x")
        << "the planted link led the workbook over another file";
    std::filesystem::remove(pasta / (".planilha.xlsx." + std::to_string(getpid()) + ".tmp"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), {}), 2); // the sheet and vitima.txt
    // a folder that cannot be written: the error, and nothing left
    EXPECT_THROW(GravarPlanilhaXLSX(modulo.Planilha(), (pasta / "nao-existe" / "p.xlsx").string()),
                 EErroSistema);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), {}), 2);
    // no temporary folder for the library: the error says so in Portuguese, naming the sheet and the
    // folder to look at (not the destination, which is fine)
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string antes = tmpdir ? tmpdir : "";
    setenv("TMPDIR", (pasta / "nao-existe").c_str(), 1);
    std::string erro;
    try {
        GravarPlanilhaXLSX(modulo.Planilha(), (pasta / "outra.xlsx").string());
    } catch (const EErroSistema& e) {
        erro = e.what();
    }
    if (tmpdir)
        setenv("TMPDIR", antes.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(
        erro.rfind(texto::W("Não foi possível gravar a planilha \"") + (pasta / "outra.xlsx").string(), 0),
        0u)
        << erro;
    EXPECT_NE(erro.find(texto::W("temporário da pasta \"") + (pasta / "nao-existe").string() + "\""),
              std::string::npos)
        << erro;
    EXPECT_FALSE(std::filesystem::exists(pasta / "outra.xlsx"));
    // the library stopped halfway (here by a file size limit, as a full disk would): told in Portuguese
    // with the system's reason, not in the library's English, and nothing left
    erro.clear();
    {
        TLimiteDeArquivo limite(2048);
        try {
            GravarPlanilhaXLSX(modulo.Planilha(), (pasta / "cheia.xlsx").string());
        } catch (const EErroSistema& e) {
            erro = texto::Cp1252ParaUtf8(e.what());
        }
    }
    EXPECT_NE(erro.find("a planilha não pôde ser escrita por inteiro: o arquivo passaria do tamanho máximo "
                        "que o sistema permite"),
              std::string::npos)
        << erro;
    EXPECT_EQ(erro.find("error"), std::string::npos) << erro;
    EXPECT_FALSE(std::filesystem::exists(pasta / "cheia.xlsx"));
}

// The preview: the document's pages at 100 %, page navigation, saving as PDF and exporting the sheet
TEST_F(RelatoriosImpressosPdf, VisualizacaoMostraTodasAsPaginasESalva) {
    const TDMRPARelacao modulo(ItensRelacao(60), Totais, Inventario);
    ASSERT_EQ(modulo.Documento().paginas.size(), 3u);
    const QString pdf = QString::fromStdString((pasta / "copia.pdf").string());
    const QString xlsx = QString::fromStdString((pasta / "copia.xlsx").string());
    bool mostrado = false;
    TFVisualizarRelatorio::Executar = [&](TFVisualizarRelatorio& f) {
        mostrado = true;
        EXPECT_TRUE(f.isModal());
        // with RST_CAPTURAS naming a folder, the window is saved there as a picture
        if (const QByteArray capturas = qgetenv("RST_CAPTURAS"); !capturas.isEmpty()) {
            f.resize(1000, 700);
            f.show();
            QApplication::processEvents();
            f.grab().save(QString::fromLocal8Bit(capturas) + "/visualizacao.png");
        }
        EXPECT_EQ(f.TotalPaginas(), 3);
        EXPECT_EQ(f.PaginaAtual(), 1);
        EXPECT_DOUBLE_EQ(f.Visualizacao->zoomFactor(), 1.0);
        EXPECT_EQ(f.Impressora().pageLayout().orientation(), QPageLayout::Landscape);
        f.acUltima->trigger();
        EXPECT_EQ(f.PaginaAtual(), 3);
        EXPECT_FALSE(f.acProxima->isEnabled());
        f.acAnterior->trigger();
        EXPECT_EQ(f.PaginaAtual(), 2);
        TDialogos::ResponderArquivo(pdf);
        f.acSalvarPDF->trigger();
        TDialogos::ResponderArquivo(xlsx);
        f.acExportarPlanilha->trigger();
        TDialogos::ResponderArquivo(QString()); // cancelled: nothing written
        f.acSalvarPDF->trigger();
    };
    VisualizarRelatorio(nullptr, modulo);
    EXPECT_TRUE(mostrado);
    // each file written is named; the cancelled one says nothing
    std::vector<QString> informados;
    for (const auto& r : TDialogos::Historico())
        if (r.tipo == "informar")
            informados.push_back(r.mensagem);
    EXPECT_EQ(informados, (std::vector<QString>{QStringLiteral("Arquivo salvo em \"") + pdf + "\".",
                                                QStringLiteral("Arquivo salvo em \"") + xlsx + "\"."}));
    EXPECT_EQ(Paginas(pdf.toStdString()), 3);
    EXPECT_TRUE(std::filesystem::exists(xlsx.toStdString()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), {}), 2);
}

// Zoomed out, several pages stand in the window at once and the view cannot scroll the last one to its
// top: the page counter and the buttons still follow the page the user went to, and every button shows
// on a small screen's window
TEST_F(RelatoriosImpressosPdf, VisualizacaoReduzidaSegueAPaginaEscolhida) {
    const TDMRPARelacao modulo(ItensRelacao(400), Totais, Inventario);
    const int total = static_cast<int>(modulo.Documento().paginas.size());
    ASSERT_GT(total, 10);
    TFVisualizarRelatorio::Executar = [&](TFVisualizarRelatorio& f) {
        f.resize(921, 690); // 90 % of a 1024 x 768 screen
        f.show();
        QApplication::processEvents();
        for (QAction* a : {f.acImprimir, f.acSalvarPDF, f.acZoomMenos, f.acPrimeira, f.acAnterior,
                           f.acProxima, f.acUltima})
            EXPECT_TRUE(f.barra->widgetForAction(a) && f.barra->widgetForAction(a)->isVisible())
                << a->objectName().toStdString();
        for (int i = 0; i < 12; ++i)
            f.acZoomMenos->trigger();
        QApplication::processEvents();
        f.acUltima->trigger();
        QApplication::processEvents();
        EXPECT_EQ(f.PaginaAtual(), total);
        EXPECT_EQ(f.lbPagina->text(), QStringLiteral("Página %1 de %1").arg(total));
        EXPECT_FALSE(f.acProxima->isEnabled());
        EXPECT_FALSE(f.acUltima->isEnabled());
        f.acAnterior->trigger();
        QApplication::processEvents();
        EXPECT_EQ(f.PaginaAtual(), total - 1);
        EXPECT_TRUE(f.acProxima->isEnabled());
        f.acProxima->trigger();
        QApplication::processEvents();
        EXPECT_EQ(f.PaginaAtual(), total);
        f.acPrimeira->trigger();
        QApplication::processEvents();
        EXPECT_EQ(f.PaginaAtual(), 1);
        EXPECT_FALSE(f.acAnterior->isEnabled());

        // once the user scrolls or zooms, the counter is the view's again, and the buttons move it
        auto* vista = f.Visualizacao->findChild<QGraphicsView*>();
        ASSERT_NE(vista, nullptr);
        QScrollBar* rolagem = vista->verticalScrollBar();
        f.acUltima->trigger();
        rolagem->setValue(rolagem->value() - rolagem->singleStep() * 3); // the mouse wheel, upwards
        QApplication::processEvents();
        EXPECT_EQ(f.PaginaAtual(), f.Visualizacao->currentPage());
        f.acPrimeira->trigger();
        for (int i = 0; i < 7; ++i)
            f.acProxima->trigger();
        for (int i = 0; i < 12; ++i)
            f.acZoomMais->trigger();
        QApplication::processEvents();
        EXPECT_EQ(f.PaginaAtual(), f.Visualizacao->currentPage());
        EXPECT_TRUE(f.acProxima->isEnabled());
        f.acPrimeira->trigger();
        for (int pagina = 2; pagina <= total; ++pagina) {
            const int antes = rolagem->value();
            f.acProxima->trigger();
            EXPECT_GT(rolagem->value(), antes) << "page " << pagina;
            EXPECT_EQ(f.PaginaAtual(), pagina);
        }
        EXPECT_FALSE(f.acProxima->isEnabled());

        // a new page setup makes the pages again: the view comes back to the page counted
        for (int i = 0; i < 12; ++i)
            f.acZoomMenos->trigger();
        f.acUltima->trigger();
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->accept();
        });
        f.acConfigurarPagina->trigger();
        QApplication::processEvents();
        EXPECT_EQ(f.PaginaAtual(), total);
        EXPECT_EQ(rolagem->value(), rolagem->maximum());
        f.acAnterior->trigger();
        EXPECT_EQ(f.PaginaAtual(), total - 1);
    };
    VisualizarRelatorio(nullptr, modulo);
}

// Saving from the preview: a name that does not end in the file's own extension gets it, so that no
// other file (the month's SPED file, typed by mistake) is written over by a report; a file that then
// exists is replaced only when the user says so
TEST_F(RelatoriosImpressosPdf, VisualizacaoDaAExtensaoAoNomeESoSubstituiComConfirmacao) {
    const TDMRPARelacao modulo(ItensRelacao(3), Totais, Inventario);
    const std::filesystem::path sped = pasta / "EFD.txt";
    {
        std::ofstream(sped) << "|0000|017|0|01032016|31032016|LOJA|\r\n";
        std::ofstream(pasta / "velha.xlsx") << "antiga";
    }
    const std::string original = LerArquivo(sped);
    auto nome = [&](const char* n) { return QString::fromStdString((pasta / n).string()); };
    TFVisualizarRelatorio::Executar = [&](TFVisualizarRelatorio& f) {
        TDialogos::ResponderArquivo(nome("EFD.txt"));
        f.acSalvarPDF->trigger();
        TDialogos::ResponderArquivo(nome("apuracao 22.02.2016"));
        f.acExportarPlanilha->trigger();
        TDialogos::ResponderArquivo(nome("ponto."));
        f.acSalvarPDF->trigger();
        TDialogos::ResponderArquivo(nome("CAIXA.PDF")); // the extension in capitals is the extension
        f.acSalvarPDF->trigger();
        TDialogos::ResponderArquivo(nome("velha")); // velha.xlsx is there: not replaced
        f.acExportarPlanilha->trigger();
        TDialogos::Responder(true); // now replaced
        TDialogos::ResponderArquivo(nome("velha"));
        f.acExportarPlanilha->trigger();
    };
    VisualizarRelatorio(nullptr, modulo);
    EXPECT_EQ(LerArquivo(sped), original);
    std::vector<QString> tipos;
    for (const auto& r : TDialogos::Historico())
        if (r.tipo != "salvar")
            tipos.push_back(r.tipo);
    EXPECT_EQ(tipos, (std::vector<QString>{"informar", "informar", "informar", "informar", "confirmar",
                                           "confirmar", "informar"}));
    EXPECT_EQ(Paginas((pasta / "EFD.txt.pdf").string()), 1);
    EXPECT_TRUE(std::filesystem::exists(pasta / "apuracao 22.02.2016.xlsx"));
    EXPECT_EQ(Paginas((pasta / "ponto.pdf").string()), 1);
    EXPECT_EQ(Paginas((pasta / "CAIXA.PDF").string()), 1);
    EXPECT_NE(LerArquivo(pasta / "velha.xlsx"), "antiga");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), {}), 6);
}

// Printing from the preview: a printer that cannot start, or a page range past the last page, says
// so instead of passing for a printed report; a good printing says nothing and prints the pages
TEST_F(RelatoriosImpressosPdf, ImpressaoQueNaoSaiAvisa) {
    const TDMRPARelacao modulo(ItensRelacao(3), Totais, Inventario);
    const struct {
        const char* nome;
        std::filesystem::path arquivo;
        int de, ate; // 0: every page
        const char* erro;
        int paginas; // of the file printed, -1 when none
        QPageLayout::Orientation orientacao = QPageLayout::Landscape;
    } casos[] = {
        {"impressora que não inicia", pasta / "nao-existe" / "x.pdf", 0, 0,
         "Não foi possível iniciar a impressão", -1},
        {"páginas além da última", pasta / "alem.pdf", 5, 6, "fora do relatório, que tem 1", -1},
        {"impressão certa", pasta / "certa.pdf", 1, 1, nullptr, 1},
        {"folha em retrato: a página inteira, reduzida", pasta / "retrato.pdf", 0, 0, nullptr, 1,
         QPageLayout::Portrait},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TDialogos::Limpar();
        TFVisualizarRelatorio::EscolherImpressora = [&](QPrinter& p, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromStdString(c.arquivo.string()));
            p.setPageOrientation(c.orientacao);
            if (c.de > 0) {
                p.setPrintRange(QPrinter::PageRange);
                p.setFromTo(c.de, c.ate);
            }
            return true;
        };
        TFVisualizarRelatorio::Executar = [](TFVisualizarRelatorio& f) { f.acImprimir->trigger(); };
        VisualizarRelatorio(nullptr, modulo);
        std::vector<QString> erros;
        for (const auto& r : TDialogos::Historico())
            if (r.tipo == "erro")
                erros.push_back(r.mensagem);
        if (c.erro) {
            ASSERT_EQ(erros.size(), 1u);
            EXPECT_TRUE(erros[0].contains(QString::fromUtf8(c.erro))) << erros[0].toStdString();
        } else {
            EXPECT_TRUE(erros.empty());
        }
        EXPECT_EQ(Paginas(c.arquivo), c.paginas);
        if (c.paginas > 0) {
            // the last column and the total are on the sheet
            const std::string texto = Executar("pdftotext -layout " + Aspas(c.arquivo) + " -");
            EXPECT_EQ(Ocorrencias(texto, "Base de Calculo Total do ICMS Retido"), 1u) << texto;
            EXPECT_EQ(Ocorrencias(texto, "R$ 1.234,50"), 4u) << texto;
        }
    }
}

} // namespace
