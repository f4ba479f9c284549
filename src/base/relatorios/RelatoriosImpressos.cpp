/*
 * Builds the four reports as data, both as paginated print documents and as spreadsheets, from the
 * same rows. TMontador collects bands: each Faixa call appends a band whose indice points at its
 * contents in conteudos, and Concluir runs Paginar over the finished band list, so it must come
 * after the last Faixa. The two lists share CabecalhosLista, LinhaLista and fixed column tables.
 * The two memories share Memoria, which orders the products by produto_id and pulls each product's
 * documents through TDocumentosPorProduto. The module constructors at the end build a document and
 * its sheet from the same arguments.
 */
#include "base/relatorios/RelatoriosImpressos.h"

#include "base/Texto.h"

#include <algorithm>
#include <numeric>

namespace relatorios {

using T = TElementoImpresso::TTipo;
using A = TAlinhamento;

TElementoImpresso Retangulo(TDecimosMm x, TDecimosMm y, TDecimosMm largura, TDecimosMm altura, TCor cor) {
    TElementoImpresso e;
    e.tipo = T::Retangulo;
    e.x = x;
    e.y = y;
    e.largura = largura;
    e.altura = altura;
    e.cor = cor;
    return e;
}

// Fills only the fields given; cor keeps its white default and inteiro stays false, so the text
// may be cut to its box until a caller such as Total or LinhaLista sets inteiro afterwards.
TElementoImpresso Texto(TDecimosMm x, TDecimosMm y, TDecimosMm largura, TDecimosMm altura, std::string texto,
                        A alinhamento, int pontos, bool negrito, bool centroVertical) {
    TElementoImpresso e;
    e.tipo = T::Texto;
    e.x = x;
    e.y = y;
    e.largura = largura;
    e.altura = altura;
    e.texto = std::move(texto);
    e.alinhamento = alinhamento;
    e.pontos = pontos;
    e.negrito = negrito;
    e.centroVertical = centroVertical;
    return e;
}

namespace {

// The report's band heights and the text heights used inside them, in tenths of a millimetre
constexpr TDecimosMm AlturaLinhaTexto = 50;

// A figure of a total, kept whole
TElementoImpresso Total(TDecimosMm x, TDecimosMm y, TDecimosMm largura, TDecimosMm altura, std::string texto,
                        int pontos, bool negrito, bool centroVertical = false) {
    // Right-aligned and marked whole, so a total that is too wide is printed smaller rather than
    // cut.
    TElementoImpresso e =
        Texto(x, y, largura, altura, std::move(texto), A::Direita, pontos, negrito, centroVertical);
    e.inteiro = true;
    return e;
}

// A column of a list: its caption and where its values go
struct TColuna {
    const char* legenda; // UTF-8
    // Measured from the left margin, like an element's x. Together with largura it stays inside
    // LarguraUtil (2594), e.g. the last documents column ends at 2240+340=2580.
    TDecimosMm x;
    TDecimosMm largura;
    A alinhamento;
    bool livre = false; // free text (a description, a name), shortened to what fits; the rest is kept whole
};

// Builds a document band by band: each band's contents are kept aside and the band points at them.
class TMontador {
public:
    explicit TMontador(std::string titulo) { m_doc.titulo = std::move(titulo); }

