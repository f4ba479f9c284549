// ressarcimento-st-cli: the reimbursement calculation of one branch without the wizard.
//
//   ressarcimento-st-cli calcular --data AAAA-MM-DD (--produtos ID,ID,... | --todos)
//                                 [--config PASTA] [--json ARQUIVO]

#include "base/ArquivoIni.h"
#include "base/Data.h"
#include "base/Erros.h"
#include "base/GravadorAtomico.h"
#include "base/PastaPrograma.h"
#include "base/Progresso.h"
#include "base/Relogio.h"
#include "base/RessarcimentoHelper.h"
#include "base/Texto.h"
#include "base/relatorios/RelatoriosTexto.h"
#include "base/sped/ArquivoEFDValidator.h"
#include "base/sped/EstruturaEFD.h"
#include "base/sped/FechamentoEFD.h"
#include "core/app/ConfigSistemaQOR.h"
#include "core/app/ConnectionInfo.h"
#include "core/app/DmTorvane.h"
#include "core/app/Filial.h"
#include "core/calc/ApuracaoJson.h"
#include "core/calc/CalculoRessarcimento.h"
#include "core/calc/ProdutosEscolhidos.h"
#include "core/calc/TabelasTrabalho.h"
#include "core/relatorios/GeradorRelatoriosTexto.h"
#include "core/relatorios/RelatoriosImpressosBanco.h"
#include "core/review/ConsultaApuracao.h"
#include "core/sped/AtualizacaoSPED.h"
#include "print/PintorRelatorio.h"

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const kPrograma = "ressarcimento-st-cli";

const char* const kUso =
    "Uso: ressarcimento-st-cli calcular --data AAAA-MM-DD (--produtos ID,ID,... | --todos)\n"
    "                                   [--config PASTA] [--json ARQUIVO] [--relatorios PASTA]\n"
    "                                   [--formato txt,pdf,xlsx] [--tempos]\n"
    "                                   [--sped ENTRADA (--saida ARQUIVO | --saida-pasta PASTA)\n"
    "                                    [--outra-restituicao] [--substituir]]\n"
    "\n"
    "Calcula o ressarcimento de ICMS ST da filial na data do inventário: saldo em estoque,\n"
    "documentos de entrada com retenção de ICMS e valores por produto.\n"
    "\n"
    "  --data AAAA-MM-DD      data do inventário\n"
    "  --produtos ID,ID,...   os produtos a calcular (produto_id, do tipo \"P\")\n"
    "  --todos                todos os produtos não apagados do tipo \"P\"\n"
    "  --config PASTA         pasta de \"connection.conf\" e \"sistema_qor.ini\"\n"
    "                         (padrão: a pasta do executável)\n"
    "  --json ARQUIVO         grava o resultado em JSON (UTF-8)\n"
    "  --relatorios PASTA     grava na pasta os dois relatórios do regime da filial\n"
    "  --formato LISTA        os formatos dos relatórios, separados por vírgula: txt (texto),\n"
    "                         pdf (impressão) e xlsx (planilha); padrão: txt\n"
    "  --sped ENTRADA         atualiza o arquivo de SPED EFD do mês com o ressarcimento (o arquivo\n"
    "                         ENTRADA só é lido); exige --saida ou --saida-pasta\n"
    "  --saida ARQUIVO        onde gravar o arquivo de SPED atualizado\n"
    "  --saida-pasta PASTA    grava o arquivo de SPED atualizado na pasta, com o nome padrão\n"
    "  --substituir           aceita que o arquivo de SPED atualizado substitua um arquivo que já\n"
    "                         existe com esse nome (sem esta opção, a execução é recusada)\n"
    "  --outra-restituicao    aceita um arquivo de SPED que já declara ressarcimento (atualizado\n"
    "                         antes para outra data do mês): declara mais um crédito no mesmo mês\n"
    "  --tempos               mostra na saída de erros (stderr) o tempo de cada fase\n"
    "  --help                 mostra esta ajuda\n"
    "\n"
    "Código de saída: 0 quando tudo o que foi pedido foi gravado; 2 quando a execução é recusada\n"
    "antes do cálculo (opções, datas, produtos, arquivos de saída, arquivo de SPED); 1 numa falha de\n"
    "configuração, conexão, atualização do SPED ou gravação, ou quando não há o que ressarcir com\n"
    "--sped (então nada é gravado).\n";

