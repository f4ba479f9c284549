#pragma once

#include "base/Data.h"
#include "base/Dinheiro.h"
#include "base/sped/EstruturaEFD.h"
#include "base/sped/LinhasEFD.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class TdmTorvane;
class IProgresso;

// The update of a month's SPED EFD ICMS/IPI file with the reimbursement of a calculation: the
// file's units (0190), items (0200 and the lines under them) and assessment (block E) are staged
// in the tempefd_ tables of the working connection, the products of the calculation missing from
// the file are added, the restitution inventory is built, and the new file is assembled from the
// old one: outside block 0's 0190, 0200 and 0990, block E, block H and block 9 every line is the
// old file's, byte for byte. The chosen file is only read. Steps run in the order declared, each
// reporting its progress; any error stops the update with its message and nothing is saved.
class TAtualizacaoSPED {
public:
    TAtualizacaoSPED(TdmTorvane& dm, int filialId, const TData& dataInventario, IProgresso& progresso,
                     std::vector<std::string>& tabelasTemporarias);

    // 1. Reads the whole file, checks the registers the update needs (before anything is staged)
    // and creates the staging tables anew.
    void CarregarArquivoSPED(const std::string& caminho);
    // 2. Stages the file's items with a numeric code and their conversions, then adds every product
    // of the calculation with a proven quantity and reimbursable ICMS that the file lacks.
    void AtualizarProdutosSPED();
    // 3. Stages the file's units and adds the unit of every staged item not yet declared.
    void AtualizarUnidadesSPED();
    // 4. Stages E110 adjusted by the credit, the file's E111 lines, the reimbursement adjustment and
    // the first E116 reduced by the credit.
    void AtualizarApuracaoSPED();
    // 5. Builds the restitution inventory: H005 and an H010 and H020 per product.
    void GerarInventarioRestituicao();
    // 6. Assembles the new file and checks its own closing counts, units and items.
    void GerarArquivoSPED();
    // 7. Saves the new file over the destination through a temporary file; the original's own path
    // is refused.
    void SalvarArquivoSPED(const std::string& destino);

    // Every step, one after the other
    void Executar(const std::string& caminho);

    // The pieces of the assembly
    void GerarRegistrosUnidades();
    void GerarRegistrosProdutos();
    void GerarBlocoE(size_t& posicao);
    void GerarBlocoH(size_t& posicao);
    void GerarRegistro0990();
    void GerarBloco9();
    static std::string InverterData(std::string_view data);

    // "EFD%.3d%s%s%d.TXT" from the branch and the new file's header
    std::string NomeProposto() const;
    // The folder (ending in its separator) of the branch's newest SPED file the ERP knows of, as
    // the ERP stored it; empty when there is none.
    std::string PastaUltimoArquivo() { return PastaUltimoArquivo(m_dm, m_filialId); }
    static std::string PastaUltimoArquivo(TdmTorvane& dm, int filialId);

    const std::vector<std::string_view>& LinhasSPED() const { return m_arquivo.linhas; }
    // The fingerprint of the file as it was loaded (ImpressaoDigital)
    std::string ImpressaoDoArquivo() const;
    const TLinhasEFD& LinhasSPEDAtualizado() const { return m_novas; }
    const std::vector<std::string>& LinhasInventario() const { return m_linhasInventario; }
    const std::string& ArquivoOriginal() const { return m_caminho; }
    // The reimbursement credit claimed in block E and the inventory's VL_INV
    TDinheiro Credito() const { return m_credito; }
    TDinheiro ValorInventario() const { return m_valorInventario; }

    static constexpr const char* kCodigoAjuste = "SP020719";
    static constexpr int kLinhasPorComando = 500;
    // The layouts (COD_VER) that brought H005's MOT_INV and H010's VL_ITEM_IR
    static constexpr int kVersaoMotivoInventario = 6;
    static constexpr int kVersaoValorItemIR = 9;

private:
    void RegistrarTabela(const char* nome);
    void Tela(size_t i);
    std::string_view Linha(size_t i) const;
    void CopiarAte(size_t& posicao, size_t limite);
    void MontarArquivoSPED();

    TdmTorvane& m_dm;
    int m_filialId;
    TData m_dataInventario;
    IProgresso& m_progresso;
    std::vector<std::string>& m_tabelasTemporarias;

    std::string m_caminho;
    TArquivoCarregadoEFD m_arquivo; // LinhasSPED
    sped::TEstruturaEFD m_estrutura;
    sped::TBloco0200 m_bloco0200;
    sped::TGrupoE110 m_grupoE110;
    // the file's items whose code is a number, by id: their place in m_bloco0200.itens
    std::map<int32_t, size_t> m_itensNumericos;
    // the items written back exactly as the file had them (code not a number, or an id already
    // taken by an earlier item), in file order
    std::vector<size_t> m_itensComoNoArquivo;
    // the fields a 0200 line of the file gives after ALIQ_ICMS, empty, for an item added by the system
    std::string m_camposExtrasVazios;
    // the description of each unit the file declares, by its code in capitals
    std::map<std::string, std::string> m_descricoesUnidades;
    // each unit the file declares, as it spells it (by its key regardless of letter case)
    std::map<std::string, std::string> m_grafiasUnidades;
    // the ERP's NCMs longer than the staging column, trimmed, by product
    std::map<int32_t, std::string> m_ncmsAlemDaColuna;
    std::string UnidadeComoDeclarada(const std::string& unidade) const;

    TLinhasEFD m_novas; // LinhasSPEDAtualizado
    std::vector<std::string> m_linhasInventario;
    TDinheiro m_credito;
    TDinheiro m_valorInventario;
};