    // indice is taken as conteudos.size() before the push, so band k always points at
    // conteudos[k]. The first band gets 0, and both vectors grow in step.
    void Faixa(TTipoFaixa tipo, TDecimosMm altura, TConteudoFaixa conteudo) {
        m_doc.relatorio.faixas.push_back({tipo, altura, static_cast<int>(m_doc.conteudos.size())});
        m_doc.conteudos.push_back(std::move(conteudo));
    }
    // Only reserves capacity. The lists pass rows+4 (title, page header, page footer, totals);
    // Memoria passes items+documents+3 (title, footer, totals, then one bar per item and one row
    // per document).
    void Reservar(size_t faixas) {
        m_doc.relatorio.faixas.reserve(faixas);
        m_doc.conteudos.reserve(faixas);
    }
    // Pages are computed from the bands added so far, and Paginar throws EErroSistema when a band
    // cannot fit on an empty page. m_doc is moved out afterwards, so call Concluir once and last.
    TDocumentoImpresso Concluir(bool repetirCabecalhoGrupo = true) {
        m_doc.relatorio.repetirCabecalhoGrupo = repetirCabecalhoGrupo;
        m_doc.paginas = Paginar(m_doc.relatorio);
        return std::move(m_doc);
    }

private:
    TDocumentoImpresso m_doc;
};

// The text is left empty because a PaginaDe element's text depends on the page it lands on. x 1804
// plus width 790 is 2594, so the box ends at the right margin.
TConteudoFaixa RodapePagina(TDecimosMm y) {
    TElementoImpresso e = Texto(1804, y, 790, AlturaLinhaTexto, {}, A::Direita, 10);
    e.tipo = T::PaginaDe;
    return {e};
}

// Shared by the lists' title band and the spreadsheets' data line, so print and sheet show the
// same date text.
std::string DataDaApuracao(const TData& data) {
    return texto::W("Data da apuração: ") + data.DDMMAAAA();
}

// Title band and page header of the two lists
void CabecalhosLista(TMontador& m, const std::string& titulo, const TData& data,
                     const std::vector<TColuna>& colunas, int pontos) {
    // The title sits at 104 and the date at 180; 180+50 is 230, so the date box ends exactly at
    // the band's bottom.
    m.Faixa(TTipoFaixa::Titulo, 230,
            {Texto(0, 104, LarguraUtil, AlturaLinhaTexto, titulo, A::Centro, 10, true),
             Texto(0, 180, LarguraUtil, AlturaLinhaTexto, DataDaApuracao(data), A::Centro, 10)});
    // The grey bar covers 110..190 of the 200-high page header, and the captions start at 125
    // inside it.
    TConteudoFaixa cab{Retangulo(0, 110, LarguraUtil, 80, Cinza216)};
    for (const TColuna& c : colunas)
        cab.push_back(
            Texto(c.x, 125, c.largura, AlturaLinhaTexto, texto::W(c.legenda), c.alinhamento, pontos));
    m.Faixa(TTipoFaixa::CabecalhoPagina, 200, std::move(cab));
    // A 60-high page footer whose text occupies 10..60.
    m.Faixa(TTipoFaixa::RodapePagina, 60, RodapePagina(10));
}

// One row of a list: each value in its column, centred in the band's height
TConteudoFaixa LinhaLista(const std::vector<TColuna>& colunas, std::vector<std::string> valores,
                          TDecimosMm altura, int pontos) {
    // valores is read by column position, so it must hold at least one entry per column. Each
    // value is placed at y 0 with the band's height and vertically centred; only free columns may
    // be cut, since inteiro is set to !livre.
    TConteudoFaixa r;
    r.reserve(colunas.size());
    for (size_t i = 0; i < colunas.size(); ++i) {
        r.push_back(Texto(colunas[i].x, 0, colunas[i].largura, altura, std::move(valores[i]),
                          colunas[i].alinhamento, pontos, false, true));
        r.back().inteiro = !colunas[i].livre;
    }
    return r;
}

// Positions of the items in produto_id order (ties keep their order)
template <class TItem> std::vector<size_t> OrdemPorProduto(const std::vector<TItem>& itens) {
    // Sorts positions instead of the items, so the caller's vector is untouched. stable_sort keeps
    // ties in input order: ids 7,3,7 give the order 1,0,2.
    std::vector<size_t> ordem(itens.size());
    std::iota(ordem.begin(), ordem.end(), size_t{0});
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](size_t a, size_t b) { return itens[a].produto_id < itens[b].produto_id; });
    return ordem;
}

// The documents of one product, in their given order, found through the produto_id order
class TDocumentosPorProduto {
public:
    // Keeps a reference to docs, so the vector must outlive this object; the callers build it as a
    // local over their own parameter.
    explicit TDocumentosPorProduto(const std::vector<TDocumentoMemoria>& docs)
        : m_docs(docs), m_ordem(OrdemPorProduto(docs)) {}

    // m_ordem is sorted by produto_id, so lower_bound finds the first document of the product, and
    // the loop stops at the first other id. With ids 5,2,5, m_ordem is 1,0,2, and ParaCada(5)
    // visits document 0 and then document 2. Documents whose produto_id matches no item are never
    // visited.
    template <class F> void ParaCada(int64_t produto, F f) const {
        auto it = std::lower_bound(m_ordem.begin(), m_ordem.end(), produto,
                                   [&](size_t i, int64_t p) { return m_docs[i].produto_id < p; });
        for (; it != m_ordem.end() && m_docs[*it].produto_id == produto; ++it)
            f(m_docs[*it]);
    }

private:
    const std::vector<TDocumentoMemoria>& m_docs;
    std::vector<size_t> m_ordem;
};

