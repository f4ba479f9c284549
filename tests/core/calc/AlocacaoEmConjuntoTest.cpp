#include "AlocacaoPorProduto.h"

#include "base/Progresso.h"
#include "core/app/DmTorvane.h"
#include "core/calc/CalculoRessarcimento.h"
#include "core/calc/ProdutosEscolhidos.h"
#include "core/calc/TabelasTrabalho.h"
#include "support/BancoTeste.h"
#include "support/DemoTeste.h"

#include <gtest/gtest.h>

namespace {

// Every row of a table, every column as the server writes it, in key order
std::vector<std::string> Linhas(TdmTorvane& dm, const std::string& sql) {
    auto q = dm.AbrirQuery(sql);
    std::vector<std::string> linhas;
    for (q->Primeiro(); !q->Eof(); q->Proximo()) {
        std::string l;
        for (int c = 0; c < q->QuantidadeCampos(); ++c)
            l += (q->Valor(q->NumeroRegistro() - 1, c).EhNulo() ? "NULL" : q->Valor(q->NumeroRegistro() - 1, c).AsString()) + "|";
        linhas.push_back(l);
    }
    return linhas;
}

struct TRamo {
    const char* nome;
    const char* argumentos;
    size_t minimoDocumentos;
};

void PrintTo(const TRamo& r, std::ostream* os) { *os << r.nome; }

class AlocacaoEmConjuntoTest : public ::testing::TestWithParam<TRamo> {};

// The set-based allocation, and the same run by the program for an older server, give temp_documentos
// and temp_apuracao row for row and byte for byte as the allocation one product at a time, on the demo
// branch and on a larger generated one.
TEST_P(AlocacaoEmConjuntoTest, IgualALinhaPorLinhaDaAlocacaoPorProduto) {
    banco_teste::TBancoTeste banco(2);
    TdmTorvane& dm = banco.dm();
    banco.Executar(banco_teste::GerarDemo(GetParam().argumentos));
    std::vector<std::string> tabelasTemporarias;
    tabelas::CriarTabelasPermanentes(dm, tabelasTemporarias);
    TProdutosEscolhidos::Gravar(dm, TProdutosEscolhidos::Todos(dm));
    TProgressoNulo progresso;
    TCalculoRessarcimento calculo(dm, 2, TData{2016, 2, 22}, progresso);
    const char* documentos = "SELECT * FROM temp_documentos ORDER BY produto_id, filial_id, nota_fiscal_id";
    const char* apuracao = "SELECT * FROM temp_apuracao ORDER BY filial_id, produto_id";

    calculo.CalcularSaldoEstoque();
    calculo.SelecionarDocumentos();
    calculo.CalcularRessarcimento();
    const auto docConjunto = Linhas(dm, documentos);
    const auto apuConjunto = Linhas(dm, apuracao);

    // the same coverage run by the program, as on a server without window functions
    calculo.DefinirCoberturaNoServidor(false);
    calculo.SelecionarDocumentos();
    calculo.CalcularRessarcimento();
    EXPECT_EQ(Linhas(dm, documentos), docConjunto);
    EXPECT_EQ(Linhas(dm, apuracao), apuConjunto);

    AlocarPorProduto(dm, calculo);
    calculo.CalcularRessarcimento();
    const auto docPorProduto = Linhas(dm, documentos);
    const auto apuPorProduto = Linhas(dm, apuracao);

    EXPECT_GE(docConjunto.size(), GetParam().minimoDocumentos);
    EXPECT_EQ(docConjunto, docPorProduto);
    EXPECT_EQ(apuConjunto, apuPorProduto);
    tabelas::RemoverTabelas(dm, tabelasTemporarias);
}

INSTANTIATE_TEST_SUITE_P(Ramos, AlocacaoEmConjuntoTest,
                         ::testing::Values(TRamo{"demo", "", 300},
                                           TRamo{"filial_2000_produtos",
                                                 "--produtos 2000 --movimentos 60000 --itens 20000 --semente 7",
                                                 1500}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
