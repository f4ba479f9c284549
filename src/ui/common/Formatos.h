#pragma once

#include "base/Dinheiro.h"

#include <QString>
#include <cstdint>

// "#,##0" with the thousands separator of the program's locale (pt_BR)
QString FormatarMilhar(int64_t n);
// "#,##0.00" (or another number of decimals) with the separators of the program's locale (pt_BR)
QString FormatarDinheiro(TDinheiro v, int decimais = 2);
// "0.00": decimals with the locale's decimal separator, no thousands separator
QString FormatarDinheiroSimples(TDinheiro v, int decimais = 2);
// "R$ 1.234,50": money with the currency sign, two decimals and both separators
QString FormatarReais(TDinheiro v);
