#pragma once

#include "base/Data.h"

#include <string>
#include <vector>

class TdmTorvane;

// The text reports written into a folder under their fixed names. Each reads its rows from the
// working tables, builds the whole text in memory and writes it in one step, replacing a file of
// the same name; a failing statement or write leaves no file behind. Each returns the path written
// (UTF-8, as the folder was given).
namespace relatorios {

// "Relatório de relação de mercadoria em estoque.txt" (RPA)
std::string GravarTextoRelacaoMercadorias(TdmTorvane& dm, const TData& dataInventario,
                                          const std::string& pasta);
// "Relatório de apuração.txt" (SN)
std::string GravarTextoRelatorioApuracao(TdmTorvane& dm, const TData& dataInventario,
                                         const std::string& pasta);
// "Relatório de memória de cálculo.txt" (RPA)
std::string GravarTextoMemoriaCalculoRPA(TdmTorvane& dm, const std::string& pasta);
// "Relatório de memória de cálculo.txt" (SN)
std::string GravarTextoMemoriaCalculoSN(TdmTorvane& dm, const std::string& pasta);

// The regime's two text reports: for the simplified regime (SN) the assessment report and the SN
// memory, for any other the stock list and the RPA memory. Each path is added to `gravados` as soon
// as its file is written, so that a failure of the second still leaves the first named.
void GravarTextosDoRegime(TdmTorvane& dm, bool regimeSN, const TData& dataInventario,
                          const std::string& pasta, std::vector<std::string>& gravados);

} // namespace relatorios