// Built once on first call and shared by the header captions and every row. Captions are UTF-8 and
// pass through texto::W before printing.
const std::vector<TColuna>& ColunasRelacao() {
    static const std::vector<TColuna> c{{"Produto ID", 50, 250, A::Esquerda},
                                        {"Descrição", 350, 700, A::Esquerda, true},
                                        {"NCM", 1100, 250, A::Centro},
                                        {"Quantidade", 1400, 200, A::Direita},
                                        {"Unidade", 1650, 150, A::Centro},
                                        {"Base de Calculo Total do ICMS Retido", 1850, 650, A::Direita}};
    return c;
}

const std::vector<TColuna>& ColunasApuracao() {
    static const std::vector<TColuna> c{{"Produto ID", 50, 250, A::Esquerda},
                                        {"Descrição", 350, 700, A::Esquerda, true},
                                        {"NCM", 1100, 200, A::Centro},
                                        {"Quantidade", 1350, 200, A::Direita},
                                        {"Base Calc. Total", 1600, 300, A::Direita},
                                        {"Alíq. diferencial", 1950, 250, A::Direita},
                                        {"Saldo Cred./Deb.", 2250, 300, A::Direita}};
    return c;
}

// Starts at x 10 rather than 50, the same left offset as the "PRODUTO:" label in the product bar.
const std::vector<TColuna>& ColunasDocumentos() {
    static const std::vector<TColuna> c{{"Nº NOTA", 10, 140, A::Esquerda},
                                        {"MODELO", 170, 150, A::Centro},
                                        {"CNPJ", 340, 300, A::Centro},
                                        {"RAZÃO SOCIAL", 660, 530, A::Esquerda, true},
                                        {"QUANT.", 1210, 150, A::Direita},
                                        {"VL. TOTAL PROD.", 1380, 280, A::Direita},
                                        {"BASE CÁLC. TOTAL", 1680, 310, A::Direita},
                                        {"ALIQ. DIFER.", 2010, 210, A::Direita},
                                        {"IMPOSTO RESTITUIR", 2240, 340, A::Direita}};
    return c;
}

