#pragma once

#include <QFont>

// The font of the printed reports: Arial, or where it is missing its metric-compatible substitute,
// so that every column of a layout keeps its width on any machine.
QFont FonteRelatorio(qreal pontos, bool negrito = false);
