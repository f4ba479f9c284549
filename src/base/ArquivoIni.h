#pragma once

#include <string>

// Reads one value of an INI file; sections and keys match without regard to letter case.
// A missing file, section or key reads as the default; a file that is there but cannot be read (no
// permission, a folder) throws EErroSistema with the system's reason.
std::string LerValorIni(const std::string& arquivo, const std::string& secao, const std::string& chave,
                        const std::string& padrao = "");

// Whether something stands at the path of the settings file (a folder or a pipe there is refused when
// read, with its reason); false when it or its folder does not exist, and EErroSistema with the
// system's reason when that cannot be known (a folder that cannot be searched).
bool ArquivoIniExiste(const std::string& arquivo);
