#include "core/calc/ApuracaoJson.h"

#include "base/Erros.h"
#include "base/GravadorAtomico.h"
#include "base/Texto.h"
#include "core/app/DmTorvane.h"
#include "core/calc/ComandosCalculo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// "[" one object per row, one row a line "]"
std::string Linhas(TdmTorvane& dm, const char* sql) {
    auto q = dm.AbrirQuery(sql);
    if (q->Vazia())
        return "[]";
    std::string s = "[\n";
    for (int linha = 0; linha < q->QuantidadeRegistros(); ++linha) {
        s += "    {";
        for (int c = 0; c < q->QuantidadeCampos(); ++c) {
            if (c > 0)
                s += ", ";
            s += TApuracaoJson::Texto(q->Campo(c).nome) + ": " + ValorJson(q->Valor(linha, c));
        }
        s += linha + 1 < q->QuantidadeRegistros() ? "},\n" : "}\n";
    }
    return s + "  ]";
}

} // namespace

std::string TApuracaoJson::Texto(const std::string& utf8) {
    std::string s = "\"";
    for (unsigned char c : utf8) {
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

std::string TApuracaoJson::Gerar(TdmTorvane& dm, int filialId, const TData& dataInventario) {
    std::string s = "{\n";
    s += "  \"filial_id\": " + std::to_string(filialId) + ",\n";
    s += "  \"data_inventario\": \"" + dataInventario.Iso() + "\",\n";
    s += "  \"apuracao\": " + Linhas(dm, comandos_calculo::kApuracaoPorProduto) + ",\n";
    s += "  \"documentos\": " + Linhas(dm, comandos_calculo::kDocumentosNaOrdemDaAlocacao) + "\n";
    return s + "}\n";
}

void TApuracaoJson::GravarArquivo(const std::string& arquivo, const std::string& conteudo) {
    GravarArquivoAtomico(arquivo, conteudo);
}
