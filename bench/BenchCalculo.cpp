// rst-bench-calculo: on a large synthetic branch, times each phase of the command-line calculation as a
// user runs it (adding the chosen products, stock, candidate invoices and allocation, values, writing
// the JSON) and its peak memory, beside a set-based reference sequence run in the same process on the
// same data (one statement per step, the allocation in one statement); checks that both give the same
// temp_documentos, and measures the longest pause between two screen refreshes of the calculation.
//
// The server comes from RST_DB_HOST, RST_DB_PORT and RST_DB_PASSWORD (bench/run starts a private one).
// Options: --produtos N, --escolhidos N, --movimentos N, --notas N, --itens-por-nota N, --data AAAA-MM-DD,
// --manter (keep the database afterwards).

#include "GeradorFilial.h"

#include "ApoioBench.h"
#include "base/PastaPrograma.h"
#include "base/Progresso.h"
#include "core/app/Conexao.h"
#include "core/app/ConnectionInfo.h"
#include "core/app/DmTorvane.h"
#include "core/calc/CalculoRessarcimento.h"
#include "core/calc/ComandosCalculo.h"
#include "core/calc/ProdutosEscolhidos.h"
#include "core/calc/TabelasTrabalho.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const kBanco = "rst_bench_calculo";
const int kFilial = 2;

// Rows of one table that have no equal row in the other (NULL-safe on every column)
std::string Diferenca(const char* a, const char* b) {
    std::string s = std::string("SELECT COUNT(*) FROM ") + a + " AS x LEFT JOIN " + b + " AS y ON ";
    const char* colunas[] = {"filial_id",
                             "nota_fiscal_id",
                             "num_nota",
                             "modelo",
                             "chave",
                             "data_emissao",
                             "nome_emit",
                             "cnpj_emit",
                             "ie_emit",
                             "produto_id",
                             "quantidade_comprovada",
                             "vl_unit",
                             "vl_bc_icms_ret_unit"};
    bool primeira = true;
    for (const char* c : colunas) {
        if (!primeira)
            s += " AND ";
        s += std::string("x.") + c + " <=> y." + c;
        primeira = false;
    }
    return s + " WHERE y.produto_id IS NULL";
}

double Segundos(const std::function<void()>& f) {
    auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// Prints an EXPLAIN and tells whether every ERP table in it is reached through an index.
bool Explicar(TdmTorvane& dm, const std::string& titulo, const std::string& sql) {
    auto q = dm.AbrirQuery("EXPLAIN " + sql);
    std::cout << "\nEXPLAIN " << titulo << "\n";
    bool indices = true;
    const char* campos[] = {"id", "select_type", "table", "type", "key", "key_len", "ref", "rows", "Extra"};
    for (const char* c : campos)
        std::printf("%-*s", c == std::string("Extra") ? 1 : 16, c);
    std::printf("\n");
    for (q->Primeiro(); !q->Eof(); q->Proximo()) {
        for (const char* c : campos) {
            std::string v = q->Valor(c).AsString();
            std::printf("%-*s", c == std::string("Extra") ? 1 : 16,
                        (v.size() > 15 ? v.substr(0, 15) : v).c_str());
        }
        std::printf("\n");
        const std::string tabela = q->Valor("table").AsString(), tipo = q->Valor("type").AsString();
        if ((tabela == "movment" || tabela == "nota_fiscal" || tabela == "nota_fiscal_item") &&
            (tipo == "ALL" || q->Valor("key").EhNulo()))
            indices = false;
    }
    std::cout << (indices ? "  ERP tables reached through indexes\n" : "  FULL SCAN of an ERP table\n");
    return indices;
}

// The longest pause between two calls of AtualizarTela: how long the window would stay unpainted.
class TProgressoRelogio : public IProgresso {
public:
    void AtualizarTela() override {
        auto agora = std::chrono::steady_clock::now();
        if (m_ultima) {
            double pausa = std::chrono::duration<double>(agora - *m_ultima).count();
            if (pausa > maiorPausa)
                maiorPausa = pausa;
        }
        m_ultima = agora;
    }
    void DefinirProgresso(int) override {}
    void Reiniciar() { m_ultima.reset(); }
    double maiorPausa = 0;

private:
    std::optional<std::chrono::steady_clock::time_point> m_ultima;
};

// Runs the command-line tool as a user does; its phase times (from --tempos) and its peak memory.
struct TExecucaoCli {
    std::vector<std::pair<std::string, double>> fases;
    double total = 0;
    long picoKb = 0;
    int status = -1;
};

TExecucaoCli RodarCli(const std::vector<std::string>& args) {
    const std::string cli =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ressarcimento-st-cli").string();
    const auto inicio = std::chrono::steady_clock::now();
    const bench::TFilho filho = bench::RodarFilho(cli, args, STDERR_FILENO);
    TExecucaoCli r;
    r.total = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    r.picoKb = filho.picoKb;
    r.status = filho.status;
    std::istringstream linhas(filho.saida);
    std::string l;
    while (std::getline(linhas, l)) {
        if (l.rfind("tempo: ", 0) != 0) {
            std::cerr << "  cli: " << l << "\n";
            continue;
        }
        size_t dois = l.rfind(": ");
        r.fases.emplace_back(l.substr(7, dois - 7), std::stod(l.substr(dois + 2)));
    }
    return r;
}

} // namespace

