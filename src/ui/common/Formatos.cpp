/*
 * Turns integers and TDinheiro values into text using the separators of the default QLocale, which
 * TAplicacao sets to pt_BR.
 */
#include "ui/common/Formatos.h"

#include <QLocale>

namespace {

QString Agrupar(const std::string& digitos) {
    const QString sep = QLocale().groupSeparator();
    QString out;
    int n = static_cast<int>(digitos.size());
    for (int i = 0; i < n; ++i) {
        // A separator goes before each digit that starts a group of three, counted from the right.
        // For "1234567" (n=7), one goes before i=1 and one before i=4, giving "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            out += sep;
        out += QChar(digitos[static_cast<size_t>(i)]);
    }
    return out;
}

QString Montar(TDinheiro v, int decimais, bool agrupar) {
    std::string t = v.Formatar(decimais, '.');
    // The sign is removed before grouping, so it never counts as a digit, and is put back in
    // front. "-1234.50" gives "-1.234,50".
    bool negativo = !t.empty() && t[0] == '-';
    if (negativo)
        t.erase(0, 1);
    size_t ponto = t.find('.');
    std::string inteiro = t.substr(0, ponto);
    QString out = negativo ? QStringLiteral("-") : QString();
    out += agrupar ? Agrupar(inteiro) : QString::fromStdString(inteiro);
    if (ponto != std::string::npos)
        out += QLocale().decimalPoint() + QString::fromStdString(t.substr(ponto + 1));
    return out;
}

} // namespace

QString FormatarMilhar(int64_t n) {
    std::string d = std::to_string(n < 0 ? -n : n);
    return (n < 0 ? QStringLiteral("-") : QString()) + Agrupar(d);
}

QString FormatarDinheiro(TDinheiro v, int decimais) {
    return Montar(v, decimais, true);
}

QString FormatarDinheiroSimples(TDinheiro v, int decimais) {
    return Montar(v, decimais, false);
}

QString FormatarReais(TDinheiro v) { return QStringLiteral("R$ ") + FormatarDinheiro(v, 2); }
