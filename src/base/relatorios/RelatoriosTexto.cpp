/*
 * Builds the fixed-column text reports of the reimbursement and writes them to disk. Each report
 * function fills a TLinhas line by line: fixed heading lines, a caption row, then one row per
 * item, with every column fitted by Esq/Dir (text cut or padded) or NumEsq/NumDir (padded only,
 * never cut). The two calculation memories group the documents by product once through
 * DocumentosPorProduto and print each product's documents under its own heading. The finished text
 * goes to GravarRelatorioTexto, which builds the path with CaminhoArquivoRelatorio before writing.
 */
#include "base/relatorios/RelatoriosTexto.h"

#include "base/GravadorAtomico.h"
#include "base/RessarcimentoHelper.h"
#include "base/Texto.h"
#include "base/Util.h"

#include <initializer_list>
#include <map>
#include <utility>

// Left alignment fills on the right: "ab" at width 4 gives "ab  ".
std::string TTextHelper::AlinharEsquerda(const std::string& texto, int largura) {
    return CompletarDireita(texto, largura, ' ');
}

// Right alignment fills on the left: "ab" at width 4 gives "  ab".
std::string TTextHelper::AlinharDireita(const std::string& texto, int largura) {
    return CompletarEsquerda(texto, largura, ' ');
}

