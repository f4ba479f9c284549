#pragma once

#include "base/Texto.h"

#include <QString>
#include <string>

// The boundary between the core's Windows-1252 text and Qt's strings.
inline QString Q(const std::string& cp1252) {
    return QString::fromStdString(texto::Cp1252ParaUtf8(cp1252));
}
// A letter followed by its accent mark (as text pasted from a PDF often has it) becomes the accented
// letter first: only that has a Windows-1252 code.
inline std::string S(const QString& s) {
    return texto::Utf8ParaCp1252(s.normalized(QString::NormalizationForm_C).toStdString());
}
