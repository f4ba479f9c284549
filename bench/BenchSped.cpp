// rst-bench-sped: the SPED update of a large month's file, as the wizard runs it (load, staging of
// items, units and assessment, restitution inventory, assembly with its own check, saving), timed
// beside a copy of the same file by `cp` in the same run, and its peak resident memory beside the
// file's size. The file has 1 000 000 lines with 20 000 items and their 0220 lines; the calculation
// has 10 000 products, half of them missing from the file.
//
// The server comes from RST_DB_HOST, RST_DB_PORT and RST_DB_PASSWORD (bench/run-sped starts a
// private one). Options: --linhas N, --itens N, --produtos N. The update runs in a child process of
// its own (this program again, with --filho), so that its peak memory is its own.

#include "ApoioBench.h"
#include "base/PastaPrograma.h"
#include "base/Progresso.h"
#include "base/sped/FechamentoEFD.h"
#include "core/app/Conexao.h"
#include "core/app/ConnectionInfo.h"
#include "core/app/DmTorvane.h"
#include "core/calc/TabelasTrabalho.h"
#include "core/sped/AtualizacaoSPED.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const kBanco = "rst_bench_sped";
const int kFilial = 2;
const char* const kCnpj = "45997418000234";

double Agora() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The month's file: block 0 with the items and their conversions, block C filling the lines asked
// for (one C100 per ten C170), block E and an empty block H, and block 9 counted.
void GerarArquivo(const std::string& caminho, long linhas, int itens) {
    std::vector<std::string> l;
    l.reserve(static_cast<size_t>(linhas) + 100);
    l.push_back(std::string("|0000|014|0|01032016|31032016|DROGARIA BENCH LTDA|") + kCnpj +
                "||SP|110042514271|3550308|||A|1|");
    l.push_back("|0001|0|");
    l.push_back("|0005|DROGARIA BENCH|04010200|RUA A|1||CENTRO|1155712233|||");
    l.push_back(
        "|0150|F1|DISTRIBUIDORA BENCH LTDA|01058|47336518000164||473365182176|3550308||RUA B|2||CENTRO|");
    l.push_back("|0190|CX|CAIXA|");
    l.push_back("|0190|UN|UNIDADE|");
    for (int i = 1; i <= itens; ++i) {
        const std::string id = std::to_string(i);
        l.push_back("|0200|" + id + "|PRODUTO DE TESTE NUMERO " + id + " 500MG COM 20 COMPRIMIDOS|789" +
                    std::to_string(1000000000 + i) + "||CX|00|30049099||30||18,00|1300100|");
        l.push_back("|0220|UN|20||");
    }
    l.push_back(TFechamentoEFD::Registro0990(l.size()));
    const size_t c001 = l.size();
    l.push_back("|C001|0|");
    const long sobra = linhas - static_cast<long>(l.size()) - 40;
    long n = 0;
    for (int nota = 1; n < sobra; ++nota) {
        l.push_back("|C100|0|1|F1|55|00|001|" + std::to_string(nota) + "|3516034733651800016455001" +
                    std::to_string(100000000 + nota) +
                    "0000|02032016|03032016|1000,00|0|0,00|0,00|1000,00|9|0,00|0,00|"
                    "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|");
        ++n;
        for (int item = 1; item <= 10 && n < sobra; ++item, ++n)
            l.push_back(
                "|C170|" + std::to_string(item) + "|" + std::to_string((nota * 10 + item) % itens + 1) +
                "||10|CX|100,00|0,00|0|060|1403||0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|70|0,00|"
                "0,00|||0,00|70|0,00|0,00|||0,00||0,00|");
    }
    l.push_back("|C990|" + std::to_string(l.size() - c001 + 1) + "|");
    for (const char* b : {"D"})
        l.insert(l.end(), {std::string("|") + b + "001|1|", std::string("|") + b + "990|2|"});
    l.push_back("|E001|0|");
    l.push_back("|E100|01032016|31032016|");
    l.push_back(
        "|E110|500000,00|0,00|0,00|0,00|300000,00|0,00|0,00|0,00|0,00|200000,00|0,00|200000,00|0,00|0,00|");
    l.push_back("|E116|000|200000,00|10042016|046-2|||||032016|");
    l.push_back("|E990|5|");
    for (const char* b : {"G", "H", "K"})
        l.insert(l.end(), {std::string("|") + b + "001|1|", std::string("|") + b + "990|2|"});
    l.push_back("|1001|1|");
    l.push_back("|1990|2|");
    TFechamentoEFD::GerarBloco9(l);
    std::ofstream out(caminho, std::ios::binary);
    for (const auto& x : l)
        out << x << "\r\n";
}

