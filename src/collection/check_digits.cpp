/*
 * Computes check digits and due-date factors from digit texts and dates. The modulo 11 variants
 * share SomaModulo11 and differ only in how they turn the remainder into a digit. Characters are
 * read through digitAt, which throws on a non-digit, so no result is built from a partly numeric
 * text. Nothing is kept between calls.
 */
#include "src/collection/check_digits.h"

#include "src/collection/exception.h"

namespace quira::collection {

namespace {

// The run-time's integer conversion of one character.
inline int digitAt(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9')
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(QString(text[i])));
    return c - u'0';
}

// The digits as texts without allocating: literals are shared, never copied.
QString digitText(int d)
{
    static const QString texts[] = {
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
        QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
    };
    // The table runs to 10, not 9, because a modulo 11 remainder returned as it is can be 10.
    return d >= 0 && d <= 10 ? texts[d] : QString::number(d);
}

const QDate kBase1997(1997, 10, 7);
const QDate kBase2025(2025, 2, 22);
const QDate kDayZero(1899, 12, 30);
// The factors 1000 to 9999.
constexpr qint64 kFactorCycle = 9000;

} // namespace

int ValorDigito(const QString &texto, qsizetype i)
{
    return digitAt(texto, i);
}

QDate DataOuDiaZero(const QDate &data)
{
    return data.isValid() ? data : kDayZero;
}

int FatorVencimento(const QDate &data)
{
    const QDate day = DataOuDiaZero(data);
    // The first day of the new count is 0 days from its base and gives 1000; 04/03/2025 is 10 days
    // on and gives 1010.
    if (day >= kBase2025)
        return int(kBase2025.daysTo(day) % kFactorCycle) + 1000;
    return int(kBase1997.daysTo(day));
}

QString CalcularFatorVencimento(const QDate &data)
{
    return QString::number(FatorVencimento(data));
}

QString Modulo10(const QString &digitos)
{
    return digitText(DigitoModulo10(digitos));
}

int DigitoModulo10(QStringView digitos)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        int product = digitAt(digitos, i) * weight;
        // A product is at most 18, so this adds its two digits: 9 * 2 = 18 counts as 9. For "79"
        // the sum is 9 + 7 = 16 and the check digit 10 - 6 = 4.
        sum += product / 10 + product % 10;
        weight = weight == 2 ? 1 : 2;
    }
    const int r = sum % 10;
    return r == 0 ? 0 : 10 - r;
}

int SomaModulo11(const QString &digitos, int base)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        sum += digitAt(digitos, i) * weight;
        // After `base` the weight starts again at 2. With base 9, "123" gives 3*2 + 2*3 + 1*4 =
        // 16.
        weight = weight >= base ? 2 : weight + 1;
    }
    return sum;
}

QString Modulo11(const QString &digitos, int base, bool resto)
{
    const int r = SomaModulo11(digitos, base) % 11;
    if (resto)
        return digitText(r);
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0; a
    // remainder of 5 gives 6.
    const int d = 11 - r;
    return digitText(d > 9 ? 0 : d);
}

QString Modulo11Base9(const QString &digitos)
{
    return Modulo11(digitos, 9, false);
}

QString Modulo10Pesos(const QString &digitos)
{
    static const char weights[] = "019731973197319731973";
    int sum = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        // The weights are aligned to the left of the text. Digits past the 21st weigh nothing, yet
        // digitAt still rejects a non-digit there.
        const int weight = i < 21 ? weights[i] - '0' : 0;
        sum += digitAt(digitos, i) * weight;
    }
    return digitText(sum % 10);
}

QString Modulo11Safra(const QString &digitos, int base, bool resto)
{
    const int r = SomaModulo11(digitos, base) % 11;
    if (resto)
        return digitText(r);
    if (r == 0)
        return digitText(1);
    if (r == 1)
        return digitText(0);
    return digitText(11 - r);
}

} // namespace quira::collection
