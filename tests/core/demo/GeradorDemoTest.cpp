#include "base/Data.h"
#include "base/Dinheiro.h"
#include "base/Progresso.h"
#include "base/ScriptSQL.h"
#include "base/Texto.h"
#include "core/app/DmTorvane.h"
#include "core/calc/CalculoRessarcimento.h"
#include "core/calc/ProdutosEscolhidos.h"
#include "core/calc/TabelasTrabalho.h"
#include "support/BancoTeste.h"
#include "support/DemoTeste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using texto::W;

namespace {

std::string Gerar(const std::string& argumentos) {
    return banco_teste::GerarDemo(argumentos);
}

std::string SemComentarios(const std::string& comando) {
    std::string t = texto::Aparar(comando);
    while (texto::ComecaCom(t, "--")) {
        size_t fim = t.find('\n');
        t = fim == std::string::npos ? "" : texto::Aparar(t.substr(fim + 1));
    }
    return t;
}

TEST(GeradorDemoTest, MesmosBytesEmCadaExecucaoSoInsertsEmLatin1) {
    const std::string a = Gerar("");
    const std::string b = Gerar("");
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "two runs with the same options differ";
    EXPECT_FALSE(a == Gerar("--semente 7")) << "the seed changes nothing";

    std::set<std::string> tabelas;
    for (const std::string& comando : DividirScriptSQL(a)) {
        const std::string t = SemComentarios(comando);
        ASSERT_TRUE(texto::ComecaCom(t, "INSERT INTO ")) << t.substr(0, 80);
        tabelas.insert(t.substr(12, t.find(' ', 12) - 12));
        size_t linhas = 0;
        for (size_t p = t.find("\n("); p != std::string::npos; p = t.find("\n(", p + 1))
            ++linhas;
        EXPECT_LE(linhas, 1000u) << t.substr(0, 80);
    }
    const std::set<std::string> esperadas = {"filial",
                                             "grupo",
                                             "grupo_precos",
                                             "espec",
                                             "fabricantes",
                                             "principio_ativo",
                                             "classe_terapeutica",
                                             "produto",
                                             "estoque_minimo",
                                             "movment",
                                             "fornece",
                                             "nota_fiscal",
                                             "nota_fiscal_item",
                                             "arqs_efd"};
    EXPECT_EQ(tabelas, esperadas);
    // accented text in Windows-1252 bytes, never in UTF-8
    EXPECT_NE(a.find(W("\"ÁCIDO ACETILSALICÍLICO\"")), std::string::npos);
    EXPECT_NE(a.find(W("\"FARMÁCIA SÃO JOSÉ\"")), std::string::npos);
    EXPECT_EQ(a.find("ÁCIDO"), std::string::npos);
    // the quote in a supplier's name is escaped for the server
    EXPECT_NE(a.find(R"("DISTRIBUIDORA \"BOA SAUDE\" LTDA")"), std::string::npos);
}

// Options the generator does not understand end it with an error, before anything is written: a
// demo of another size than the one asked for would go unnoticed.
TEST(GeradorDemoTest, OpcaoInvalidaNaoGeraNada) {
    for (const char* argumentos : {"--produtos 49", "--produtos 120x", "--movimentos 99", "--itens 4000.5",
                                   "--semente", "--sped", "--filial 2"})
        EXPECT_THROW(Gerar(argumentos), std::runtime_error) << argumentos;
    EXPECT_NO_THROW(Gerar("--produtos 50 --movimentos 100 --itens 100 --semente 0"));
}

// An output that could not be written (a full disk) is a failure, not a demo cut short that loads
// without a word.
TEST(GeradorDemoTest, SaidaNaoGravadaEhFalha) {
    const std::string programa =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "rst-gerar-demo").string();
    const int rc = std::system(("'" + programa + "' > /dev/full 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
}

bool SoAlgarismos(const std::string& s, size_t tamanho) {
    return s.size() == tamanho &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// EAN-13 and GTIN-14: the last digit from the others, weights 3 and 1 from the right
bool GtinValido(const std::string& g) {
    if (!SoAlgarismos(g, g.size()) || (g.size() != 13 && g.size() != 14))
        return false;
    int soma = 0;
    for (size_t i = 0; i + 1 < g.size(); ++i)
        soma += (g[i] - '0') * ((g.size() - 1 - i) % 2 ? 3 : 1);
    return g.back() - '0' == (10 - soma % 10) % 10;
}

// The digits of a punctuated number
std::string Algarismos(const std::string& formatado) {
    std::string d;
    for (char c : formatado)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

// "12.345.678/0001-95": the two check digits by modulo 11
bool CnpjValido(const std::string& formatado) {
    const std::string d = Algarismos(formatado);
    if (d.size() != 14)
        return false;
    auto digito = [&](size_t n) {
        int soma = 0;
        for (size_t i = 0; i < n; ++i)
            soma += (d[i] - '0') * static_cast<int>((n - 1 - i) % 8 + 2);
        const int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    return d[12] - '0' == digito(12) && d[13] - '0' == digito(13);
}

// State registration of São Paulo, "110.042.490.114": check digits in the 9th and 12th places
bool InscricaoSPValida(const std::string& formatada) {
    const std::string d = Algarismos(formatada);
    if (d.size() != 12)
        return false;
    const int p1[] = {1, 3, 4, 5, 6, 7, 8, 10};
    const int p2[] = {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 8; ++i)
        soma += (d[i] - '0') * p1[i];
    if (d[8] - '0' != soma % 11 % 10)
        return false;
    soma = 0;
    for (int i = 0; i < 11; ++i)
        soma += (d[i] - '0') * p2[i];
    return d[11] - '0' == soma % 11 % 10;
}

// Access key of an electronic invoice: 44 digits, the last by modulo 11 with weights 2 to 9
bool ChaveValida(const std::string& k) {
    if (!SoAlgarismos(k, 44))
        return false;
    int soma = 0;
    for (size_t i = 0; i < 43; ++i)
        soma += (k[42 - i] - '0') * static_cast<int>(i % 8 + 2);
    const int r = soma % 11;
    return k[43] - '0' == (r < 2 ? 0 : 11 - r);
}

// The demo's documents pass the checks a validator (or the tax authority's portal) makes: bar codes,
// CNPJs, São Paulo state registrations and the invoices' access keys carry their check digits.
TEST(GeradorDemoTest, DocumentosComDigitosVerificadores) {
    banco_teste::TBancoTeste banco(2);
    TdmTorvane& dm = banco.dm();
    ASSERT_NO_THROW(banco.Executar(Gerar("")));
    auto conferir = [&](const std::string& sql, bool (*valido)(const std::string&)) {
        int lidos = 0;
        std::string invalidos;
        auto q = dm.AbrirQuery(sql);
        for (q->Primeiro(); !q->Eof(); q->Proximo()) {
            ++lidos;
            const std::string v = q->Valor("v").AsString();
            if (!valido(v) && invalidos.size() < 200)
                invalidos += " " + v;
        }
        EXPECT_GT(lidos, 0) << sql;
        EXPECT_EQ(invalidos, "") << sql;
    };
    conferir("SELECT barras AS v FROM produto WHERE barras <> \"\"", GtinValido);
    conferir("SELECT gtin14 AS v FROM produto WHERE gtin14 <> \"\"", GtinValido);
    conferir(
        "SELECT cgc AS v FROM filial UNION ALL SELECT cgc FROM fornece UNION ALL SELECT cgc FROM fabricantes",
        CnpjValido);
    conferir("SELECT inscr AS v FROM filial UNION ALL SELECT ie FROM fornece WHERE uf = \"SP\"",
             InscricaoSPValida);
    conferir("SELECT chave AS v FROM nota_fiscal", ChaveValida);
}

std::vector<std::string> Campos(const std::string& linha) {
    std::vector<std::string> campos;
    size_t inicio = 1;
    for (size_t fim; (fim = linha.find('|', inicio)) != std::string::npos; inicio = fim + 1)
        campos.push_back(linha.substr(inicio, fim - inicio));
    return campos;
}

// The month's SPED file of the demo branch is the one its ERP would have sent for February: every
// entry invoice of the month that stands (neither deleted nor cancelled) once in block C, and each
// unit conversion of an item to a unit other than the item's own. The year-end inventory is booked to
// the branch's inventory account in the ERP, the one the restitution inventory will carry beside it.
TEST(GeradorDemoTest, ArquivoSPEDComAsNotasDeEntradaDoMes) {
    banco_teste::TBancoTeste banco(2);
    TdmTorvane& dm = banco.dm();
    ASSERT_NO_THROW(banco.Executar(Gerar("")));
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("rst-demo-sped-" + std::to_string(getpid()));
    std::filesystem::create_directories(pasta);
    ASSERT_NO_THROW(Gerar("--sped '" + pasta.string() + "'"));
    const std::filesystem::path arquivo = pasta / "EFD-ICMS-IPI-filial002-fevereiro-2016.txt";
    const std::string verificacao =
        "python3 '" RST_SOURCE_DIR "/../shared/tools/sped-check' '" + arquivo.string() + "' --quiet";
    EXPECT_EQ(std::system(verificacao.c_str()), 0) << verificacao;

    std::multiset<std::string> chaves;
    std::string unidadeDoItem, conversoes;
    std::set<std::string> contas;
    std::ifstream entrada(arquivo, std::ios::binary);
    for (std::string l; std::getline(entrada, l);) {
        const std::vector<std::string> c = Campos(l);
        if (c.empty())
            continue;
        if (c[0] == "C100")
            chaves.insert(c.at(8));
        if (c[0] == "0200")
            unidadeDoItem = c.at(5);
        if (c[0] == "0220" && c.at(1) == unidadeDoItem)
            conversoes += " " + l;
        if (c[0] == "H010")
            contas.insert(c.at(9));
    }
    std::filesystem::remove_all(pasta);
    EXPECT_EQ(conversoes, "") << "a conversion to the item's own unit";
    EXPECT_EQ(
        contas,
        (std::set<std::string>{
            dm.ObterValor("SELECT conta_analitica_inv FROM filial WHERE filial_id = 2", "").AsString()}));

    std::multiset<std::string> esperadas;
    auto q =
        dm.AbrirQuery("SELECT chave FROM nota_fiscal WHERE filial_id = 2 AND tipo_nota IN (\"E\", \"R\") "
                      "AND apagado = \"N\" AND cancelada = \"N\" AND data_emissao BETWEEN \"2016-02-01\" "
                      "AND \"2016-02-29\"");
    for (q->Primeiro(); !q->Eof(); q->Proximo())
        esperadas.insert(q->Valor("chave").AsString());
    EXPECT_GT(esperadas.size(), 50u);
    EXPECT_TRUE(chaves == esperadas) << chaves.size() << " invoices in block C, " << esperadas.size()
                                     << " entry invoices of February in the ERP";
}

struct TTamanho {
    const char* nome;
    const char* argumentos;
    long long produtos, movimentos, itens;
};
void PrintTo(const TTamanho& t, std::ostream* os) {
    *os << t.nome << " (" << t.argumentos << ")";
}

// What the calculation for branch 2 on 22/02/2016 finds for a product, by its place in each block
// of 50 ids (the outcomes the generator documents at its top).
struct TCasa {
    int ultima; // the places up to this one
    const char* caso;
    int status; // -1: no result row
    const char* temImposto;
};
const TCasa kCasas[] = {
    {31, "fully proven, with a retained base", 0, "S"},
    {35, "fully proven, no retained base", 0, "N"},
    {40, "opening stock older than the invoices", 1, "S"},
    {44, "no invoice up to the date", 2, "N"},
    {47, "sold out before the date", 0, "N"},
    {48, "negative balance", -1, ""},
    {49, "never stocked", 0, "N"},
    {50, "not offered by the search", -1, ""},
};

struct TResultado {
    long long estoque, comprovada, status;
    std::string temImposto;
    TDinheiro icms;
};

class GeradorDemoCargaTest : public ::testing::TestWithParam<TTamanho> {};

TEST_P(GeradorDemoCargaTest, CarregaECobreCadaDesfechoDoCalculo) {
    const TTamanho& t = GetParam();
    banco_teste::TBancoTeste banco(2);
    TdmTorvane& dm = banco.dm();
    ASSERT_NO_THROW(banco.Executar(Gerar(t.argumentos)));
    auto contar = [&](const std::string& sql) { return dm.ObterValor(sql, -1).AsInteger(); };

    EXPECT_EQ(contar("SELECT COUNT(*) FROM produto"), t.produtos);
    const long long movimentos = contar("SELECT COUNT(*) FROM movment");
    const long long itens = contar("SELECT COUNT(*) FROM nota_fiscal_item");
    EXPECT_NEAR(movimentos, t.movimentos, t.movimentos / 10);
    EXPECT_NEAR(itens, t.itens, t.itens / 10);
    EXPECT_EQ(
        dm.ObterValor("SELECT GROUP_CONCAT(filial_id, cod_regime_tribut ORDER BY filial_id) FROM filial", "")
            .AsString(),
        "1LP,2LP,3SN");
    // branch 2: purchases and transfers on both sides of the date, movements after it
    EXPECT_EQ(dm.ObterValor(
                    "SELECT CONCAT(SUM(tipo_nota = \"E\" AND data_emissao <= \"2016-02-22\") > 0, "
                    "SUM(tipo_nota = \"E\" AND data_emissao > \"2016-02-22\") > 0, "
                    "SUM(tipo_nota = \"R\" AND data_emissao <= \"2016-02-22\") > 0, "
                    "(SELECT COUNT(*) FROM movment WHERE filial_id = 2 AND data_hora > \"2016-02-23\") > 0) "
                    "FROM nota_fiscal WHERE filial_id = 2 AND apagado = \"N\" AND cancelada = \"N\"",
                    "")
                  .AsString(),
              "1111");
    // two sales of branch 2 at the very edge of the inventory date, which belong to the day itself
    EXPECT_EQ(dm.ObterValor("SELECT GROUP_CONCAT(TIME(data_hora) ORDER BY data_hora) FROM movment "
                            "WHERE filial_id = 2 AND e_s = \"S\" AND oper = 1 AND apagado = \"N\" AND "
                            "data_hora BETWEEN \"2016-02-22 00:00:00\" AND \"2016-02-22 00:00:01\"",
                            "")
                  .AsString(),
              "00:00:00,00:00:01");
    // a transfer received is recorded by the head office (filial_id 1) on behalf of the branch
    // (dafilial_id), as the ERP does
    EXPECT_EQ(dm.ObterValor("SELECT GROUP_CONCAT(DISTINCT CONCAT(filial_id, \"-\", dafilial_id) ORDER BY "
                            "dafilial_id) FROM movment WHERE oper = 3",
                            "")
                  .AsString(),
              "1-2,1-3");
    // an invoice entered twice keeps, in its deleted copy, the number and the access key of the one that
    // stands; the head office's record of a transfer carries the key of the branch's
    EXPECT_GT(
        contar("SELECT COUNT(*) FROM nota_fiscal WHERE apagado = \"S\" AND tipo_nota IN (\"E\", \"R\")"), 0);
    EXPECT_EQ(
        contar("SELECT COUNT(*) FROM nota_fiscal d WHERE d.apagado = \"S\" AND d.tipo_nota IN (\"E\", \"R\") "
               "AND NOT EXISTS (SELECT 1 FROM nota_fiscal o WHERE o.apagado = \"N\" AND "
               "o.filial_id = d.filial_id AND o.num_nota = d.num_nota AND o.chave = d.chave)"),
        0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM nota_fiscal t WHERE t.tipo_nota = \"T\" AND NOT EXISTS (SELECT 1 "
                     "FROM nota_fiscal r WHERE r.tipo_nota = \"R\" AND r.filial_id = t.filial_id_trans AND "
                     "r.chave = t.chave)"),
              0);
    // the suppliers with a double quote and an apostrophe in their names sell to branch 2 the products
    // the generator documents (3, 37, 53, ... and 5, 55, ...), so that the names reach the screens
    EXPECT_EQ(
        contar("SELECT COUNT(*) FROM produto p WHERE (p.produto_id - 1) % 50 + 1 IN (3, 5, 37) AND "
               "NOT EXISTS (SELECT 1 FROM nota_fiscal n JOIN nota_fiscal_item i ON i.filial_id = "
               "n.filial_id AND i.nota_fiscal_id = n.nota_fiscal_id WHERE n.filial_id = 2 AND i.produto_id "
               "= p.produto_id AND n.fornece_id = IF((p.produto_id - 1) % 50 = 4, 5, 3))"),
        0);
    // the supplier deleted in January sold to the branches before, and issued nothing after the 15th:
    // a later inventory date would otherwise count an invoice of a supplier the ERP no longer has
    EXPECT_GT(contar("SELECT COUNT(*) FROM nota_fiscal WHERE fornece_id = 9 AND apagado = \"N\""), 0);
    EXPECT_EQ(
        contar("SELECT COUNT(*) FROM nota_fiscal WHERE fornece_id = 9 AND data_emissao > \"2016-01-15\""), 0);
    // a product never stocked has neither a live movement nor a stock row (an item typed by mistake on
    // an invoice, and deleted, may name it)
    EXPECT_EQ(contar("SELECT (SELECT COUNT(*) FROM estoque_minimo WHERE (produto_id - 1) % 50 = 48) + "
                     "(SELECT COUNT(*) FROM movment WHERE (produto_id - 1) % 50 = 48 AND apagado = \"N\")"),
              0);

    // the system's own calculation over every product the search offers
    std::vector<std::string> temporarias;
    tabelas::CriarTabelasPermanentes(dm, temporarias);
    TProdutosEscolhidos::Gravar(dm, TProdutosEscolhidos::Todos(dm));
    TProgressoNulo progresso;
    auto calcular = [&](int filial) {
        TCalculoRessarcimento calculo(dm, filial, TData{2016, 2, 22}, progresso);
        calculo.CalcularSaldoEstoque();
        calculo.SelecionarDocumentos();
        calculo.CalcularRessarcimento();
        return calculo.ExisteItemRestituir();
    };
    auto resultados = [&] {
        std::map<long long, TResultado> r;
        auto q = dm.AbrirQuery("SELECT produto_id, quantidade_estoque, quantidade_comprovada, status, "
                               "status_tem_imposto, vl_icms_ret_total FROM temp_apuracao");
        for (q->Primeiro(); !q->Eof(); q->Proximo())
            r[q->Valor("produto_id").AsInteger()] = {
                q->Valor("quantidade_estoque").AsInteger(), q->Valor("quantidade_comprovada").AsInteger(),
                q->Valor("status").AsInteger(), q->Valor("status_tem_imposto").AsString(),
                q->Valor("vl_icms_ret_total").AsDinheiro()};
        return r;
    };

    ASSERT_TRUE(calcular(2));
    const std::map<long long, TResultado> filial2 = resultados();
    std::string divergencias;
    int quantas = 0;
    std::map<std::string, int> vistos;
    for (long long id = 1; id <= t.produtos; ++id) {
        const int casa = static_cast<int>((id - 1) % 50 + 1);
        const TCasa* c = kCasas;
        while (casa > c->ultima)
            ++c;
        auto it = filial2.find(id);
        bool ok;
        if (c->status < 0) {
            ok = it == filial2.end();
        } else {
            ok = it != filial2.end() && it->second.status == c->status;
            if (ok) {
                const TResultado& r = it->second;
                if (c->status == 1)
                    ok = r.comprovada > 0 && r.comprovada < r.estoque;
                if (c->ultima == 47 || c->ultima == 49)
                    ok = r.estoque == 0;
                // a proven balance with a retained base has something to reimburse
                if (std::string(c->temImposto) == "S" && r.estoque > 0)
                    ok = ok && r.temImposto == "S" && r.icms > TDinheiro();
                if (std::string(c->temImposto) == "N")
                    ok = ok && r.temImposto == "N" && r.icms == TDinheiro();
            }
        }
        if (ok) {
            ++vistos[c->caso];
        } else if (++quantas <= 10) {
            divergencias += "product " + std::to_string(id) + " (" + c->caso + "): " +
                            (it == filial2.end() ? std::string("no result row")
                                                 : "status " + std::to_string(it->second.status) +
                                                       ", balance " + std::to_string(it->second.estoque) +
                                                       ", proven " + std::to_string(it->second.comprovada) +
                                                       ", tax " + it->second.temImposto) +
                            "\n";
        }
    }
    EXPECT_EQ(quantas, 0) << divergencias;
    EXPECT_EQ(vistos.size(), std::size(kCasas));

    // branch 3, of the simplified regime, gets every status as well
    EXPECT_TRUE(calcular(3));
    std::set<long long> status3;
    for (const auto& [id, r] : resultados())
        status3.insert(r.status);
    EXPECT_EQ(status3, (std::set<long long>{0, 1, 2}));
}

INSTANTIATE_TEST_SUITE_P(
    Tamanhos, GeradorDemoCargaTest,
    ::testing::Values(TTamanho{"demo", "", 400, 30000, 4000},
                      TTamanho{"pequena", "--produtos 120 --movimentos 6000 --itens 900 --semente 7", 120,
                               6000, 900}),
    [](const ::testing::TestParamInfo<TTamanho>& i) { return std::string(i.param.nome); });

} // namespace
