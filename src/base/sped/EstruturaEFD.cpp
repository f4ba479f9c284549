#include "base/sped/EstruturaEFD.h"

#include "base/Erros.h"
#include "base/Texto.h"
#include "base/sped/ArquivoEFDBuilder.h"
#include "base/sped/ArquivoEFDValidator.h"
#include "base/sped/LinhasEFD.h"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>

namespace {

using V = TArquivoEFDValidator;

[[noreturn]] void Recusar(const std::string& motivo) {
    throw EErroSistema(texto::W("O arquivo de SPED não pode ser atualizado: ") + motivo);
}

// The code of a register line without building a string; empty for anything else
std::string_view Codigo(std::string_view linha) {
    if (linha.size() < 6 || linha[0] != '|' || linha[5] != '|')
        return {};
    return linha.substr(1, 4);
}

// A register line: "|", a code of four capital letters or digits and "|"
bool EhLinhaDeRegistro(std::string_view linha) {
    if (linha.size() < 6 || linha[0] != '|' || linha[5] != '|')
        return false;
    for (char c : linha.substr(1, 4))
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

// The number of the line of the file where the piece starts, counted as an editor counts them (a line
// ends at LF, CR LF or a CR alone, blank lines included); without the file's bytes, its place among
// the lines
size_t NumeroDaLinha(std::string_view conteudo, std::string_view linha, size_t indice) {
    const std::less<const char*> antes;
    const char* const inicio = conteudo.data();
    const char* const fim = inicio + conteudo.size();
    if (conteudo.empty() || antes(linha.data(), inicio) || antes(fim, linha.data()))
        return indice + 1;
    size_t n = 1;
    for (const char* p = inicio; p < linha.data(); ++p)
        if (*p == '\n' || (*p == '\r' && (p + 1 == fim || p[1] != '\n')))
            ++n;
    return n;
}

// The reimbursement's own adjustment (E111 SP020719), which the update writes
bool EhAjusteDeRessarcimento(std::string_view linha) {
    return Codigo(linha) == "E111" && V::ObterCampo(linha, 2) == "SP020719";
}

// The register that opens a block: 0000 for block 0, X001 for the others
std::string RegistroDeAbertura(char bloco) {
    return bloco == '0' ? std::string("0000") : std::string(1, bloco) + "001";
}

// An item (0200) or one of the registers that stand under it
bool DeItem(std::string_view codigo) {
    return codigo == "0200" || codigo == "0205" || codigo == "0206" || codigo == "0210" || codigo == "0220" ||
           codigo == "0221";
}

// A money field that the update reads and writes back: empty, or a value of the file with at most two
// decimals ("12500,00"). "12.500,00" or "12500.00" would read as 0 and be written back so.
bool EhValorDoArquivo(std::string_view campo) {
    const std::string t = texto::Aparar(campo);
    const size_t virgula = t.find(',');
    TDinheiro v;
    return t.empty() || ((virgula == std::string::npos || t.size() - virgula - 1 <= 2) && V::LerValor(t, v));
}

// The money fields of E110 (from VL_TOT_DEBITOS on) and VL_OR of E116, which the update rewrites
constexpr const char* kCamposE110[] = {
    "VL_TOT_DEBITOS",
    "VL_AJ_DEBITOS",
    "VL_TOT_AJ_DEBITOS",
    "VL_ESTORNOS_CRED",
    "VL_TOT_CREDITOS",
    "VL_AJ_CREDITOS",
    "VL_TOT_AJ_CREDITOS",
    "VL_ESTORNOS_DEB",
    "VL_SLD_CREDOR_ANT",
    "VL_SLD_APURADO",
    "VL_TOT_DED",
    "VL_ICMS_RECOLHER",
    "VL_SLD_CREDOR_TRANSPORTAR",
    "DEB_ESP",
};

} // namespace

namespace sped {

size_t Localizar(const TLinhas& linhas, std::string_view codigo, size_t inicio) {
    for (size_t i = inicio; i < linhas.size(); ++i)
        if (Codigo(linhas[i]) == codigo)
            return i;
    return kNaoEncontrado;
}

TEstruturaEFD VerificarEstrutura(const TLinhas& linhas, const TData& dataInventario,
                                 std::string_view conteudo) {
    if (linhas.empty() || Codigo(linhas[0]) != "0000")
        Recusar(texto::W("a primeira linha não é o registro 0000."));
    // a stray line, or a register cut in two by a line break in one of its fields, would only be
    // found in the new file, under a line number of its own (what follows 9999, such as the
    // signature of a signed file, is not the file's and is not written); told first, as a register
    // spoilt so would otherwise be told as missing
    auto linhaNoArquivo = [&](size_t i) { return std::to_string(NumeroDaLinha(conteudo, linhas[i], i)); };
    size_t fim = 1; // the first 9999, which ends the file
    for (; fim < linhas.size() && Codigo(linhas[fim]) != "9999"; ++fim) {
        if (!EhLinhaDeRegistro(linhas[fim]))
            Recusar(texto::W("a linha ") + linhaNoArquivo(fim) +
                    texto::W(" do arquivo não é um registro: todo registro começa com \"|\", o seu código "
                             "(como C170) e \"|\". Corrija a linha ou gere o arquivo de novo."));
        if (Codigo(linhas[fim]) == "0000")
            Recusar(
                texto::W("o registro 0000 da linha ") + linhaNoArquivo(fim) +
                texto::W(" abre o arquivo de novo: um arquivo tem um só registro 0000, na primeira linha. "
                         "Corrija o arquivo ou gere-o de novo."));
    }
    // the registers the update rewrites, or writes its lines beside, in the order it needs them
    TEstruturaEFD e;
    struct {
        const char* codigo;
        size_t* lugar;
    } necessarios[] = {
        {"0190", &e.r0190}, {"0200", &e.r0200}, {"0990", &e.r0990}, {"E001", &e.e001},  {"E110", &e.e110},
        {"E990", &e.e990},  {"H001", &e.h001},  {"H990", &e.h990},  {"9001", &e.r9001},
    };
    size_t depois = 1;
    const char* anterior = "0000";
    for (auto& n : necessarios) {
        const size_t i = Localizar(linhas, n.codigo, depois);
        if (i == kNaoEncontrado) {
            if (Localizar(linhas, n.codigo, 0) != kNaoEncontrado)
                Recusar(texto::W("o registro ") + n.codigo +
                        texto::W(" está fora de ordem: vem antes do registro ") + anterior +
                        texto::W(" e deveria vir depois dele. Corrija o arquivo ou gere-o de novo."));
            Recusar(texto::W("falta o registro ") + n.codigo +
                    texto::W(", de que a atualização precisa. Confira se este é o arquivo completo do mês ou "
                             "gere-o de novo."));
        }
        if (i > fim)
            Recusar(texto::W("o registro 9999 da linha ") + linhaNoArquivo(fim) +
                    texto::W(" encerra o arquivo antes do registro ") + n.codigo +
                    texto::W(". Corrija o arquivo ou gere-o de novo."));
        *n.lugar = i;
        depois = i + 1;
        anterior = n.codigo;
    }
    // the blocks copied as they stand open and close, and keep their closing count as written: a fault
    // there is the file's own, told here with its line rather than later as a fault of the new file
    size_t abertura = kNaoEncontrado; // the X001 of the copied block that is open
    auto semEncerramento = [&] {
        const std::string_view aberto = Codigo(linhas[abertura]);
        Recusar(texto::W("o bloco ") + aberto[0] + texto::W(" (aberto pelo registro ") + std::string(aberto) +
                texto::W(" na linha ") + linhaNoArquivo(abertura) + texto::W(") não tem o registro ") +
                aberto[0] + texto::W("990 que o encerra. Corrija o arquivo ou gere-o de novo."));
    };
    // every register stands inside its block, from the block's opening (0000 for block 0, X001 for
    // the others) to its closing X990, and a block opens once: a line outside would be copied
    // beside the registers written again, or lost
    enum : char { kFechado, kAberto, kEncerrado };
    char estado[256];
    std::fill(std::begin(estado), std::end(estado), kFechado);
    estado[static_cast<unsigned char>('0')] = kAberto;
    auto abre = [](std::string_view codigo) { return codigo[0] != '0' && codigo.substr(1) == "001"; };
    auto encerra = [](std::string_view codigo) { return codigo.substr(1) == "990"; };
    for (size_t i = 1; i < fim; ++i) {
        const std::string_view codigo = Codigo(linhas[i]);
        const char bloco = codigo[0];
        if (abertura != kNaoEncontrado && (bloco != Codigo(linhas[abertura])[0] || codigo.substr(1) == "001"))
            semEncerramento();
        char& situacao = estado[static_cast<unsigned char>(bloco)];
        if (abre(codigo)) {
            if (situacao != kFechado)
                Recusar(texto::W("o bloco ") + bloco + texto::W(" é aberto de novo pelo registro ") +
                        std::string(codigo) + texto::W(" da linha ") + linhaNoArquivo(i) +
                        texto::W(". Corrija o arquivo ou gere-o de novo."));
            situacao = kAberto;
        } else if (encerra(codigo)) {
            if (situacao == kEncerrado)
                Recusar(texto::W("o registro ") + std::string(codigo) + texto::W(" (linha ") +
                        linhaNoArquivo(i) + texto::W(") encerra de novo o bloco ") + bloco +
                        texto::W(", que já estava encerrado. Corrija o arquivo ou gere-o de novo."));
            if (situacao != kAberto)
                Recusar(texto::W("o registro ") + std::string(codigo) + texto::W(" (linha ") +
                        linhaNoArquivo(i) + texto::W(") encerra o bloco ") + bloco +
                        texto::W(", que não tem o registro ") + RegistroDeAbertura(bloco) +
                        texto::W(" de abertura. Corrija o arquivo ou gere-o de novo."));
            situacao = kEncerrado;
        } else if (situacao != kAberto) {
            Recusar(texto::W("o registro ") + std::string(codigo) + texto::W(" da linha ") +
                    linhaNoArquivo(i) + texto::W(" está fora do bloco ") + bloco +
                    texto::W(", que vai do registro ") + RegistroDeAbertura(bloco) + " ao " +
                    std::string(1, bloco) + "990. Corrija o arquivo ou gere-o de novo.");
        }
        if (bloco == '0' || bloco == 'E' || bloco == 'H' || bloco == '9') // counted again when written
            continue;
        if (codigo.substr(1) == "001") {
            abertura = i;
        } else if (codigo.substr(1) == "990") {
            const std::string informado = V::ObterCampo(linhas[i], 2);
            const std::string contado = std::to_string(i - abertura + 1);
            if (informado != contado)
                Recusar(texto::W("o registro ") + std::string(codigo) + texto::W(" (linha ") +
                        linhaNoArquivo(i) + texto::W(") informa \"") + informado +
                        texto::W("\" linha(s), mas o bloco ") + bloco + texto::W(" tem ") + contado +
                        texto::W(". Corrija o arquivo ou gere-o de novo."));
            abertura = kNaoEncontrado;
        }
    }
    if (abertura != kNaoEncontrado)
        semEncerramento();
    // the values of the assessment that the credit changes must be read as the file means them
    auto exigirValor = [&](size_t i, int posicao, const char* campo) {
        const std::string valor = V::ObterCampo(linhas[i], posicao);
        if (!EhValorDoArquivo(valor))
            Recusar(texto::W("o registro ") + std::string(Codigo(linhas[i])) + texto::W(" (linha ") +
                    linhaNoArquivo(i) + texto::W(") tem em ") + campo + " \"" + valor +
                    texto::W("\", que não está no formato dos valores do arquivo (como 1234,56: sem ponto, "
                             "com vírgula e até duas casas decimais). Corrija a linha ou gere o arquivo de "
                             "novo."));
    };
    // one assessment period: the credit of an inventory goes into the period of the month, and with
    // several the update cannot tell which one, nor carry what is left from one into the next
    std::vector<size_t> e100;
    for (size_t i = e.e001; i < e.e990; ++i)
        if (Codigo(linhas[i]) == "E100")
            e100.push_back(i);
    if (e100.size() > 1) {
        // (numbered only here: numbering a line walks the file's bytes up to it)
        std::string periodos;
        for (const size_t i : e100)
            periodos += (periodos.empty() ? "" : ", ") + linhaNoArquivo(i);
        Recusar(
            texto::W("o bloco E tem ") + std::to_string(e100.size()) +
            texto::W(" períodos de apuração do ICMS (registros E100 nas linhas ") + periodos +
            texto::W("), e a atualização só lança o crédito de ressarcimento num arquivo de um período: "
                     "com mais de um, ela não saberia em qual lançá-lo nem levar o saldo de um período ao "
                     "seguinte. Lance o crédito no sistema que gerou o arquivo."));
    }
    int posicao = 2;
    for (const char* campo : kCamposE110)
        exigirValor(e.e110, posicao++, campo);
    for (const size_t i : LerGrupoE110(linhas, e.e110).e116)
        exigirValor(i, 3, "VL_OR");
    if (const std::string recusa = RecusaRestituicaoNaData(linhas, e.h001 + 1, e.h990, dataInventario);
        !recusa.empty())
        throw EErroSistema(recusa);
    return e;
}

std::string RecusaRestituicaoNaData(const TLinhas& linhas, size_t de, size_t ate,
                                    const TData& dataInventario) {
    std::string data = TArquivoEFDBuilder::CampoData("ddMMyyyy", dataInventario);
    data.pop_back(); // the piece's closing separator
    for (size_t i = de; i < ate && i < linhas.size(); ++i)
        if (Codigo(linhas[i]) == "H005" && V::ObterCampo(linhas[i], 4) == "02" &&
            V::ObterCampo(linhas[i], 2) == data) {
            const std::string inicio =
                texto::W("O arquivo de SPED não pode ser atualizado: o bloco H já contém um "
                         "inventário de restituição (H005 com motivo 02) em ") +
                dataInventario.DDMMAAAA();
            // without the reimbursement's adjustment, the inventory is not one this update wrote: the file
            // may well be the original one, made so by the system that generated it
            if (std::none_of(linhas.begin(), linhas.end(), EhAjusteDeRessarcimento))
                return inicio +
                       texto::W(", que não foi lançado por esta atualização (o arquivo não declara o "
                                "ajuste SP020719 do ressarcimento). Uma segunda restituição na mesma "
                                "data não é aceita: confira o bloco H com quem gerou o arquivo.");
            return inicio +
                   texto::W(". Atualizá-lo de novo declararia o crédito duas vezes; escolha o arquivo "
                            "original do mês.");
        }
    return {};
}

std::string DataLegivel(std::string_view d) {
    if (d.size() != 8)
        return std::string(d);
    return std::string(d.substr(0, 2)) + "/" + std::string(d.substr(2, 2)) + "/" + std::string(d.substr(4));
}

std::string RessarcimentoDeclarado(const TLinhas& linhas) {
    std::string datas;
    bool ajuste = false;
    for (std::string_view l : linhas) {
        const std::string_view c = Codigo(l);
        if (c == "H005" && V::ObterCampo(l, 4) == "02")
            datas += (datas.empty() ? "" : ", ") + DataLegivel(V::ObterCampo(l, 2));
        else if (EhAjusteDeRessarcimento(l))
            ajuste = true;
    }
    if (!datas.empty())
        return texto::W("inventário de restituição (H005 com motivo 02) em ") + datas;
    return ajuste ? texto::W("ajuste de apuração SP020719") : std::string();
}

TRessarcimentoNoArquivo RessarcimentoNoArquivo(const std::string& caminho, const TData& dataInventario,
                                               bool estrutura) {
    TArquivoCarregadoEFD arquivo;
    CarregarArquivo(caminho, arquivo);
    TRessarcimentoNoArquivo r{
        RecusaRestituicaoNaData(arquivo.linhas, 0, arquivo.linhas.size(), dataInventario),
        RessarcimentoDeclarado(arquivo.linhas)};
    if (estrutura && r.recusa.empty()) {
        try {
            const TEstruturaEFD e =
                VerificarEstrutura(arquivo.linhas, dataInventario, arquivo.conteudo.Vista());
            VerificarBloco0200(arquivo.linhas, LerBloco0200(arquivo.linhas, e.r0200),
                               arquivo.conteudo.Vista());
        } catch (const EErroSistema& erro) {
            r.recusa = erro.what();
        }
    }
    return r;
}

std::string FatorDeConversao(std::string_view campo) {
    const std::string t = texto::Aparar(campo);
    const size_t virgula = t.find(',');
    std::string inteiro = t.substr(0, virgula);
    std::string decimais = virgula == std::string::npos ? std::string() : t.substr(virgula + 1);
    auto digitos = [](const std::string& d) {
        return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if ((inteiro.empty() && decimais.empty()) || !digitos(inteiro) || !digitos(decimais))
        return {};
    inteiro.erase(0, std::min(inteiro.find_first_not_of('0'), inteiro.size()));
    decimais.erase(decimais.find_last_not_of('0') + 1);
    if (inteiro.empty() && decimais.empty())
        return {};
    return inteiro + "," + decimais;
}

void VerificarBloco0200(const TLinhas& linhas, const TBloco0200& bloco, std::string_view conteudo) {
    auto numero = [&](std::string_view linha) { return std::to_string(NumeroDaLinha(conteudo, linha, 0)); };
    auto recusar = [](const std::string& motivo) {
        Recusar(motivo + texto::W(". Corrija o arquivo ou gere-o de novo."));
    };
    // the items stand together after the units: an item or a child of one anywhere else in block 0 would
    // be copied beside the items written again, declaring one twice or keeping an item out of the update
    for (size_t i = 1; i < linhas.size(); ++i) {
        const std::string_view c = Codigo(linhas[i]);
        if (c.empty() || c[0] != '0' || c == "0990")
            break;
        if (DeItem(c) && (i < bloco.inicio || i >= bloco.fim))
            recusar(
                texto::W("o registro ") + std::string(c) + texto::W(" da linha ") + numero(linhas[i]) +
                texto::W(" está fora de ordem: os itens (0200, cada um com os seus 0205, 0206, 0210, 0220 "
                         "e 0221) vêm todos juntos, logo depois das unidades (0190)"));
    }
    std::unordered_map<std::string, size_t> linhaDoCodigo;
    for (const TItemBloco0200& item : bloco.itens) {
        const auto [anterior, novo] = linhaDoCodigo.emplace(V::ObterCampo(linhas[item.linha], 2), item.linha);
        if (!novo)
            recusar(texto::W("o item ") + anterior->first +
                    texto::W(" é declarado duas vezes no registro 0200 (linhas ") +
                    numero(linhas[anterior->second]) + " e " + numero(linhas[item.linha]) + ")");
        std::map<std::string, std::pair<std::string, std::string_view>> fatores; // by unit
        for (std::string_view f : item.conversoes) {
            const std::string unidade = texto::Maiusculas(texto::Aparar(V::ObterCampo(f, 2)));
            if (unidade.empty())
                continue;
            const std::string fator = FatorDeConversao(V::ObterCampo(f, 3));
            const auto [primeira, nova] = fatores.emplace(unidade, std::pair{fator, f});
            if (!nova && primeira->second.first != fator)
                recusar(texto::W("o item ") + anterior->first +
                        texto::W(" tem duas conversões (0220) para a unidade ") + V::ObterCampo(f, 2) +
                        texto::W(", nas linhas ") + numero(primeira->second.second) + " e " + numero(f) +
                        texto::W(", e o arquivo admite uma só por unidade"));
        }
    }
}

TBloco0200 LerBloco0200(const TLinhas& linhas, size_t primeiro0200) {
    TBloco0200 b;
    b.inicio = primeiro0200;
    size_t i = primeiro0200;
    for (; i < linhas.size(); ++i) {
        const std::string_view c = Codigo(linhas[i]);
        if (c == "0200") {
            b.itens.push_back(TItemBloco0200{});
            b.itens.back().linha = i;
        } else if (DeItem(c)) {
            if (b.itens.empty())
                break;
            TItemBloco0200& item = b.itens.back();
            if (c == "0220")
                item.conversoes.push_back(linhas[i]);
            else if (c == "0221")
                item.depois.push_back(linhas[i]);
            else
                item.antes.push_back(linhas[i]);
        } else {
            break;
        }
    }
    b.fim = i;
    return b;
}

std::string_view CamposAlemDe(std::string_view linha, int posicao) {
    // the separator closing field n is the (n + 1)-th "|"
    size_t p = 0;
    for (int n = 0; n <= posicao; ++n) {
        p = linha.find('|', p);
        if (p == std::string_view::npos)
            return {};
        ++p;
    }
    return linha.substr(p);
}

std::string TrocarCampo(std::string_view linha, int posicao, std::string_view valor) {
    // field n stands between the n-th and the (n + 1)-th "|"
    size_t inicio = 0;
    for (int n = 0; n < posicao; ++n) {
        inicio = linha.find('|', inicio);
        if (inicio == std::string_view::npos)
            return std::string(linha);
        ++inicio;
    }
    const size_t fim = linha.find('|', inicio);
    if (fim == std::string_view::npos)
        return std::string(linha);
    return std::string(linha.substr(0, inicio)) + std::string(valor) + std::string(linha.substr(fim));
}

TGrupoE110 LerGrupoE110(const TLinhas& linhas, size_t e110) {
    TGrupoE110 g;
    g.e110 = e110;
    size_t i = e110 + 1;
    for (; i < linhas.size(); ++i) {
        const std::string_view c = Codigo(linhas[i]);
        if (c == "E111") {
            g.ajustes.push_back(TAjusteE111{i, {}});
        } else if (c == "E112" || c == "E113") {
            (g.ajustes.empty() ? g.avulsos : g.ajustes.back().filhos).push_back(linhas[i]);
        } else if (c == "E115") {
            g.e115.push_back(linhas[i]);
        } else if (c == "E116") {
            g.e116.push_back(i);
        } else {
            break;
        }
    }
    g.fim = i;
    return g;
}

} // namespace sped
