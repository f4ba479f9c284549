#include "base/relatorios/RelatoriosImpressos.h"
#include "base/Texto.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace relatorios;

namespace {

using TF = TTipoFaixa;
const TData Inventario{2016, 2, 22};
const TTotaisRelatorio Totais{TDinheiro::DeCentavos(987650), TDinheiro::DeCentavos(123450),
                              TDinheiro::DeCentavos(7407)};

// The texts a band prints (UTF-8), in their order; the page footer as "[PaginaDe]"
std::vector<std::string> Textos(const TDocumentoImpresso& d, const TFaixaPosicionada& f) {
    std::vector<std::string> r;
    for (const TElementoImpresso& e : d.conteudos.at(static_cast<size_t>(f.indice))) {
        if (e.tipo == TElementoImpresso::TTipo::Texto)
            r.push_back(texto::Cp1252ParaUtf8(e.texto));
        else if (e.tipo == TElementoImpresso::TTipo::PaginaDe)
            r.push_back("[PaginaDe]");
    }
    return r;
}

bool Contem(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The kinds of the bands of one page, top to bottom, as short names: T (title), C (page header), G
// (product bar), D (row or document), S (totals), R (page footer); runs of D are counted: "D23"
std::string Resumo(const TPaginaRelatorio& p) {
    std::string r;
    int detalhes = 0;
    auto fechar = [&] {
        if (detalhes)
            r += "D" + std::to_string(detalhes) + " ";
        detalhes = 0;
    };
    for (const TFaixaPosicionada& f : p.faixas) {
        if (f.tipo == TF::Detalhe) {
            ++detalhes;
            continue;
        }
        fechar();
        switch (f.tipo) {
        case TF::Titulo:
            r += "T ";
            break;
        case TF::CabecalhoPagina:
            r += "C ";
            break;
        case TF::CabecalhoGrupo:
            r += f.repetida ? "G* " : "G ";
            break;
        case TF::TotaisRelatorio:
            r += "S ";
            break;
        case TF::RodapePagina:
            r += "R ";
            break;
        default:
            r += "? ";
        }
    }
    fechar();
    if (!r.empty())
        r.pop_back();
    return r;
}

std::vector<std::string> Resumos(const TDocumentoImpresso& d) {
    std::vector<std::string> r;
    for (const TPaginaRelatorio& p : d.paginas)
        r.push_back(Resumo(p));
    return r;
}

std::vector<TItemRelacao> ItensRelacao(int n) {
    std::vector<TItemRelacao> r;
    for (int i = 0; i < n; ++i)
        r.push_back({100 + i, 5, TDinheiro::DeCentavos(123450), texto::W("DIPIRONA Nº ") + std::to_string(i),
                     "CX", "30049099"});
    return r;
}

std::vector<TItemApuracao> ItensApuracao(int n) {
    std::vector<TItemApuracao> r;
    for (int i = 0; i < n; ++i)
        r.push_back({100 + i, 5, TDinheiro::DeCentavos(500), TDinheiro::DeCentavos(2500),
                     TDinheiro::DeCentavos(150), "PRODUTO " + std::to_string(i), "3004909"});
    return r;
}

TDocumentoMemoria Documento(int64_t produto, int64_t nota) {
    TDocumentoMemoria d;
    d.produto_id = produto;
    d.num_nota = nota;
    d.modelo = "55";
    d.cnpj_emit = "12345678000199";
    d.nome_emit = "DISTRIBUIDORA";
    d.quantidade_comprovada = 2;
    d.vl_total_item = TDinheiro::DeCentavos(123450);
    d.vl_total_base = TDinheiro::DeCentavos(150000);
    d.vl_imposto = TDinheiro::DeCentavos(9000);
    return d;
}

std::vector<TDocumentoMemoria> Documentos(int64_t produto, int n, int64_t primeiraNota = 1) {
    std::vector<TDocumentoMemoria> r;
    for (int i = 0; i < n; ++i)
        r.push_back(Documento(produto, primeiraNota + i));
    return r;
}

// The lists: title and date on the first page only, captions on every page, totals once after the
// last row (alone on a new page when they do not fit), footer on every page
struct CasoLista {
    const char* nome;
    bool apuracao;
    int itens;
    std::vector<std::string> paginas;
};

class ListasImpressas : public ::testing::TestWithParam<CasoLista> {};

TEST_P(ListasImpressas, FaixasEmSuasPaginas) {
    const CasoLista& c = GetParam();
    const TDocumentoImpresso d = c.apuracao
                                     ? ImpressoRelatorioApuracao(Inventario, ItensApuracao(c.itens), Totais)
                                     : ImpressoRelacaoMercadorias(Inventario, ItensRelacao(c.itens), Totais);
    EXPECT_EQ(Resumos(d), c.paginas);

    int linha = 0;
    for (const TPaginaRelatorio& p : d.paginas) {
        SCOPED_TRACE("page " + std::to_string(p.numero));
        EXPECT_EQ(p.total, static_cast<int>(d.paginas.size()));
        for (const TFaixaPosicionada& f : p.faixas) {
            const auto t = Textos(d, f);
            if (f.tipo == TF::Titulo) {
                EXPECT_TRUE(Contem(t, "Data da apuração: 22/02/2016"));
            } else if (f.tipo == TF::CabecalhoPagina) {
                EXPECT_TRUE(Contem(t, "Produto ID"));
                EXPECT_TRUE(
                    Contem(t, c.apuracao ? "Saldo Cred./Deb." : "Base de Calculo Total do ICMS Retido"));
            } else if (f.tipo == TF::Detalhe) {
                // the rows in the order given, NCM as stored, money with the currency sign
                ASSERT_FALSE(t.empty());
                EXPECT_EQ(t[0], std::to_string(100 + linha));
                EXPECT_EQ(t[2], c.apuracao ? "3004909" : "30049099");
                EXPECT_EQ(t.back(), c.apuracao ? "R$ 1,50" : "R$ 1.234,50");
                ++linha;
            } else if (f.tipo == TF::TotaisRelatorio) {
                EXPECT_EQ(t.back(), c.apuracao ? "R$ 74,07" : "R$ 1.234,50");
            } else if (f.tipo == TF::RodapePagina) {
                EXPECT_EQ(t, std::vector<std::string>{"[PaginaDe]"});
            }
        }
    }
    EXPECT_EQ(linha, c.itens);
}

// Stock list rows of 6 mm: 23 with their totals on the first page; assessment rows of 5 mm: 27
INSTANTIATE_TEST_SUITE_P(
    Casos, ListasImpressas,
    ::testing::Values(CasoLista{"StockListEmpty", false, 0, {"T C S R"}},
                      CasoLista{"StockListOnePage", false, 23, {"T C D23 S R"}},
                      CasoLista{"StockListTotalsStartANewPage", false, 24, {"T C D24 R", "C S R"}},
                      CasoLista{"StockListThreePages", false, 60, {"T C D24 R", "C D28 R", "C D8 S R"}},
                      CasoLista{"AssessmentOnePage", true, 27, {"T C D27 S R"}},
                      CasoLista{"AssessmentTotalsStartANewPage", true, 28, {"T C D28 R", "C S R"}}),
    [](const ::testing::TestParamInfo<CasoLista>& info) { return std::string(info.param.nome); });

// The memories: products by produto_id whatever the order given, each with its bar and captions
// followed by its own documents in their order; a product without documents keeps its bar
TEST(MemoriasImpressas, ProdutosPorIdCadaUmComSeusDocumentos) {
    std::vector<TItemMemoriaRPA> itens{
        {30, 1, {}, {}, {}, "ALFA"}, {10, 1, {}, {}, {}, "BETA"}, {20, 1, {}, {}, {}, "GAMA"}};
    std::vector<TDocumentoMemoria> docs{Documento(10, 7), Documento(30, 123), Documento(10, 5)};
    const TDocumentoImpresso d = ImpressoMemoriaCalculoRPA(itens, docs, Totais);
    ASSERT_EQ(Resumos(d), std::vector<std::string>{"T G D2 G G D1 S R"});
    EXPECT_EQ(d.titulo,
              texto::W("Memória de Cálculo do Imposto a Restituir/Complementar - Alínea j, inciso II, "
                       "Art. 7º da Portaria CAT 158, de 28/12/2015"));

    std::vector<std::string> sequencia;
    for (const TFaixaPosicionada& f : d.paginas[0].faixas) {
        const auto t = Textos(d, f);
        if (f.tipo == TF::CabecalhoGrupo) {
            EXPECT_EQ(t[0], "PRODUTO:");
            EXPECT_TRUE(Contem(t, "Nº NOTA"));
            EXPECT_TRUE(Contem(t, "IMPOSTO RESTITUIR"));
            sequencia.push_back(t[1]);
        } else if (f.tipo == TF::Detalhe) {
            // invoice number as stored, without leading zeros
            EXPECT_EQ(t, (std::vector<std::string>{t[0], "55", "12345678000199", "DISTRIBUIDORA", "2",
                                                   "R$ 1.234,50", "R$ 1.500,00", "6%", "R$ 90,00"}));
            sequencia.push_back(t[0]);
        } else if (f.tipo == TF::TotaisRelatorio) {
            for (const char* s : {"TOTAIS", "VALOR TOTAL DOS PRODUTOS", "VALOR TOTAL BASE CÁLCULO",
                                  "VALOR TOTAL DO IMPOSTO", "9.876,50 ", "1.234,50 ", "74,07 ", "R$"})
                EXPECT_TRUE(Contem(t, s)) << s;
        }
    }
    EXPECT_EQ(sequencia, (std::vector<std::string>{"10 - BETA", "7", "5", "20 - GAMA", "30 - ALFA", "123"}));
}

// A product continuing on the next page does not get its bar again there (no captions at the top of
// the following pages); the totals print once, alone on a new page when they do not fit
struct CasoMemoria {
    const char* nome;
    std::vector<int> documentosPorProduto;
    std::vector<std::string> paginas;
};

class MemoriaPaginas : public ::testing::TestWithParam<CasoMemoria> {};

TEST_P(MemoriaPaginas, FaixasEmSuasPaginas) {
    const CasoMemoria& c = GetParam();
    std::vector<TProdutoMemoriaSN> produtos;
    std::vector<TDocumentoMemoria> docs;
    for (size_t i = 0; i < c.documentosPorProduto.size(); ++i) {
        produtos.push_back({static_cast<int64_t>(i + 1), "P"});
        auto d = Documentos(static_cast<int64_t>(i + 1), c.documentosPorProduto[i]);
        docs.insert(docs.end(), d.begin(), d.end());
    }
    const TDocumentoImpresso d = ImpressoMemoriaCalculoSN(produtos, docs, Totais);
    EXPECT_EQ(Resumos(d), c.paginas);
    EXPECT_EQ(d.titulo, texto::W("Relação de Notas Fiscais de Entrada - Comunicado CAT nº 7 de 18/02/2016"));
}

// 162.9 mm below the title of the first page, 179.9 mm on the others; bar 19 mm, documents 6 mm,
// totals 25 mm
INSTANTIATE_TEST_SUITE_P(
    Casos, MemoriaPaginas,
    ::testing::Values(CasoMemoria{"Empty", {}, {"T S R"}}, CasoMemoria{"TotalsFit", {19}, {"T G D19 S R"}},
                      CasoMemoria{"TotalsStartANewPage", {20}, {"T G D20 R", "S R"}},
                      CasoMemoria{"ProductContinuesWithoutItsBar", {30}, {"T G D23 R", "D7 S R"}},
                      CasoMemoria{"BarPerProduct", {10, 10, 0, 10}, {"T G D10 G D10 R", "G G D10 S R"}}),
    [](const ::testing::TestParamInfo<CasoMemoria>& info) { return std::string(info.param.nome); });

TEST(FormatosImpressos, MoedaENumero) {
    const struct {
        int64_t decimosMilesimos;
        const char *moeda, *numero;
    } casos[] = {{0, "R$ 0,00", "0,00"},
                 {12345000, "R$ 1.234,50", "1.234,50"},
                 {12345678912, "R$ 1.234.567,89", "1.234.567,89"},
                 {9999950, "R$ 1.000,00", "1.000,00"}, // rounded half away from zero
                 {9990000, "R$ 999,00", "999,00"},
                 {-55000, "-R$ 5,50", "-5,50"},
                 {-12345000, "-R$ 1.234,50", "-1.234,50"}};
    for (const auto& c : casos) {
        const TDinheiro v = TDinheiro::DeDecimosMilesimos(c.decimosMilesimos);
        EXPECT_EQ(FormatarMoedaImpressa(v), c.moeda);
        EXPECT_EQ(FormatarNumeroImpresso(v), c.numero);
    }
}

// Every element of every band lies inside the usable width and inside its band
TEST(RelatoriosImpressos, ElementosDentroDaFolhaEDaFaixa) {
    std::vector<TDocumentoImpresso> docs;
    docs.push_back(ImpressoRelacaoMercadorias(Inventario, ItensRelacao(3), Totais));
    docs.push_back(ImpressoRelatorioApuracao(Inventario, ItensApuracao(3), Totais));
    docs.push_back(ImpressoMemoriaCalculoRPA({{1, 1, {}, {}, {}, "A"}}, Documentos(1, 2), Totais));
    for (const TDocumentoImpresso& d : docs) {
        SCOPED_TRACE(d.titulo);
        for (const TFaixa& f : d.relatorio.faixas)
            for (const TElementoImpresso& e : d.conteudos.at(static_cast<size_t>(f.indice))) {
                EXPECT_GE(e.x, 0);
                EXPECT_LE(e.x + e.largura, LarguraUtil + 10)
                    << e.texto; // the footer is 0.4 mm past the margin
                EXPECT_GE(e.y, 0);
                EXPECT_LE(e.y + e.altura, f.altura) << e.texto;
            }
    }
}

// The sheets: one line per row (per document in the memories, a product without documents on a line
// of its own), numbers and money as typed cells, the totals on the last line
TEST(PlanilhasRelatorio, LinhasECelulasTipadas) {
    const TPlanilha rel = PlanilhaRelacaoMercadorias(Inventario, ItensRelacao(3), Totais);
    ASSERT_EQ(rel.linhas.size(), 4u);
    EXPECT_EQ(rel.colunas.size(), 6u);
    EXPECT_EQ(rel.linhas[0][0].tipo, TTipoCelula::Inteiro);
    EXPECT_EQ(rel.linhas[0][5].tipo, TTipoCelula::Dinheiro);
    EXPECT_EQ(rel.linhas[0][5].valor, TDinheiro::DeCentavos(123450));
    EXPECT_EQ(rel.linhas[3][5].valor, Totais.vl_total_bc_icms);
    // the lists' date goes on top of a printed page of the sheet; the memories have none
    EXPECT_EQ(rel.data, texto::W("Data da apuração: 22/02/2016"));
    EXPECT_EQ(PlanilhaRelatorioApuracao(Inventario, ItensApuracao(1), Totais).data, rel.data);

    std::vector<TItemMemoriaRPA> itens{{2, 1, {}, {}, {}, "B"}, {1, 1, {}, {}, {}, "A"}};
    const TPlanilha mem = PlanilhaMemoriaCalculoRPA(itens, Documentos(2, 3), Totais);
    ASSERT_EQ(mem.linhas.size(), 5u); // product 1 alone, product 2's three documents, totals
    EXPECT_EQ(mem.linhas[0][0].inteiro, 1);
    EXPECT_EQ(mem.linhas[0].size(), 2u);
    EXPECT_EQ(mem.linhas[1][0].inteiro, 2);
    EXPECT_EQ(mem.linhas[1][7].tipo, TTipoCelula::Dinheiro);
    EXPECT_EQ(mem.linhas[1][9].tipo, TTipoCelula::Percentual);
    EXPECT_EQ(mem.linhas[4][10].valor, Totais.vl_total_icms);
    EXPECT_EQ(mem.data, "");
}

// The assessment sheet's totals stand under their own columns: the base under "Base Calc. Total" (4), the
// credit under "Saldo Cred./Deb." (6), nothing under the rate (5)
TEST(PlanilhasRelatorio, TotaisDaApuracaoNasSuasColunas) {
    const TPlanilha ap = PlanilhaRelatorioApuracao(Inventario, ItensApuracao(2), Totais);
    ASSERT_EQ(ap.linhas.size(), 3u);
    const auto& tot = ap.linhas.back();
    ASSERT_EQ(tot.size(), 7u);
    EXPECT_EQ(tot[4].valor, Totais.vl_total_bc_icms);
    EXPECT_EQ(tot[5].tipo, TTipoCelula::Vazia);
    EXPECT_EQ(tot[6].tipo, TTipoCelula::Dinheiro);
    EXPECT_EQ(tot[6].valor, Totais.vl_total_icms);
}

} // namespace
