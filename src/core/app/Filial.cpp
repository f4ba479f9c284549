#include "core/app/Filial.h"

#include "base/ArquivoIni.h"
#include "base/ScriptSQL.h"
#include "base/Texto.h"
#include "core/app/ConfigSistemaQOR.h"
#include "core/app/DmTorvane.h"

#include <filesystem>

namespace filial {

std::string ComandoFilial(int filialId) {
    return PreencherSQL(
        "SELECT filial_id, nome, cod_regime_tribut, cgc FROM filial WHERE filial_id = {filial}",
        {{"filial", std::to_string(filialId)}});
}

std::optional<TFilial> Ler(TdmTorvane& dm, int filialId) {
    auto q = dm.AbrirQuery(ComandoFilial(filialId));
    if (q->Vazia())
        return std::nullopt;
    return TFilial{filialId, q->Valor("nome").AsString(), q->Valor("cod_regime_tribut").AsString(),
                   q->Valor("cgc").AsString()};
}

std::string MensagemCodLogica(const std::string& pasta, const std::string& codigo) {
    return texto::W("O arquivo sistema_qor.ini (pasta ") + texto::Utf8ParaCp1252(pasta) +
           (codigo.empty()
                ? texto::W(") não informa o número da filial em CodLogica, na seção [FilialMatriz]. "
                           "Informe-o nesse arquivo.")
                : texto::W(") informa em CodLogica, na seção [FilialMatriz], \"") + codigo +
                      texto::W("\", que não é um número de filial. Corrija o valor de CodLogica "
                               "nesse arquivo."));
}

std::string MensagemInexistente(int filialId, const std::string& pasta) {
    // without the file, or without a number in CodLogica, the branch is 0: that is what to tell
    const std::string nomePasta = texto::Utf8ParaCp1252(pasta);
    const std::string arquivo = (std::filesystem::path(pasta) / "sistema_qor.ini").string();
    std::error_code erro;
    if (!std::filesystem::is_regular_file(arquivo, erro))
        return texto::W("O arquivo sistema_qor.ini não foi encontrado na pasta ") + nomePasta +
               texto::W(". Copie para essa pasta o sistema_qor.ini da filial, que informa o número da "
                        "filial (CodLogica, na seção [FilialMatriz]).");
    const std::string codigo = texto::Aparar(LerValorIni(arquivo, "FilialMatriz", "CodLogica", ""));
    if (!TConfigSistemaQOR::CodigoFilial(codigo))
        return MensagemCodLogica(pasta, codigo);
    return "A filial " + std::to_string(filialId) + " informada em sistema_qor.ini (pasta " + nomePasta +
           texto::W(") não existe no banco de dados.");
}

} // namespace filial
