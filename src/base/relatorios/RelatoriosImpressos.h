#pragma once

#include "base/Data.h"
#include "base/Dinheiro.h"
#include "base/relatorios/Paginacao.h"
#include "base/relatorios/RelatoriosTexto.h"

#include <cstdint>
#include <string>
#include <vector>

// The printed reports as data: each band's boxes and texts at fixed places on a US Letter sheet in
// landscape, paginated, ready for any painter; and the same rows as a spreadsheet. No painting here.
namespace relatorios {

// Sums of the whole assessment (every row, also those a list leaves out)
struct TTotaisRelatorio {
    TDinheiro vl_total_produtos;
    TDinheiro vl_total_bc_icms;
    TDinheiro vl_total_icms;
};

constexpr TDecimosMm LarguraPaginaCarta = 2794;
constexpr TDecimosMm LarguraUtil = LarguraPaginaCarta - 2 * MargemPadrao; // 259 mm

enum class TAlinhamento { Esquerda, Centro, Direita };

struct TCor {
    uint8_t r = 255, g = 255, b = 255;
    auto operator<=>(const TCor&) const = default;
};
inline constexpr TCor Cinza216{216, 216, 216};
inline constexpr TCor Cinza204{204, 204, 204};
inline constexpr TCor CinzaFace{240, 240, 240}; // the button face of the desktop

// One thing printed in a band: a filled rectangle without border, a text box, or the "Página N de M"
// box whose text depends on the page. Places are from the band's top and from the left margin.
struct TElementoImpresso {
    enum class TTipo { Retangulo, Texto, PaginaDe };
    TTipo tipo = TTipo::Texto;
    TDecimosMm x = 0, y = 0, largura = 0, altura = 0;
    TCor cor;          // fill of a rectangle
    std::string texto; // Windows-1252; a text longer than its box is cut to what fits, unless whole
    TAlinhamento alinhamento = TAlinhamento::Esquerda;
    bool centroVertical = false; // centred in its box's height, else at the box's top
    int pontos = 10;
    bool negrito = false;
    // A figure, or a number that names something (an invoice, a CNPJ): never cut, as its first
    // characters would read as another value; a smaller font is used when it does not fit.
    bool inteiro = false;
};

using TConteudoFaixa = std::vector<TElementoImpresso>;

// A laid-out report. Every band of `relatorio` carries in `indice` the position of its contents in
// `conteudos`; `paginas` is the result of Paginar on it.
struct TDocumentoImpresso {
    std::string titulo; // the report's title, Windows-1252
    TRelatorioImpresso relatorio;
    std::vector<TConteudoFaixa> conteudos;
    std::vector<TPaginaRelatorio> paginas;
    TDecimosMm larguraPagina = LarguraPaginaCarta;
    TDecimosMm margemEsquerda = MargemPadrao;
};

// The elements the layouts are made of: a filled box and a text, placed from the band's top left corner
TElementoImpresso Retangulo(TDecimosMm x, TDecimosMm y, TDecimosMm largura, TDecimosMm altura, TCor cor);
TElementoImpresso Texto(TDecimosMm x, TDecimosMm y, TDecimosMm largura, TDecimosMm altura, std::string texto,
                        TAlinhamento alinhamento, int pontos, bool negrito = false,
                        bool centroVertical = false);

// Money as printed: "R$ 1.234,50", "-R$ 1.234,50"
std::string FormatarMoedaImpressa(TDinheiro valor);
// Number with two decimals and thousands grouping: "1.234,50"
std::string FormatarNumeroImpresso(TDinheiro valor);

// The four documents. The lists print their rows in the order given; the memories list the products
// by produto_id, each followed by its documents in the order given.
TDocumentoImpresso ImpressoRelacaoMercadorias(const TData& dataInventario,
                                              const std::vector<TItemRelacao>& itens,
                                              const TTotaisRelatorio& totais);
TDocumentoImpresso ImpressoRelatorioApuracao(const TData& dataInventario,
                                             const std::vector<TItemApuracao>& itens,
                                             const TTotaisRelatorio& totais);
TDocumentoImpresso ImpressoMemoriaCalculoRPA(const std::vector<TItemMemoriaRPA>& itens,
                                             const std::vector<TDocumentoMemoria>& documentos,
                                             const TTotaisRelatorio& totais);
TDocumentoImpresso ImpressoMemoriaCalculoSN(const std::vector<TProdutoMemoriaSN>& produtos,
                                            const std::vector<TDocumentoMemoria>& documentos,
                                            const TTotaisRelatorio& totais);

// --- the same rows as one spreadsheet: typed cells, one header line, a totals line at the end

enum class TTipoCelula { Vazia, Texto, Inteiro, Dinheiro, Percentual, Data };

struct TCelula {
    TTipoCelula tipo = TTipoCelula::Vazia;
    std::string texto; // Windows-1252 (Texto)
    int64_t inteiro = 0;
    TDinheiro valor; // Dinheiro; Percentual as a fraction (6 % is 0.06)
    TData data;
};

struct TColunaPlanilha {
    std::string titulo;  // Windows-1252
    double largura = 12; // in characters
};

struct TPlanilha {
    std::string nomeAba; // Windows-1252, at most 31 characters
    // What a printed page of the sheet carries on top, and the workbook's title: the printed report's
    // title and, for the lists, "Data da apuração: dd/mm/aaaa" (Windows-1252)
    std::string titulo;
    std::string data;
    std::vector<TColunaPlanilha> colunas;
    std::vector<std::vector<TCelula>> linhas; // the report's rows, then the totals line
    int linhasTotais = 1;                     // how many of the last lines are totals (printed bold)
};

TPlanilha PlanilhaRelacaoMercadorias(const TData& dataInventario, const std::vector<TItemRelacao>& itens,
                                     const TTotaisRelatorio& totais);
TPlanilha PlanilhaRelatorioApuracao(const TData& dataInventario, const std::vector<TItemApuracao>& itens,
                                    const TTotaisRelatorio& totais);
// One line per document with its product; a product without documents gets one line of its own.
TPlanilha PlanilhaMemoriaCalculoRPA(const std::vector<TItemMemoriaRPA>& itens,
                                    const std::vector<TDocumentoMemoria>& documentos,
                                    const TTotaisRelatorio& totais);
TPlanilha PlanilhaMemoriaCalculoSN(const std::vector<TProdutoMemoriaSN>& produtos,
                                   const std::vector<TDocumentoMemoria>& documentos,
                                   const TTotaisRelatorio& totais);

// --- the report modules: a document, its spreadsheet and its fixed file name, built from the rows
// of the report's statements. Writing and showing them belongs to the printing and window layers.

class TModuloRelatorio {
public:
    virtual ~TModuloRelatorio() = default;
    const TDocumentoImpresso& Documento() const { return m_documento; }
    const TPlanilha& Planilha() const { return m_planilha; }
    // The fixed file name without extension (UTF-8)
    const std::string& NomeArquivo() const { return m_nome; }

protected:
    TModuloRelatorio(TDocumentoImpresso documento, TPlanilha planilha, std::string nome)
        : m_documento(std::move(documento)), m_planilha(std::move(planilha)), m_nome(std::move(nome)) {
        m_planilha.titulo = m_documento.titulo;
    }

private:
    TDocumentoImpresso m_documento;
    TPlanilha m_planilha;
    std::string m_nome;
};

// Stock list (RPA)
class TDMRPARelacao : public TModuloRelatorio {
public:
    TDMRPARelacao(const std::vector<TItemRelacao>& itens, const TTotaisRelatorio& totais,
                  const TData& dataApuracao);
};
// Assessment report (SN)
class TDMSNRelacao : public TModuloRelatorio {
public:
    TDMSNRelacao(const std::vector<TItemApuracao>& itens, const TTotaisRelatorio& totais,
                 const TData& dataApuracao);
};
// Calculation memory (RPA)
class TDMRPAMemoria : public TModuloRelatorio {
public:
    TDMRPAMemoria(const std::vector<TItemMemoriaRPA>& itens, const std::vector<TDocumentoMemoria>& documentos,
                  const TTotaisRelatorio& totais);
};
// Entry invoices of each product (SN)
class TDMSNMemoria : public TModuloRelatorio {
public:
    TDMSNMemoria(const std::vector<TProdutoMemoriaSN>& produtos,
                 const std::vector<TDocumentoMemoria>& documentos, const TTotaisRelatorio& totais);
};

} // namespace relatorios
