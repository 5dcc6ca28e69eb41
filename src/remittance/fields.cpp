#include "src/remittance/fields.h"

#include <QTime>

namespace quira::remittance {

QString CompletaZeros(const QString &text, int width)
{
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), QLatin1Char('0')) + text;
}

QString CompletaEspacos(const QString &text, int width)
{
    if (text.size() >= width)
        return text;
    return text + QString(width - text.size(), QLatin1Char(' '));
}

QString SomenteLetrasNumeros(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            out += ch;
    }
    return out;
}

QString centsText(rtl::Currency value)
{
    return QString::number(value.cents(rtl::Rounding::HalfAwayFromZero));
}

QString dateDDMMYYYY(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

QString dateYYYYMMDD(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}

QString timeHHMMSS(const QTime &time)
{
    return time.toString(QStringLiteral("HHmmss"));
}

BarCodeParts splitBarCode(const QString &code)
{
    const QString c = SomenteNumeros(code);
    if (c.size() != 44)
        return {};
    return {c.mid(0, 3), c.mid(3, 1), c.mid(4, 1), c.mid(5, 4), c.mid(9, 10), c.mid(19, 25)};
}

QString barCodeFromTypedLine(const QString &typedLine)
{
    const QString l = SomenteNumeros(typedLine);
    if (l.size() != 47)
        return {};
    // Typed line: AAABC.CCCCX DDDDD.DDDDDY EEEEE.EEEEEZ K UUUUVVVVVVVVVV
    return l.mid(0, 4) + l.mid(32, 1) + l.mid(33, 14) + l.mid(4, 5) + l.mid(10, 10)
        + l.mid(21, 10);
}

} // namespace quira::remittance
