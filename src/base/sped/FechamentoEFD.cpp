#include "base/sped/FechamentoEFD.h"

#include "base/Erros.h"
#include "base/GravadorAtomico.h"
#include "base/Texto.h"
#include "base/sped/ArquivoEFDValidator.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

namespace {

using V = TArquivoEFDValidator;

std::string Codigo(std::string_view linha) {
    return V::CodigoRegistro(linha);
}

// Characters 2 to 5 of the line, as CodigoRegistro, without a copy
std::string_view CodigoVista(std::string_view linha) {
    return linha.size() <= 1 ? std::string_view() : linha.substr(1, 4);
}

// How many lines of each register code, in ascending order of code; counted through a hash of the
// codes (a big file has a million lines and a hundred codes)
template <class TLista> std::map<std::string, long long> ContarRegistros(const TLista& linhas) {
    std::unordered_map<std::string_view, long long> rapida;
    // lines of one register come in runs (C170 after C170): the run is counted, then looked up once
    std::string_view codigo;
    long long seguidas = 0;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const std::string_view c = CodigoVista(linhas[i]);
        if (seguidas > 0 && c == codigo) {
            ++seguidas;
            continue;
        }
        if (seguidas > 0)
            rapida[codigo] += seguidas;
        codigo = c;
        seguidas = 1;
    }
    if (seguidas > 0)
        rapida[codigo] += seguidas;
    return std::map<std::string, long long>(rapida.begin(), rapida.end());
}

[[noreturn]] void Falhar(const std::string& registro, const std::string& motivo) {
    throw EErroSistema(texto::W("O arquivo de SPED gerado não passou na conferência (registro ") + registro +
                       "): " + motivo + texto::W(". Nada foi salvo."));
}

long long Numero(std::string_view linha, int posicao) {
    long long v = -1;
    return texto::ParaInteiro(V::ObterCampo(linha, posicao), v) ? v : -1;
}

} // namespace

std::string TFechamentoEFD::InverterData(std::string_view d) {
    if (d.size() != 8)
        return std::string(d);
    return std::string(d.substr(4, 4)) + std::string(d.substr(2, 2)) + std::string(d.substr(0, 2));
}

std::string TFechamentoEFD::NomeProposto(int filialId, std::string_view cabecalho) {
    const std::string inicio = InverterData(V::ObterCampo(cabecalho, 4, 8));
    const std::string fim = InverterData(V::ObterCampo(cabecalho, 5, 8));
    long long codFin = 0;
    if (!texto::ParaInteiro(V::ObterCampo(cabecalho, 3), codFin))
        codFin = 0;
    char filial[16];
    std::snprintf(filial, sizeof filial, "%.3d", filialId);
    return "EFD" + std::string(filial) + inicio + fim + std::to_string(codFin) + ".TXT";
}

std::string TFechamentoEFD::Registro0990(size_t linhasBloco0) {
    return "|0990|" + std::to_string(linhasBloco0 + 1) + "|";
}

namespace {

// Block 9 of the lines, whatever list holds them (Adicionar appends a new line)
template <class TLista, class TAdicionar> void Bloco9(TLista& linhas, TAdicionar adicionar) {
    const size_t antes = linhas.size();
    adicionar("|9001|0|");
    const std::map<std::string, long long> contagem = ContarRegistros(linhas);
    for (const auto& [codigo, n] : contagem)
        adicionar("|9900|" + codigo + "|" + std::to_string(n) + "|");
    adicionar("|9900|9900|" + std::to_string(contagem.size() + 3) + "|");
    adicionar("|9900|9990|1|");
    adicionar("|9900|9999|1|");
    adicionar("|9990|" + std::to_string(linhas.size() - antes + 2) + "|");
    adicionar("|9999|" + std::to_string(linhas.size() + 1) + "|");
}

std::vector<std::string_view> Vistas(const std::vector<std::string>& linhas) {
    return std::vector<std::string_view>(linhas.begin(), linhas.end());
}

} // namespace

void TFechamentoEFD::GerarBloco9(TLinhasEFD& linhas) {
    Bloco9(linhas, [&](std::string l) { linhas.Adicionar(std::move(l)); });
}

void TFechamentoEFD::GerarBloco9(std::vector<std::string>& linhas) {
    Bloco9(linhas, [&](std::string l) { linhas.push_back(std::move(l)); });
}

void TFechamentoEFD::Conferir(const std::vector<std::string>& linhas) {
    Conferir(Vistas(linhas));
}

void TFechamentoEFD::Salvar(const std::string& destino, const std::vector<std::string>& linhas,
                            const std::string& original) {
    Salvar(destino, Vistas(linhas), original);
}

