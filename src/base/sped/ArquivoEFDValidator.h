#pragma once

#include "base/Data.h"
#include "base/Dinheiro.h"

#include <cstdint>
#include <string>
#include <string_view>

// The register lines of a SPED EFD file: "|" followed by each field closed by "|". Field n is the
// text after the n-th "|": field 1 is the register code, field 2 the first data field. Lines are
// raw Latin-1 bytes and fields are taken exactly as they stand, without trimming.
class TArquivoEFDValidator {
public:
    // Characters 2 to 5 of the line: the register code of a well-formed line.
    static std::string CodigoRegistro(std::string_view linha);
    // True when the line is not blank and its own first character is "|".
    static bool EhLinhaRegistro(std::string_view linha);
    // True for a register line whose code field is exactly the code (case-sensitive); a code
    // that goes on past the four characters ("|02001|") is another register.
    static bool EhRegistro(std::string_view linha, std::string_view codigo);

    // The field after the position-th "|". Width 0 takes it up to the next "|" (or the end of the
    // line); a positive width takes that many characters from its start, separators included,
    // fewer when the line ends first. Empty when the line has fewer separators than the position.
    static std::string ObterCampo(std::string_view linha, int posicao, int largura = 0);

    // A whole number of the file: plain decimal digits with an optional sign, inside the 32-bit
    // range; 0 for any other text (empty, blanks, "12,000000", "A-17").
    static int32_t ParaInteiro(std::string_view campo);
    // Like ParaInteiro, but a decimal part made only of zeros is accepted: "12,000000" gives 12,
    // "12,5" gives 0.
    static int32_t ParaInteiroSemFracao(std::string_view campo);
    // A money or rate value of the file ("1234,56", "-3,20"): comma as decimal separator, optional
    // sign, surrounding blanks ignored, more than four decimals rounded half away from zero.
    // 0 for empty or invalid text, including a decimal point or thousands separators.
    static TDinheiro ParaValor(std::string_view campo);
    // The same reading, false (valor untouched) for text that is no value of the file
    static bool LerValor(std::string_view campo, TDinheiro& valor);

    static int32_t ObterInteiro(std::string_view linha, int posicao) {
        return ParaInteiro(ObterCampo(linha, posicao));
    }
    static TDinheiro ObterValor(std::string_view linha, int posicao) {
        return ParaValor(ObterCampo(linha, posicao));
    }

    // The checks of a chosen file: its first line is the 0000 header, of the branch's CNPJ, for
    // the month of the inventory date. A file that cannot be read throws EErroSistema.
    static bool ValidarArquivo(const std::string& nomeArquivo, const std::string& cnpj, const TData& data);
    // Why a file chosen as the month's SPED file is refused, in the words shown to the user
    // (Windows-1252): it does not exist, its name does not end in ".txt" (any case), or ValidarArquivo
    // refuses it. Empty when it is accepted. A file that cannot be read throws EErroSistema.
    static std::string RecusaArquivoEscolhido(const std::string& nomeArquivo, const std::string& cnpj,
                                              const TData& data);
    // The CNPJ, trimmed and without ".", "/" and "-", is not empty and equals the fourteen
    // characters of field 7 of the trimmed header.
    static bool ValidarCNPJ(std::string_view linha, const std::string& cnpj);
    // Both DT_INI (field 4) and DT_FIN (field 5) of the trimmed header, ddMMyyyy, fall in the
    // month of the date.
    static bool ValidarPeriodo(std::string_view linha, const TData& data);
    // The first line of the file, byte for byte, up to its first CR or LF; at most 64 KiB are
    // read, far more than any header. Throws EErroSistema when the file cannot be read.
    static std::string LerPrimeiraLinha(const std::string& nomeArquivo);
};
