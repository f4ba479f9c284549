#include "core/app/Filial.h"

#include "base/ScriptSQL.h"
#include "base/Texto.h"
#include "core/app/DmTorvane.h"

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

std::string MensagemInexistente(int filialId, const std::string& pasta) {
    return "A filial " + std::to_string(filialId) + " informada em sistema_qor.ini (pasta " +
           texto::Utf8ParaCp1252(pasta) + texto::W(") não existe no banco de dados.");
}

std::string Descricao(const TFilial& f) {
    std::string d = "Filial " + std::to_string(f.id);
    const std::string traco = texto::W(" – ");
    if (!texto::Aparar(f.nome).empty())
        d += traco + texto::Aparar(f.nome);
    if (!texto::Aparar(f.regime).empty())
        d += traco + texto::Aparar(f.regime);
    return d;
}

} // namespace filial
