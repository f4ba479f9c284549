/*
 * Checks the fixed-column text reports against expected files kept under the source tree's
 * fixtures folder. The comparison is byte for byte and, on a mismatch, reports the first differing
 * line and column with its line end made visible. Shared item, memory-document and product lists
 * feed every generator, covering the largest 32-bit id, a zero date and documents given out of
 * order. Further cases cover column padding and cutting, zero padding of invoice numbers, control
 * characters, numbers wider than their column, report paths and writing over an earlier report.
 */
#include "base/relatorios/RelatoriosTexto.h"
#include "base/Erros.h"
#include "base/Texto.h"
#include "support/Arquivos.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using namespace relatorios;
using texto::W;

namespace {

// The path is built from the source directory macro, so the fixtures are read from the source tree
// whatever folder the tests run in; their bytes must match the generator's output exactly, CR line
// ends included.
std::string Esperado(const std::string& nome) {
    return LerArquivo(std::string(RST_SOURCE_DIR) + "/tests/fixtures/relatorios/" + nome);
}

// A line as it can be read on the terminal: UTF-8, its line end made visible.
std::string Legivel(std::string linha) {
    // Linhas has already split on LF, so a CR left at the end marks a CRLF pair; it is stripped
    // and shown as a visible "\r" instead.
    bool cr = !linha.empty() && linha.back() == '\r';
    if (cr)
        linha.pop_back();
    return "[" + texto::Cp1252ParaUtf8(linha) + "]" + (cr ? "\\r" : " (no CR)");
}

// Splits on LF only, keeping any CR on each piece; a last piece without LF gets " (no LF)"
// appended, so a missing final line end shows up as a difference. Example: "a\r\nb" gives ["a\r",
// "b (no LF)"]; an empty string gives no lines.
std::vector<std::string> Linhas(const std::string& s) {
    std::vector<std::string> r;
    size_t i = 0;
    while (i < s.size()) {
        size_t f = s.find('\n', i);
        if (f == std::string::npos) {
            r.push_back(s.substr(i) + " (no LF)");
            break;
        }
        r.push_back(s.substr(i, f - i));
        i = f + 1;
    }
    return r;
}

// Byte-for-byte comparison; on a mismatch, the first differing line of both versions.
::testing::AssertionResult MesmoTexto(const std::string& esperado, const std::string& obtido) {
    if (esperado == obtido)
        return ::testing::AssertionSuccess();
    const auto e = Linhas(esperado), o = Linhas(obtido);
    size_t n = 0;
    // n stops at the first unequal line or at the end of the shorter list; when one text is a
    // prefix of the other, that side prints "(end of text)".
    while (n < e.size() && n < o.size() && e[n] == o[n])
        ++n;
    auto r = ::testing::AssertionFailure();
    r << "first difference at line " << n + 1 << " (expected " << e.size() << " lines, got " << o.size()
      << ")\n";
    r << "  expected: " << (n < e.size() ? Legivel(e[n]) : "(end of text)") << "\n";
    r << "  obtained: " << (n < o.size() ? Legivel(o[n]) : "(end of text)") << "\n";
    // The column is only searched when both texts have a line n; the text is CP1252, one byte per
    // character, so the byte index is also the character column, reported 1-based.
    if (n < e.size() && n < o.size()) {
        size_t c = 0;
        while (c < e[n].size() && c < o[n].size() && e[n][c] == o[n][c])
            ++c;
        r << "  first differing column: " << c + 1;
    }
    return r;
}

TDinheiro R(const char* valor) {
    return TDinheiro::Ler(valor);
}

const TData kInventario{2016, 2, 22};

// The descriptions: a short one, one of 70 characters (cut to 60) and one with accents.
const std::string kCurta = "AAS INFANTIL 100MG 30 COMPRIMIDOS";
const std::string kLonga = "DIPIRONA SODICA 500MG/ML SOLUCAO ORAL GOTAS FRASCO 20ML CX 10 UNIDADES";
const std::string kAcentuada = W("LOÇÃO HIDRATANTE 200ML");

// The third row holds the largest 32-bit id, a unit longer than the others and an NCM surrounded
// by blanks, to push each column to its limit.
std::vector<TItemRelacao> ItensRelacao() {
    return {
        {1021, 12, R("154.80"), kCurta, "CX", "30049099"},
        {7, 3, R("1234.5"), kLonga, "FR", "3004909"},
        {2147483647, 1500, R("0.07"), kAcentuada, "UNIDADES", " 33049910 "},
    };
}

std::vector<TItemApuracao> ItensApuracao() {
    return {
        {1021, 12, R("12.90"), R("154.80"), R("9.29"), kCurta, "30049099"},
        {7, 3, R("411.50"), R("1234.50"), R("74.07"), kLonga, "3004909"},
        {2147483647, 1500, R("0"), R("0.07"), R("0.01"), kAcentuada, " 33049910 "},
    };
}

// Each row's second value is the quantity; 1500 and the id 2147483647 test wide values in fixed
// columns.
std::vector<TItemMemoriaRPA> ItensMemoriaRPA() {
    return {
        {1021, 12, R("8.25"), R("12.90"), R("9.29"), kCurta},
        {7, 3, R("0"), R("0"), R("0"), kLonga}, // nothing to reimburse, no document
        {2147483647, 1500, R("0.05"), R("0"), R("0.01"), kAcentuada},
    };
}

const TDocumentoMemoria kA1{1021,
                            123,
                            "55",
                            "35160112345678000195550010000001231000001230",
                            {2016, 1, 5},
                            "DISTRIBUIDORA DE MEDICAMENTOS SANTA CRUZ LTDA",
                            "12345678000195",
                            "123456789012",
                            10,
                            R("82.50"),
                            R("129.00"),
                            R("7.74")};
// an invoice number of eight digits; no state registration nor access key
const TDocumentoMemoria kA2{
    1021, 12345678, "55",       "",         {2016, 2, 10}, W("FARMÁCIA CENTRAL"), "98765432000110",
    "",   2,        R("16.50"), R("25.80"), R("1.548")};
// the zero date
const TDocumentoMemoria kC1{2147483647,       9,        "01", "",         {},        "ABC",
                            "11222333000181", "ISENTO", 1500, R("75.00"), R("0.15"), R("0.009")};
// A document of product 7, which the RPA list gives nothing to reimburse; it is used only by the
// SN memory.
const TDocumentoMemoria kB1{7,
                            1,
                            "55",
                            "35160212345678000195550010000000011000000010",
                            {2016, 2, 1},
                            "DISTRIBUIDORA DE MEDICAMENTOS SANTA CRUZ LTDA",
                            "12345678000195",
                            "123456789012",
                            4,
                            R("10.00"),
                            R("20.00"),
                            R("1.20")};

// Products are listed in id order, while the documents passed with them come in mixed order.
std::vector<TProdutoMemoriaSN> ProdutosMemoriaSN() {
    return {{7, kLonga}, {1021, kCurta}, {2147483647, kAcentuada}};
}

} // namespace

