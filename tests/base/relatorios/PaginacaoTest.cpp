/*
 * Tests Paginar, which lays a TRelatorioImpresso's bands out on pages, by building reports and
 * checking the pages it returns. Pequeno builds a small sheet with round numbers, and Resumo turns
 * each page into a line of short names so a case can state which band lands on which page. Lista
 * and Memoria build full-size reports whose page counts are checked. Other tests check band
 * positions, that page bands may appear anywhere in the list, that a band taller than the page
 * body or a repeated page band raises EErroSistema, and the text of TextoPaginaDe.
 */
#include "base/relatorios/Paginacao.h"
#include "base/Erros.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace relatorios;

namespace {

using T = TTipoFaixa;

// The index defaults to -1 for bands tied to no row, such as titles and footers; Resumo prints it
// only for group headers, details and group footers.
TFaixa Faixa(TTipoFaixa tipo, TDecimosMm altura, int indice = -1) {
    return {tipo, altura, indice};
}

// One page as a line of short names, top to bottom: "Titulo", "Cab" (page header), "Leg" (captions),
// "G3" (group header of row 3, "G3*" when printed again), "D5" (detail row 5), "RG3" (group footer),
// "Totais", "Rodape".
std::string Resumo(const TPaginaRelatorio& pagina) {
    std::string r;
    for (const TFaixaPosicionada& f : pagina.faixas) {
        if (!r.empty())
            r += ' ';
        switch (f.tipo) {
        case T::Titulo:
            r += "Titulo";
            break;
        case T::CabecalhoPagina:
            r += "Cab";
            break;
        case T::Legendas:
            r += "Leg";
            break;
        case T::CabecalhoGrupo:
            // A group header printed again at the top of a later page is flagged repeated and gets
            // a star, so G0* tells a continuation apart from the first G0.
            r += "G" + std::to_string(f.indice) + (f.repetida ? "*" : "");
            break;
        case T::Detalhe:
            r += "D" + std::to_string(f.indice);
            break;
        case T::RodapeGrupo:
            r += "RG" + std::to_string(f.indice);
            break;
        case T::TotaisRelatorio:
            r += "Totais";
            break;
        case T::RodapePagina:
            r += "Rodape";
            break;
        }
    }
    return r;
}

// One summary per page, in page order, so a case compares the page count and every band order at
// once.
std::vector<std::string> Resumos(const std::vector<TPaginaRelatorio>& paginas) {
    std::vector<std::string> r;
    for (const TPaginaRelatorio& p : paginas)
        r.push_back(Resumo(p));
    return r;
}

// A small sheet with round numbers: 1000 high, margins of 100, footer of 50, so the body ends at 850.
// With a title of 100, a page header of 100 and captions of 50 the first page has 500 for the body and
// the following pages 600; without header and captions (a memory) 650 and 750.
TRelatorioImpresso Pequeno(bool lista, std::vector<TFaixa> corpo) {
    TRelatorioImpresso r;
    r.alturaPagina = 1000;
    r.margemSuperior = 100;
    r.margemInferior = 100;
    r.faixas.push_back(Faixa(T::Titulo, 100));
    if (lista) {
        r.faixas.push_back(Faixa(T::CabecalhoPagina, 100));
        r.faixas.push_back(Faixa(T::Legendas, 50));
    }
    // Body bands go between the captions and the footer in the order given, so the order of corpo
    // is the order under test.
    r.faixas.insert(r.faixas.end(), corpo.begin(), corpo.end());
    r.faixas.push_back(Faixa(T::RodapePagina, 50));
    return r;
}

std::vector<TFaixa> Detalhes(int primeiro, int quantos, TDecimosMm altura) {
    std::vector<TFaixa> r;
    for (int i = primeiro; i < primeiro + quantos; ++i)
        r.push_back(Faixa(T::Detalhe, altura, i));
    return r;
}

// Takes the left vector by value and appends to that copy, so case tables can chain band lists
// with + without altering any operand.
std::vector<TFaixa> operator+(std::vector<TFaixa> a, const std::vector<TFaixa>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct CasoPaginas {
    const char* nome;
    bool lista;
    std::vector<TFaixa> corpo;
    std::vector<std::string> esperado;
};

class PaginacaoPaginas : public ::testing::TestWithParam<CasoPaginas> {};

TEST_P(PaginacaoPaginas, BandsLandOnTheirPages) {
    const CasoPaginas& c = GetParam();
    EXPECT_EQ(Resumos(Paginar(Pequeno(c.lista, c.corpo))), c.esperado);
}

// With four 100-high rows the first list page has 100 left, so Totais50 fits and a totals band of
// 100 fills it exactly, while a fifth row of 101 overruns the 500 by one tenth of a millimetre.
const TFaixa Totais50 = Faixa(T::TotaisRelatorio, 50);
const TFaixa Totais100 = Faixa(T::TotaisRelatorio, 100);

// Bars are 200 high, so a bar with its first 100-high document needs 300; several cases hinge on
// whether that pair fits.
TFaixa Produto(int indice) {
    return Faixa(T::CabecalhoGrupo, 200, indice);
}

// Traced for the repeated bar: on a memory's first page of 650, G0 and D0 to D3 use 600 and D4
// would reach 700, so it moves; the second page of 750 holds G0*, D4, G1, D5 and D6 (700), and
// totals of 100 would reach 800, so they open a third page.
INSTANTIATE_TEST_SUITE_P(
    Casos, PaginacaoPaginas,
    ::testing::Values(
        CasoPaginas{"EmptyListStillHasItsOnePage", true, {Totais50}, {"Titulo Cab Leg Totais Rodape"}},
        CasoPaginas{"ItemsFitWithTheirTotals",
                    true,
                    Detalhes(0, 4, 100) + std::vector{Totais50},
                    {"Titulo Cab Leg D0 D1 D2 D3 Totais Rodape"}},
        CasoPaginas{"ItemsFillTheFirstPageExactlyAndTotalsStartTheNext",
                    true,
                    Detalhes(0, 5, 100) + std::vector{Totais50},
                    {"Titulo Cab Leg D0 D1 D2 D3 D4 Rodape", "Cab Leg Totais Rodape"}},
        CasoPaginas{"TotalsFillingTheLastPageExactly",
                    true,
                    Detalhes(0, 4, 100) + std::vector{Faixa(T::TotaisRelatorio, 100)},
                    {"Titulo Cab Leg D0 D1 D2 D3 Totais Rodape"}},
        CasoPaginas{"ATenthOfAMillimetreTooTallMovesTheBand",
                    true,
                    Detalhes(0, 4, 100) + Detalhes(4, 1, 101) + std::vector{Totais50},
                    {"Titulo Cab Leg D0 D1 D2 D3 Rodape", "Cab Leg D4 Totais Rodape"}},
        CasoPaginas{"TitleOnlyOnTheFirstPageCaptionsOnEvery",
                    true,
                    Detalhes(0, 12, 100) + std::vector{Totais50},
                    {"Titulo Cab Leg D0 D1 D2 D3 D4 Rodape", "Cab Leg D5 D6 D7 D8 D9 D10 Rodape",
                     "Cab Leg D11 Totais Rodape"}},
        CasoPaginas{"EmptyMemory", false, {Totais100}, {"Titulo Totais Rodape"}},
        CasoPaginas{"ProductBarPerProductAndProductWithoutDocuments",
                    false,
                    std::vector{Produto(0), Produto(1)} + Detalhes(0, 1, 100) + std::vector{Totais100},
                    {"Titulo G0 G1 D0 Totais Rodape"}},
        CasoPaginas{"ProductBarRepeatedWhenTheProductContinues",
                    false,
                    std::vector{Produto(0)} + Detalhes(0, 5, 100) + std::vector{Produto(1)} +
                        Detalhes(5, 2, 100) + std::vector{Totais100},
                    {"Titulo G0 D0 D1 D2 D3 Rodape", "G0* D4 G1 D5 D6 Rodape", "Totais Rodape"}},
        CasoPaginas{"ANewProductStartingAPageDoesNotRepeatThePreviousOne",
                    false,
                    std::vector{Produto(0)} + Detalhes(0, 3, 100) + std::vector{Produto(1)} +
                        Detalhes(3, 1, 100) + std::vector{Totais100},
                    {"Titulo G0 D0 D1 D2 Rodape", "G1 D3 Totais Rodape"}},
        CasoPaginas{"AProductBarWithoutRoomForItsFirstDocumentStartsTheNextPage",
                    false,
                    std::vector{Produto(0)} + Detalhes(0, 2, 100) + std::vector{Produto(1)} +
                        Detalhes(2, 2, 100) + std::vector{Totais100},
                    {"Titulo G0 D0 D1 Rodape", "G1 D2 D3 Totais Rodape"}},
        CasoPaginas{"AProductBarWithoutDocumentsNeedsOnlyItsOwnRoom",
                    false,
                    std::vector{Produto(0)} + Detalhes(0, 2, 100) + std::vector{Produto(1), Produto(2)} +
                        Detalhes(2, 1, 100) + std::vector{Totais100},
                    {"Titulo G0 D0 D1 G1 Rodape", "G2 D2 Totais Rodape"}},
        CasoPaginas{"GroupFooterOnANewPageKeepsItsGroupHeader",
                    false,
                    std::vector{Produto(0)} + Detalhes(0, 4, 100) +
                        std::vector{Faixa(T::RodapeGrupo, 100, 0), Totais100},
                    {"Titulo G0 D0 D1 D2 D3 Rodape", "G0* RG0 Totais Rodape"}},
        CasoPaginas{"TotalsAfterAClosedGroupDoNotRepeatIt",
                    false,
                    std::vector{Produto(0)} + Detalhes(0, 3, 100) +
                        std::vector{Faixa(T::RodapeGrupo, 100, 0), Totais100},
                    {"Titulo G0 D0 D1 D2 RG0 Rodape", "Totais Rodape"}},
        CasoPaginas{"TotalsStartingANewPageInsideAGroupDoNotRepeatIt",
                    false,
                    std::vector{Produto(0)} + Detalhes(0, 4, 100) + std::vector{Totais100},
                    {"Titulo G0 D0 D1 D2 D3 Rodape", "Totais Rodape"}}),
    [](const ::testing::TestParamInfo<CasoPaginas>& info) { return std::string(info.param.nome); });

TEST(Paginacao, BandsAreStackedFromTheTopMarginAndTheFooterSitsOnTheBottomMargin) {
    auto paginas = Paginar(Pequeno(true, Detalhes(0, 5, 100) + std::vector{Totais50}));
    // Five rows of 100 fill the first page's 500 exactly, so the totals alone make a second page.
    ASSERT_EQ(paginas.size(), 2u);

    std::vector<TDecimosMm> topos;
    for (const TFaixaPosicionada& f : paginas[0].faixas)
        topos.push_back(f.topo);
    // title, header, captions, five rows ending exactly where the footer begins, footer
    EXPECT_EQ(topos, (std::vector<TDecimosMm>{100, 200, 300, 350, 450, 550, 650, 750, 850}));

    const TFaixaPosicionada& cabecalho = paginas[1].faixas.front();
    EXPECT_EQ(cabecalho.tipo, T::CabecalhoPagina);
    // On later pages the page header takes the title's place at the top margin.
    EXPECT_EQ(cabecalho.topo, 100);
    const TFaixaPosicionada& rodape = paginas[1].faixas.back();
    EXPECT_EQ(rodape.tipo, T::RodapePagina);
    // The footer's bottom edge meets the bottom margin: 1000 minus 100.
    EXPECT_EQ(rodape.topo + rodape.altura, 900);
}

TEST(Paginacao, PageBandsMayBeGivenAnywhereInTheList) {
    TRelatorioImpresso r;
    r.alturaPagina = 1000;
    r.faixas = {Faixa(T::RodapePagina, 50),    Faixa(T::Detalhe, 100, 0), Faixa(T::Legendas, 50),
                Faixa(T::TotaisRelatorio, 50), Faixa(T::Titulo, 100),     Faixa(T::CabecalhoPagina, 100)};
    // Page bands are placed by type wherever they sit in the list, while the body keeps its
    // relative order, D0 before Totais.
    EXPECT_EQ(Resumos(Paginar(r)), (std::vector<std::string>{"Titulo Cab Leg D0 Totais Rodape"}));
}

// The report sizes on US Letter in landscape with 10 mm margins.
TRelatorioImpresso Lista(int itens, TDecimosMm alturaItem) {
    // Traced with the body space given above the count cases: 23 rows of 60 use 1380 and totals
    // make 1460, within 1469, while 24 rows use 1440 and totals would reach 1520; on a second page
    // of 1699, 26 rows plus totals make 1640, but 27 make 1700, one over, so 51 rows need a third
    // page.
    TRelatorioImpresso r;
    r.faixas = {Faixa(T::Titulo, 230), Faixa(T::CabecalhoPagina, 200)};
    r.faixas = r.faixas + Detalhes(0, itens, alturaItem);
    r.faixas.push_back(Faixa(T::TotaisRelatorio, 80));
    r.faixas.push_back(Faixa(T::RodapePagina, 60));
    return r;
}

// With the 162.9 mm first page given below, 19 documents need 190 + 1140 + 250 = 1580 and fit with
// totals, 20 reach 1640 and push the totals over, and 24 documents alone need 190 + 1440 = 1630,
// so the last one continues on page two.
TRelatorioImpresso Memoria(int documentos) {
    TRelatorioImpresso r;
    r.faixas = {Faixa(T::Titulo, 210), Faixa(T::CabecalhoGrupo, 190, 0)};
    r.faixas = r.faixas + Detalhes(0, documentos, 60);
    r.faixas.push_back(Faixa(T::TotaisRelatorio, 250));
    r.faixas.push_back(Faixa(T::RodapePagina, 120));
    return r;
}

struct CasoContagem {
    const char* nome;
    TRelatorioImpresso relatorio;
    int paginas;
};

class PaginacaoContagem : public ::testing::TestWithParam<CasoContagem> {};

TEST_P(PaginacaoContagem, EveryPageKnowsItsNumberAndTheCount) {
    const CasoContagem& c = GetParam();
    auto paginas = Paginar(c.relatorio);
    // ASSERT stops the test before the loop indexes pages when the count is wrong.
    ASSERT_EQ(static_cast<int>(paginas.size()), c.paginas);
    for (int i = 0; i < c.paginas; ++i) {
        // Page numbers count from 1, and every page carries the same total.
        EXPECT_EQ(paginas[i].numero, i + 1);
        EXPECT_EQ(paginas[i].total, c.paginas);
    }
}

// Stock list: 146.9 mm for rows on the first page, 169.9 mm on the others, rows of 6 mm, totals of 8 mm.
// Assessment report: rows of 5 mm. Memory: 162.9 mm on the first page, bar of 19 mm, documents of 6 mm,
// totals of 25 mm.
INSTANTIATE_TEST_SUITE_P(
    Casos, PaginacaoContagem,
    ::testing::Values(CasoContagem{"StockListEmpty", Lista(0, 60), 1},
                      CasoContagem{"StockListTotalsFitOnFirstPage", Lista(23, 60), 1},
                      CasoContagem{"StockListTotalsAloneOnSecondPage", Lista(24, 60), 2},
                      CasoContagem{"StockListTotalsFitOnSecondPage", Lista(50, 60), 2},
                      CasoContagem{"StockListTotalsAloneOnThirdPage", Lista(51, 60), 3},
                      CasoContagem{"AssessmentTotalsFitOnFirstPage", Lista(27, 50), 1},
                      CasoContagem{"AssessmentTotalsAloneOnSecondPage", Lista(28, 50), 2},
                      CasoContagem{"MemoryTotalsFitOnFirstPage", Memoria(19), 1},
                      CasoContagem{"MemoryTotalsOnSecondPage", Memoria(20), 2},
                      CasoContagem{"MemoryProductContinuesOnSecondPage", Memoria(24), 2}),
    [](const ::testing::TestParamInfo<CasoContagem>& info) { return std::string(info.param.nome); });

TEST(Paginacao, LongListHasTitleOnceAndHeaderCaptionsAndFooterOnEveryPage) {
    TRelatorioImpresso r = Lista(200, 60);
    // Inserted at index 2, after the title and header, so the captions come before the first row.
    r.faixas.insert(r.faixas.begin() + 2, Faixa(T::Legendas, 50));
    auto paginas = Paginar(r);
    ASSERT_GT(paginas.size(), 3u);

    int detalhes = 0;
    for (const TPaginaRelatorio& p : paginas) {
        SCOPED_TRACE("page " + std::to_string(p.numero));
        size_t i = 0;
        // Only page 1 opens with the title; every page then continues with the header and
        // captions.
        if (p.numero == 1) {
            EXPECT_EQ(p.faixas.at(i++).tipo, T::Titulo);
        }
        EXPECT_EQ(p.faixas.at(i++).tipo, T::CabecalhoPagina);
        EXPECT_EQ(p.faixas.at(i++).tipo, T::Legendas);
        EXPECT_EQ(p.faixas.back().tipo, T::RodapePagina);
        // Walks the bands between the captions and the footer: detail indices must continue across
        // pages with no gap or repeat, and the only other band allowed is the totals.
        for (; i + 1 < p.faixas.size(); ++i) {
            EXPECT_NE(p.faixas[i].tipo, T::Titulo);
            if (p.faixas[i].tipo == T::Detalhe) {
                EXPECT_EQ(p.faixas[i].indice, detalhes++);
            } else {
                EXPECT_EQ(p.faixas[i].tipo, T::TotaisRelatorio);
            }
        }
        // The last body band must end at or above the footer's top, so nothing overlaps the
        // footer.
        EXPECT_LE(p.faixas[p.faixas.size() - 2].topo + p.faixas[p.faixas.size() - 2].altura,
                  p.faixas.back().topo);
    }
    EXPECT_EQ(detalhes, 200);
    // Totals come last before the footer, on the final page only.
    EXPECT_EQ(paginas.back().faixas[paginas.back().faixas.size() - 2].tipo, T::TotaisRelatorio);
}

TEST(Paginacao, BandTallerThanAPageIsRefused) {
    // 601 exceeds even the 600 of body on a following list page, so no page can hold the row and
    // Paginar throws.
    EXPECT_THROW(Paginar(Pequeno(true, Detalhes(0, 1, 601))), EErroSistema);
}

TEST(Paginacao, APageBandGivenTwiceIsRefused) {
    TRelatorioImpresso r = Pequeno(true, {Totais50});
    // A second page header beside the one Pequeno adds makes Paginar throw, since each page band
    // type may be given once.
    r.faixas.push_back(Faixa(T::CabecalhoPagina, 100));
    EXPECT_THROW(Paginar(r), EErroSistema);
}

TEST(Paginacao, TextoPaginaDe) {
    // Checks that the page number comes before the total and that two-digit numbers are written in
    // full.
    EXPECT_EQ(TextoPaginaDe(1, 3), "P\xE1gina 1 de 3");
    EXPECT_EQ(TextoPaginaDe(12, 12), "P\xE1gina 12 de 12");
}

} // namespace
