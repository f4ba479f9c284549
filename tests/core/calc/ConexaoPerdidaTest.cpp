#include "base/Erros.h"
#include "base/Progresso.h"
#include "base/Texto.h"
#include "core/app/DmTorvane.h"
#include "core/calc/CalculoRessarcimento.h"
#include "core/calc/ProdutosEscolhidos.h"
#include "core/calc/TabelasTrabalho.h"
#include "support/BancoTeste.h"
#include "support/DemoTeste.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A progress display whose n-th repaint runs an action (here: the server ends the connection)
class TProgressoComAcao : public IProgresso {
public:
    void AtualizarTela() override {
        if (acao && ++m_chamadas == quando)
            acao();
    }
    void DefinirProgresso(int) override {}
    int quando = 0;
    std::function<void()> acao;

private:
    int m_chamadas = 0;
};

// The connection is ended in the middle of the invoice step: the step stops with a clear message
// (no crash, no hang, no partial success), and once the tables are made again the next
// calculation gives the same figures as one that was never interrupted.
TEST(ConexaoPerdidaTest, CalculoInterrompidoDizPorQueEOSeguinteFunciona) {
    banco_teste::TBancoTeste banco(2);
    TdmTorvane& dm = banco.dm();
    banco.Executar(banco_teste::GerarDemo(""));
    const TData data{2016, 2, 22};
    auto preparar = [&](std::vector<std::string>& tabelasTemporarias) {
        tabelas::CriarTabelasPermanentes(dm, tabelasTemporarias);
        TProdutosEscolhidos::Gravar(dm, TProdutosEscolhidos::Todos(dm));
    };
    auto figuras = [&] {
        return dm.ObterValor("SELECT CONCAT(COUNT(*), '|', SUM(quantidade_comprovada), '|', SUM(vl_icms_ret_total)) "
                             "FROM temp_apuracao",
                             "")
            .AsString();
    };

    std::vector<std::string> tabelasTemporarias;
    preparar(tabelasTemporarias);
    TProgressoNulo nulo;
    TCalculoRessarcimento inteiro(dm, 2, data, nulo);
    inteiro.CalcularSaldoEstoque();
    inteiro.SelecionarDocumentos();
    inteiro.CalcularRessarcimento();
    const std::string esperado = figuras();
    ASSERT_FALSE(esperado.empty());

    const std::string conexao = dm.ObterValor("SELECT CONNECTION_ID()", "").AsString();
    TProgressoComAcao progresso;
    TCalculoRessarcimento interrompido(dm, 2, data, progresso);
    interrompido.CalcularSaldoEstoque();
    progresso.quando = 4; // in the invoice step: gathered, before the first slice
    progresso.acao = [&] { banco.Executar("KILL CONNECTION " + conexao); };
    try {
        interrompido.SelecionarDocumentos();
        FAIL() << "the step went on without its connection";
    } catch (const EErroBanco& e) {
        // the step's own error, not the loss told again by a new connection opened only to tidy up
        EXPECT_TRUE(texto::ComecaCom(e.what(), texto::W("A conexão com o banco de dados foi perdida (")))
            << e.what();
        EXPECT_EQ(dynamic_cast<const EConexaoRefeita*>(&e), nullptr) << e.what();
    }
    // a new working connection opens itself; its first use says what went with the old one
    EXPECT_THROW(dm.DBLocal(), EConexaoRefeita);
    EXPECT_FALSE(dm.DBLocal().Executar("SELECT 1") < 0);
    // lost between two statements: the first use of the new connection says what went with the old
    // one, instead of a later statement failing for a missing table; an operation that turns errors
    // into a result lets that through
    banco.Executar("KILL CONNECTION " + dm.ObterValor("SELECT CONNECTION_ID()", "").AsString());
    EXPECT_EQ(dm.ExecutarScript("DO 1"), -1);
    EXPECT_THROW(dm.ExecutarScript("DO 1"), EConexaoRefeita);

    // the working tables went with the old connection: made again, the calculation gives the same figures
    tabelasTemporarias.clear();
    preparar(tabelasTemporarias);
    TCalculoRessarcimento seguinte(dm, 2, data, nulo);
    seguinte.CalcularSaldoEstoque();
    seguinte.SelecionarDocumentos();
    seguinte.CalcularRessarcimento();
    EXPECT_EQ(figuras(), esperado);
    tabelas::RemoverTabelas(dm, tabelasTemporarias);
}

} // namespace