// Both memories: the title, the footer, one product bar per product followed by its documents, the
// totals boxes
template <class TItem>
TDocumentoImpresso Memoria(const std::string& titulo, const std::vector<TItem>& itens,
                           const std::vector<TDocumentoMemoria>& documentos, const TTotaisRelatorio& totais) {
    TMontador m(titulo);
    m.Reservar(itens.size() + documentos.size() + 3);
    // The memories have no date line, so their title band is shorter than the lists' (210 against
    // 230).
    m.Faixa(TTipoFaixa::Titulo, 210,
            {Texto(0, 104, LarguraUtil, AlturaLinhaTexto, titulo, A::Centro, 10, true)});
    // A taller footer than the lists' (120 against 60), with its text box at 70..120.
    m.Faixa(TTipoFaixa::RodapePagina, 120, RodapePagina(70));

    // Captions are built once here and copied into every product bar, so each group header carries
    // the document captions (grey bar 122..182 inside the 190-high band).
    TConteudoFaixa barraLegendas{Retangulo(0, 122, LarguraUtil, 60, CinzaFace)};
    for (const TColuna& c : ColunasDocumentos())
        barraLegendas.push_back(Texto(c.x, 131, c.largura, 45, texto::W(c.legenda), c.alinhamento, 9));

    const TDocumentosPorProduto porProduto(documentos);
    for (size_t i : OrdemPorProduto(itens)) {
        const TItem& item = itens[i];
        // The product bar fills 60..120. Its label takes 10..200 and the "id - description" text
        // runs from 200 to 2390.
        TConteudoFaixa barra{Retangulo(0, 60, LarguraUtil, 60, Cinza204),
                             Texto(10, 60, 190, 60, "PRODUTO:", A::Esquerda, 9, true, true),
                             Texto(200, 60, 2190, 60,
                                   std::to_string(item.produto_id) + " - " + item.descricao, A::Esquerda, 9,
                                   false, true)};
        barra.insert(barra.end(), barraLegendas.begin(), barraLegendas.end());
        // Paginar moves a group header to the next page when its first row would not fit under it.
        // A product without documents still gets its bar.
        m.Faixa(TTipoFaixa::CabecalhoGrupo, 190, std::move(barra));
        porProduto.ParaCada(item.produto_id, [&](const TDocumentoMemoria& d) {
            // Values follow ColunasDocumentos' order, and the rate column is the fixed text "6%".
            m.Faixa(TTipoFaixa::Detalhe, 60,
                    LinhaLista(
                        ColunasDocumentos(),
                        {std::to_string(d.num_nota), d.modelo, d.cnpj_emit, d.nome_emit,
                         std::to_string(d.quantidade_comprovada), FormatarMoedaImpressa(d.vl_total_item),
                         FormatarMoedaImpressa(d.vl_total_base), "6%", FormatarMoedaImpressa(d.vl_imposto)},
                        60, 9));
        });
    }

    // The "TOTAIS" box spans 0..988. The three value boxes start at 991, 1526 and 2061, each 530
    // wide, so the last ends at 2591, inside LarguraUtil. Each box has a caption row at 120..170
    // and a value row at 172..249, which fit the 250-high band.
    TConteudoFaixa tot{Retangulo(0, 120, 988, 130, Cinza204),
                       Texto(0, 120, 988, 130, "TOTAIS", A::Centro, 9, true, true)};
    const struct {
        TDecimosMm x;
        const char* titulo;
        TDinheiro valor;
    } caixas[] = {{991, "VALOR TOTAL DOS PRODUTOS", totais.vl_total_produtos},
                  {1526, "VALOR TOTAL BASE CÁLCULO", totais.vl_total_bc_icms},
                  {2061, "VALOR TOTAL DO IMPOSTO", totais.vl_total_icms}};
    for (const auto& c : caixas) {
        tot.push_back(Retangulo(c.x, 120, 530, 50, Cinza204));
        tot.push_back(Texto(c.x, 120, 530, 50, texto::W(c.titulo), A::Centro, 9, true, true));
        tot.push_back(Retangulo(c.x, 172, 530, 77, CinzaFace));
        // "R$" sits at the box's left edge plus 19. The figure is right-aligned across the whole
        // box with a space appended, and marked whole by Total.
        tot.push_back(Texto(c.x + 19, 172, 150, 77, "R$", A::Esquerda, 12, false, true));
        tot.push_back(Total(c.x, 172, 530, 77, FormatarNumeroImpresso(c.valor) + " ", 12, false, true));
    }
    m.Faixa(TTipoFaixa::TotaisRelatorio, 250, std::move(tot));
    // each product's bar and captions print once, above its documents
    return m.Concluir(false);
}

// Each cell maker sets the type and its one field; the other fields keep their defaults.
TCelula CTexto(std::string t) {
    TCelula c;
    c.tipo = TTipoCelula::Texto;
    c.texto = std::move(t);
    return c;
}
TCelula CInteiro(int64_t v) {
    TCelula c;
    c.tipo = TTipoCelula::Inteiro;
    c.inteiro = v;
    return c;
}
TCelula CDinheiro(TDinheiro v) {
    TCelula c;
    c.tipo = TTipoCelula::Dinheiro;
    c.valor = v;
    return c;
}
// Takes a fraction, not a percentage: SeisPorCento holds 6 hundredths, i.e. 0.06.
TCelula CPercentual(TDinheiro fracao) {
    TCelula c;
    c.tipo = TTipoCelula::Percentual;
    c.valor = fracao;
    return c;
}

const TDinheiro SeisPorCento = TDinheiro::DeCentavos(6); // 0.06

// Widths are in characters, per TColunaPlanilha.
std::vector<TColunaPlanilha> Colunas(std::initializer_list<std::pair<const char*, double>> c) {
    std::vector<TColunaPlanilha> r;
    for (const auto& [titulo, largura] : c)
        r.push_back({texto::W(titulo), largura});
    return r;
}

