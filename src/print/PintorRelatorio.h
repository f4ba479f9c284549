#pragma once

#include "base/relatorios/RelatoriosImpressos.h"

#include <string>

class QPainter;

// Painting of the laid-out reports: on any painter (screen, printer, PDF) and as PDF files.
namespace relatorios {

// Paints one page (0-based) of the document on the painter. The painter's device is taken as the
// whole sheet, its origin at the sheet's top left corner; tenths of a millimetre are scaled to the
// device's resolution. The page footer reads "Página N de M".
void PintarPagina(QPainter& painter, const TDocumentoImpresso& documento, int pagina);

// Writes the whole document as a PDF at the path (UTF-8): US Letter in landscape, the report font
// embedded, replacing a file of the same name only when the new one is complete. Throws EErroSistema.
void GravarPDF(const TDocumentoImpresso& documento, const std::string& caminho);

// ExportarPDF: the module's document as "<fixed name>.pdf" in the folder; returns the path written.
std::string ExportarPDF(const TModuloRelatorio& modulo, const std::string& pasta);

} // namespace relatorios