namespace relatorios {

namespace {

// Every line ends in CR LF, whatever the platform.
const char* const kFimLinha = "\r\n";
// Three blanks between adjacent columns, in captions and rows alike, so that rows line up under
// their captions.
const char* const kSeparador = "   ";

// A text cut or padded to its column (descriptions, names, captions)
std::string Esq(const std::string& t, int largura) {
    return TTextHelper::AlinharEsquerda(t, largura);
}

std::string Dir(const std::string& t, int largura) {
    return TTextHelper::AlinharDireita(t, largura);
}

// A number or a code: padded to its column, never cut (a cut number would read as another value)
std::string NumEsq(const std::string& t, int largura) {
    // Only a text shorter than the column reaches Esq, so Esq can only pad it here: "123" at width
    // 10 gains seven blanks, while "12345678901" at width 10 is returned whole.
    return static_cast<int>(t.size()) >= largura ? t : Esq(t, largura);
}

std::string NumDir(const std::string& t, int largura) {
    return static_cast<int>(t.size()) >= largura ? t : Dir(t, largura);
}

std::string Valor(TDinheiro v) {
    return TRessarcimentoHelper::FormatarValor(2, v);
}

std::string DataDocumento(const TData& d) {
    // The zero date gives an empty text, which the caller's Esq turns into a blank column of width
    // 15.
    return d.Vazia() ? std::string() : d.DDMMAAAA();
}

// Builds the report line by line.
class TLinhas {
public:
    // A line break or tab inside a text of the ERP (a description, a name) would break the fixed
    // columns: every control character is written as a blank.
    void Linha(std::string s) {
        // s is taken by value, so blanking works on this copy and leaves the caller's text as it
        // was.
        texto::ControlesEmBranco(s);
        m_texto += s + kFimLinha;
    }
    // Fitted columns joined by the separator
    void Colunas(std::initializer_list<std::string> colunas) {
        // The separator goes only between columns, never before the first or after the last:
        // {"ab", "cd"} gives "ab   cd".
        std::string s;
        bool primeira = true;
        for (const auto& c : colunas) {
            if (!primeira)
                s += kSeparador;
            s += c;
            primeira = false;
        }
        Linha(s);
    }
    // Callable only on an rvalue, as std::move(l).Texto(), because it moves the text out and
    // leaves the builder empty; it must be the last call on it.
    std::string Texto() && { return std::move(m_texto); }

private:
    std::string m_texto;
};

// Heading lines shared by the two calculation memories
void CabecalhoProduto(TLinhas& l, int64_t produtoId, const std::string& descricao) {
    // Both labels are cut or padded to 15, so the id and the description start at the same column.
    l.Linha(Esq("Produto ID:", 15) + NumEsq(std::to_string(produtoId), 20));
    l.Linha(Esq("Descr. prod.:", 15) + Esq(descricao, 60));
}

// The documents of each product, in their own order
std::map<int64_t, std::vector<const TDocumentoMemoria*>>
DocumentosPorProduto(const std::vector<TDocumentoMemoria>& documentos) {
    // The vectors hold pointers into documentos, so the map is valid only while that vector is
    // alive and unresized; each caller uses it within the same call. Documents keep their input
    // order within a product, and those whose product id is absent from the caller's list are
    // never printed.
    std::map<int64_t, std::vector<const TDocumentoMemoria*>> m;
    for (const auto& d : documentos)
        m[d.produto_id].push_back(&d);
    return m;
}

// Columns 1 to 7 of a document: the invoice and its issuer
std::string Nota(const TDocumentoMemoria& d) {
    // The seven columns use the same widths as TitulosNota, so each document row lines up under
    // that caption row. The invoice number is zero-filled before padding: 42 becomes "0000042".
    return NumEsq(FormatarNumeroNota(d.num_nota), 7) + kSeparador + NumEsq(d.modelo, 6) + kSeparador +
           Esq(DataDocumento(d.data_emissao), 15) + kSeparador + NumEsq(d.cnpj_emit, 18) + kSeparador +
           Esq(d.nome_emit, 30) + kSeparador + NumEsq(d.ie_emit, 20) + kSeparador + NumEsq(d.chave, 55);
}

std::string TitulosNota() {
    return Esq("Numero", 7) + kSeparador + Esq("Modelo", 6) + kSeparador + Esq("Data de Emissao", 15) +
           kSeparador + Esq("CNPJ", 18) + kSeparador + Esq("Razao Social", 30) + kSeparador +
           Esq("Inscricao Estadual", 20) + kSeparador + Esq("Chave de Acesso", 55);
}

} // namespace

std::string FormatarNumeroNota(int64_t numero) {
    const std::string n = std::to_string(numero);
    // 42 gives "0000042"; 12345678 has eight digits and is returned as it stands.
    return n.size() >= 7 ? n : CompletarEsquerda(n, 7, '0');
}

std::string RelacaoMercadorias(const TData& dataInventario, const std::vector<TItemRelacao>& itens) {
    TLinhas l;
    // The heading holds an accented character, so it goes through texto::W, as every accented
    // caption here does; plain ASCII lines are written as they stand.
    l.Linha(texto::W(
        "Relacao de Mercadorias em Estoque -  Inciso I, Art. 7º, da Portaria CAT 158, de 28/12/2015"));
    l.Linha("");
    l.Linha("Data da apuracao: " + dataInventario.DDMMAAAA());
    l.Linha("");
    // Caption widths equal the widths of the row columns below, so values line up with their
    // captions unless a number is wider than its column.
    l.Colunas({Esq("Produto ID", 10), Esq("Descricao", 60), Esq("NCM", 10), Esq("Quantidade", 10),
               Esq("Unidade", 7), Esq("Base de Calculo Total do ICMS Retido", 36)});
    for (const auto& i : itens)
        l.Colunas({NumEsq(std::to_string(i.produto_id), 10), Esq(i.descricao, 60),
                   Esq(TRessarcimentoHelper::FormatarNCM(i.ncm), 10),
                   NumDir(std::to_string(i.quantidade_comprovada), 10), Esq(i.unidade, 7),
                   NumDir(Valor(i.vl_bc_icms), 36)});
    return std::move(l).Texto();
}

// Same layout as RelacaoMercadorias, with the average value, the tax and two rate columns added.
std::string RelatorioApuracao(const TData& dataInventario, const std::vector<TItemApuracao>& itens) {
    TLinhas l;
    l.Linha("Relatorio de Apuracao do Saldo de ICMS-ST a Restituir -  Comunicado CAT n 7 de 18/02/2016");
    l.Linha("");
    l.Linha("Data do inventario: " + dataInventario.DDMMAAAA());
    l.Linha("");
    l.Colunas({Esq("Produto ID", 10), Esq("Descricao", 60), Esq("NCM", 10), Esq("Quantidade", 10),
               Esq("Vl. unitario medio (ponderado) da BC retido", 43),
               Esq("Base de Calculo Total do ICMS Retido", 36), Esq("Aliquota Anterior", 17),
               Esq("Aliquota Atual Diferencial de Majoracao/Reducao", 47),
               Esq("Saldo de Credito/Debito", 23)});
    // The two rate columns are fixed texts, the same on every row and not read from the item; they
    // fit their widths of 17 and 47, so Dir only pads them.
    for (const auto& i : itens)
        l.Colunas({NumEsq(std::to_string(i.produto_id), 10), Esq(i.descricao, 60),
                   Esq(TRessarcimentoHelper::FormatarNCM(i.ncm), 10),
                   NumDir(std::to_string(i.quantidade_comprovada), 10), NumDir(Valor(i.vl_item_medio), 43),
                   NumDir(Valor(i.vl_bc_icms), 36), Dir("18,0000", 17), Dir("6,0000", 47),
                   NumDir(Valor(i.vl_icms), 23)});
    return std::move(l).Texto();
}

std::string MemoriaCalculoRPA(const std::vector<TItemMemoriaRPA>& itens,
                              const std::vector<TDocumentoMemoria>& documentos) {
    // Built once before the loop, so each product finds its documents with one map lookup instead
    // of a scan of all documents.
    const auto porProduto = DocumentosPorProduto(documentos);
    TLinhas l;
    l.Linha(
        texto::W("Memoria de Calculo do Imposto a Restituir/Complementar - Alinea j, inciso II, Art. 7º da "
                 "Portaria CAT 158, de 28/12/2015"));
    l.Linha("");
    // Each product gives a heading, a caption row, its document rows and then a caption row and a
    // value row for its totals.
    for (const auto& i : itens) {
        CabecalhoProduto(l, i.produto_id, i.descricao);
        // TitulosNota is passed as a single column that already holds seven captions, so the
        // separator added after it matches the one after Nota in the document rows.
        l.Colunas({TitulosNota(), Esq("Quantidade", 10), Esq("Vl. Total do Produto", 20),
                   Esq(texto::W("Base de Cálculo Total do ICMS Retido"), 36),
                   Esq(texto::W("Diferencial de Alíquotas"), 24),
                   Esq("Imposto a Restituir/Complementar", 32)});
        // A product with no documents goes straight from its captions to its totals.
        if (auto it = porProduto.find(i.produto_id); it != porProduto.end())
            for (const TDocumentoMemoria* d : it->second)
                l.Colunas({Nota(*d), NumDir(std::to_string(d->quantidade_comprovada), 10),
                           NumDir(Valor(d->vl_total_item), 20), NumDir(Valor(d->vl_total_base), 36),
                           Dir("6,00", 24), NumDir(Valor(d->vl_imposto), 32)});
        // The description follows "Totais:" at the same width of 60 used in the product heading.
        l.Linha(Esq("Totais:", 15) + Esq(i.descricao, 60));
        l.Colunas({Esq("Quantidade total em estoque", 27),
                   Esq(texto::W("Vl. unitário médio (ponderado) do Produto"), 41),
                   Esq(texto::W("Vl. unitário médio (ponderado) da BC retido"), 43),
                   Esq(texto::W("Total de Crédito"), 16)});
        l.Colunas({NumDir(std::to_string(i.quantidade_estoque), 27), NumDir(Valor(i.vl_unit_medio), 41),
                   NumDir(Valor(i.vl_bc_icms_ret_medio), 43), NumDir(Valor(i.vl_icms_ret_total), 16)});
    }
    return std::move(l).Texto();
}

// Lists only the invoice columns, so Linha is used directly with the pre-joined caption row and
// document rows instead of Colunas.
std::string MemoriaCalculoSN(const std::vector<TProdutoMemoriaSN>& produtos,
                             const std::vector<TDocumentoMemoria>& documentos) {
    const auto porProduto = DocumentosPorProduto(documentos);
    TLinhas l;
    l.Linha("Relacao de Notas Fiscais de Entrada - Comunicado CAT n 7 de 18/02/2016");
    l.Linha("");
    for (const auto& p : produtos) {
        CabecalhoProduto(l, p.produto_id, p.descricao);
        l.Linha(TitulosNota());
        if (auto it = porProduto.find(p.produto_id); it != porProduto.end())
            for (const TDocumentoMemoria* d : it->second)
                l.Linha(Nota(*d));
        // A blank line separates each product's block from the next.
        l.Linha("");
    }
    return std::move(l).Texto();
}

std::string CaminhoArquivoRelatorio(const std::string& pasta, const std::string& nome,
                                    const std::string& extensao) {
    // Only "/" counts as an existing separator: "rel" and "x" with ".txt" give "rel/x.txt", "rel/"
    // gives the same path, and an empty folder gives "x.txt", a path relative to the working
    // directory.
    std::string caminho = pasta;
    if (!caminho.empty() && caminho.back() != '/')
        caminho += '/';
    return caminho + nome + extensao;
}

std::string GravarRelatorioTexto(const std::string& pasta, const std::string& nome,
                                 const std::string& conteudo) {
    // The path is computed once, so the one returned is exactly the one handed to the writer.
    const std::string caminho = CaminhoArquivoRelatorio(pasta, nome, ".txt");
    GravarArquivoAtomico(caminho, conteudo);
    return caminho;
}

} // namespace relatorios