// The child: the calculation's result in temp_apuracao, then the whole update; prints its seconds
int Filho(const std::string& pasta, const std::string& entrada, const std::string& saida) {
    std::vector<std::string> tabelasTemporarias;
    const auto modulo = bench::ConectarModulo(pasta, tabelasTemporarias);
    TdmTorvane& dm = modulo->dm;
    dm.ExecutarSQL(
        "INSERT INTO temp_apuracao (filial_id, produto_id, quantidade_estoque, quantidade_comprovada, "
        "vl_unit_medio, vl_bc_icms_ret_medio, vl_item_total, vl_bc_icms_ret_total, vl_icms_ret_total, "
        "status) SELECT * FROM bench_apuracao");
    TProgressoNulo progresso;
    const auto esperaAntes = dm.DBLocal().Espera();
    const double inicio = Agora();
    TAtualizacaoSPED a(dm, kFilial, TData{2016, 3, 31}, progresso, tabelasTemporarias);
    double marca = inicio;
    auto fase = [&](const char* nome) {
        const double t = Agora();
        std::fprintf(stderr, "  %-28s %.3f s\n", nome, t - marca);
        marca = t;
    };
    a.CarregarArquivoSPED(entrada);
    fase("load and check");
    a.AtualizarProdutosSPED();
    fase("items");
    a.AtualizarUnidadesSPED();
    fase("units");
    a.AtualizarApuracaoSPED();
    fase("assessment");
    a.GerarInventarioRestituicao();
    fase("restitution inventory");
    a.GerarArquivoSPED();
    fase("assembly and check");
    a.SalvarArquivoSPED(saida);
    fase("save");
    const double espera = std::chrono::duration<double>(dm.DBLocal().Espera() - esperaAntes).count();
    std::printf("%.3f %.3f %s %s\n", Agora() - inicio, espera, a.Credito().Formatar(2, ',').c_str(),
                a.ValorInventario().Formatar(2, ',').c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--filho") {
        try {
            return Filho(argv[2], argv[3], argv[4]);
        } catch (const std::exception& e) {
            std::cerr << "rst-bench-sped: " << e.what() << "\n";
            return 1;
        }
    }
    long linhas = 1000000;
    int itens = 20000, produtos = 10000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--linhas")
            linhas = std::stol(argv[i + 1]);
        else if (a == "--itens")
            itens = std::stoi(argv[i + 1]);
        else if (a == "--produtos")
            produtos = std::stoi(argv[i + 1]);
        else {
            std::cerr << "rst-bench-sped: unknown option " << a << "\n";
            return 2;
        }
    }
    const TParametrosConexao servidor = bench::Servidor("rst-bench-sped");
    const std::string pasta =
        (std::filesystem::temp_directory_path() / ("rst-bench-sped-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(pasta);
    try {
        TConexao c;
        bench::CriarBancoERP(c, servidor, kBanco, RST_SOURCE_DIR);
        c.Executar(
            "INSERT INTO filial (filial_id, nome, cgc, conta_analitica_inv) VALUES (2, 'DROGARIA BENCH', "
            "'45.997.418/0002-34', '1.1.3.01.002')");
        // the products of the calculation: the last half of the file's items and as many it lacks
        const int primeiro = itens - produtos / 2 + 1;
        c.Executar(
            "CREATE TABLE bench_apuracao (filial_id INT, produto_id INT, qe INT, qc INT, vu DECIMAL(14,2), "
            "vb DECIMAL(14,2), vi DECIMAL(14,2), vbt DECIMAL(14,2), vit DECIMAL(14,2), st TINYINT)");
        std::string valores, itensErp;
        for (int id = primeiro; id < primeiro + produtos; ++id) {
            const std::string s = std::to_string(id);
            const int q = 1 + id % 20;
            valores += (valores.empty() ? "" : ",") + std::string("(2,") + s + "," + std::to_string(q) + "," +
                       std::to_string(q) + ",10.00,12.00," + std::to_string(q * 10) + ".00," +
                       std::to_string(q * 12) + ".00," + std::to_string(q * 12 * 6 / 100) + "." +
                       std::to_string(q * 12 * 6 % 100 / 10) + std::to_string(q * 12 * 6 % 10) + ",0)";
            // the ERP counts the file's items in the unit the file declares them in (CX)
            itensErp += (itensErp.empty() ? "" : ",") + std::string("(") + s + ",'PRODUTO ERP " + s +
                        "','7890000000000','" + (id <= itens ? "CX" : "UN") + "','30049099')";
        }
        c.Executar("INSERT INTO bench_apuracao VALUES " + valores);
        c.Executar("INSERT INTO produto (produto_id, descricao, gtin14, unidade, ncm) VALUES " + itensErp);
        bench::GravarConfiguracao(pasta, servidor, kBanco, kFilial);
        const std::string entrada = pasta + "/SPED-MARCO.txt";
        GerarArquivo(entrada, linhas, itens);
        const auto tamanho = std::filesystem::file_size(entrada);
        std::printf(
            "File: %ld lines, %d items with 0220, %.1f MB; calculation of %d products (%d not in the file)\n",
            linhas, itens, static_cast<double>(tamanho) / 1e6, produtos, produtos - produtos / 2);

        // the floor: cp of the same file, warm, best of three
        double cp = 1e9;
        for (int i = 0; i < 3; ++i) {
            const double t = Agora();
            const std::string cmd = "cp '" + entrada + "' '" + pasta + "/copia.txt'";
            if (std::system(cmd.c_str()) != 0)
                return 1;
            cp = std::min(cp, Agora() - t);
        }
        // and a copy made durable, as the update makes its file (fsync before the rename)
        double cpSync = 1e9;
        for (int i = 0; i < 3; ++i) {
            const double t = Agora();
            const std::string cmd =
                "cp '" + entrada + "' '" + pasta + "/copia.txt' && sync '" + pasta + "/copia.txt'";
            if (std::system(cmd.c_str()) != 0)
                return 1;
            cpSync = std::min(cpSync, Agora() - t);
        }
        // the update in a process of its own, twice (the first warms the server), the better kept
        double melhor = 1e9, espera = 0;
        long picoKb = 0;
        double cpu = 0;
        std::string credito, valorInventario;
        for (int vez = 0; vez < 2; ++vez) {
            const bench::TFilho filho = bench::RodarFilho(
                "/proc/self/exe", {"--filho", pasta, entrada, pasta + "/EFD-novo.txt"}, STDOUT_FILENO);
            if (filho.status != 0) {
                std::cerr << "rst-bench-sped: the update failed\n";
                return 1;
            }
            // "seconds seconds-waiting-for-the-server credit VL_INV"
            std::istringstream texto(filho.saida);
            double t = 0, e = 0;
            std::string c1, v1;
            if (!(texto >> t >> e >> c1 >> v1)) {
                std::cerr << "rst-bench-sped: unexpected output of the update: " << filho.saida << "\n";
                return 1;
            }
            if (t < melhor) {
                melhor = t;
                espera = e;
                credito = c1;
                valorInventario = v1;
            }
            picoKb = std::max(picoKb, filho.picoKb);
            cpu = filho.cpu;
        }
        const std::string verificacao = "python3 '" RST_SOURCE_DIR "/../shared/tools/sped-check' '" + pasta +
                                        "/EFD-novo.txt' --written --original '" + entrada + "' --quiet";
        const bool valido = std::system(verificacao.c_str()) == 0;
        std::printf(
            "Update (load, staging, inventory, assembly and check, save with fsync): %.3f s (credit and "
            "VL_INV: %s %s)\n",
            melhor, credito.c_str(), valorInventario.c_str());
        // the part of it that the server's own work on the update's statements takes (the staging
        // rows, the queries of added items, units, assessment and inventory, the queries read back
        // for the assembly): the update cannot be faster than that, whatever the program does
        std::printf("  of which waiting for the server: %.3f s (%.1fx cp); the program's own work: %.3f s "
                    "(%.1fx cp)\n",
                    espera, espera / cp, melhor - espera, (melhor - espera) / cp);
        std::printf("Processor time of the update process (whole child, server setup included): %.3f s\n",
                    cpu);
        std::printf("cp of the same file: %.3f s; ratio %.1fx (target at most 5x)\n", cp, melhor / cp);
        std::printf("cp of the same file followed by sync of the copy: %.3f s; ratio %.1fx\n", cpSync,
                    melhor / cpSync);
        std::printf(
            "Peak resident memory of the update: %.1f MB; file %.1f MB; ratio %.2fx (target at most 3x)\n",
            static_cast<double>(picoKb) / 1024, static_cast<double>(tamanho) / 1e6 / 1.048576,
            static_cast<double>(picoKb) * 1024 / static_cast<double>(tamanho));
        std::printf("The file written passes sped-check: %s\n", valido ? "yes" : "NO");
        c.Executar(std::string("DROP DATABASE ") + kBanco);
        std::filesystem::remove_all(pasta);
        return valido ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "rst-bench-sped: " << e.what() << "\n";
        return 1;
    }
}
