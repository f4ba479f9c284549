/*
 * Streams the calculation result as JSON in pieces. Escrever writes the header members, then the
 * apuracao and documentos arrays row by row as Percorrer delivers them, then the negative-balance
 * ids and any extra members. Gerar gathers the pieces into one string. Gravar sends them to an
 * atomic file writer and moves a progress percentage as they go. ValorJson picks the JSON form of
 * each value from its field type.
 */
#include "core/calc/ApuracaoJson.h"

#include "base/Erros.h"
#include "base/GravadorAtomico.h"
#include "base/Progresso.h"
#include "base/Texto.h"
#include "core/app/DmTorvane.h"
#include "core/calc/ComandosCalculo.h"
#include "core/review/ConsultaApuracao.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>

namespace {

// NULL becomes null whatever the type. Decimals are written as quoted text with two decimals, and
// texts and other types go through the Windows-1252 to UTF-8 conversion.
std::string ValorJson(const TValor& v) {
    if (v.EhNulo())
        return "null";
    switch (v.Tipo()) {
    case TTipoCampo::Inteiro:
        return std::to_string(v.AsInteger());
    case TTipoCampo::Decimal:
        return "\"" + v.AsDinheiro().Formatar(2, '.') + "\"";
    case TTipoCampo::Data:
    case TTipoCampo::DataHora:
        return "\"" + v.AsData().Iso() + "\"";
    default:
        return TApuracaoJson::Texto(texto::Cp1252ParaUtf8(v.AsString()));
    }
}

// "[" one object per row, one row a line "]", written as the rows arrive
void Linhas(TdmTorvane& dm, const char* sql, const std::function<void(std::string_view)>& escrever) {
    bool primeira = true;
    std::string s;
    dm.DBLocal().Percorrer(sql, [&](const std::vector<TCampo>& campos, const std::vector<TValor>& linha) {
        // The first row opens the array and each later row starts with a comma, so no trailing
        // comma is written.
        s = primeira ? "[\n    {" : ",\n    {";
        primeira = false;
        for (size_t c = 0; c < campos.size(); ++c) {
            if (c > 0)
                s += ", ";
            s += TApuracaoJson::Texto(campos[c].nome) + ": " + ValorJson(linha[c]);
        }
        s += "}";
        escrever(s);
    });
    // An empty result gives [] on the same line; otherwise the array closes on its own line.
    escrever(primeira ? "[]" : "\n  ]");
}

} // namespace

std::string TApuracaoJson::Texto(const std::string& utf8) {
    std::string s = "\"";
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80) {
            // a byte that starts no character (a path that is not UTF-8) is written as the
            // replacement character: the file stays valid JSON
            char32_t ponto;
            if (const size_t n = texto::LerUtf8(utf8, i, ponto); n > 0) {
                s.append(utf8, i, n);
                // The step is n - 1 because the loop's own increment moves past the last byte of
                // the character.
                i += n - 1;
            } else {
                s += "\\ufffd";
            }
            continue;
        }
        switch (c) {
        case '"':
            s += "\\\"";
            break;
        case '\\':
            s += "\\\\";
            break;
        case '\b':
            s += "\\b";
            break;
        case '\f':
            s += "\\f";
            break;
        case '\n':
            s += "\\n";
            break;
        case '\r':
            s += "\\r";
            break;
        case '\t':
            s += "\\t";
            break;
        default:
            if (c < 0x20) {
                char b[8];
                std::snprintf(b, sizeof b, "\\u%04x", c);
                s += b;
            } else {
                s += static_cast<char>(c);
            }
        }
    }
    return s + "\"";
}

void TApuracaoJson::Escrever(TdmTorvane& dm, int filialId, const TData& dataInventario,
                             const std::function<void(std::string_view)>& escrever, const std::string& membrosExtras) {
    escrever("{\n  \"filial_id\": " + std::to_string(filialId) + ",\n");
    escrever("  \"data_inventario\": \"" + dataInventario.Iso() + "\",\n");
    escrever("  \"apuracao\": ");
    Linhas(dm, comandos_calculo::kApuracaoPorProduto, escrever);
    escrever(",\n  \"documentos\": ");
    Linhas(dm, comandos_calculo::kDocumentosNaOrdemDaAlocacao, escrever);
    std::string negativos = ",\n  \"saldo_negativo\": [";
    const auto ids = consulta_apuracao::ProdutosSaldoNegativo(dm);
    for (size_t i = 0; i < ids.size(); ++i)
        negativos += (i ? ", " : "") + std::to_string(ids[i]);
    // membrosExtras goes after the saldo_negativo array and before the closing brace, so each
    // extra member must start with its own comma.
    escrever(negativos + "]" + membrosExtras + "\n}\n");
}

std::string TApuracaoJson::Gerar(TdmTorvane& dm, int filialId, const TData& dataInventario) {
    std::string s;
    Escrever(dm, filialId, dataInventario, [&s](std::string_view parte) { s += parte; });
    return s;
}

void TApuracaoJson::Gravar(TdmTorvane& dm, int filialId, const TData& dataInventario, const std::string& arquivo,
                           IProgresso* progresso, const std::string& membrosExtras) {
    // the rows to write, for the percentage
    const int64_t total = progresso ? dm.AbrirQuery("SELECT (SELECT COUNT(*) FROM temp_apuracao) + "
                                                    "(SELECT COUNT(*) FROM temp_documentos) AS linhas")
                                          ->Valor("linhas")
                                          .AsInteger()
                                    : 0;
    // The count is taken only when progress is shown. The pieces also include the header members
    // and the closings, so partes can pass total; the min keeps the percentage at or below 100.
    int64_t partes = 0;
    TGravadorAtomico gravador(arquivo);
    Escrever(dm, filialId, dataInventario, [&](std::string_view parte) {
        gravador.Escrever(parte);
        // Progress moves every 1000 pieces: with a total of 2500, piece 1000 shows 40 and piece
        // 2000 shows 80.
        if (progresso && total > 0 && ++partes % 1000 == 0) {
            progresso->DefinirProgresso(static_cast<int>(std::min<int64_t>(partes, total) * 100 / total));
            progresso->AtualizarTela();
        }
    }, membrosExtras);
    // Reached only when every piece was written; an exception thrown from Escrever skips it.
    gravador.Concluir();
}