// The memory's sheet: product columns, then the printed document columns
template <class TItem>
TPlanilha PlanilhaMemoria(const std::vector<TItem>& itens, const std::vector<TDocumentoMemoria>& documentos,
                          const TTotaisRelatorio& totais) {
    TPlanilha p;
    p.nomeAba = texto::W("Memória de cálculo");
    // Eleven columns: two product columns followed by the nine document columns, in
    // ColunasDocumentos' order.
    p.colunas = Colunas({{"Produto ID", 11},
                         {"Descrição", 45},
                         {"Nº NOTA", 10},
                         {"MODELO", 8},
                         {"CNPJ", 17},
                         {"RAZÃO SOCIAL", 35},
                         {"QUANT.", 8},
                         {"VL. TOTAL PROD.", 16},
                         {"BASE CÁLC. TOTAL", 17},
                         {"ALIQ. DIFER.", 12},
                         {"IMPOSTO RESTITUIR", 18}});
    p.linhas.reserve(documentos.size() + itens.size() + 1);
    const TDocumentosPorProduto porProduto(documentos);
    for (size_t i : OrdemPorProduto(itens)) {
        const TItem& item = itens[i];
        bool algum = false;
        // Writes one line per document, each repeating its product's id and description.
        porProduto.ParaCada(item.produto_id, [&](const TDocumentoMemoria& d) {
            algum = true;
            p.linhas.push_back({CInteiro(item.produto_id), CTexto(item.descricao), CInteiro(d.num_nota),
                                CTexto(d.modelo), CTexto(d.cnpj_emit), CTexto(d.nome_emit),
                                CInteiro(d.quantidade_comprovada), CDinheiro(d.vl_total_item),
                                CDinheiro(d.vl_total_base), CPercentual(SeisPorCento),
                                CDinheiro(d.vl_imposto)});
        });
        // A product without documents gets a line of only two cells, shorter than the eleven
        // columns.
        if (!algum)
            p.linhas.push_back({CInteiro(item.produto_id), CTexto(item.descricao)});
    }
    // Eleven cells, with the remaining cells left Vazia. The totals go under VL. TOTAL PROD. (7),
    // BASE CÁLC. TOTAL (8) and IMPOSTO RESTITUIR (10).
    std::vector<TCelula> tot(11);
    tot[0] = CTexto("TOTAIS");
    tot[7] = CDinheiro(totais.vl_total_produtos);
    tot[8] = CDinheiro(totais.vl_total_bc_icms);
    tot[10] = CDinheiro(totais.vl_total_icms);
    p.linhas.push_back(std::move(tot));
    return p;
}

} // namespace

// The sign is removed first so it is not counted as a digit. Dots are then added before every
// position whose distance to the end is a multiple of three: "1234567,89" gets dots at i=1 and
// i=4, giving "1.234.567,89".
std::string FormatarNumeroImpresso(TDinheiro valor) {
    std::string t = valor.Formatar(2, ',');
    const bool negativo = !t.empty() && t[0] == '-';
    if (negativo)
        t.erase(0, 1);
    const size_t virgula = t.find(',');
    const std::string inteiro = t.substr(0, virgula);
    std::string r = negativo ? "-" : "";
    for (size_t i = 0; i < inteiro.size(); ++i) {
        if (i > 0 && (inteiro.size() - i) % 3 == 0)
            r += '.';
        r += inteiro[i];
    }
    return r + t.substr(virgula);
}

// The minus moves in front of the symbol: -1234.5 prints as "-R$ 1.234,50".
std::string FormatarMoedaImpressa(TDinheiro valor) {
    std::string n = FormatarNumeroImpresso(valor);
    if (!n.empty() && n[0] == '-')
        return "-R$ " + n.substr(1);
    return "R$ " + n;
}

