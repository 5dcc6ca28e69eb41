/*
 * Recomputes the check digits and due date factor of a boleto and compares them with what the code
 * carries. A typed line is first turned into the 44 digits by barCodeFromTypedLine, which tests
 * the field digits; checkBarCode then tests the general digit and the contents. Both match the
 * shape first, since the digit helpers assume digits only.
 */
#include "febraban_checker.h"

#include <QRegularExpression>

namespace febraban {

namespace {

int mod10(const QString &digits)
{
    int sum = 0;
    bool two = true;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int p = digits.at(i).digitValue() * (two ? 2 : 1);
        // Taking 9 off equals adding the two digits: 7 * 2 = 14 gives 5, as 1 + 4 does.
        sum += p > 9 ? p - 9 : p;
        two = !two;
    }
    // The outer % 10 turns 10 into 0 when the sum ends in 0.
    return (10 - sum % 10) % 10;
}

// General digit: weights 2..9 from the right over the 43 other positions; 0, 10 and 11
// become 1.
int generalDigit(const QString &code44)
{
    // Index 4 holds the general digit itself and must stay out of its own sum.
    const QString rest = code44.left(4) + code44.mid(5);
    int sum = 0;
    int w = 2;
    for (qsizetype i = rest.size() - 1; i >= 0; --i) {
        sum += rest.at(i).digitValue() * w;
        w = w == 9 ? 2 : w + 1;
    }
    const int d = 11 - sum % 11;
    return (d == 0 || d == 10 || d == 11) ? 1 : d;
}

} // namespace

int dueDateFactor(const QDate &due)
{
    const qint64 days = QDate(1997, 10, 7).daysTo(due);
    if (days < 1000)
        return int(days);
    // Day 9999 gives 8999 % 9000 + 1000 = 9999; day 10000 gives 0 + 1000.
    return int((days - 1000) % 9000 + 1000);
}

QString checkBarCode(const QString &code, const Expected &expected)
{
    static const QRegularExpression digits44(QStringLiteral("^[0-9]{44}$"));
    if (!digits44.match(code).hasMatch())
        return QStringLiteral("not 44 digits: ") + code;
    if (code.left(3) != expected.bank)
        return QStringLiteral("bank %1 instead of %2").arg(code.left(3), expected.bank);
    if (code.at(3) != u'9')
        return QStringLiteral("currency is not 9");
    if (code.at(4).digitValue() != generalDigit(code))
        return QStringLiteral("general digit %1 instead of %2").arg(code.at(4)).arg(generalDigit(code));
    const int factor = expected.due.isValid() ? dueDateFactor(expected.due) : 0;
    if (code.mid(5, 4).toInt() != factor)
        return QStringLiteral("factor %1 instead of %2").arg(code.mid(5, 4)).arg(factor);
    // Ten digits of cents can exceed a 32-bit int.
    if (code.mid(9, 10).toLongLong() != expected.cents)
        return QStringLiteral("amount %1 instead of %2").arg(code.mid(9, 10)).arg(expected.cents);
    return QString();
}

QString barCodeFromTypedLine(const QString &line)
{
    static const QRegularExpression shape(
        QStringLiteral("^([0-9]{5})\\.([0-9]{5}) ([0-9]{5})\\.([0-9]{6}) ([0-9]{5})\\.([0-9]{6}) ([0-9]) ([0-9]{14})$"));
    const auto m = shape.match(line);
    if (!m.hasMatch())
        return QString();
    const QString f1 = m.captured(1) + m.captured(2);
    const QString f2 = m.captured(3) + m.captured(4);
    const QString f3 = m.captured(5) + m.captured(6);
    for (const QString &f : {f1, f2, f3})
        if (mod10(f.left(f.size() - 1)) != f.right(1).toInt())
            return QString();
    // The field digits are dropped and the parts reordered: 4 + 1 + 14 + 5 + 10 + 10 = 44.
    return f1.left(4) + m.captured(7) + m.captured(8) + f1.mid(4, 5) + f2.left(10) + f3.left(10);
}

} // namespace febraban
