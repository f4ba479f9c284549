/*
 * Holds the header checks for a chosen SPED file and the field and number readers that the
 * register helpers share. RecusaArquivoEscolhido checks existence and the .TXT extension, then
 * calls ValidarArquivo, which reads the first line with LerPrimeiraLinha and requires register
 * 0000, the branch's CNPJ and the inventory month. ObterCampo splits a line on "|", and the
 * ParaInteiro, ParaInteiroSemFracao, LerValor and ParaValor parsers turn fields into numbers and
 * fall back to zero on bad input.
 */
#include "base/sped/ArquivoEFDValidator.h"

#include "base/Erros.h"
#include "base/GravadorAtomico.h"
#include "base/Texto.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <unistd.h>

std::string TArquivoEFDValidator::CodigoRegistro(std::string_view linha) {
    if (linha.size() <= 1)
        return {};
    // Takes up to four characters after the first one, without checking that the first is "|":
    // "|E110|..." gives "E110", and a line of one character gives an empty code.
    return std::string(linha.substr(1, 4));
}

bool TArquivoEFDValidator::EhLinhaRegistro(std::string_view linha) {
    // "|" is not a blank, so a line starting with it is never blank after trimming
    return !texto::Aparar(linha).empty() && linha.front() == '|';
}

bool TArquivoEFDValidator::EhRegistro(std::string_view linha, std::string_view codigo) {
    return EhLinhaRegistro(linha) && ObterCampo(linha, 1) == codigo;
}

std::string TArquivoEFDValidator::ObterCampo(std::string_view linha, int posicao, int largura) {
    // skips the first position separators, scanning from the start of the line
    size_t inicio = 0;
    // Position 0 is the text before the first "|"; a position beyond the number of separators
    // gives an empty field. For "|A|BC|" position 2 gives "BC".
    for (int contados = 0; contados < posicao; ++contados) {
        size_t separador = linha.find('|', inicio);
        if (separador == std::string_view::npos)
            return {};
        inicio = separador + 1;
    }
    std::string_view resto = linha.substr(inicio);
    // A width takes a fixed number of characters from the field's start, even across a following
    // "|".
    if (largura > 0)
        return std::string(resto.substr(0, static_cast<size_t>(largura)));
    return std::string(resto.substr(0, resto.find('|')));
}