TEST(RelatoriosTexto, ArquivosEsperados) {
    struct {
        const char* arquivo;
        std::function<std::string()> gerar;
    } casos[] = {
        {"relacao_mercadorias.txt", [] { return RelacaoMercadorias(kInventario, ItensRelacao()); }},
        {"relacao_mercadorias_vazio.txt", [] { return RelacaoMercadorias(kInventario, {}); }},
        {"relatorio_apuracao.txt", [] { return RelatorioApuracao(kInventario, ItensApuracao()); }},
        {"relatorio_apuracao_vazio.txt", [] { return RelatorioApuracao(kInventario, {}); }},
        {"memoria_calculo_rpa.txt",
         [] {
             // kA1 and kA2 belong to product 1021 and kC1 to 2147483647, so product 7 prints with
             // no document.
             return MemoriaCalculoRPA(ItensMemoriaRPA(), {kA1, kA2, kC1});
         }},
        {"memoria_calculo_rpa_vazio.txt", [] { return MemoriaCalculoRPA({}, {}); }},
        // the documents of a product keep their own order even when the rows come mixed
        {"memoria_calculo_sn.txt",
         [] {
             return MemoriaCalculoSN(ProdutosMemoriaSN(), {kC1, kA1, kB1, kA2});
         }},
        {"memoria_calculo_sn_vazio.txt", [] { return MemoriaCalculoSN({}, {}); }},
    };
    // Every case runs even after a failure, and the file name tags the message.
    for (const auto& c : casos)
        EXPECT_TRUE(MesmoTexto(Esperado(c.arquivo), c.gerar())) << c.arquivo;
}

