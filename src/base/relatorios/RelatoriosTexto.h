#pragma once

#include "base/Data.h"
#include "base/Dinheiro.h"

#include <cstdint>
#include <string>
#include <vector>

// Fits a value or a caption to its column of a text report.
class TTextHelper {
public:
    // Left-aligned: padded with spaces on the right, or cut to its first characters.
    static std::string AlinharEsquerda(const std::string& texto, int largura);
    // Right-aligned: padded with spaces on the left, or cut to its first characters.
    static std::string AlinharDireita(const std::string& texto, int largura);
};

namespace relatorios {

// Rows of the reports, as their statements return them. Texts are Windows-1252.

// One product of the stock list
struct TItemRelacao {
    int64_t produto_id = 0;
    int64_t quantidade_comprovada = 0;
    TDinheiro vl_bc_icms;
    std::string descricao;
    std::string unidade;
    std::string ncm;
};

// One product of the assessment report
struct TItemApuracao {
    int64_t produto_id = 0;
    int64_t quantidade_comprovada = 0;
    TDinheiro vl_item_medio;
    TDinheiro vl_bc_icms;
    TDinheiro vl_icms;
    std::string descricao;
    std::string ncm;
};

// One product of the RPA calculation memory
struct TItemMemoriaRPA {
    int64_t produto_id = 0;
    int64_t quantidade_estoque = 0;
    TDinheiro vl_unit_medio;
    TDinheiro vl_bc_icms_ret_medio;
    TDinheiro vl_icms_ret_total;
    std::string descricao;
};

// One product of the SN calculation memory
struct TProdutoMemoriaSN {
    int64_t produto_id = 0;
    std::string descricao;
};

// One entry invoice counted against a product's stock (both calculation memories)
struct TDocumentoMemoria {
    int64_t produto_id = 0;
    int64_t num_nota = 0;
    std::string modelo;
    std::string chave;
    TData data_emissao; // empty for the zero date
    std::string nome_emit;
    std::string cnpj_emit;
    std::string ie_emit;
    int64_t quantidade_comprovada = 0;
    TDinheiro vl_total_item;
    TDinheiro vl_total_base;
    TDinheiro vl_imposto;
};

// The invoice number filled with zeros on the left to seven digits. A longer number is kept whole:
// cutting it would name another invoice.
std::string FormatarNumeroNota(int64_t numero);

// The whole text of each report: Windows-1252, every line ended by CR LF. Numbers and codes
// (ids, quantities, money, invoice numbers, model, CNPJ, state registration, access key) wider
// than their column are written whole and push the rest of the line; descriptions, names and units
// are cut to their column. A document without issue date (the zero date) leaves its date blank.

// Stock list: the products with something to reimburse, in the order given.
std::string RelacaoMercadorias(const TData& dataInventario, const std::vector<TItemRelacao>& itens);
// Assessment report of the simplified regime, in the order given.
std::string RelatorioApuracao(const TData& dataInventario, const std::vector<TItemApuracao>& itens);
// Calculation memory: each product in the order given, its documents in their order, its totals.
std::string MemoriaCalculoRPA(const std::vector<TItemMemoriaRPA>& itens,
                              const std::vector<TDocumentoMemoria>& documentos);
// Entry invoices of each product, in the order given.
std::string MemoriaCalculoSN(const std::vector<TProdutoMemoriaSN>& produtos,
                             const std::vector<TDocumentoMemoria>& documentos);

// The fixed file names (UTF-8, as the file system takes them), without extension.
inline constexpr const char* kArquivoRelacaoMercadorias = "Relatório de relação de mercadoria em estoque";
inline constexpr const char* kArquivoRelatorioApuracao = "Relatório de apuração";
inline constexpr const char* kArquivoMemoriaCalculo = "Relatório de memória de cálculo";

// The folder, a "/" unless it is empty or already ends with one, the name and the extension (".txt").
std::string CaminhoArquivoRelatorio(const std::string& pasta, const std::string& nome,
                                    const std::string& extensao);
// Writes a whole report into the folder under its fixed name, replacing a file of the same name;
// returns the path written. A failed write leaves no partial file and throws EErroSistema.
std::string GravarRelatorioTexto(const std::string& pasta, const std::string& nome,
                                 const std::string& conteudo);

} // namespace relatorios
