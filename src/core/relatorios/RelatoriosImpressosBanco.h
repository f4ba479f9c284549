#pragma once

#include "base/Data.h"
#include "base/relatorios/RelatoriosImpressos.h"

#include <memory>
#include <string>

class TdmTorvane;

namespace relatorios {

// The printed report of the regime's set, with the rows of its statements read from the working
// tables: the first report (assessment report for the simplified regime, stock list for any other)
// or the calculation memory of the regime.
std::unique_ptr<TModuloRelatorio> LerModuloRelatorio(TdmTorvane& dm, bool regimeSN, bool memoria,
                                                     const TData& dataInventario);

// Writes the sheet as an XLSX workbook at the path (UTF-8), replacing a file of the same name: numbers
// and money are numeric cells with number formats, dates are dates. A failed write leaves no partial
// file and throws EErroSistema.
void GravarPlanilhaXLSX(const TPlanilha& planilha, const std::string& caminho);

// Throws the EErroSistema that writing a workbook at the path would give today for want of the system's
// temporary folder, where the workbook is put together first; returns when a file can be made there.
void VerificarPastaTemporariaDaPlanilha(const std::string& caminho);

} // namespace relatorios