int main(int argc, char** argv) {
    TTamanhoFilial tamanho;
    int escolhidos = 10000;
    TData data{2016, 3, 31};
    bool manter = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto valor = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "rst-bench-calculo: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--produtos")
            tamanho.produtos = std::stoi(valor());
        else if (a == "--escolhidos")
            escolhidos = std::stoi(valor());
        else if (a == "--movimentos")
            tamanho.movimentos = std::stoll(valor());
        else if (a == "--notas")
            tamanho.notas = std::stoi(valor());
        else if (a == "--itens-por-nota")
            tamanho.itensPorNota = std::stoi(valor());
        else if (a == "--data") {
            std::string v = valor();
            if (!TData::LerIso(v, data)) {
                std::cerr << "rst-bench-calculo: invalid date " << v << "\n";
                return 2;
            }
        } else if (a == "--manter")
            manter = true;
        else {
            std::cerr << "rst-bench-calculo: unknown option " << a << "\n";
            return 2;
        }
    }
    if (escolhidos > tamanho.produtos)
        escolhidos = tamanho.produtos;

    const TParametrosConexao servidor = bench::Servidor("rst-bench-calculo");

    try {
        std::cout << "Synthetic branch: " << tamanho.produtos << " products (" << escolhidos << " chosen), "
                  << tamanho.movimentos << " movements, " << tamanho.notas << " invoices x "
                  << tamanho.itensPorNota << " items; inventory date " << data.Iso() << "\n";
        // the products chosen: the first ones the ERP has not deleted, as the products page offers them
        const std::string sqlEscolhidos =
            "SELECT produto_id FROM produto WHERE apagado = 'N' AND produto_id <= " +
            std::to_string(escolhidos);
        std::vector<int64_t> ids;
        double carga = Segundos([&] {
            TConexao c;
            bench::CriarBancoERP(c, servidor, kBanco, RST_SOURCE_DIR);
            TGeradorFilial(c, tamanho).Gerar();
            c.Executar("ANALYZE TABLE movment, nota_fiscal, nota_fiscal_item, estoque_minimo, produto");
            for (const auto& linha : c.Consultar(sqlEscolhidos + " ORDER BY produto_id").linhas)
                ids.push_back(linha[0].AsInteger());
        });
        std::printf("Data generated and loaded in %.1f s; %zu products chosen (the deleted ones left out)\n",
                    carga, ids.size());

        // settings files as the system reads them
        std::string pasta =
            (std::filesystem::temp_directory_path() / ("rst-bench-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(pasta);
        bench::GravarConfiguracao(pasta, servidor, kBanco, kFilial);

        // 1. the command-line tool, as a user runs it
        std::string lista;
        for (const int64_t p : ids)
            lista += (lista.empty() ? "" : ",") + std::to_string(p);
        const std::string json = pasta + "/resultado.json";
        TExecucaoCli cli = RodarCli({"calcular", "--data", data.Iso(), "--produtos", lista, "--config", pasta,
                                     "--json", json, "--tempos"});
        if (cli.status != 0) {
            std::cerr << "rst-bench-calculo: the command-line tool failed (" << cli.status << ")\n";
            return 1;
        }
        const auto tamanhoJson = std::filesystem::file_size(json);

        // 2. the set-based reference sequence, in this process on the same data
        std::vector<std::string> tabelasTemporarias;
        const auto modulo = bench::ConectarModulo(pasta, tabelasTemporarias);
        TdmTorvane& dm = modulo->dm;
        namespace sql = comandos_calculo;
        std::vector<std::pair<std::string, double>> referencia;
        auto passo = [&](const char* nome, const std::function<void()>& f) {
            referencia.emplace_back(nome, Segundos(f));
        };
        passo("products (one INSERT ... SELECT)",
              [&] { dm.ExecutarSQL("INSERT INTO temp_produtos (produto_id) " + sqlEscolhidos); });
        passo("stock (the same statements)", [&] {
            for (const std::string& c :
                 {std::string(sql::kTruncarEstoque), std::string(sql::kInserirProdutosEstoque),
                  sql::SomarMovimentosDesdeData(kFilial, data), std::string(sql::kSomarEstoqueAtual),
                  std::string(sql::kRemoverSaldosNegativos)})
                dm.ExecutarSQL(c);
        });
        passo("invoices and allocation (one statement each)", [&] {
            dm.ExecutarSQL(sql::kTruncarDocumentos);
            dm.ExecutarScript(tabelas::kDescartarNotasEntrada);
            dm.ExecutarSQL(tabelas::kCriarTempNotas);
            dm.ExecutarSQL(sql::InserirNotasEntrada(kFilial, data));
            dm.ExecutarSQL(tabelas::kCriarTempNotasItem);
            dm.ExecutarSQL(sql::kInserirItensNotasEntrada);
            dm.ExecutarSQL(sql::AlocarDocumentos(1, escolhidos));
            dm.ExecutarScript(tabelas::kDescartarNotasEntrada);
        });
        passo("values (the same statements)", [&] {
            dm.ExecutarSQL(sql::kTruncarApuracao);
            dm.ExecutarSQL(sql::InserirApuracao(kFilial));
            dm.ExecutarSQL(sql::kTotalizarApuracao);
        });
        passo("result rows read (no formatting)", [&] {
            size_t linhas = 0;
            for (const char* c : {sql::kApuracaoPorProduto, sql::kDocumentosNaOrdemDaAlocacao})
                dm.DBLocal().Percorrer(c, [&](const auto&, const auto&) { ++linhas; });
        });
        dm.ExecutarSQL("CREATE TEMPORARY TABLE temp_documentos_base LIKE temp_documentos");
        dm.ExecutarSQL("INSERT INTO temp_documentos_base SELECT * FROM temp_documentos");

        // 3. the calculation as the wizard runs it, with the pauses between two screen refreshes
        TProgressoRelogio relogio;
        dm.ExecutarSQL("TRUNCATE TABLE temp_produtos");
        relogio.AtualizarTela();
        TProdutosEscolhidos::Gravar(dm, ids, &relogio);
        const double pausaProdutos = relogio.maiorPausa;
        TCalculoRessarcimento calculo(dm, kFilial, data, relogio);
        relogio.maiorPausa = 0;
        relogio.Reiniciar();
        calculo.CalcularSaldoEstoque();
        const double pausaSaldo = relogio.maiorPausa;
        relogio.maiorPausa = 0;
        calculo.SelecionarDocumentos();
        const double pausaDocumentos = relogio.maiorPausa;
        relogio.maiorPausa = 0;
        calculo.CalcularRessarcimento();
        const double pausaValores = relogio.maiorPausa;

        auto valor = [&](const std::string& q) { return dm.ObterValor(q, 0).AsString(); };
        std::cout << "\nBalances: " << valor("SELECT COUNT(*) FROM temp_estoque")
                  << ", documents: " << valor("SELECT COUNT(*) FROM temp_documentos")
                  << ", status 0/1/2: " << valor("SELECT SUM(status = 0) FROM temp_apuracao") << "/"
                  << valor("SELECT SUM(status = 1) FROM temp_apuracao") << "/"
                  << valor("SELECT SUM(status = 2) FROM temp_apuracao")
                  << ", to reimburse: " << valor("SELECT SUM(vl_icms_ret_total) FROM temp_apuracao") << "\n";
        const std::string faltam = valor(Diferenca("temp_documentos", "temp_documentos_base"));
        const std::string sobram = valor(Diferenca("temp_documentos_base", "temp_documentos"));
        const bool iguais = faltam == "0" && sobram == "0" &&
                            valor("SELECT COUNT(*) FROM temp_documentos") ==
                                valor("SELECT COUNT(*) FROM temp_documentos_base");

        // the plans of the statements on this data
        bool indices = Explicar(dm, "stock rollback (UPDATE)", sql::SomarMovimentosDesdeData(kFilial, data));
        dm.ExecutarSQL(tabelas::kCriarTempNotas);
        dm.ExecutarSQL(tabelas::kCriarTempNotasItem);
        indices =
            Explicar(dm, "candidate invoices (INSERT ... SELECT)", sql::InserirNotasEntrada(kFilial, data)) &&
            indices;
        dm.ExecutarSQL(sql::InserirNotasEntrada(kFilial, data));
        indices =
            Explicar(dm, "candidate items (INSERT ... SELECT)", sql::kInserirItensNotasEntrada) && indices;
        dm.ExecutarSQL(sql::kInserirItensNotasEntrada);
        Explicar(dm, "allocation of one slice (INSERT ... SELECT with a window)",
                 sql::AlocarDocumentos(1, 500));
        dm.ExecutarScript(tabelas::kDescartarNotasEntrada);

        double somaCli = 0, somaReferencia = 0;
        std::printf("\nCommand-line calculation, phase by phase (ressarcimento-st-cli --tempos):\n");
        for (const auto& [nome, t] : cli.fases) {
            std::printf("  %-50s %8.3f s\n", nome.c_str(), t);
            somaCli += t;
        }
        std::printf("  %-50s %8.3f s (process, connection and summary included)\n", "whole run", cli.total);
        std::printf("Set-based reference sequence, same data, same process run:\n");
        for (const auto& [nome, t] : referencia) {
            std::printf("  %-50s %8.3f s\n", nome.c_str(), t);
            somaReferencia += t;
        }
        std::printf("  %-50s %8.3f s\n", "sum", somaReferencia);
        std::printf("\nRatio command-line phases / reference:   %.2f (target at most 1.5)\n",
                    somaCli / somaReferencia);
        std::printf("Ratio whole command-line run / reference: %.2f\n", cli.total / somaReferencia);
        std::printf("Peak memory of the tool: %.1f MB (target at most 150 MB); JSON written: %.1f MB\n",
                    cli.picoKb / 1024.0, tamanhoJson / 1048576.0);
        std::printf(
            "Longest pause between two screen refreshes: products %.3f s, stock %.3f s, documents %.3f s, "
            "values %.3f s (target at most 0.5 s)\n",
            pausaProdutos, pausaSaldo, pausaDocumentos, pausaValores);
        std::printf("temp_documentos and the reference: %s (%s rows only in the calculation, %s only in the "
                    "reference)\n",
                    iguais ? "the same rows" : "DIFFERENT", faltam.c_str(), sobram.c_str());

        tabelas::RemoverTabelas(dm, tabelasTemporarias);
        dm.Desconectar();
        std::filesystem::remove_all(pasta);
        if (!manter) {
            TConexao c;
            c.Abrir(servidor);
            c.Executar(std::string("DROP DATABASE IF EXISTS ") + kBanco);
        }
        return iguais && indices ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "rst-bench-calculo: " << e.what() << "\n";
        return 1;
    }
}
