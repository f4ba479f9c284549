#include "base/relatorios/Paginacao.h"

#include "base/Erros.h"
#include "base/Texto.h"

namespace relatorios {

namespace {

bool FaixaDePagina(TTipoFaixa tipo) {
    return tipo == TTipoFaixa::Titulo || tipo == TTipoFaixa::CabecalhoPagina ||
           tipo == TTipoFaixa::Legendas || tipo == TTipoFaixa::RodapePagina;
}

// The band of that kind, or null when the report has none.
const TFaixa* Unica(const std::vector<TFaixa>& faixas, TTipoFaixa tipo) {
    const TFaixa* achada = nullptr;
    for (const TFaixa& f : faixas)
        if (f.tipo == tipo) {
            if (achada)
                throw EErroSistema(texto::W("Faixa de página repetida no relatório."));
            achada = &f;
        }
    return achada;
}

} // namespace

std::vector<TPaginaRelatorio> Paginar(const TRelatorioImpresso& relatorio) {
    const TFaixa* titulo = Unica(relatorio.faixas, TTipoFaixa::Titulo);
    const TFaixa* cabecalho = Unica(relatorio.faixas, TTipoFaixa::CabecalhoPagina);
    const TFaixa* legendas = Unica(relatorio.faixas, TTipoFaixa::Legendas);
    const TFaixa* rodape = Unica(relatorio.faixas, TTipoFaixa::RodapePagina);

    // The body flows from the top margin down to the page footer, which keeps its place on every page.
    const TDecimosMm baseRodape = relatorio.alturaPagina - relatorio.margemInferior;
    const TDecimosMm limiteCorpo = baseRodape - (rodape ? rodape->altura : 0);

    std::vector<TPaginaRelatorio> paginas;
    TDecimosMm y = 0;
    const TFaixa* grupoAberto = nullptr;

    auto colocar = [&](const TFaixa& f, bool repetida) {
        paginas.back().faixas.push_back({f.tipo, f.indice, y, f.altura, repetida});
        y += f.altura;
    };
    auto cabe = [&](TDecimosMm altura) { return y + altura <= limiteCorpo; };
    auto novaPagina = [&](bool continuaGrupo) {
        paginas.emplace_back();
        y = relatorio.margemSuperior;
        if (paginas.size() == 1 && titulo)
            colocar(*titulo, false);
        if (cabecalho)
            colocar(*cabecalho, false);
        if (legendas)
            colocar(*legendas, false);
        if (continuaGrupo && grupoAberto)
            colocar(*grupoAberto, true);
        if (!cabe(0))
            throw EErroSistema(texto::W("As faixas de página não cabem na página do relatório."));
    };

    // A group header keeps its first row with it: left alone at the foot of a page, it would print
    // there with nothing under it, and its rows would start the next page without it.
    auto alturaJunto = [&](size_t i) {
        const TFaixa& f = relatorio.faixas[i];
        if (f.tipo != TTipoFaixa::CabecalhoGrupo)
            return f.altura;
        for (size_t j = i + 1; j < relatorio.faixas.size(); ++j) {
            const TFaixa& seguinte = relatorio.faixas[j];
            if (FaixaDePagina(seguinte.tipo))
                continue;
            const bool doGrupo =
                seguinte.tipo == TTipoFaixa::Detalhe || seguinte.tipo == TTipoFaixa::RodapeGrupo;
            return doGrupo ? f.altura + seguinte.altura : f.altura;
        }
        return f.altura;
    };

    novaPagina(false);
    for (size_t i = 0; i < relatorio.faixas.size(); ++i) {
        const TFaixa& f = relatorio.faixas[i];
        if (FaixaDePagina(f.tipo))
            continue;
        if (!cabe(alturaJunto(i))) {
            novaPagina(relatorio.repetirCabecalhoGrupo &&
                       (f.tipo == TTipoFaixa::Detalhe || f.tipo == TTipoFaixa::RodapeGrupo));
            if (!cabe(f.altura))
                throw EErroSistema(texto::W("Uma faixa do relatório não cabe numa página."));
        }
        colocar(f, false);
        if (f.tipo == TTipoFaixa::CabecalhoGrupo)
            grupoAberto = &f;
        else if (f.tipo == TTipoFaixa::RodapeGrupo || f.tipo == TTipoFaixa::TotaisRelatorio)
            grupoAberto = nullptr;
    }

    const int total = static_cast<int>(paginas.size());
    for (int i = 0; i < total; ++i) {
        TPaginaRelatorio& pagina = paginas[i];
        pagina.numero = i + 1;
        pagina.total = total;
        if (rodape) {
            pagina.faixas.push_back({rodape->tipo, rodape->indice, limiteCorpo, rodape->altura, false});
        }
    }
    return paginas;
}

std::string TextoPaginaDe(int numero, int total) {
    return texto::W("Página ") + std::to_string(numero) + " de " + std::to_string(total);
}

} // namespace relatorios