// A wrong command line: one line on standard error, exit code 2.
struct EUso {
    std::string mensagem;
};

struct TOpcoes {
    TData data;
    bool temData = false;
    std::optional<std::vector<int64_t>> produtos;
    bool todos = false;
    std::optional<std::string> config;
    std::optional<std::string> json;
    std::optional<std::string> relatorios;
    std::vector<std::string> formatos{"txt"};
    bool temFormato = false;
    std::optional<std::string> sped;
    std::optional<std::string> saida;
    std::optional<std::string> saidaPasta;
    bool outraRestituicao = false;
    bool substituir = false;
    bool tempos = false;
    bool ajuda = false;
};

std::vector<int64_t> LerProdutos(const std::string& lista) {
    std::vector<int64_t> ids;
    size_t inicio = 0;
    for (;;) {
        size_t fim = lista.find(',', inicio);
        std::string parte =
            texto::Aparar(lista.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio));
        long long id;
        if (!texto::ParaInteiro(parte, id) || id <= 0 || id > INT32_MAX)
            throw EUso{"produto inválido em --produtos: \"" + parte + "\""};
        ids.push_back(id);
        if (fim == std::string::npos)
            break;
        inicio = fim + 1;
    }
    return ids;
}

// "txt,pdf,xlsx": each format once, in the order given
std::vector<std::string> LerFormatos(const std::string& lista) {
    std::vector<std::string> formatos;
    size_t inicio = 0;
    for (;;) {
        const size_t fim = lista.find(',', inicio);
        const std::string f =
            texto::Aparar(lista.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio));
        if (f != "txt" && f != "pdf" && f != "xlsx")
            throw EUso{"formato de relatório não disponível: \"" + f + "\" (use txt, pdf ou xlsx)"};
        if (std::find(formatos.begin(), formatos.end(), f) == formatos.end())
            formatos.push_back(f);
        if (fim == std::string::npos)
            break;
        inicio = fim + 1;
    }
    return formatos;
}

