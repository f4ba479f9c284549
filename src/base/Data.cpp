/*
 * Calendar arithmetic on TData's separate year, month and day fields. DiasNoMes gives the month
 * lengths with Gregorian leap years to Valida, LerIso and the one-day steps, while SomarDias
 * converts to a day count and back.
 */
#include "base/Data.h"

#include <cstdio>

int TData::DiasNoMes(int ano, int mes) {
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12)
        return 0;
    // A year is a leap year when it divides by 4 but not by 100, or when it divides by 400: 2000
    // gives 29 days in February and 1900 gives 28.
    if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0))
        return 29;
    return dias[mes - 1];
}

bool TData::Valida() const {
    return ano >= 1 && ano <= 9999 && mes >= 1 && mes <= 12 && dia >= 1 && dia <= DiasNoMes(ano, mes);
}

bool TData::LerIso(std::string_view t, TData& d) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-')
        return false;
    auto num = [&](size_t a, size_t n, int& v) {
        v = 0;
        for (size_t i = a; i < a + n; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            v = v * 10 + (t[i] - '0');
        }
        return true;
    };
    TData r;
    // The fields must be digits and must then form a real date, so 2015-02-30 fails; d is left
    // untouched on any failure.
    if (!num(0, 4, r.ano) || !num(5, 2, r.mes) || !num(8, 2, r.dia) || !r.Valida())
        return false;
    d = r;
    return true;
}

std::string TData::AAAAMMDD() const {
    char b[16];
    std::snprintf(b, sizeof b, "%04d%02d%02d", ano, mes, dia);
    return b;
}

std::string TData::Iso() const {
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", ano, mes, dia);
    return b;
}

std::string TData::DDMMAAAA() const {
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", dia, mes, ano);
    return b;
}

TData TData::DiaSeguinte() const {
    TData d = *this;
    // An overflowing day resets the day and moves the month, which can move the year in turn:
    // 31/12/2015 gives 01/01/2016.
    if (++d.dia > DiasNoMes(d.ano, d.mes)) {
        d.dia = 1;
        if (++d.mes > 12) {
            d.mes = 1;
            ++d.ano;
        }
    }
    return d;
}

TData TData::DiaAnterior() const {
    TData d = *this;
    if (--d.dia < 1) {
        if (--d.mes < 1) {
            d.mes = 12;
            --d.ano;
        }
        // The day is set after the month has moved, so 01/03/2016 gives 29/02/2016.
        d.dia = DiasNoMes(d.ano, d.mes);
    }
    return d;
}

namespace {
// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
long long DiasDesdeEpoca(int a, int m, int d) {
    // Years are counted from March so that the leap day ends the year; eras are 400-year blocks of
    // 146097 days, and negative years floor to the earlier era.
    a -= m <= 2;
    const long long era = (a >= 0 ? a : a - 399) / 400;
    const long long ano = a - era * 400;
    const long long diaAno = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long diaEra = ano * 365 + ano / 4 - ano / 100 + diaAno;
    return era * 146097 + diaEra - 719468;
}
} // namespace

TData TData::SomarDias(int n) const {
    // This undoes DiasDesdeEpoca's origin shift and its era, year and day-of-year steps; an mp of
    // 0 is March.
    long long z = DiasDesdeEpoca(ano, mes, dia) + n + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long diaEra = z - era * 146097;
    const long long anoEra = (diaEra - diaEra / 1460 + diaEra / 36524 - diaEra / 146096) / 365;
    const long long diaAno = diaEra - (365 * anoEra + anoEra / 4 - anoEra / 100);
    const long long mp = (5 * diaAno + 2) / 153;
    TData r;
    r.dia = static_cast<int>(diaAno - (153 * mp + 2) / 5 + 1);
    r.mes = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    r.ano = static_cast<int>(anoEra + era * 400 + (r.mes <= 2));
    return r;
}
