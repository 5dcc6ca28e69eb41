/*
 * Tries the typed text against two patterns, first the one built from the current separators, then
 * a keypad form with a point, and rebuilds a match as plain digits.
 */
#include "platform/vcl/typed_number.h"

#include "platform/vcl/format_settings.h"

#include <QRegularExpression>

namespace vcl {

namespace {

// sign, whole part (grouped or not), decimals
QRegularExpression grouped(QChar thousands, QChar decimal)
{
    const QString t = QRegularExpression::escape(QString(thousands));
    const QString d = QRegularExpression::escape(QString(decimal));
    // Every part is optional, so empty text, a lone sign or a lone decimal separator matches too;
    // asPlain turns those down.
    return QRegularExpression(QStringLiteral("^([+-]?)(\\d{1,3}(?:%1\\d{3})+|\\d*)(?:%2(\\d*))?$").arg(t, d));
}

const QRegularExpression kKeypadPoint(QStringLiteral("^([+-]?)(\\d*)\\.(\\d+)$"));

QString asPlain(const QString &sign, QString whole, const QString &decimals, QChar thousands)
{
    whole.remove(thousands);
    if (whole.isEmpty() && decimals.isEmpty())
        return {};
    QString out = sign == u'-' ? QStringLiteral("-") : QString();
    // ",5" has no whole part and becomes "0.5".
    out += whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!decimals.isEmpty())
        out += u'.' + decimals;
    return out;
}

} // namespace

std::optional<QString> plainNumber(const QString &typed)
{
    const FormatSettings &fs = formatSettings();
    const QString t = typed.trimmed();
    QString found;
    // The grouped form goes first: with a point between thousands, "1.500" becomes 1500, while
    // "12.5" fails it and reaches the keypad pattern.
    if (const auto m = grouped(fs.thousandSeparator, fs.decimalSeparator).match(t); m.hasMatch())
        found = asPlain(m.captured(1), m.captured(2), m.captured(3), fs.thousandSeparator);
    else if (const auto k = kKeypadPoint.match(t); k.hasMatch() && fs.decimalSeparator != u'.')
        found = asPlain(k.captured(1), k.captured(2), k.captured(3), fs.thousandSeparator);
    if (found.isEmpty())
        return std::nullopt;
    return found;
}

} // namespace vcl
