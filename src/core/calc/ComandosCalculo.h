#pragma once

#include "base/Data.h"
#include "base/Dinheiro.h"

#include <cstdint>
#include <string>

// Every statement of the calculation steps, in the order the steps send them. Values are spliced
// as the system splices them: integers in decimal, texts through TdmTorvane::AspasSQL, money with
// FormatarValorSQL.
namespace comandos_calculo {

// --- Stock balance on the inventory date (temp_estoque) ---

extern const char* const kTruncarEstoque;
extern const char* const kInserirProdutosEstoque;
// The products of temp_estoque in id order
extern const char* const kProdutosDoEstoque;
// Rolls the balance back over the sum of the product's movements since the start of the date.
std::string SomarMovimentosDesdeData(int filialId, const TData& dataInventario);
// The same for the products with ids from "de" to "ate" only (the step goes in slices of products).
std::string SomarMovimentosDesdeData(int filialId, const TData& dataInventario, int64_t de, int64_t ate);
extern const char* const kSomarEstoqueAtual;
extern const char* const kRemoverSaldosNegativos;

// The instant the rollback starts from, as MariaDB reads it against a DATETIME: "2016-02-22 00:00:00".
std::string InicioDoDia(const TData& data);

// --- Entry invoices and the coverage of each balance (temp_documentos) ---

extern const char* const kTruncarDocumentos;
std::string InserirNotasEntrada(int filialId, const TData& dataInventario);
// The same for the invoices with nota_fiscal_id from "de" to "ate" (the step goes in slices of ids).
std::string InserirNotasEntrada(int filialId, const TData& dataInventario, int64_t de, int64_t ate);
// The count and the first and last nota_fiscal_id of the branch's invoices
std::string FaixaNotas(int filialId);
extern const char* const kInserirItensNotasEntrada;
// The same for the candidate invoices with nota_fiscal_id from "de" to "ate".
std::string InserirItensNotasEntrada(int64_t de, int64_t ate);

// The products with a balance above 0, in id order
extern const char* const kProdutosComSaldo;
// Covers the balances of the products with ids from "de" to "ate" in one set-based statement.
std::string AlocarDocumentos(int64_t de, int64_t ate);
// For a server without window functions: the invoices of those balances, per product newest first
// (filial_id, nota_fiscal_id, num_nota, modelo, chave, data_emissao, nome_emit, cnpj_emit, ie_emit,
// produto_id, saldo, quantidade, vl_unit, vl_bc_icms_ret_unit), and the head of the INSERT of the
// rows the program takes from them, in that order of columns with quantidade_comprovada for saldo
// and quantidade.
std::string NotasDosSaldos(int64_t de, int64_t ate);
extern const char* const kInserirDocumentos;

// temp_documentos in the order the allocation took its rows: per product, newest invoice first.
extern const char* const kDocumentosNaOrdemDaAlocacao;

// --- Reimbursement values and status (temp_apuracao) ---

extern const char* const kTruncarApuracao;
std::string InserirApuracao(int filialId);
extern const char* const kTotalizarApuracao;
extern const char* const kContarItensRestituir;
extern const char* const kApuracaoPorProduto;

// --- The chosen products (temp_produtos) ---

// Every live product of type "P", in id order.
extern const char* const kTodosProdutos;

} // namespace comandos_calculo
