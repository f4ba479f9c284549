#pragma once

#include "base/Dinheiro.h"
#include "base/relatorios/RelatoriosImpressos.h"
#include "base/relatorios/RelatoriosTexto.h"

#include <vector>

class TdmTorvane;

// Statements of the reports, on the working tables of the calculation.
namespace consulta_relatorios {

// Products with something to reimburse, by description (stock list)
std::string ItensRelacao();
// Products with something to reimburse and their averages, by description (assessment report)
std::string ItensApuracao();
// Every assessed product, by description (RPA calculation memory)
std::string ItensMemoriaRPA();
// Products that have documents, by code (SN calculation memory)
std::string ProdutosMemoriaSN();
// Documents of every product, by product, issue date and invoice number (both memories)
std::string Documentos();
// Sums of the assessment, for the printed reports
std::string Totais();
std::string TotaisDosItensComImposto();

} // namespace consulta_relatorios

namespace relatorios {

std::vector<TItemRelacao> LerItensRelacao(TdmTorvane& dm);
std::vector<TItemApuracao> LerItensApuracao(TdmTorvane& dm);
std::vector<TItemMemoriaRPA> LerItensMemoriaRPA(TdmTorvane& dm);
std::vector<TProdutoMemoriaSN> LerProdutosMemoriaSN(TdmTorvane& dm);
std::vector<TDocumentoMemoria> LerDocumentos(TdmTorvane& dm);

// Zero sums when there is nothing assessed; only over the products with tax to reimburse, the rows
// of the stock and assessment lists, when asked
TTotaisRelatorio LerTotais(TdmTorvane& dm, bool soItensComImposto);

} // namespace relatorios
