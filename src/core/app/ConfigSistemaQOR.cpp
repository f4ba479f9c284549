#include "core/app/ConfigSistemaQOR.h"

#include "base/ArquivoIni.h"
#include "base/Erros.h"
#include "base/PastaPrograma.h"
#include "base/Texto.h"

namespace {
std::string g_codigoLojasLeram;

std::string Ler(const char* chave, const char* padrao) {
    return LerValorIni(TPastaPrograma::Arquivo("sistema_qor.ini"), "FilialMatriz", chave, padrao);
}
} // namespace

int TConfigSistemaQOR::ObterCodigoFilial() {
    return CodigoFilial(Ler("CodLogica", "0")).value_or(0);
}

std::optional<int> TConfigSistemaQOR::CodigoFilial(const std::string& valor) {
    long long v;
    if (texto::ParaInteiro(valor, v) && v >= INT32_MIN && v <= INT32_MAX)
        return static_cast<int>(v);
    return std::nullopt;
}

std::optional<std::string> TConfigSistemaQOR::ObterCodigoLogica() {
    if (Ler("usa_fislogica", "0") != "1")
        return std::nullopt;
    return Ler("CodLogica", "0");
}

void TConfigSistemaQOR::DefinirCodigoLojasLeram(const std::string& codigo) {
    g_codigoLojasLeram = codigo;
}
const std::string& TConfigSistemaQOR::CodigoLojasLeram() {
    return g_codigoLojasLeram;
}

std::string FilialParaLojasLeram(int n) {
    if (n == 1)
        return "*";
    if (n >= 0 && n <= 9)
        return std::string(1, static_cast<char>('0' + n));
    if (n >= 10 && n <= 35)
        return std::string(1, static_cast<char>('A' + n - 10));
    if (n >= 36 && n <= 53)
        return std::string(1, "@#$&+-!()={}[]<>;:"[n - 36]);
    if (n >= 54 && n <= 79)
        return std::string(1, static_cast<char>('a' + n - 54));
    if (n < 0)
        return "0";
    throw EErroSistema(texto::W("O filial_id ") + std::to_string(n) +
                       texto::W(" não pode ser convertido para um \"lojas_leram\" válido"));
}
