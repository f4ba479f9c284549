#pragma once

#include <string>
#include <string_view>

// Text inside the system is single-byte Windows-1252. These helpers convert at the edges
// (UTF-8 source literals, the user interface, JSON output) and handle case and blanks.
namespace texto {

std::string Utf8ParaCp1252(std::string_view utf8);
// The character of the UTF-8 sequence at position i of s, and the sequence's length; 0 when the
// bytes there are no character (a stray continuation byte, a cut or overlong sequence, a surrogate).
size_t LerUtf8(std::string_view s, size_t i, char32_t& c);
std::string Cp1252ParaUtf8(std::string_view cp1252);
// The text in Latin-1, as a SPED file holds it: the characters that only Windows-1252 has (the
// typographic quotes and dashes, the euro sign...) are written as their plain look-alikes, since in
// Latin-1 those bytes are control characters.
std::string Cp1252ParaLatin1(std::string_view cp1252);

// Windows-1252 text from a UTF-8 literal of the source code.
inline std::string W(std::string_view utf8) {
    return Utf8ParaCp1252(utf8);
}

std::string Minusculas(std::string_view s); // accented capitals included
std::string Maiusculas(std::string_view s);
// The same text whatever its letter case (as Minusculas sees it), without making copies
bool IguaisSemCaixa(std::string_view a, std::string_view b);
std::string Aparar(std::string_view s);        // blanks and control characters at both ends
// Every control character (a line break, a tab) made a blank, for output that holds a text on one line
void ControlesEmBranco(std::string& s);
std::string ApararEspacos(std::string_view s); // spaces only
bool ComecaCom(std::string_view s, std::string_view prefixo);
bool TerminaCom(std::string_view s, std::string_view sufixo);
std::string Substituir(std::string s, std::string_view de, std::string_view para);
// Decimal integer of the whole text (optional sign); false when it is not one.
bool ParaInteiro(std::string_view s, long long& valor);

} // namespace texto
