#include "core/app/DmTorvane.h"
#include "base/Erros.h"
#include "base/Texto.h"
#include "base/Util.h"
#include "core/app/Conexao.h"
#include "core/app/ConfigSistemaQOR.h"
#include "support/BancoTeste.h"

#include <arpa/inet.h>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using banco_teste::TBancoTeste;
using texto::W;

namespace {

class DmTorvaneTest : public ::testing::Test {
protected:
    TBancoTeste banco;
    TdmTorvane& dm = banco.dm();

    void SetUp() override {
        dm.ExecutarSQL("CREATE TABLE t (id INT NOT NULL PRIMARY KEY, nome VARCHAR(40) DEFAULT NULL) DEFAULT "
                       "CHARSET=latin1");
    }
    std::string Lista() {
        auto q = dm.AbrirQuery("SELECT GROUP_CONCAT(id ORDER BY id) AS ids FROM t");
        return q->Valor("ids").AsString();
    }
};

TEST_F(DmTorvaneTest, ExecutarScriptParaNoPrimeiroErro) {
    // three statements, the second fails: the first stays, the third does not run
    EXPECT_EQ(
        dm.ExecutarScript("INSERT INTO t (id) VALUES (1);\r\nINSERT INTO nao_existe (id) VALUES (2);\r\n"
                          "INSERT INTO t (id) VALUES (3);"),
        -1);
    EXPECT_EQ(Lista(), "1");
    // a ";" inside a quoted literal does not end the statement
    EXPECT_EQ(dm.ExecutarScript("INSERT INTO t VALUES (4, \"a;b\"); INSERT INTO t VALUES (5, 'c;d');\n"
                                "INSERT INTO t VALUES (6, \"e\\\";f\")"),
              0);
    EXPECT_EQ(Lista(), "1,4,5,6");
    EXPECT_EQ(dm.ObterValor("SELECT nome FROM t WHERE id = 4", "").AsString(), "a;b");
    EXPECT_EQ(dm.ObterValor("SELECT nome FROM t WHERE id = 6", "").AsString(), "e\";f");
    // the connection is still usable for single statements afterwards, and those stay single
    EXPECT_EQ(dm.ExecutarScript("   \r\n  "), 0);
    EXPECT_THROW(dm.ExecutarSQL("INSERT INTO t (id) VALUES (7); INSERT INTO t (id) VALUES (8)"), EErroBanco);
    EXPECT_EQ(Lista(), "1,4,5,6");
}

TEST_F(DmTorvaneTest, ExecutarSQLDevolveLinhasAfetadasEPropagaErros) {
    EXPECT_EQ(dm.ExecutarSQL("INSERT INTO t (id) VALUES (1), (2), (3)"), 3);
    EXPECT_EQ(dm.ExecutarSQL("UPDATE t SET nome = \"x\" WHERE id >= 2"), 2);
    try {
        dm.ExecutarSQL("INSERT INTO tabela_que_nao_existe (id) VALUES (1)");
        FAIL();
    } catch (const EErroBanco& e) {
        EXPECT_NE(std::string(e.what()).find("tabela_que_nao_existe"), std::string::npos) << e.what();
    }
    EXPECT_THROW(dm.AbrirQuery("SELECT * FROM tabela_que_nao_existe"), EErroBanco);
    EXPECT_EQ(dm.TentarExecutarSQL("INSERT INTO t (id) VALUES (1)"), -1); // duplicate key
    EXPECT_EQ(dm.TentarExecutarSQL("INSERT INTO t (id) VALUES (9)"), 1);
    try {
        dm.AbrirDataSet("SELECT * FROM nada");
        FAIL();
    } catch (const EErroSistema& e) {
        EXPECT_TRUE(texto::ComecaCom(e.what(), "Erro ao abrir dataset. Erro: ")) << e.what();
    }
}

TEST_F(DmTorvaneTest, EnviadoSemEsperarTemOResultadoTomadoAntesDaProximaOperacao) {
    TConexao& c = dm.DBLocal();
    const auto espera = c.Espera();
    c.Enviar("INSERT INTO t (id) VALUES (1), (2)");
    c.Concluir();
    EXPECT_EQ(Lista(), "1,2");
    EXPECT_GT(c.Espera(), espera);
    // the next operation waits for the statement on its way, so it sees its rows
    c.Enviar("INSERT INTO t (id) VALUES (3)");
    EXPECT_EQ(Lista(), "1,2,3");
    // a statement that fails raises its own error in the next operation, which does not run
    c.Enviar("INSERT INTO t (id) VALUES (1)");
    try {
        dm.ExecutarSQL("INSERT INTO t (id) VALUES (9)");
        FAIL() << "the failed statement was not reported";
    } catch (const EErroBanco& e) {
        EXPECT_NE(std::string(e.what()).find("Duplicate"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Lista(), "1,2,3");
    // or in Concluir; and the connection goes on afterwards
    c.Enviar("INSERT INTO nao_existe (id) VALUES (1)");
    EXPECT_THROW(c.Concluir(), EErroBanco);
    c.Concluir();
    c.Enviar("INSERT INTO t (id) VALUES (4)");
    c.Enviar("INSERT INTO t (id) VALUES (5)");
    c.Concluir();
    EXPECT_EQ(Lista(), "1,2,3,4,5");
    // one statement at a time, as Executar
    EXPECT_THROW(c.Enviar("INSERT INTO t (id) VALUES (6); INSERT INTO t (id) VALUES (7)"), EErroBanco);
    EXPECT_EQ(Lista(), "1,2,3,4,5");
}

TEST_F(DmTorvaneTest, ObterValorDevolveOPadrao) {
    dm.ExecutarSQL("INSERT INTO t VALUES (1, NULL), (2, \"dois\")");
    EXPECT_EQ(dm.ObterValor("SELECT nome FROM t WHERE id = 2", "x").AsString(), "dois");
    EXPECT_EQ(dm.ObterValor("SELECT nome FROM t WHERE id = 99", "sem linha").AsString(), "sem linha");
    EXPECT_EQ(dm.ObterValor("SELECT nome FROM t WHERE id = 1", "nulo").AsString(), "nulo");
    EXPECT_EQ(dm.ObterValor("SELECT nome FROM t WHERE", "invalido").AsString(), "invalido");
    EXPECT_EQ(dm.ObterValor("SELECT COUNT(*) FROM t", 0).AsInteger(), 2);
    // the connection goes on working after a swallowed error
    EXPECT_EQ(dm.ObterValor("SELECT 41 + 1", 0).AsInteger(), 42);
}

TEST_F(DmTorvaneTest, TabelasTemporariasSoNaConexaoDeTrabalho) {
    dm.ExecutarSQL("CREATE TEMPORARY TABLE temp_x (id INT)");
    dm.ExecutarSQL("INSERT INTO temp_x VALUES (1)");
    EXPECT_EQ(dm.ObterValor("SELECT COUNT(*) FROM temp_x", -1).AsInteger(), 1);
    TQuery naPrimaria(dm.BancodeDados());
    naPrimaria.DefinirSQL("SELECT COUNT(*) FROM temp_x");
    EXPECT_THROW(naPrimaria.Abrir(), EErroBanco);
    EXPECT_FALSE(naPrimaria.Ativa());
    // the primary connection sees the ERP tables
    naPrimaria.DefinirSQL("SELECT COUNT(*) FROM produto");
    naPrimaria.Abrir();
    EXPECT_EQ(naPrimaria.Valor(0, 0).AsInteger(), 0);
}

TEST_F(DmTorvaneTest, AspasSQLComTextosHostis) {
    const std::string hostis[] = {
        "O'Brien",    "Drogaria \"Sao Joao\"",     "barra\\",        "\\\"", "fim\\\"; DROP TABLE t; --",
        "a\"b\"c\\d", std::string("nul\0byte", 8), W("Ação & Cia."), "%_",   "",
    };
    int id = 100;
    for (const auto& h : hostis) {
        ++id;
        dm.ExecutarSQL("INSERT INTO t (id, nome) VALUES (" + std::to_string(id) + ", " +
                       TdmTorvane::AspasSQL(h) + ")");
        EXPECT_EQ(dm.ObterValor("SELECT nome FROM t WHERE id = " + std::to_string(id), "?").AsString(), h);
        EXPECT_EQ(
            dm.ObterValor("SELECT COUNT(*) FROM t WHERE nome = " + TdmTorvane::AspasSQL(h), 0).AsInteger(),
            1);
    }
    EXPECT_EQ(dm.ObterValor("SELECT COUNT(*) FROM t", 0).AsInteger(),
              static_cast<int64_t>(std::size(hostis)));
    EXPECT_EQ(TdmTorvane::AspasSQL("a\"b"), "\"a\\\"b\"");
}

TEST_F(DmTorvaneTest, TextoEmWindows1252EModoPermissivo) {
    // latin1 on the connection: the byte of "ç" goes and comes back as one byte
    dm.ExecutarSQL("INSERT INTO t VALUES (1, " + TdmTorvane::AspasSQL(W("Ação")) + ")");
    EXPECT_EQ(dm.ObterValor("SELECT nome FROM t WHERE id = 1", "").AsString(), W("Ação"));
    EXPECT_EQ(dm.ObterValor("SELECT LENGTH(nome) FROM t WHERE id = 1", 0).AsInteger(), 4);
    EXPECT_EQ(dm.ObterValor("SELECT @@SESSION.sql_mode", "?").AsString(), "");
    // over-long text is shortened, NULL into NOT NULL takes the implicit default, the zero date is accepted
    dm.ExecutarSQL(
        "CREATE TEMPORARY TABLE temp_m (c CHAR(3), n INT NOT NULL, d DATE NOT NULL DEFAULT \"0000-00-00\")");
    dm.ExecutarSQL("INSERT INTO temp_m (c, n) SELECT \"abcdef\", SUM(id) FROM t WHERE id > 100");
    auto q = dm.AbrirQuery("SELECT c, n, d FROM temp_m");
    EXPECT_EQ(q->Valor("c").AsString(), "abc");
    EXPECT_EQ(q->Valor("n").AsInteger(), 0);
    EXPECT_EQ(q->Valor("d").AsString(), "0000-00-00");
}

TEST_F(DmTorvaneTest, ConexaoOciosaDuraAoMenosOitoHoras) {
    // the working tables must outlive a long review of the results, even on a server that drops idle
    // connections after a minute; a server that keeps them longer is left as it is
    const std::string original = dm.ObterValor("SELECT @@GLOBAL.wait_timeout", "").AsString();
    struct TRestaurar {
        TBancoTeste& banco;
        std::string valor;
        ~TRestaurar() { banco.Executar("SET GLOBAL wait_timeout = " + valor); }
    } restaurar{banco, original};
    const struct {
        int servidor;
        int esperado;
    } casos[] = {{60, 28800}, {100000, 100000}};
    for (const auto& caso : casos) {
        banco.Executar("SET GLOBAL wait_timeout = " + std::to_string(caso.servidor));
        TConexao c;
        c.Abrir(TParametrosConexao{banco_teste::Host(), banco_teste::Porta(), "root", banco_teste::Senha(), ""});
        const TResultado r = c.Consultar("SELECT @@SESSION.wait_timeout");
        ASSERT_EQ(r.linhas.size(), 1u);
        EXPECT_EQ(r.linhas[0][0].AsInteger(), caso.esperado) << "server " << caso.servidor;
    }
}

// A server machine that goes away without a word is noticed within two minutes, not after the
// system's quarter of an hour of retransmissions: the link is probed when quiet, and unanswered data
// has a limit
TEST_F(DmTorvaneTest, ServidorQueSomeENotadoEmDoisMinutos) {
    TConexao c;
    c.Abrir(TParametrosConexao{banco_teste::Host(), banco_teste::Porta(), "root", banco_teste::Senha(), ""});
    const struct {
        int nivel, opcao, esperado;
    } casos[] = {{SOL_SOCKET, SO_KEEPALIVE, 1},
                 {IPPROTO_TCP, TCP_KEEPIDLE, 30},
                 {IPPROTO_TCP, TCP_KEEPINTVL, 10},
                 {IPPROTO_TCP, TCP_KEEPCNT, 6},
                 {IPPROTO_TCP, TCP_USER_TIMEOUT, 120000}};
    for (const auto& caso : casos) {
        int valor = 0;
        socklen_t tamanho = sizeof valor;
        ASSERT_EQ(getsockopt(c.Soquete(), caso.nivel, caso.opcao, &valor, &tamanho), 0) << caso.opcao;
        EXPECT_EQ(valor, caso.esperado) << caso.opcao;
    }
}

TEST_F(DmTorvaneTest, AbrirQueryNavegaEEditaSoALocal) {
    dm.ExecutarSQL("INSERT INTO t VALUES (1, \"um\"), (2, \"dois\"), (3, \"tres\")");
    auto q = dm.AbrirQuery(
        "SELECT id, nome, \"N\" AS marcado, 1.50 AS valor, CURDATE() AS hoje FROM t ORDER BY id");
    EXPECT_EQ(q->QuantidadeRegistros(), 3);
    EXPECT_EQ(q->NumeroRegistro(), 1);
    EXPECT_EQ(q->Campo(0).tipo, TTipoCampo::Inteiro);
    EXPECT_EQ(q->Campo(3).tipo, TTipoCampo::Decimal);
    EXPECT_EQ(q->Campo(4).tipo, TTipoCampo::Data);
    EXPECT_EQ(q->Valor("VALOR").AsDinheiro(), TDinheiro::DeCentavos(150));
    q->Proximo();
    q->DefinirValor("marcado", TValor("S"));
    EXPECT_EQ(q->Valor("marcado").AsString(), "S");
    q->Proximo();
    q->Proximo();
    EXPECT_TRUE(q->Eof());
    q->IrPara(2);
    EXPECT_EQ(q->Valor("nome").AsString(), "dois");
    // a plain statement text cannot be reordered
    EXPECT_THROW(q->Ordenar("id", "desc"), EErroSistema);
}

// A statement that fails on the server after its first rows were sent (here the third row's subquery)
// is an error, never a shorter result: a grid, a total or the rows written to a file would miss rows
// without a word
TEST_F(DmTorvaneTest, ErroNoMeioDasLinhasNaoViraResultadoMenor) {
    dm.ExecutarSQL("INSERT INTO t (id) VALUES (1), (2), (3), (4)");
    const std::string sql = "SELECT id, IF(id < 3, id, (SELECT id FROM t)) AS x FROM t ORDER BY id";
    EXPECT_THROW(dm.AbrirQuery(sql), EErroBanco);
    int lidas = 0;
    try {
        dm.DBLocal().Percorrer(sql, [&](const std::vector<TCampo>&, const std::vector<TValor>&) { ++lidas; });
        ADD_FAILURE() << "terminou com " << lidas << " linhas";
    } catch (const EErroBanco& e) {
        EXPECT_NE(std::string(e.what()).find("more than 1 row"), std::string::npos) << e.what();
    }
    // and the connection goes on
    EXPECT_EQ(Lista(), "1,2,3,4");
}

// Reordering rebuilds the statement from its parts: the condition's literals keep their case, a
// text holding "order" does not cut the statement, and the local edit is gone with the reopening.
TEST_F(DmTorvaneTest, OrdenarReconstroiOComando) {
    dm.ExecutarSQL("INSERT INTO t VALUES (1, \"BORDER\"), (2, \"Order A\"), (3, \"sem\"), (4, \"BORDER x\")");
    auto q = std::make_unique<TQuery>(dm.DBLocal());
    TComandoSQL c;
    c.Selecao = "SELECT id, nome, \"N\" AS marcado FROM t";
    c.Condicao = "nome LIKE \"%ORDER%\" OR nome = \"Order A\"";
    c.Ordem = "id";
    q->DefinirComando(c);
    q->Abrir();
    ASSERT_EQ(q->QuantidadeRegistros(), 3);
    q->DefinirValor(0, 2, TValor("S"));
    q->Ordenar("id", "desc");
    std::vector<long long> ids;
    for (int i = 0; i < q->QuantidadeRegistros(); ++i)
        ids.push_back(q->Valor(i, "id").AsInteger());
    EXPECT_EQ(ids, (std::vector<long long>{4, 2, 1}));
    EXPECT_EQ(q->Valor(2, "marcado").AsString(), "N");
    c.Ordem = "id desc";
    EXPECT_EQ(q->SQL(), c.Texto());
    q->Ordenar("nome", "asc");
    EXPECT_EQ(q->Valor(0, "nome").AsString(), "BORDER");
    EXPECT_EQ(q->Valor(2, "nome").AsString(), "Order A");
}

TEST(ConectarBanco, SenhaErradaOuServidorInalcancavelPerguntam) {
    TBancoTeste banco(2, false);
    struct {
        std::string senha;
        unsigned porta;
    } casos[] = {{"senha errada", banco_teste::Porta()}, {banco_teste::Senha(), 1}};
    for (const auto& c : casos) {
        banco.EscreverConnectionConf(c.senha, c.porta);
        auto info = TConnectionInfo::LerArquivo(banco.Pasta() + "/connection.conf");
        TdmTorvane dm(info);
        struct TTresVezesSim : IPerguntaConexao {
            int vezes = 0;
            std::string primeira;
            bool TentarNovamente(const std::string& m) override {
                if (vezes++ == 0)
                    primeira = m;
                return vezes <= 3;
            }
        } pergunta;
        EXPECT_FALSE(dm.ConectarBanco(pergunta));
        EXPECT_EQ(pergunta.vezes, 4); // three times Yes, then No
        EXPECT_TRUE(texto::ComecaCom(pergunta.primeira,
                                     W("Não foi possível conectar no banco de dados local. Erro: ")))
            << pergunta.primeira;
        EXPECT_TRUE(texto::TerminaCom(pergunta.primeira, "\r\nDeseja tentar novamente?"));
    }
}

// The first attempt fails (the database is not there yet); the user fixes it and answers Yes
TEST(ConectarBanco, NovaTentativaQueConsegue) {
    TBancoTeste banco(2, false);
    const std::string nome = banco.NomeBanco() + "_tarde";
    {
        std::ofstream out(banco.Pasta() + "/connection.conf", std::ios::binary);
        out << "[connection]\r\nDatabaseIP=" << TConnectionInfo::CodificarHex(banco_teste::Host())
            << "\r\nDatabasename=" << TConnectionInfo::CodificarHex(nome)
            << "\r\nSenha=" << TConnectionInfo::CodificarHex(banco_teste::Senha())
            << "\r\nDatabasePort=" << TConnectionInfo::CodificarHex(std::to_string(banco_teste::Porta()))
            << "\r\n";
    }
    auto info = TConnectionInfo::LerArquivo(banco.Pasta() + "/connection.conf");
    TdmTorvane dm(info);
    struct TCriaESim : IPerguntaConexao {
        TBancoTeste* banco;
        std::string nome;
        int vezes = 0;
        bool TentarNovamente(const std::string&) override {
            ++vezes;
            banco->Executar("CREATE DATABASE `" + nome + "` CHARACTER SET latin1");
            return true;
        }
    } pergunta;
    pergunta.banco = &banco;
    pergunta.nome = nome;
    EXPECT_TRUE(dm.ConectarBanco(pergunta));
    EXPECT_EQ(pergunta.vezes, 1);
    EXPECT_EQ(dm.ObterValor("SELECT DATABASE()", "").AsString(), nome);
    EXPECT_TRUE(dm.DBLocal().Aberta());
    dm.Desconectar();
    banco.Executar("DROP DATABASE `" + nome + "`");
}

TEST(ConectarBanco, ConectaEConverteOCodigoLojasLeram) {
    TBancoTeste banco(2, false);
    auto info = TConnectionInfo::LerArquivo(banco.Pasta() + "/connection.conf");
    EXPECT_EQ(info.Porta(), banco_teste::Porta());
    EXPECT_EQ(info.NomeBanco(), banco.NomeBanco());
    {
        banco.EscreverSistemaQor("[FilialMatriz]\r\nCodLogica=12\r\nusa_fislogica=1\r\n");
        TdmTorvane dm(info);
        banco_teste::TPerguntaNao nao;
        EXPECT_TRUE(dm.ConectarBanco(nao));
        EXPECT_EQ(nao.vezes, 0);
        EXPECT_EQ(TConfigSistemaQOR::CodigoLojasLeram(), "C");
        EXPECT_EQ(TConfigSistemaQOR::ObterCodigoFilial(), 12);
    }
    {
        banco.EscreverSistemaQor("[FilialMatriz]\r\nCodLogica=80\r\nusa_fislogica=1\r\n");
        TdmTorvane dm(info);
        banco_teste::TPerguntaNao nao;
        EXPECT_FALSE(dm.ConectarBanco(nao));
        EXPECT_NE(nao.ultima.find(W("O filial_id 80 não pode ser convertido")), std::string::npos)
            << nao.ultima;
    }
    {
        // the setting that is no number is named, as the place to mend it
        banco.EscreverSistemaQor("[FilialMatriz]\r\nCodLogica=12a\r\nusa_fislogica=1\r\n");
        TdmTorvane dm(info);
        banco_teste::TPerguntaNao nao;
        EXPECT_FALSE(dm.ConectarBanco(nao));
        EXPECT_NE(nao.ultima.find(W("Erro: O arquivo sistema_qor.ini (pasta ") + banco.Pasta() +
                                  W(") informa em CodLogica, na seção [FilialMatriz], \"12a\", que não é um "
                                    "número de filial. Corrija o valor de CodLogica nesse arquivo.\r\n")),
                  std::string::npos)
            << nao.ultima;
        // given empty, it is told as missing
        banco.EscreverSistemaQor("[FilialMatriz]\r\nCodLogica=\r\nusa_fislogica=1\r\n");
        EXPECT_FALSE(dm.ConectarBanco(nao));
        EXPECT_NE(nao.ultima.find(W(") não informa o número da filial em CodLogica")), std::string::npos)
            << nao.ultima;
    }
    {
        // usa_fislogica other than "1": no conversion, whatever the number
        banco.EscreverSistemaQor("[FilialMatriz]\r\nCodLogica=80\r\nusa_fislogica=0\r\n");
        TdmTorvane dm(info);
        banco_teste::TPerguntaNao nao;
        EXPECT_TRUE(dm.ConectarBanco(nao));
        EXPECT_FALSE(TConfigSistemaQOR::ObterCodigoLogica().has_value());
    }
}

// localhost in the settings, on a machine whose name resolves to another address than the loopback
// (127.0.1.1 on Debian) and a server that listens only on the loopback: it connects there, asking
// nothing. A wrong password still asks, with the server's own refusal.
// For the length of a test, this machine's own address is the one Debian gives its name, 127.0.1.1,
// where the test server (on 127.0.0.1) does not listen
struct TEnderecoDebian {
    std::function<std::string()> original = TConnectionInfo::EnderecoProprio;
    TEnderecoDebian() {
        TConnectionInfo::EnderecoProprio = [] { return std::string("127.0.1.1"); };
    }
    ~TEnderecoDebian() { TConnectionInfo::EnderecoProprio = original; }
    TEnderecoDebian(const TEnderecoDebian&) = delete;
    TEnderecoDebian& operator=(const TEnderecoDebian&) = delete;
};

TEST(ConectarBanco, LocalhostAlcancaOServidorQueSoEscutaOLoopback) {
    if (banco_teste::Host() != "127.0.0.1")
        GTEST_SKIP() << "the test server is not on the loopback";
    TBancoTeste banco(2, false);
    const TEnderecoDebian debian;
    struct {
        std::string senha;
        bool conecta;
        const char* erro;
    } casos[] = {{banco_teste::Senha(), true, ""}, {"senha errada", false, "Access denied"}};
    for (const auto& c : casos) {
        banco.EscreverConnectionConf(c.senha, banco_teste::Porta(), "localhost");
        auto info = TConnectionInfo::LerArquivo(banco.Pasta() + "/connection.conf");
        ASSERT_EQ(info.Host(), "127.0.1.1");
        TdmTorvane dm(info);
        banco_teste::TPerguntaNao nao;
        EXPECT_EQ(dm.ConectarBanco(nao), c.conecta) << nao.ultima;
        EXPECT_EQ(nao.vezes, c.conecta ? 0 : 1);
        EXPECT_NE(nao.ultima.find(c.erro), std::string::npos) << nao.ultima;
        if (c.conecta) {
            EXPECT_EQ(dm.ObterValor("SELECT DATABASE()", "").AsString(), banco.NomeBanco());
            EXPECT_TRUE(dm.DBLocal().Aberta());
        }
    }
}

// A server that takes connections on every address but lets root in only from localhost: the own
// address is refused as a host (1130), and the cause the loopback finds (a wrong password) is the one
// told
TEST(ConectarBanco, LocalhostRecusadoComoHostDizOErroDoLoopback) {
    if (banco_teste::Host() != "127.0.0.1")
        GTEST_SKIP() << "the test server is not on the loopback";
    // on 127.0.1.1, at the server's port, something that answers each connection as the server would
    // answer a host it does not know
    const int escuta = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(escuta, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(static_cast<uint16_t>(banco_teste::Porta()));
    inet_pton(AF_INET, "127.0.1.1", &endereco.sin_addr);
    const int sim = 1;
    setsockopt(escuta, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    if (bind(escuta, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 ||
        listen(escuta, 4) != 0) {
        close(escuta);
        GTEST_SKIP() << "this machine cannot listen on 127.0.1.1";
    }
    std::thread recusas([escuta] {
        const std::string texto = "Host 'vm' is not allowed to connect to this MariaDB server";
        std::string pacote = {'\xFF', static_cast<char>(1130 & 0xFF), static_cast<char>(1130 >> 8)};
        pacote += texto;
        const std::string cabecalho = {static_cast<char>(pacote.size()), 0, 0, 0};
        for (int cliente; (cliente = accept(escuta, nullptr, nullptr)) >= 0;) {
            const std::string tudo = cabecalho + pacote;
            (void)!write(cliente, tudo.data(), tudo.size());
            close(cliente);
        }
    });
    struct TFim {
        int escuta;
        std::thread& t;
        ~TFim() {
            shutdown(escuta, SHUT_RDWR);
            close(escuta);
            t.join();
        }
    } fim{escuta, recusas};
    const TEnderecoDebian debian;

    TBancoTeste banco(2, false);
    banco.EscreverConnectionConf("senha errada", banco_teste::Porta(), "localhost");
    TdmTorvane dm(TConnectionInfo::LerArquivo(banco.Pasta() + "/connection.conf"));
    banco_teste::TPerguntaNao nao;
    EXPECT_FALSE(dm.ConectarBanco(nao));
    EXPECT_NE(nao.ultima.find("Access denied"), std::string::npos) << nao.ultima;
    EXPECT_EQ(nao.ultima.find("not allowed"), std::string::npos) << nao.ultima;
}

TEST(Configuracao, ArquivosDeConfiguracao) {
    TBancoTeste banco(2, false);
    // missing sistema_qor.ini: branch 0
    std::remove((banco.Pasta() + "/sistema_qor.ini").c_str());
    EXPECT_EQ(TConfigSistemaQOR::ObterCodigoFilial(), 0);
    banco.EscreverSistemaQor("[filialmatriz]\r\ncodlogica = abc\r\n");
    EXPECT_EQ(TConfigSistemaQOR::ObterCodigoFilial(), 0);
    banco.EscreverSistemaQor("[FilialMatriz]\r\nCodLogica=7\r\n");
    EXPECT_EQ(TConfigSistemaQOR::ObterCodigoFilial(), 7);
    // saved as UTF-8 with a byte-order mark by a text editor
    banco.EscreverSistemaQor("\xEF\xBB\xBF[FilialMatriz]\r\nCodLogica=8\r\n");
    EXPECT_EQ(TConfigSistemaQOR::ObterCodigoFilial(), 8);

    // localhost in capitals: this machine's own address, not the name
    banco.EscreverConnectionConf("", 3306, "LOCALHOST");
    auto info = TConnectionInfo::LerArquivo(banco.Pasta() + "/connection.conf");
    EXPECT_EQ(info.DatabaseIP(), "LOCALHOST");
    EXPECT_EQ(info.Host(), TConnectionInfo::EnderecoProprio());
    EXPECT_NE(info.Host(), "LOCALHOST");
    EXPECT_EQ(info.Senha(), ""); // an empty password stays empty

    // values that are not hex read as empty; a port that is not a number gives 3306
    {
        std::FILE* f = std::fopen((banco.Pasta() + "/connection.conf").c_str(), "wb");
        std::fputs("[CONNECTION]\r\ndatabaseip=31302E302E302E3\r\nDatabasename=ZZ\r\nCodFisica=3432\r\n"
                   "DatabasePort=6162\r\n",
                   f);
        std::fclose(f);
    }
    info = TConnectionInfo::LerArquivo(banco.Pasta() + "/connection.conf");
    EXPECT_EQ(info.Host(), "10.0.0.");
    EXPECT_EQ(info.NomeBanco(), "");
    EXPECT_EQ(info.CodFisica(), 42);
    EXPECT_EQ(info.Porta(), 3306u);
    // a port given that is no port is told, naming the key, rather than taken for 3306 (the client
    // library connects to 3306 when given port 0)
    for (const char* porta : {"6162", "3307", "3635353336", "30"}) {
        std::FILE* f = std::fopen((banco.Pasta() + "/connection.conf").c_str(), "wb");
        std::fprintf(f, "[connection]\r\nDatabasename=6262\r\nDatabasePort=%s\r\n", porta);
        std::fclose(f);
        info = TConnectionInfo::LerArquivo(banco.Pasta() + "/connection.conf");
        EXPECT_EQ(info.Incompleta("/p"),
                  texto::W("O arquivo connection.conf da pasta /p informa em DatabasePort um "
                           "valor que não é uma porta de 1 a 65535 em hexadecimal (3306 é "
                           "33333036)."))
            << porta;
    }
    // a password typed in plain text is named, rather than read as empty and refused by the server as a
    // login without password; the user, which is not used, may be anything
    struct {
        const char* linhas;
        bool recusa;
    } const ilegiveis[] = {
        {"Senha=devpass", true},
        {"Usuario=726F6F74\r\nSenha=pass", true},
        {"Usuario=root\r\nSenha=7061", false},
    };
    for (const auto& c : ilegiveis) {
        std::FILE* f = std::fopen((banco.Pasta() + "/connection.conf").c_str(), "wb");
        std::fprintf(f, "[connection]\r\nDatabasename=6262\r\n%s\r\n", c.linhas);
        std::fclose(f);
        info = TConnectionInfo::LerArquivo(banco.Pasta() + "/connection.conf");
        EXPECT_EQ(info.Incompleta("/p"),
                  c.recusa
                      ? texto::W("O arquivo connection.conf da pasta /p informa em Senha um valor que não "
                                 "está em hexadecimal (cada caractere em dois dígitos: \"ab\" é 6162).")
                      : std::string())
            << c.linhas;
    }
    banco.EscreverConnectionConf("", 3307, "localhost");
    info = TConnectionInfo::LerArquivo(banco.Pasta() + "/connection.conf");
    EXPECT_EQ(info.Porta(), 3307u);
    EXPECT_EQ(info.Incompleta("/p"), "");
    // a missing file reads as empty values
    info = TConnectionInfo::LerArquivo(banco.Pasta() + "/nao-existe.conf");
    EXPECT_EQ(info.Host(), "");
    EXPECT_EQ(info.Porta(), 3306u);
}

} // namespace
