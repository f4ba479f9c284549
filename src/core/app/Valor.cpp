/*
 * Converts the stored text on demand: NULL or empty text reads as 0, as empty money, or as an
 * empty date.
 */
#include "core/app/Valor.h"

#include "base/Erros.h"
#include "base/Texto.h"

const std::string& TValor::AsString() const {
    static const std::string vazio;
    return m_texto ? *m_texto : vazio;
}

int64_t TValor::AsInteger() const {
    if (!m_texto || m_texto->empty())
        return 0;
    long long v;
    if (texto::ParaInteiro(*m_texto, v))
        return v;
    // A text that is not a whole number is read as money, rounded to no decimals, and brought from
    // ten-thousandths to units by dividing by 10000.
    TDinheiro d;
    if (TDinheiro::TentarLer(*m_texto, d))
        return d.Arredondado(0).DecimosMilesimos() / 10000;
    throw EErroSistema("'" + *m_texto + texto::W("' não é um valor inteiro válido"));
}

TDinheiro TValor::AsDinheiro() const {
    if (!m_texto || m_texto->empty())
        return {};
    return TDinheiro::Ler(*m_texto);
}

TData TValor::AsData() const {
    TData d;
    if (m_texto && m_texto->size() >= 10 && TData::LerIso(m_texto->substr(0, 10), d))
        return d;
    return {};
}