// Rows print in the order given, one 60-high band each at 10 points.
TDocumentoImpresso ImpressoRelacaoMercadorias(const TData& dataInventario,
                                              const std::vector<TItemRelacao>& itens,
                                              const TTotaisRelatorio& totais) {
    const std::string titulo = texto::W(
        "Relação de Mercadorias em Estoque -  Inciso I, Art. 7º, da Portaria CAT 158, de 28/12/2015");
    TMontador m(titulo);
    m.Reservar(itens.size() + 4);
    CabecalhosLista(m, titulo, dataInventario, ColunasRelacao(), 10);
    for (const TItemRelacao& i : itens)
        m.Faixa(TTipoFaixa::Detalhe, 60,
                LinhaLista(ColunasRelacao(),
                           {std::to_string(i.produto_id), i.descricao, i.ncm,
                            std::to_string(i.quantidade_comprovada), i.unidade,
                            FormatarMoedaImpressa(i.vl_bc_icms)},
                           60, 10));
    // A full-width grey bar. The total uses the last column's x and width (1850, 650), so it lines
    // up under that column's values.
    m.Faixa(
        TTipoFaixa::TotaisRelatorio, 80,
        {Retangulo(0, 0, LarguraUtil, 80, Cinza216),
         Total(1850, 15, 650, AlturaLinhaTexto, FormatarMoedaImpressa(totais.vl_total_bc_icms), 10, true)});
    // The lists add no group headers, so the default repeat flag has no effect here.
    return m.Concluir();
}

// Uses smaller rows than the stock list: 50-high bands at 9 points.
TDocumentoImpresso ImpressoRelatorioApuracao(const TData& dataInventario,
                                             const std::vector<TItemApuracao>& itens,
                                             const TTotaisRelatorio& totais) {
    const std::string titulo = texto::W(
        "Relatório de Apuração do Saldo de ICMS-ST a Restituir -  Comunicado CAT nº 7 de 18/02/2016");
    TMontador m(titulo);
    m.Reservar(itens.size() + 4);
    CabecalhosLista(m, titulo, dataInventario, ColunasApuracao(), 9);
    for (const TItemApuracao& i : itens)
        m.Faixa(TTipoFaixa::Detalhe, 50,
                LinhaLista(ColunasApuracao(),
                           {std::to_string(i.produto_id), i.descricao, i.ncm,
                            std::to_string(i.quantidade_comprovada), FormatarMoedaImpressa(i.vl_bc_icms),
                            "6%", FormatarMoedaImpressa(i.vl_icms)},
                           50, 9));
    // The two totals reuse the x and width of the Base Calc. Total (1600, 300) and Saldo
    // Cred./Deb. (2250, 300) columns.
    m.Faixa(TTipoFaixa::TotaisRelatorio, 80,
            {Retangulo(0, 0, LarguraUtil, 80, Cinza216),
             Total(1600, 15, 300, AlturaLinhaTexto, FormatarMoedaImpressa(totais.vl_total_bc_icms), 10, true),
             Total(2250, 15, 300, AlturaLinhaTexto, FormatarMoedaImpressa(totais.vl_total_icms), 10, true)});
    return m.Concluir();
}

TDocumentoImpresso ImpressoMemoriaCalculoRPA(const std::vector<TItemMemoriaRPA>& itens,
                                             const std::vector<TDocumentoMemoria>& documentos,
                                             const TTotaisRelatorio& totais) {
    return Memoria(
        texto::W("Memória de Cálculo do Imposto a Restituir/Complementar - Alínea j, inciso II, Art. 7º "
                 "da Portaria CAT 158, de 28/12/2015"),
        itens, documentos, totais);
}

TDocumentoImpresso ImpressoMemoriaCalculoSN(const std::vector<TProdutoMemoriaSN>& produtos,
                                            const std::vector<TDocumentoMemoria>& documentos,
                                            const TTotaisRelatorio& totais) {
    return Memoria(texto::W("Relação de Notas Fiscais de Entrada - Comunicado CAT nº 7 de 18/02/2016"),
                   produtos, documentos, totais);
}

// titulo is left empty here; TModuloRelatorio's constructor copies the printed document's title
// into it.
TPlanilha PlanilhaRelacaoMercadorias(const TData& dataInventario, const std::vector<TItemRelacao>& itens,
                                     const TTotaisRelatorio& totais) {
    TPlanilha p;
    p.data = DataDaApuracao(dataInventario);
    p.nomeAba = texto::W("Relação de mercadorias");
    p.colunas = Colunas({{"Produto ID", 11},
                         {"Descrição", 50},
                         {"NCM", 11},
                         {"Quantidade", 11},
                         {"Unidade", 9},
                         {"Base de Calculo Total do ICMS Retido", 34}});
    p.linhas.reserve(itens.size() + 1);
    for (const TItemRelacao& i : itens)
        p.linhas.push_back({CInteiro(i.produto_id), CTexto(i.descricao), CTexto(i.ncm),
                            CInteiro(i.quantidade_comprovada), CTexto(i.unidade), CDinheiro(i.vl_bc_icms)});
    // Six cells, one per column, with only the label and the base total (index 5) filled.
    std::vector<TCelula> tot(6);
    tot[0] = CTexto("TOTAIS");
    tot[5] = CDinheiro(totais.vl_total_bc_icms);
    p.linhas.push_back(std::move(tot));
    return p;
}

