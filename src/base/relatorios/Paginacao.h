#pragma once

#include <string>
#include <vector>

// Layout of a printed report into pages, without painting anything: which band goes on which page
// and at what height. Lengths are whole tenths of a millimetre (TDecimosMm), so that the layout's
// measures (10.4 mm, 215.9 mm...) are exact.
namespace relatorios {

using TDecimosMm = int;

// US Letter in landscape with 10 mm margins, the sheet of every printed report.
constexpr TDecimosMm AlturaPaginaCarta = 2159;
constexpr TDecimosMm MargemPadrao = 100;

enum class TTipoFaixa {
    Titulo,          // once, at the top of the first page (title and report date)
    CabecalhoPagina, // top of every page, below the title on the first page
    Legendas,        // column captions of a list, on every page below the page header
    CabecalhoGrupo,  // opens a group (the product bar of a memory); printed again on a page the group
                     // continues on
    Detalhe,         // one row of the caller's data
    RodapeGrupo,     // closes the group opened by the last group header
    TotaisRelatorio, // once, after the last row
    RodapePagina,    // bottom of every page ("Página N de M")
};

struct TFaixa {
    TTipoFaixa tipo = TTipoFaixa::Detalhe;
    TDecimosMm altura = 0;
    int indice = -1; // the caller's row this band prints; -1 when it prints none
};

// The bands of a report in their printing order. The title, the page header, the captions and the
// page footer are given at most once each, anywhere in the list: the layout places them on the pages
// they belong to. Every other band flows down the pages in the order given.
struct TRelatorioImpresso {
    std::vector<TFaixa> faixas;
    TDecimosMm alturaPagina = AlturaPaginaCarta;
    TDecimosMm margemSuperior = MargemPadrao;
    TDecimosMm margemInferior = MargemPadrao;
    // A group header is printed again at the top of a page its group continues on
    bool repetirCabecalhoGrupo = true;
};

struct TFaixaPosicionada {
    TTipoFaixa tipo = TTipoFaixa::Detalhe;
    int indice = -1;
    TDecimosMm topo = 0; // from the top edge of the sheet
    TDecimosMm altura = 0;
    bool repetida = false; // a group header printed again because its group continues on this page
};

struct TPaginaRelatorio {
    int numero = 0;                        // from 1
    int total = 0;                         // pages of the whole document
    std::vector<TFaixaPosicionada> faixas; // top to bottom
};

// Places the bands on pages. A band is never split: one that does not fit in what is left above the
// page footer starts the next page, and so does a group header that would not have its first row
// under it. There is always at least one page. Throws EErroSistema when a
// band cannot fit even on an empty page.
std::vector<TPaginaRelatorio> Paginar(const TRelatorioImpresso& relatorio);

// "Página 1 de 3", Windows-1252.
std::string TextoPaginaDe(int numero, int total);

} // namespace relatorios