int32_t TArquivoEFDValidator::ParaInteiro(std::string_view campo) {
    long long v = 0;
    // Unparseable text and values outside int32 both give 0, so 0 cannot tell a bad field from a
    // real zero.
    if (!texto::ParaInteiro(campo, v) || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(v);
}

int32_t TArquivoEFDValidator::ParaInteiroSemFracao(std::string_view campo) {
    size_t virgula = campo.find(',');
    if (virgula == std::string_view::npos)
        return ParaInteiro(campo);
    std::string_view fracao = campo.substr(virgula + 1);
    // "12,00" gives 12 and "12," gives 12 (an empty fraction has no non-zero digit), but "12,5"
    // gives 0.
    if (fracao.find_first_not_of('0') != std::string_view::npos)
        return 0;
    return ParaInteiro(campo.substr(0, virgula));
}

bool TArquivoEFDValidator::LerValor(std::string_view campo, TDinheiro& valor) {
    const std::string t = texto::Aparar(campo);
    // the file writes no decimal point: "1.234,56" and "12.5" are not values of the file
    return t.find('.') == std::string::npos && TDinheiro::TentarLer(t, valor);
}

TDinheiro TArquivoEFDValidator::ParaValor(std::string_view campo) {
    TDinheiro v;
    // Any unreadable field gives the default TDinheiro.
    return LerValor(campo, v) ? v : TDinheiro();
}

bool TArquivoEFDValidator::ValidarArquivo(const std::string& nomeArquivo, const std::string& cnpj,
                                          const TData& data) {
    std::string linha = LerPrimeiraLinha(nomeArquivo);
    // The checks short-circuit: an empty first line or a non-0000 header is refused before the
    // CNPJ and the period are compared.
    return EhRegistro(linha, "0000") && ValidarCNPJ(linha, cnpj) && ValidarPeriodo(linha, data);
}

std::string TArquivoEFDValidator::RecusaArquivoEscolhido(const std::string& nomeArquivo,
                                                         const std::string& cnpj, const TData& data) {
    std::error_code erro;
    // A filesystem error is taken as a missing file, because the error_code overload reports it as
    // false instead of throwing.
    if (!std::filesystem::exists(nomeArquivo, erro))
        return texto::W("O arquivo não existe. Informe um arquivo de SPED válido.");
    const std::string nome = std::filesystem::path(nomeArquivo).filename().string();
    const size_t ponto = nome.rfind('.');
    // The extension comparison ignores case, so "a.txt" and "A.TXT" both pass; a name without a
    // dot is refused.
    if (ponto == std::string::npos || texto::Maiusculas(nome.substr(ponto)) != ".TXT")
        return texto::W("O arquivo selecionado não é um arquivo .TXT válido.");
    if (!ValidarArquivo(nomeArquivo, cnpj, data))
        return texto::W(
            "O arquivo selecionado não é um arquivo de SPED ICMS válido ou o período é diferente da "
            "data de inventário informada.");
    // An empty text means the file was accepted; any other text is the message to show.
    return {};
}

bool TArquivoEFDValidator::ValidarCNPJ(std::string_view linha, const std::string& cnpj) {
    std::string limpo;
    // The mask is stripped: "12.345.678/0001-90" becomes "12345678000190", compared with the 14
    // characters at field 7.
    for (char c : texto::Aparar(cnpj))
        if (c != '.' && c != '/' && c != '-')
            limpo += c;
    // an empty CNPJ (branch without one) would match a header that ends before the field
    return !limpo.empty() && limpo == ObterCampo(texto::Aparar(linha), 7, 14);
}

bool TArquivoEFDValidator::ValidarPeriodo(std::string_view linha, const TData& data) {
    char periodo[32];
    // Month and year as MMyyyy: December 2015 gives "122015".
    std::snprintf(periodo, sizeof periodo, "%02d%04d", data.mes, data.ano);
    std::string cabecalho = texto::Aparar(linha);
    auto mesAno = [&](int posicao) {
        std::string campo = ObterCampo(cabecalho, posicao, 8);
        // Drops the first two characters of the eight-character date: "01122015" gives "122015". A
        // field too short gives an empty text, which never equals the period.
        return campo.size() > 2 ? campo.substr(2, 6) : std::string();
    };
    // Both fields 4 and 5 must fall in the inventory month, so a header whose period spans two
    // months is refused.
    return mesAno(4) == periodo && mesAno(5) == periodo;
}

std::string TArquivoEFDValidator::LerPrimeiraLinha(const std::string& nomeArquivo) {
    constexpr size_t kLimite = 64 * 1024;
    auto falhar = [&](int erro) { FalharLeitura(nomeArquivo, erro); };
    int fd = AbrirParaLer(nomeArquivo);
    if (fd < 0)
        falhar(errno);
    std::string linha;
    char bloco[4096];
    // Reads 4 KiB blocks until a CR or LF, the end of file or 64 KiB; an interrupted read is
    // retried.
    while (linha.size() < kLimite) {
        ssize_t n = read(fd, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            int erro = errno;
            // The descriptor is closed before the failure is reported, keeping errno saved
            // beforehand.
            close(fd);
            falhar(erro);
        }
        if (n == 0)
            break;
        std::string_view lido(bloco, static_cast<size_t>(n));
        size_t quebra = lido.find_first_of("\r\n");
        linha.append(lido.substr(0, quebra));
        if (quebra != std::string_view::npos)
            break;
    }
    close(fd);
    // The last block can overshoot the limit by up to 4 KiB, so the line is cut back to exactly 64
    // KiB. An empty file gives an empty line, which fails EhRegistro.
    if (linha.size() > kLimite)
        linha.resize(kLimite);
    return linha;
}