TPlanilha PlanilhaRelatorioApuracao(const TData& dataInventario, const std::vector<TItemApuracao>& itens,
                                    const TTotaisRelatorio& totais) {
    TPlanilha p;
    p.data = DataDaApuracao(dataInventario);
    p.nomeAba = texto::W("Apuração");
    p.colunas = Colunas({{"Produto ID", 11},
                         {"Descrição", 50},
                         {"NCM", 11},
                         {"Quantidade", 11},
                         {"Base Calc. Total", 17},
                         {"Alíq. diferencial", 16},
                         {"Saldo Cred./Deb.", 17}});
    p.linhas.reserve(itens.size() + 1);
    for (const TItemApuracao& i : itens)
        p.linhas.push_back({CInteiro(i.produto_id), CTexto(i.descricao), CTexto(i.ncm),
                            CInteiro(i.quantidade_comprovada), CDinheiro(i.vl_bc_icms),
                            CPercentual(SeisPorCento), CDinheiro(i.vl_icms)});
    // The totals fall under Base Calc. Total (4) and Saldo Cred./Deb. (6).
    std::vector<TCelula> tot(7);
    tot[0] = CTexto("TOTAIS");
    tot[4] = CDinheiro(totais.vl_total_bc_icms);
    tot[6] = CDinheiro(totais.vl_total_icms);
    p.linhas.push_back(std::move(tot));
    return p;
}

TPlanilha PlanilhaMemoriaCalculoRPA(const std::vector<TItemMemoriaRPA>& itens,
                                    const std::vector<TDocumentoMemoria>& documentos,
                                    const TTotaisRelatorio& totais) {
    return PlanilhaMemoria(itens, documentos, totais);
}

TPlanilha PlanilhaMemoriaCalculoSN(const std::vector<TProdutoMemoriaSN>& produtos,
                                   const std::vector<TDocumentoMemoria>& documentos,
                                   const TTotaisRelatorio& totais) {
    return PlanilhaMemoria(produtos, documentos, totais);
}

// The document and the sheet come from the same rows and totals. Both memory modules below share
// kArquivoMemoriaCalculo as their file name.
TDMRPARelacao::TDMRPARelacao(const std::vector<TItemRelacao>& itens, const TTotaisRelatorio& totais,
                             const TData& dataApuracao)
    : TModuloRelatorio(ImpressoRelacaoMercadorias(dataApuracao, itens, totais),
                       PlanilhaRelacaoMercadorias(dataApuracao, itens, totais), kArquivoRelacaoMercadorias) {}

// Despite its name, this module builds the assessment report and its sheet.
TDMSNRelacao::TDMSNRelacao(const std::vector<TItemApuracao>& itens, const TTotaisRelatorio& totais,
                           const TData& dataApuracao)
    : TModuloRelatorio(ImpressoRelatorioApuracao(dataApuracao, itens, totais),
                       PlanilhaRelatorioApuracao(dataApuracao, itens, totais), kArquivoRelatorioApuracao) {}

TDMRPAMemoria::TDMRPAMemoria(const std::vector<TItemMemoriaRPA>& itens,
                             const std::vector<TDocumentoMemoria>& documentos, const TTotaisRelatorio& totais)
    : TModuloRelatorio(ImpressoMemoriaCalculoRPA(itens, documentos, totais),
                       PlanilhaMemoriaCalculoRPA(itens, documentos, totais), kArquivoMemoriaCalculo) {}

TDMSNMemoria::TDMSNMemoria(const std::vector<TProdutoMemoriaSN>& produtos,
                           const std::vector<TDocumentoMemoria>& documentos, const TTotaisRelatorio& totais)
    : TModuloRelatorio(ImpressoMemoriaCalculoSN(produtos, documentos, totais),
                       PlanilhaMemoriaCalculoSN(produtos, documentos, totais), kArquivoMemoriaCalculo) {}

} // namespace relatorios
