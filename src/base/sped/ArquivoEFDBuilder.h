#pragma once

#include "base/Data.h"
#include "base/Dinheiro.h"

#include <cstdint>
#include <string>
#include <string_view>

// The pieces of a new register line: each turns one value into its text followed by "|". A line
// is CampoTexto("") (just "|") followed by one piece per field: |H005|31122015|1234,50|02|.
// Every piece is trimmed of blanks and control characters at both ends; a "|" or a control
// character inside a value would split the field or the line, so each becomes a blank.
class TArquivoEFDBuilder {
public:
    static std::string CampoTexto(std::string_view texto);
    // Decimal digits, "-" before a negative number.
    static std::string CampoInteiro(int64_t numero);
    // The value with the given number of decimals (0 to 4), a comma as decimal separator, no
    // grouping, "-" before a negative value, rounded half away from zero: 1234,50 or -3,20.
    static std::string CampoValor(int decimais, TDinheiro valor);
    // The date in a pattern of "dd", "MM", "yyyy" and "yy" ("d" and "M" without the leading zero);
    // other characters are copied. "ddMMyyyy" gives 31122015.
    static std::string CampoData(std::string_view padrao, const TData& data);
};
