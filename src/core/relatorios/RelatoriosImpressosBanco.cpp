#include "core/relatorios/RelatoriosImpressosBanco.h"

#include "base/Erros.h"
#include "base/GravadorAtomico.h"
#include "base/Texto.h"
#include "core/relatorios/ConsultasRelatorios.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <xlsxwriter.h>

namespace relatorios {

std::unique_ptr<TModuloRelatorio> LerModuloRelatorio(TdmTorvane& dm, bool regimeSN, bool memoria,
                                                     const TData& dataInventario) {
    if (memoria) {
        if (regimeSN) {
            auto produtos = LerProdutosMemoriaSN(dm);
            auto documentos = LerDocumentos(dm);
            return std::make_unique<TDMSNMemoria>(produtos, documentos, LerTotais(dm, false));
        }
        auto itens = LerItensMemoriaRPA(dm);
        auto documentos = LerDocumentos(dm);
        return std::make_unique<TDMRPAMemoria>(itens, documentos, LerTotais(dm, false));
    }
    if (regimeSN) {
        auto itens = LerItensApuracao(dm);
        return std::make_unique<TDMSNRelacao>(itens, LerTotais(dm, true), dataInventario);
    }
    auto itens = LerItensRelacao(dm);
    return std::make_unique<TDMRPARelacao>(itens, LerTotais(dm, true), dataInventario);
}

namespace {

// A failure of the spreadsheet library told in the user's language; the system's reason when the
// library failed on a file (a full disk, a size limit), and the library's own words only for what a
// user should never see
std::string DescreverErroPlanilha(lxw_error erro, int errnoDaFalha) {
    // the system's reason when there is one, else the usual causes
    auto comMotivo = [&](const char* texto, const char* causas) {
        return texto::W(texto) +
               (errnoDaFalha ? ": " + DescreverErroSistema(errnoDaFalha) : texto::W(causas));
    };
    switch (erro) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return texto::W("falta memória para montar a planilha");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return comMotivo("o arquivo de trabalho da planilha não pôde ser criado ou lido",
                         " (disco cheio ou falta de permissão)");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return comMotivo("a planilha não pôde ser escrita por inteiro",
                         " (disco cheio, limite de tamanho de arquivo ou falta de permissão)");
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
        return texto::W("o nome da aba não é aceito pela planilha");
    default:
        return texto::W("erro da biblioteca de planilhas: ") + lxw_strerror(erro);
    }
}

[[noreturn]] void FalhaPlanilha(const std::string& caminho, lxw_error erro) {
    throw EErroSistema(texto::W("Não foi possível gravar a planilha \"") + texto::Utf8ParaCp1252(caminho) +
                       "\": " + DescreverErroPlanilha(erro, 0));
}

// The system's temporary folder as the standard library looks for it: the first of TMPDIR, TMP, TEMP
// and TEMPDIR that is set, else /tmp (named also when it cannot be used)
std::string PastaTemporariaDeclarada() {
    for (const char* variavel : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
        if (const char* pasta = std::getenv(variavel); pasta && *pasta)
            return pasta;
    return "/tmp";
}

// A failure of the private file in the temporary folder: the folder is the one to look at, not the
// destination
[[noreturn]] void FalhaTemporario(const std::string& caminho, const std::string& motivo) {
    throw EErroSistema(texto::W("Não foi possível gravar a planilha \"") + texto::Utf8ParaCp1252(caminho) +
                       texto::W("\": erro no arquivo temporário da pasta \"") +
                       texto::Utf8ParaCp1252(PastaTemporariaDeclarada()) + "\": " + motivo);
}

// The file the library writes the workbook into: made under a name no one else can foresee or take
// (in the system's temporary folder), removed whatever happens
class TArquivoDaBiblioteca {
public:
    explicit TArquivoDaBiblioteca(const std::string& destino) {
        std::error_code ec;
        const std::filesystem::path pasta = std::filesystem::temp_directory_path(ec);
        if (ec)
            FalhaTemporario(destino, DescreverErroSistema(ec.value()));
        m_caminho = (pasta / "rst-planilha-XXXXXX").string();
        const int fd = mkstemp(m_caminho.data());
        if (fd < 0)
            FalhaTemporario(destino, DescreverErroSistema(errno));
        close(fd);
    }
    ~TArquivoDaBiblioteca() { std::remove(m_caminho.c_str()); }
    TArquivoDaBiblioteca(const TArquivoDaBiblioteca&) = delete;
    TArquivoDaBiblioteca& operator=(const TArquivoDaBiblioteca&) = delete;
    const std::string& Caminho() const { return m_caminho; }

private:
    std::string m_caminho;
};

// The workbook, closed whatever happens
class TPasta {
public:
    TPasta(const std::string& temporario, const std::string& destino) {
        lxw_workbook_options opcoes{};
        opcoes.constant_memory = LXW_FALSE;
        m_wb = workbook_new_opt(temporario.c_str(), &opcoes);
        // the library opens no file here: it fails only for want of memory
        if (!m_wb)
            FalhaPlanilha(destino, LXW_ERROR_MEMORY_MALLOC_FAILED);
    }
    ~TPasta() {
        if (m_wb)
            workbook_close(m_wb);
    }
    TPasta(const TPasta&) = delete;
    TPasta& operator=(const TPasta&) = delete;
    lxw_workbook* wb() { return m_wb; }
    lxw_error Fechar() {
        lxw_error e = workbook_close(m_wb);
        m_wb = nullptr;
        return e;
    }

private:
    lxw_workbook* m_wb = nullptr;
};

} // namespace

void GravarPlanilhaXLSX(const TPlanilha& planilha, const std::string& caminho) {
    // the library writes the workbook into a private file; the finished bytes then reach the target
    // as every report does: whole, on the disk, or not at all
    const TArquivoDaBiblioteca temporario(caminho);
    TPasta pasta(temporario.Caminho(), caminho);
    lxw_workbook* wb = pasta.wb();
    lxw_worksheet* ws =
        workbook_add_worksheet(wb, texto::Cp1252ParaUtf8(planilha.nomeAba.substr(0, 31)).c_str());
    if (!ws)
        FalhaPlanilha(caminho, LXW_ERROR_INVALID_SHEETNAME_CHARACTER);

    lxw_format* negrito = workbook_add_format(wb);
    format_set_bold(negrito);
    auto formato = [wb](const char* numero, bool bold) {
        lxw_format* f = workbook_add_format(wb);
        format_set_num_format(f, numero);
        if (bold)
            format_set_bold(f);
        return f;
    };
    lxw_format* inteiro[2] = {formato("0", false), formato("0", true)};
    lxw_format* dinheiro[2] = {formato("\"R$\" #,##0.00", false), formato("\"R$\" #,##0.00", true)};
    lxw_format* percentual[2] = {formato("0%", false), formato("0%", true)};
    lxw_format* data[2] = {formato("dd/mm/yyyy", false), formato("dd/mm/yyyy", true)};

    for (size_t c = 0; c < planilha.colunas.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        worksheet_set_column(ws, col, col, planilha.colunas[c].largura, nullptr);
        worksheet_write_string(ws, 0, col, texto::Cp1252ParaUtf8(planilha.colunas[c].titulo).c_str(),
                               negrito);
    }
    worksheet_freeze_panes(ws, 1, 0);

    // a printed page of the sheet, and the workbook's properties, say which report and which date it is,
    // as the printed report does: the title, and the date under it, centred on top of a landscape page as
    // wide as the columns, their captions repeated on every page. The texts are the system's own titles;
    // "&" starts a code of the header, "&&" is the sign itself.
    // (the library takes the texts as writable, and copies them)
    std::string titulo = texto::Cp1252ParaUtf8(planilha.titulo);
    std::string assunto = texto::Cp1252ParaUtf8(planilha.data);
    auto cabecalho = [](const std::string& utf8) {
        std::string r;
        for (char c : utf8)
            r += c == '&' ? std::string("&&") : std::string(1, c);
        return r;
    };
    lxw_doc_properties propriedades{};
    propriedades.title = titulo.data();
    propriedades.subject = assunto.empty() ? nullptr : assunto.data();
    if (lxw_error e = workbook_set_properties(wb, &propriedades); e != LXW_NO_ERROR)
        FalhaPlanilha(caminho, e);
    const std::string topo = "&C" + cabecalho(titulo) + (assunto.empty() ? "" : "\n" + cabecalho(assunto));
    if (lxw_error e = worksheet_set_header(ws, topo.c_str()); e != LXW_NO_ERROR)
        FalhaPlanilha(caminho, e);
    if (lxw_error e = worksheet_set_footer(ws, "&RPágina &P de &N"); e != LXW_NO_ERROR)
        FalhaPlanilha(caminho, e);
    worksheet_set_landscape(ws);
    worksheet_fit_to_pages(ws, 1, 0);
    if (lxw_error e = worksheet_repeat_rows(ws, 0, 0); e != LXW_NO_ERROR)
        FalhaPlanilha(caminho, e);

    const size_t primeiraTotal =
        planilha.linhas.size() - std::min<size_t>(planilha.linhas.size(), planilha.linhasTotais);
    for (size_t l = 0; l < planilha.linhas.size(); ++l) {
        const auto linha = static_cast<lxw_row_t>(l + 1);
        const int b = l >= primeiraTotal ? 1 : 0;
        const auto& celulas = planilha.linhas[l];
        for (size_t c = 0; c < celulas.size(); ++c) {
            const TCelula& cel = celulas[c];
            const auto col = static_cast<lxw_col_t>(c);
            lxw_error e = LXW_NO_ERROR;
            switch (cel.tipo) {
            case TTipoCelula::Vazia:
                break;
            case TTipoCelula::Texto: {
                // a control character shows as a blank, as in the printed report: a NUL of the ERP's text
                // would otherwise end the cell there
                std::string t = texto::Cp1252ParaUtf8(cel.texto);
                texto::ControlesEmBranco(t);
                e = worksheet_write_string(ws, linha, col, t.c_str(), b ? negrito : nullptr);
                break;
            }
            case TTipoCelula::Inteiro:
                e = worksheet_write_number(ws, linha, col, static_cast<double>(cel.inteiro), inteiro[b]);
                break;
            case TTipoCelula::Dinheiro:
            case TTipoCelula::Percentual: {
                // the spreadsheet's own number type; money in cents, as the printed report shows it,
                // so that a sum in the sheet is the sum of the printed figures
                const TDinheiro v = cel.tipo == TTipoCelula::Dinheiro ? cel.valor.Arredondado(2) : cel.valor;
                e = worksheet_write_number(ws, linha, col,
                                           static_cast<double>(v.DecimosMilesimos()) / 10000.0,
                                           cel.tipo == TTipoCelula::Dinheiro ? dinheiro[b] : percentual[b]);
                break;
            }
            case TTipoCelula::Data:
                if (cel.data.Valida()) {
                    lxw_datetime dt{cel.data.ano, cel.data.mes, cel.data.dia, 0, 0, 0};
                    e = worksheet_write_datetime(ws, linha, col, &dt, data[b]);
                }
                break;
            }
            if (e != LXW_NO_ERROR)
                FalhaPlanilha(caminho, e);
        }
    }
    // closing writes the whole workbook into the private file
    errno = 0;
    if (lxw_error e = pasta.Fechar(); e == LXW_ERROR_MEMORY_MALLOC_FAILED)
        FalhaPlanilha(caminho, e);
    else if (e != LXW_NO_ERROR)
        FalhaTemporario(caminho, DescreverErroPlanilha(e, errno));
    std::string bytes;
    if (FILE* feito = std::fopen(temporario.Caminho().c_str(), "rb")) {
        char bloco[65536];
        for (size_t n; (n = std::fread(bloco, 1, sizeof bloco, feito)) > 0;)
            bytes.append(bloco, n);
        const bool falhou = std::ferror(feito);
        std::fclose(feito);
        if (falhou)
            FalhaTemporario(caminho, DescreverErroSistema(EIO));
    } else {
        FalhaTemporario(caminho, DescreverErroSistema(errno));
    }
    GravarArquivoAtomico(caminho, bytes);
}

void VerificarPastaTemporariaDaPlanilha(const std::string& caminho) {
    const TArquivoDaBiblioteca prova(caminho);
}

} // namespace relatorios
