#pragma once

#include "base/Data.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class TdmTorvane;
class IProgresso;

// The reimbursement calculation of one branch on an inventory date, over the working tables of the
// data module's working connection: the stock balance of each chosen product (temp_estoque), its
// coverage by the newest entry invoices (temp_documentos) and the values and status per product
// (temp_apuracao). The four lasting working tables must exist (tabelas::CriarTabelasPermanentes)
// and temp_produtos must hold the chosen products.
class TCalculoRessarcimento {
public:
    TCalculoRessarcimento(TdmTorvane& dm, int filialId, TData dataInventario, IProgresso& progresso);

    // Empties the results of an earlier calculation (temp_documentos and temp_apuracao), so that a
    // calculation that stops half-way leaves none behind to pass for its own.
    void DescartarResultados();

    // Rebuilds temp_estoque: the stock on hand rolled back over the movements since the start of
    // the inventory date; negative balances are removed. Progress 20, 40, 60, 80, 100.
    void CalcularSaldoEstoque();
    // Builds temp_notas and temp_notas_item with every candidate entry invoice and its items.
    void PrepararNotasEntrada();
    // Rebuilds temp_documentos: each balance covered by the product's invoices, newest first, by
    // set-based statements over slices of kProdutosPorFatia products. Progress kProgressoNotas once
    // the candidate invoices are gathered, then after each slice. A failing statement stops the step
    // with the server's error. The transient tables are dropped at the end, also when the step fails.
    void SelecionarDocumentos();
    static constexpr size_t kProdutosPorFatia = 500;
    static constexpr size_t kProdutosPorFatiaSaldo = 1000;
    static constexpr int64_t kNotasPorFatia = 3000;
    static constexpr int kProgressoNotas = 10;
    void DescartarNotasEntrada();
    // Rebuilds temp_apuracao from temp_estoque and temp_documentos.
    void CalcularRessarcimento();
    // true when some product has ICMS to be reimbursed; a failing query throws the server's error.
    bool ExisteItemRestituir();

    // Whether a server of that version (as TConexao gives it) covers the balances in one statement:
    // that statement needs window functions, which came with MySQL 8.0.2 and MariaDB 10.2. On an older
    // server the program runs through the invoices and inserts the same rows.
    static bool ServidorComFuncoesDeJanela(unsigned long versao, std::string_view descricao);
    // Sets which of the two ways covers the balances, instead of the server's version
    void DefinirCoberturaNoServidor(bool noServidor) { m_coberturaNoServidor = noServidor; }
    static constexpr size_t kDocumentosPorInsercao = 500;

private:
    std::vector<int64_t> Produtos(const char* comando);
    void CobrirNoPrograma(int64_t de, int64_t ate);

    TdmTorvane& m_dm;
    int m_filialId;
    TData m_dataInventario;
    IProgresso& m_progresso;
    std::optional<bool> m_coberturaNoServidor;
};
