#include "print/FonteRelatorio.h"

QFont FonteRelatorio(qreal pontos, bool negrito) {
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}
