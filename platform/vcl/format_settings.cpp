/*
 * Writes numbers with the separators of one settings object shared by the whole process, so a
 * change made through formatSettings() shows in later calls.
 */
#include "platform/vcl/format_settings.h"

#include <QRegularExpression>
#include <cmath>

namespace vcl {

FormatSettings &formatSettings()
{
    static FormatSettings settings;
    return settings;
}

QString formatFixed(double value, int decimals, bool thousands)
{
    const FormatSettings &fs = formatSettings();
    QString plain = QString::number(std::fabs(value), 'f', decimals);
    QString whole = plain.section(u'.', 0, 0);
    QString frac = decimals > 0 ? plain.section(u'.', 1, 1) : QString();
    // Goes from right to left so that an insertion does not shift the places still to come:
    // 1234567 is split at 4, then at 1, into 1.234.567.
    if (thousands)
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, fs.thousandSeparator);
    QString out = whole;
    if (decimals > 0)
        out += fs.decimalSeparator + frac;
    // A value that rounds to zero loses its sign: -0.004 with two decimals gives 0,00.
    const bool negative = value < 0 && plain.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? u'-' + out : out;
}

} // namespace vcl
