#pragma once

#include "base/sped/LinhasEFD.h"

#include <string>
#include <string_view>
#include <vector>

// The closing of a rewritten SPED file: the 0990 line, block 9, the proposed file name, the check
// the system makes of its own output before anything is saved, and the saving itself.
class TFechamentoEFD {
public:
    // ddMMyyyy turned into yyyyMMdd (a text of another length comes back as it is)
    static std::string InverterData(std::string_view data);
    // "EFD%.3d%s%s%d.TXT" of the branch, the start and end dates (yyyyMMdd) and COD_FIN of the 0000 header
    static std::string NomeProposto(int filialId, std::string_view cabecalho);
    // |0990|n|: n the lines of block 0 written so far plus this one
    static std::string Registro0990(size_t linhasBloco0);
    // Appends block 9: 9001, one 9900 per register code in ascending order (9900, 9990 and 9999
    // included), 9990 and 9999, each count taken from the lines themselves.
    static void GerarBloco9(TLinhasEFD& linhas);
    static void GerarBloco9(std::vector<std::string>& linhas);
    // Recounts every closing line (0990, the X990 of each block, 9900, 9990, 9999) from the lines,
    // and checks that no unit (regardless of case) nor item is declared twice and that every unit
    // an item uses is declared. Throws EErroSistema naming the register at the first mismatch.
    static void Conferir(const std::vector<std::string_view>& linhas);
    static void Conferir(const std::vector<std::string>& linhas);
    // Writes the lines, each followed by CR LF, through the atomic writer. Saving over the file the
    // lines came from is refused: the original is never written.
    static void Salvar(const std::string& destino, const std::vector<std::string_view>& linhas,
                       const std::string& original);
    static void Salvar(const std::string& destino, const std::vector<std::string>& linhas,
                       const std::string& original);
};