void TFechamentoEFD::Conferir(const std::vector<std::string_view>& linhas) {
    std::map<std::string, long long> contagem = ContarRegistros(linhas);
    // one walk over the lines: each is a register, and X990 counts from X001 to itself (0990 from
    // 0000); the lines the checks below read again are noted on the way
    size_t abertura[256];
    bool aberto[256] = {};
    // in file order: the 9900 lines, the declarations (0190, 0200) and the lines that use a unit (0200, 0220)
    std::vector<size_t> r9900, declaracoes, usam;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const std::string_view l = linhas[i];
        if (l.empty() || l.front() != '|')
            Falhar("?", "a linha " + std::to_string(i + 1) + texto::W(" não é um registro"));
        const std::string_view codigo = CodigoVista(l);
        if (codigo.size() != 4)
            continue;
        const auto bloco = static_cast<unsigned char>(codigo[0]);
        const std::string_view resto = codigo.substr(1);
        if (codigo == "0000" || (resto == "001" && bloco != '0')) {
            abertura[bloco] = i;
            aberto[bloco] = true;
        } else if (resto == "990") {
            if (!aberto[bloco])
                Falhar(std::string(codigo), texto::W("o bloco não tem registro de abertura"));
            // 9990 counts the 9999 line after it too
            const long long esperado =
                static_cast<long long>(i - abertura[bloco] + (codigo == "9990" ? 2 : 1));
            if (Numero(l, 2) != esperado)
                Falhar(std::string(codigo), texto::W("informa ") + V::ObterCampo(l, 2) +
                                                texto::W(" linhas, mas o bloco tem ") +
                                                std::to_string(esperado));
        } else if (codigo == "9900") {
            r9900.push_back(i);
        } else if (codigo == "0190" || codigo == "0200") {
            declaracoes.push_back(i);
        }
        if (codigo == "0200" || codigo == "0220")
            usam.push_back(i);
    }
    if (linhas.empty() || Codigo(linhas.back()) != "9999")
        Falhar("9999", texto::W("o arquivo não termina no registro 9999"));
    if (Numero(linhas.back(), 2) != static_cast<long long>(linhas.size()))
        Falhar("9999", texto::W("informa ") + V::ObterCampo(linhas.back(), 2) +
                           texto::W(" linhas, mas o arquivo tem ") + std::to_string(linhas.size()));
    if (contagem["9990"] != 1)
        Falhar("9990", texto::W("o bloco 9 não tem um registro 9990"));
    // every 9900 line equals the count of its register, and every register has its 9900 line
    std::map<std::string, long long> declarados;
    for (const size_t i : r9900) {
        const std::string codigo = V::ObterCampo(linhas[i], 2);
        if (declarados.count(codigo))
            Falhar("9900", texto::W("o registro ") + codigo + texto::W(" é contado duas vezes"));
        declarados[codigo] = Numero(linhas[i], 3);
    }
    for (const auto& [codigo, n] : contagem) {
        const auto d = declarados.find(codigo);
        if (d == declarados.end() || d->second != n)
            Falhar("9900", texto::W("o registro ") + codigo + texto::W(" aparece ") + std::to_string(n) +
                               (d == declarados.end() ? texto::W(" vez(es), mas o bloco 9 não o conta")
                                                      : texto::W(" vez(es), mas o bloco 9 informa ") +
                                                            std::to_string(d->second)));
    }
    for (const auto& [codigo, n] : declarados)
        if (!contagem.count(codigo))
            Falhar("9900", texto::W("o registro ") + codigo + texto::W(" é contado mas não existe"));
    // units and items declared once; the units the items use declared
    std::set<std::string> unidades, itens;
    for (const size_t i : declaracoes) {
        const std::string_view l = linhas[i];
        if (CodigoVista(l) == "0190" && !unidades.insert(texto::Maiusculas(V::ObterCampo(l, 2))).second)
            Falhar("0190", "a unidade " + V::ObterCampo(l, 2) + texto::W(" é declarada duas vezes"));
        if (CodigoVista(l) == "0200" && !itens.insert(V::ObterCampo(l, 2)).second)
            Falhar("0200", "o item " + V::ObterCampo(l, 2) + texto::W(" é declarado duas vezes"));
    }
    for (const size_t i : usam) {
        const std::string_view codigo = CodigoVista(linhas[i]);
        const std::string unidade = V::ObterCampo(linhas[i], codigo == "0200" ? 6 : 2);
        if (codigo == "0220" && texto::Aparar(unidade).empty())
            Falhar("0220", texto::W("uma conversão não informa a unidade"));
        if (!unidade.empty() && !unidades.count(texto::Maiusculas(unidade)))
            Falhar(std::string(codigo), "a unidade " + unidade + texto::W(" não é declarada em 0190"));
    }
}

void TFechamentoEFD::Salvar(const std::string& destino, const std::vector<std::string_view>& linhas,
                            const std::string& original) {
    if (MesmoArquivo(destino, original))
        throw EErroSistema(texto::W("O arquivo atualizado não pode ser salvo sobre o arquivo original (") +
                           texto::Utf8ParaCp1252(original) + texto::W("). Escolha outro nome."));
    TGravadorAtomico gravador(destino);
    for (const std::string_view l : linhas) {
        gravador.Escrever(l);
        gravador.Escrever("\r\n");
    }
    gravador.Concluir();
}
