/*
 * Builds the fields of a register line. Every public method first turns its value into text and
 * then passes it through Peca, which blanks separators and control characters, trims and appends
 * the closing "|". CampoData expands its date pattern run by run before Peca sees the result.
 */
#include "base/sped/ArquivoEFDBuilder.h"

#include "base/RessarcimentoHelper.h"
#include "base/Texto.h"

#include <algorithm>

namespace {

// The value as one field: inner separators and control characters as blanks, trimmed, closed.
std::string Peca(std::string_view valor) {
    std::string t(valor);
    texto::ControlesEmBranco(t);
    // Replacing runs before trimming, so "a|b" gives "a b|" and a "|" at either end is trimmed
    // away with the blanks.
    std::replace(t.begin(), t.end(), '|', ' ');
    return texto::Aparar(t) + "|";
}

std::string ComZeros(int numero, size_t digitos) {
    std::string s = std::to_string(numero);
    if (s.size() < digitos)
        s.insert(0, digitos - s.size(), '0');
    return s;
}

} // namespace

std::string TArquivoEFDBuilder::CampoTexto(std::string_view texto) {
    return Peca(texto);
}

std::string TArquivoEFDBuilder::CampoInteiro(int64_t numero) {
    return Peca(std::to_string(numero));
}

std::string TArquivoEFDBuilder::CampoValor(int decimais, TDinheiro valor) {
    return Peca(TRessarcimentoHelper::FormatarValor(decimais, valor));
}

std::string TArquivoEFDBuilder::CampoData(std::string_view padrao, const TData& data) {
    std::string s;
    for (size_t i = 0; i < padrao.size();) {
        char c = padrao[i];
        // n becomes the length of the run of equal characters starting at i: for "ddMMyyyy" the
        // runs are 2, 2 and 4.
        size_t n = padrao.find_first_not_of(c, i);
        n = (n == std::string_view::npos ? padrao.size() : n) - i;
        // A run of one "d" or "M" gives no leading zero, and any run of two or more gives two
        // digits. A "y" run of up to two gives the last two digits of the year, and a longer run
        // gives four: year 2015 gives "15" and "2015".
        if (c == 'd')
            s += ComZeros(data.dia, n >= 2 ? 2 : 1);
        else if (c == 'M')
            s += ComZeros(data.mes, n >= 2 ? 2 : 1);
        else if (c == 'y')
            s += n <= 2 ? ComZeros(data.ano % 100, 2) : ComZeros(data.ano, 4);
        else
            s.append(n, c);
        i += n;
    }
    return Peca(s);
}
