#include "src/printing/print_formats.h"

#include "platform/db/field.h"
#include "platform/report/display_format.h"

#include <cmath>

namespace quira::printing {

QString formatoNumero(rtl::Currency valor) { return report::formatNumber(valor, QStringLiteral("#,##0.00")); }

QString formatoMoeda(rtl::Currency valor)
{
    const QString numero = formatoNumero(valor < rtl::Currency() ? -valor : valor);
    return (valor < rtl::Currency() ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + numero;
}

QString formatoMascara(rtl::Currency valor, const QString &mascara) { return report::formatNumber(valor, mascara); }

QString maiusculas(const QString &texto)
{
    // Letter by letter, so that a text keeps its length and the columns of a form stay
    // where they were (a whole-text upper case would turn "ß" into "SS").
    QString result = texto;
    for (QChar &c : result)
        c = c.toUpper();
    return result;
}

QString textoCampo(const db::TField &campo)
{
    if (campo.Category() == db::TFieldCategory::DateTime && !campo.IsNull())
        return campo.AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    return campo.AsString();
}

rtl::Currency produtoEmCentavos(rtl::Currency valor, double taxa)
{
    // The rate to nine places keeps every place a rate per day is given with.
    constexpr int64_t kRateScale = 1000000000;
    const auto rate = static_cast<rtl::Int128>(std::llround(taxa * double(kRateScale)));
    const rtl::Int128 product = static_cast<rtl::Int128>(valor.raw()) * rate;
    const rtl::Int128 perCent = static_cast<rtl::Int128>(kRateScale) * (rtl::Currency::Scale / 100);
    return rtl::Currency::fromCents(rtl::divideRounded(product, perCent, rtl::Rounding::HalfAwayFromZero));
}

QString sqlSoDigitos(const QString &coluna)
{
    return QStringLiteral("(length(%1) > 0 and nvl(length(ltrim(%1, '0123456789')), 0) = 0)").arg(coluna);
}

} // namespace quira::printing
