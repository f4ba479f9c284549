#pragma once

#include "base/FilialTypes.h"

#include <optional>
#include <string>

class TdmTorvane;

// What the system reads of the branch it serves.
namespace filial {

struct TFilial {
    int id = 0;
    std::string nome;   // Windows-1252
    std::string regime; // cod_regime_tribut as the ERP keeps it
    std::string cnpj;   // cgc as the ERP keeps it, punctuation included
};

// The branch's row; the server's errors propagate
std::string ComandoFilial(int filialId);
std::optional<TFilial> Ler(TdmTorvane& dm, int filialId);
// A CodLogica of sistema_qor.ini (in the folder, UTF-8) that is empty or no branch number: what to mend
std::string MensagemCodLogica(const std::string& pasta, const std::string& codigo);
// "A filial N informada em sistema_qor.ini (pasta …) não existe no banco de dados." (the folder as the
// file system names it, in UTF-8)
std::string MensagemInexistente(int filialId, const std::string& pasta);

} // namespace filial