// The regime's two reports in each format asked for; each path goes into `gravados` as soon as its
// file is written
void GravarRelatorios(TdmTorvane& dm, bool regimeSN, const TData& data, const std::string& pasta,
                      const std::vector<std::string>& formatos, std::vector<std::string>& gravados) {
    std::unique_ptr<QGuiApplication> app;
    for (const std::string& f : formatos) {
        if (f == "txt") {
            relatorios::GravarTextosDoRegime(dm, regimeSN, data, pasta, gravados);
            continue;
        }
        if (f == "pdf" && !app) {
            // the fonts and the PDF writer need a Qt application; no display is used
            static int argc = 1;
            static char nome[] = "ressarcimento-st-cli";
            static char* argv[] = {nome, nullptr};
            qputenv("QT_QPA_PLATFORM", "offscreen");
            // a session without a runtime folder (a cron job, a service) makes Qt say that it uses a
            // folder of its own; that note is no concern of the run, whose error stays one line
            static const QtMessageHandler anterior = qInstallMessageHandler(
                [](QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensagem) {
                    if (tipo == QtWarningMsg &&
                        mensagem.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
                        return;
                    if (anterior)
                        anterior(tipo, contexto, mensagem);
                });
            app = std::make_unique<QGuiApplication>(argc, argv);
        }
        for (bool memoria : {false, true}) {
            const auto modulo = relatorios::LerModuloRelatorio(dm, regimeSN, memoria, data);
            if (f == "pdf") {
                gravados.push_back(relatorios::ExportarPDF(*modulo, pasta));
            } else {
                const std::string caminho =
                    relatorios::CaminhoArquivoRelatorio(pasta, modulo->NomeArquivo(), ".xlsx");
                relatorios::GravarPlanilhaXLSX(modulo->Planilha(), caminho);
                gravados.push_back(caminho);
            }
        }
    }
}

// A folder named by an option; one whose status cannot be read (a loop of links, a parent that cannot
// be searched) is refused like one that does not exist
void ExigirPasta(const std::optional<std::string>& pasta, const char* opcao) {
    std::error_code erro;
    if (pasta && !std::filesystem::is_directory(*pasta, erro))
        throw EUso{std::string("a pasta de ") + opcao + " não existe ou não pode ser lida: " + *pasta};
}

// Why a file to be written at the end of the run could not be, as far as can be seen now: empty when
// nothing stands in the way. "descricao" names the file ("o arquivo de --json").
std::string RecusaDestino(const std::string& arquivo, const std::string& descricao) {
    namespace fs = std::filesystem;
    std::error_code erro;
    const fs::file_status estado = fs::status(arquivo, erro);
    if (fs::is_directory(estado))
        return descricao + " é uma pasta: " + arquivo;
    if (fs::exists(estado)) {
        // refused by the writer whoever runs it, root included: a device or a pipe (the file written
        // would take its place) and a file its owner made read-only
        if (!fs::is_regular_file(estado))
            return descricao + " não é um arquivo comum: " + arquivo;
        if ((estado.permissions() &
             (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none)
            return descricao + " já existe e é somente leitura: " + arquivo;
        if (access(arquivo.c_str(), W_OK) != 0)
            return descricao + " não pode ser gravado (permissão negada): " + arquivo;
    }
    const fs::path pasta = fs::path(arquivo).parent_path();
    const std::string nomePasta = pasta.empty() ? std::string(".") : pasta.string();
    if (!fs::is_directory(nomePasta, erro))
        return "a pasta d" + descricao + " não existe ou não pode ser lida: " + pasta.string();
    // the new contents are written to a temporary file beside it, renamed over it when complete
    if (access(nomePasta.c_str(), W_OK | X_OK) != 0)
        return "a pasta d" + descricao + " não permite gravar (permissão negada): " + nomePasta;
    return {};
}

// A file named by an option, to be written at the end of the run: refused now, before the calculation
void ExigirDestino(const std::optional<std::string>& arquivo, const char* opcao) {
    if (!arquivo)
        return;
    if (const std::string recusa = RecusaDestino(*arquivo, std::string("o arquivo de ") + opcao);
        !recusa.empty())
        throw EUso{recusa};
}

TOpcoes LerOpcoes(const std::vector<std::string>& args) {
    TOpcoes o;
    if (args.empty())
        throw EUso{"informe o comando (calcular); veja --help"};
    if (args[0] == "--help" || args[0] == "-h") {
        o.ajuda = true;
        return o;
    }
    if (args[0] != "calcular")
        throw EUso{"comando desconhecido: " + args[0] + "; veja --help"};
    std::vector<std::string> vistas;
    for (size_t i = 1; i < args.size(); ++i) {
        std::string nome = args[i];
        std::optional<std::string> valorJunto;
        if (size_t igual = nome.find('='); texto::ComecaCom(nome, "--") && igual != std::string::npos) {
            valorJunto = nome.substr(igual + 1);
            nome = nome.substr(0, igual);
        }
        // an option given twice would leave one of its values unseen
        if (texto::ComecaCom(nome, "-")) {
            if (std::find(vistas.begin(), vistas.end(), nome) != vistas.end())
                throw EUso{"a opção " + nome + " foi informada mais de uma vez"};
            vistas.push_back(nome);
        }
        // the next option is no value ("--json --tempos" would write a file named --tempos)
        auto valor = [&]() -> std::string {
            if (valorJunto)
                return *valorJunto;
            if (i + 1 >= args.size() || texto::ComecaCom(args[i + 1], "--"))
                throw EUso{"a opção " + nome + " exige um valor"};
            return args[++i];
        };
        auto semValor = [&]() {
            if (valorJunto)
                throw EUso{"a opção " + nome + " não aceita valor"};
        };
        if (nome == "--help" || nome == "-h") {
            semValor();
            o.ajuda = true;
        } else if (nome == "--data") {
            std::string v = valor();
            if (!TData::LerIso(v, o.data))
                throw EUso{"data inválida: \"" + v +
                           "\" (informe uma data que exista, no formato AAAA-MM-DD)"};
            o.temData = true;
        } else if (nome == "--produtos") {
            o.produtos = LerProdutos(valor());
        } else if (nome == "--todos") {
            semValor();
            o.todos = true;
        } else if (nome == "--config") {
            o.config = valor();
        } else if (nome == "--json") {
            o.json = valor();
            if (o.json->empty())
                throw EUso{"a opção --json exige um nome de arquivo"};
        } else if (nome == "--sped") {
            o.sped = valor();
        } else if (nome == "--saida") {
            o.saida = valor();
            if (o.saida->empty())
                throw EUso{"a opção --saida exige um nome de arquivo"};
        } else if (nome == "--saida-pasta") {
            o.saidaPasta = valor();
        } else if (nome == "--outra-restituicao") {
            semValor();
            o.outraRestituicao = true;
        } else if (nome == "--substituir") {
            semValor();
            o.substituir = true;
        } else if (nome == "--relatorios") {
            o.relatorios = valor();
            if (o.relatorios->empty())
                throw EUso{"a opção --relatorios exige uma pasta"};
        } else if (nome == "--formato") {
            o.formatos = LerFormatos(valor());
            o.temFormato = true;
        } else if (nome == "--tempos") {
            semValor();
            o.tempos = true;
        } else if (texto::ComecaCom(nome, "-")) {
            throw EUso{"opção desconhecida: " + nome};
        } else {
            throw EUso{"argumento inesperado: " + nome};
        }
    }
    if (o.ajuda)
        return o;
    if (o.sped && (o.saida.has_value() == o.saidaPasta.has_value()))
        throw EUso{"a opção --sped exige --saida ARQUIVO ou --saida-pasta PASTA (uma delas)"};
    if (!o.sped && (o.saida || o.saidaPasta))
        throw EUso{"--saida e --saida-pasta só valem com --sped"};
    if (!o.sped && o.outraRestituicao)
        throw EUso{"--outra-restituicao só vale com --sped"};
    if (!o.sped && o.substituir)
        throw EUso{"--substituir só vale com --sped"};
    if (o.temFormato && !o.relatorios)
        throw EUso{"--formato só vale com --relatorios"};
    ExigirPasta(o.saidaPasta, "--saida-pasta");
    ExigirPasta(o.relatorios, "--relatorios");
    ExigirPasta(o.config, "--config");
    ExigirDestino(o.saida, "--saida");
    ExigirDestino(o.json, "--json");
    if (o.saida && o.sped && MesmoArquivo(*o.saida, *o.sped))
        throw EUso{"o arquivo de --saida não pode ser o arquivo de --sped, que só é lido"};
    // the month's SPED file is only read, and the JSON never takes the place of the new one
    if (o.json && o.sped && MesmoArquivo(*o.json, *o.sped))
        throw EUso{"o arquivo de --json não pode ser o arquivo de --sped, que só é lido"};
    if (o.json && o.saida && MesmoArquivo(*o.json, *o.saida))
        throw EUso{"--json e --saida não podem ser o mesmo arquivo"};
    // a report, written after the new SPED file, would replace it (or the month's file) unseen
    if (o.relatorios)
        for (const std::string& f : o.formatos)
            for (const char* nome :
                 {relatorios::kArquivoRelacaoMercadorias, relatorios::kArquivoRelatorioApuracao,
                  relatorios::kArquivoMemoriaCalculo}) {
                const std::string relatorio =
                    relatorios::CaminhoArquivoRelatorio(*o.relatorios, nome, "." + f);
                if (o.saida && MesmoArquivo(*o.saida, relatorio))
                    throw EUso{"--saida e um relatório de --relatorios não podem ser o mesmo arquivo: " +
                               relatorio};
                if (o.sped && MesmoArquivo(*o.sped, relatorio))
                    throw EUso{"o arquivo de --sped, que só é lido, seria substituído por um relatório: " +
                               relatorio};
            }
    if (!o.temData)
        throw EUso{"falta a data do inventário: --data AAAA-MM-DD"};
    // the wizard's rule: the stock position cannot lie after today
    if (o.data > TRelogio::Agora().data)
        throw EUso{"a data do inventário " + o.data.Iso() +
                   " é posterior à data atual; informe uma data menor ou igual à atual"};
    if (o.todos == o.produtos.has_value())
        throw EUso{o.todos ? "use --produtos ou --todos, não os dois"
                           : "falta a escolha dos produtos: --produtos ID,ID,... ou --todos"};
    return o;
}

// A message of the system (Windows-1252, possibly with line breaks) as one line of UTF-8.
std::string UmaLinha(const std::string& cp1252) {
    std::string s = texto::Cp1252ParaUtf8(cp1252);
    for (char& c : s)
        if (c == '\r' || c == '\n')
            c = ' ';
    return texto::Aparar(s);
}

void Erro(const std::string& utf8) {
    std::cerr << kPrograma << ": " << utf8 << "\n";
}

// The retry question of the connection is answered with No; its text is kept for the error line.
class TPerguntaNao : public IPerguntaConexao {
public:
    bool TentarNovamente(const std::string& mensagem) override {
        // the first line: the question that follows it makes no sense here
        m_mensagem = mensagem.substr(0, mensagem.find("\r\n"));
        return false;
    }
    const std::string& Mensagem() const { return m_mensagem; }

private:
    std::string m_mensagem;
};

// The progress of the running step as a bar on standard error (only on a terminal).
class TBarraProgresso : public IProgresso {
public:
    TBarraProgresso(bool ativa, bool tempos) : m_ativa(ativa), m_tempos(tempos) {}

    void Iniciar(const std::string& etapaUtf8) {
        m_inicio = std::chrono::steady_clock::now();
        m_etapa = etapaUtf8;
        m_percentual = 0;
        m_desenhado = -1;
        Desenhar();
    }
    ~TBarraProgresso() override { Interromper(); }

    void Concluir() {
        if (m_ativa) {
            m_percentual = 100;
            Desenhar();
            std::fputc('\n', stderr);
            m_linhaAberta = false;
        }
        if (m_tempos)
            std::fprintf(stderr, "tempo: %s: %.3f s\n", m_etapa.c_str(),
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - m_inicio).count());
        std::fflush(stderr);
    }
    void AtualizarTela() override {
        if (m_percentual != m_desenhado)
            Desenhar();
    }
    void DefinirProgresso(int percentual) override { m_percentual = percentual; }
    // A step that failed leaves its bar as it stood; the error goes on a line of its own
    void Interromper() {
        if (m_linhaAberta) {
            std::fputc('\n', stderr);
            std::fflush(stderr);
            m_linhaAberta = false;
        }
    }

private:
    void Desenhar() {
        if (!m_ativa)
            return;
        const int largura = 30;
        int p = m_percentual < 0 ? 0 : (m_percentual > 100 ? 100 : m_percentual);
        int cheios = p * largura / 100;
        std::string barra(static_cast<size_t>(cheios), '#');
        barra.append(static_cast<size_t>(largura - cheios), '.');
        // the label padded to a fixed width in characters (UTF-8 continuation bytes do not count)
        std::string rotulo = m_etapa;
        size_t caracteres = 0;
        for (unsigned char c : m_etapa)
            if ((c & 0xC0) != 0x80)
                ++caracteres;
        if (caracteres < 46)
            rotulo.append(46 - caracteres, ' ');
        std::fprintf(stderr, "\r%s [%s] %3d%%", rotulo.c_str(), barra.c_str(), p);
        std::fflush(stderr);
        m_desenhado = m_percentual;
        m_linhaAberta = true;
    }

    bool m_ativa;
    bool m_tempos;
    std::chrono::steady_clock::time_point m_inicio;
    std::string m_etapa;
    int m_percentual = 0;
    int m_desenhado = -1;
    bool m_linhaAberta = false;
};

void ImprimirResumo(const consulta_apuracao::TResumoApuracao& r, const std::vector<int64_t>& negativos,
                    int filialId, const TData& data) {
    auto dinheiro = [](const TDinheiro& v) { return TRessarcimentoHelper::FormatarValor(2, v); };
    std::cout << "Filial " << filialId << ", inventário de " << data.DDMMAAAA() << "\n"
              << "Produtos escolhidos: " << r.Escolhidos << "\n"
              << "Produtos apurados: " << r.Produtos << "\n"
              << "  Estoque regular (0): " << r.Regulares << "\n"
              << "  Estoque parcialmente comprovado (1): " << r.Parciais << "\n"
              << "  Estoque não comprovado (2): " << r.SemNota << "\n"
              << "Total da base do ICMS retido: " << dinheiro(r.Base) << "\n"
              << "Total a ressarcir: " << dinheiro(r.Ressarcir) << "\n";
    if (!negativos.empty()) {
        std::cout << texto::Cp1252ParaUtf8(consulta_apuracao::TextoSaldoNegativo(
                         negativos.size(), std::to_string(negativos.size())))
                  << ":";
        for (size_t i = 0; i < negativos.size(); ++i)
            std::cout << (i ? ", " : " ") << negativos[i];
        std::cout << "\n";
    }
}

// What the SPED update wrote, for the summary and the JSON
struct TSpedGravado {
    std::string caminho;
    TDinheiro credito;
    TDinheiro valorInventario;

    void Imprimir() const {
        std::cout << "Arquivo de SPED gravado: " << caminho << "\n"
                  << "Crédito de ressarcimento (E111 " << TAtualizacaoSPED::kCodigoAjuste
                  << "): " << TRessarcimentoHelper::FormatarValor(2, credito) << "\n"
                  << "Valor do inventário de restituição (H005 VL_INV): "
                  << TRessarcimentoHelper::FormatarValor(2, valorInventario) << "\n";
    }
    std::string Json() const {
        return ",\n  \"sped\": {\"arquivo\": " + TApuracaoJson::Texto(caminho) + ", \"credito\": \"" +
               credito.Formatar(2, '.') + "\", \"vl_inv\": \"" + valorInventario.Formatar(2, '.') + "\"}";
    }
};

// The whole update of the SPED file on the calculation just made, saved where the options say
TSpedGravado AtualizarSPED(TdmTorvane& dm, int filialId, const TOpcoes& o, const std::string& destino,
                           std::vector<std::string>& tabelas, TBarraProgresso& barra) {
    TAtualizacaoSPED a(dm, filialId, o.data, barra, tabelas);
    barra.Iniciar("Carregando arquivo de SPED");
    a.CarregarArquivoSPED(*o.sped);
    barra.Concluir();
    barra.Iniciar("Atualizando registros de produto");
    a.AtualizarProdutosSPED();
    barra.Concluir();
    barra.Iniciar("Atualizando registros de unidades");
    a.AtualizarUnidadesSPED();
    barra.Concluir();
    barra.Iniciar("Atualizando apuração");
    a.AtualizarApuracaoSPED();
    barra.Concluir();
    barra.Iniciar("Gerando inventário de restituição");
    a.GerarInventarioRestituicao();
    barra.Concluir();
    barra.Iniciar("Gerando arquivo de SPED atualizado");
    a.GerarArquivoSPED();
    barra.Concluir();
    barra.Iniciar("Salvando arquivo de SPED");
    a.SalvarArquivoSPED(destino);
    barra.Concluir();
    return {destino, a.Credito(), a.ValorInventario()};
}

int Calcular(const TOpcoes& o) {
    TPastaPrograma::Definir(o.config ? *o.config : TPastaPrograma::PastaDoExecutavel());
    if (!ArquivoIniExiste(TPastaPrograma::Arquivo("connection.conf"))) {
        Erro("arquivo connection.conf não encontrado em " + TPastaPrograma::Pasta() +
             (o.config ? " (confira a pasta indicada em --config: é a dos arquivos de configuração da filial)"
                       : " (indique com --config a pasta dos arquivos de configuração da filial)"));
        return 1;
    }
    const TConnectionInfo configuracao = TConnectionInfo::LerPastaPrograma();
    if (const std::string falta = configuracao.Incompleta(TPastaPrograma::Pasta()); !falta.empty()) {
        Erro(UmaLinha(falta));
        return 1;
    }
    const int filialId = TConfigSistemaQOR::ObterCodigoFilial();

    TdmTorvane dm(configuracao);
    TPerguntaNao pergunta;
    if (!dm.ConectarBanco(pergunta)) {
        Erro(UmaLinha(pergunta.Mensagem()));
        return 1;
    }

    const std::optional<filial::TFilial> filialLida = filial::Ler(dm, filialId);
    if (!filialLida) {
        Erro(UmaLinha(filial::MensagemInexistente(filialId, TPastaPrograma::Pasta())));
        return 1;
    }
    if (o.produtos) {
        const std::vector<int64_t> faltam = TProdutosEscolhidos::Inexistentes(dm, *o.produtos);
        if (!faltam.empty()) {
            std::string lista;
            for (size_t i = 0; i < faltam.size(); ++i)
                lista += (i ? ", " : "") + std::to_string(faltam[i]);
            Erro("produto(s) inexistente(s), apagado(s) ou de outro tipo que não \"P\" no ERP em "
                 "--produtos: " +
                 lista);
            return 2;
        }
    }

    // the SPED file is checked before the calculation, as the wizard checks it when it is chosen; a
    // branch of the simplified regime claims no credit in it: the wizard takes it past that step
    std::string destinoSped;
    if (o.sped) {
        if (TMapTypesFiliais::Mapear(filialLida->regime) == TTipoFilial::tfSN) {
            Erro("a filial " + std::to_string(filialId) +
                 " é do Simples Nacional: o ressarcimento não se declara no arquivo de SPED; use os "
                 "relatórios (--relatorios)");
            return 2;
        }
        if (const std::string recusa =
                TArquivoEFDValidator::RecusaArquivoEscolhido(*o.sped, filialLida->cnpj, o.data);
            !recusa.empty()) {
            Erro(UmaLinha(recusa));
            return 2;
        }
        // a file updated before for the same date is refused whatever is asked, and so is one whose
        // structure the update would refuse; one updated for another date of the month would claim one
        // more reimbursement: only when asked for
        const sped::TRessarcimentoNoArquivo ressarcimento =
            sped::RessarcimentoNoArquivo(*o.sped, o.data, true);
        if (!ressarcimento.recusa.empty()) {
            Erro(UmaLinha(ressarcimento.recusa));
            return 2;
        }
        if (!ressarcimento.declarado.empty() && !o.outraRestituicao) {
            Erro("o arquivo de --sped já declara ressarcimento de ICMS ST: " +
                 UmaLinha(ressarcimento.declarado) +
                 "; para declarar mais um no mesmo mês, use --outra-restituicao");
            return 2;
        }
        // the new file's name is known from the month's header: an updated file already there (one
        // already sent, perhaps, for another date) is replaced only when asked for, and never by the JSON
        destinoSped =
            o.saida
                ? *o.saida
                : (std::filesystem::path(*o.saidaPasta) /
                   TFechamentoEFD::NomeProposto(filialId, TArquivoEFDValidator::LerPrimeiraLinha(*o.sped)))
                      .string();
        if (MesmoArquivo(destinoSped, *o.sped)) {
            Erro("o arquivo de SPED atualizado seria gravado sobre o arquivo de --sped, que só é lido: " +
                 destinoSped + "; escolha outra pasta em --saida-pasta ou um nome em --saida");
            return 2;
        }
        if (const std::string recusa = RecusaDestino(destinoSped, "o arquivo de SPED atualizado");
            !recusa.empty()) {
            Erro(recusa);
            return 2;
        }
        std::error_code erro;
        if (!o.substituir && std::filesystem::exists(destinoSped, erro)) {
            Erro("o arquivo de SPED atualizado já existe: " + destinoSped +
                 "; para substituí-lo, use --substituir");
            return 2;
        }
        if (o.json && MesmoArquivo(*o.json, destinoSped)) {
            Erro("o arquivo de --json seria gravado sobre o arquivo de SPED atualizado: " + destinoSped);
            return 2;
        }
    }

    // the regime's reports are written after the SPED file: one that could not be is refused now, before
    // the calculation, or the run would stop with the new SPED file and part of the reports written
    if (o.relatorios) {
        const bool regimeSN = TMapTypesFiliais::Mapear(filialLida->regime) == TTipoFilial::tfSN;
        for (const std::string& f : o.formatos)
            for (const char* nome :
                 {regimeSN ? relatorios::kArquivoRelatorioApuracao : relatorios::kArquivoRelacaoMercadorias,
                  relatorios::kArquivoMemoriaCalculo}) {
                const std::string relatorio =
                    relatorios::CaminhoArquivoRelatorio(*o.relatorios, nome, "." + f);
                if (const std::string recusa = RecusaDestino(relatorio, "o relatório"); !recusa.empty()) {
                    Erro(recusa);
                    return 2;
                }
                if (o.json && MesmoArquivo(*o.json, relatorio)) {
                    Erro("o arquivo de --json seria gravado sobre um relatório de --relatorios: " +
                         relatorio);
                    return 2;
                }
                // a workbook is put together in the system's temporary folder before it is saved
                if (f == "xlsx") {
                    try {
                        relatorios::VerificarPastaTemporariaDaPlanilha(relatorio);
                    } catch (const EErroSistema& e) {
                        Erro(UmaLinha(e.what()));
                        return 2;
                    }
                }
            }
    }

    std::vector<std::string> tabelasTemporarias;
    tabelas::CriarTabelasPermanentes(dm, tabelasTemporarias);
    TBarraProgresso barra(isatty(STDERR_FILENO) == 1, o.tempos);
    std::vector<int64_t> produtos = o.todos ? TProdutosEscolhidos::Todos(dm) : *o.produtos;
    barra.Iniciar("Incluindo os produtos escolhidos");
    TProdutosEscolhidos::Gravar(dm, produtos, &barra);
    barra.Concluir();

    TCalculoRessarcimento calculo(dm, filialId, o.data, barra);
    barra.Iniciar("Calculando saldo em estoque");
    calculo.CalcularSaldoEstoque();
    barra.Concluir();
    barra.Iniciar("Pesquisando documentos com retenção de ICMS");
    calculo.SelecionarDocumentos();
    barra.Concluir();
    barra.Iniciar("Calculando valor de ressarcimento");
    calculo.CalcularRessarcimento();
    barra.Concluir();

    // a SPED file is updated only with something to claim, as the wizard goes on to the update
    // only then: the file would otherwise carry an adjustment and a restitution inventory of zero
    if (o.sped && !calculo.ExisteItemRestituir()) {
        Erro("Não há item para restituição de ICMS Retido. O arquivo de SPED não foi atualizado e nada foi "
             "gravado.");
        return 1;
    }

    // the summary is read before any file is written: a failure after the files would deny them
    const consulta_apuracao::TResumoApuracao resumo = consulta_apuracao::Resumo(dm);
    const std::vector<int64_t> negativos = consulta_apuracao::ProdutosSaldoNegativo(dm);

    std::optional<TSpedGravado> sped;
    std::vector<std::string> relatoriosGravados;
    // the files this run has written: a failure after the first one names them, so that none is
    // left behind unknown
    std::vector<std::string> gravados;
    try {
        if (o.sped) {
            sped = AtualizarSPED(dm, filialId, o, destinoSped, tabelasTemporarias, barra);
            gravados.push_back(sped->caminho);
        }
        if (o.relatorios) {
            barra.Iniciar("Gravando os relatórios");
            const size_t antes = gravados.size();
            GravarRelatorios(dm, TMapTypesFiliais::Mapear(filialLida->regime) == TTipoFilial::tfSN, o.data,
                             *o.relatorios, o.formatos, gravados);
            relatoriosGravados.assign(gravados.begin() + static_cast<std::ptrdiff_t>(antes), gravados.end());
            barra.Concluir();
        }
        // last, so that no other file of the run can be written over it, nor it over one of them
        if (o.json) {
            for (const std::string& g : gravados)
                if (MesmoArquivo(*o.json, g))
                    throw EErroSistema(texto::Utf8ParaCp1252("o arquivo de --json seria gravado sobre " + g));
            barra.Iniciar("Gravando o resultado em JSON");
            TApuracaoJson::Gravar(dm, filialId, o.data, *o.json, &barra, sped ? sped->Json() : std::string());
            barra.Concluir();
        }
    } catch (const std::exception& e) {
        barra.Interromper();
        std::string ja;
        for (const std::string& g : gravados)
            ja += (ja.empty() ? "" : ", ") + g;
        Erro(UmaLinha(e.what()) + (ja.empty() ? "" : " (já gravados: " + ja + ")"));
        return 1;
    }
    // the summary comes once everything asked for is written
    ImprimirResumo(resumo, negativos, filialId, o.data);
    for (const std::string& caminho : relatoriosGravados)
        std::cout << "Relatório gravado: " << caminho << "\n";
    if (sped)
        sped->Imprimir();

    // everything asked for is written: a connection remade at this point took its tables with it
    try {
        tabelas::RemoverTabelas(dm, tabelasTemporarias);
    } catch (const EConexaoRefeita&) {
    }
    dm.Desconectar();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    TOpcoes opcoes;
    try {
        opcoes = LerOpcoes(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const EUso& e) {
        Erro(e.mensagem);
        return 2;
    }
    int codigo = 1;
    if (opcoes.ajuda) {
        std::cout << kUso;
        codigo = 0;
    } else {
        try {
            codigo = Calcular(opcoes);
        } catch (const std::exception& e) {
            Erro(UmaLinha(e.what()));
        }
    }
    // a summary that could not be written (a full disk, a closed pipe) is a failure, not a success
    std::cout.flush();
    if (!std::cout && codigo == 0) {
        Erro("não foi possível escrever o resumo na saída padrão");
        return 1;
    }
    return codigo;
}