TEST(RelatoriosTexto, AjusteDeColunas) {
    struct {
        std::string obtido;
        std::string esperado;
    } casos[] = {
        {TTextHelper::AlinharEsquerda("abc", 5), "abc  "},
        {TTextHelper::AlinharEsquerda("abcdef", 5), "abcde"},
        {TTextHelper::AlinharEsquerda("", 3), "   "},
        {TTextHelper::AlinharDireita("abc", 5), "  abc"},
        {TTextHelper::AlinharDireita("abcdef", 5), "abcde"},
        {TTextHelper::AlinharDireita("abcde", 5), "abcde"},
        {FormatarNumeroNota(123), "0000123"},
        {FormatarNumeroNota(0), "0000000"},
        {FormatarNumeroNota(1234567), "1234567"},
        {FormatarNumeroNota(12345678), "12345678"},
        {FormatarNumeroNota(999999999), "999999999"},
    };
    // Both alignments cut from the right, keeping the first characters: "abcdef" in 5 gives
    // "abcde" either way. Invoice numbers are padded to seven digits and never cut, so 12345678
    // stays whole.
    for (const auto& c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
}

// A line break or a tab inside a description or an issuer's name does not break the fixed columns
TEST(RelatoriosTexto, CaracteresDeControleViramBrancos) {
    // The "\r\n" turns into two blanks and the "\t" into one, one blank per byte, which is why the
    // reference text has two blanks after DIPIRONA.
    const std::vector<TItemRelacao> itens = {
        {1021, 12, R("154.80"), "DIPIRONA\r\n500MG\tGOTAS", "CX", "30049099"}};
    const std::string texto = RelacaoMercadorias(kInventario, itens);
    const std::string comum =
        RelacaoMercadorias(kInventario, {{1021, 12, R("154.80"), "DIPIRONA  500MG GOTAS", "CX", "30049099"}});
    EXPECT_EQ(texto, comum);
}

// A money value or a quantity wider than its column is written whole, pushing the rest of the line.
TEST(RelatoriosTexto, NumerosLargosNaoSaoCortados) {
    const std::string texto =
        MemoriaCalculoRPA({{5, 12345678901, R("0"), R("0"), R("123456789012345.67"), "X"}}, {});
    const auto linhas = Linhas(texto);
    ASSERT_EQ(linhas.size(), 8u);
    // The blanks before each value keep their widths even when a value overflows, so the line
    // grows instead of losing digits; the row ends in CR because Linhas strips only the LF.
    EXPECT_EQ(linhas[7], std::string(16, ' ') + "12345678901" + std::string(40, ' ') + "0,00" +
                             std::string(42, ' ') + "0,00" + std::string(3, ' ') + "123456789012345,67\r");
}

TEST(RelatoriosTexto, CaminhoDoArquivo) {
    struct {
        const char* pasta;
        const char* esperado;
    } casos[] = {
        {"/tmp/rel", "/tmp/rel/Relatório de memória de cálculo.txt"},
        {"/tmp/rel/", "/tmp/rel/Relatório de memória de cálculo.txt"},
        {"/", "/Relatório de memória de cálculo.txt"},
        {"", "Relatório de memória de cálculo.txt"}, // no folder: the current one, never the root
    };
    for (const auto& c : casos)
        EXPECT_EQ(CaminhoArquivoRelatorio(c.pasta, kArquivoMemoriaCalculo, ".txt"), c.esperado) << c.pasta;
}

TEST(RelatoriosTexto, GravaSubstituindoArquivoAnterior) {
    namespace fs = std::filesystem;
    // The process id in the name keeps parallel test runs apart; the folder is removed first to
    // clear anything left by an earlier run that had the same id.
    const fs::path pasta = fs::temp_directory_path() / ("rst_relatorios_" + std::to_string(getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    const std::string primeiro = RelacaoMercadorias(kInventario, ItensRelacao());
    const std::string segundo = RelacaoMercadorias(kInventario, {});

    const std::string caminho = GravarRelatorioTexto(pasta.string(), kArquivoRelacaoMercadorias, primeiro);
    EXPECT_EQ(caminho, pasta.string() + "/" + kArquivoRelacaoMercadorias + ".txt");
    EXPECT_EQ(LerArquivo(caminho), primeiro);
    // The second report is shorter than the first, so reading back exactly the second shows the
    // file is replaced whole, with no tail of the first left over.
    EXPECT_EQ(GravarRelatorioTexto(pasta.string(), kArquivoRelacaoMercadorias, segundo), caminho);
    EXPECT_EQ(LerArquivo(caminho), segundo);
    // nothing but the report is left in the folder
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), 1);

    // a folder that does not exist: an error, and no file
    EXPECT_THROW(GravarRelatorioTexto((pasta / "nao_existe").string(), kArquivoRelatorioApuracao, primeiro),
                 EErroSistema);
    // The failed write must not create the missing folder along the way.
    EXPECT_FALSE(fs::exists(pasta / "nao_existe"));
    fs::remove_all(pasta);
}
