/*
 * Judges what the bytes of a field mean, not where they stand: real dates, tax numbers, plates,
 * bar codes and their check digits. `kindFault` maps a kind letter to one check and returns an
 * empty string, or the rule that was broken; `slipCodeFault` and `utilityCodeFault` answer in the
 * same way for payment codes. The modulus helpers expect nothing but digits, so each check tests
 * for that first. No state is kept between calls.
 */
#include "tests/remittance/field_meaning.h"

#include <algorithm>

namespace quira::remittance::testing {

namespace {

// An empty value fails whatever the test, so a field cut off by a short line is not taken for
// digits, zeros or blanks.
bool allOf(const QByteArray &v, bool (*is)(char)) { return !v.isEmpty() && std::all_of(v.begin(), v.end(), is); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' '; }
// The bytes of accented letters fall outside this range whether `char` is signed or not.
bool isPrintable(char c) { return c >= 0x20 && c <= 0x7e; }
bool isUpperText(char c) { return isPrintable(c) && !(c >= 'a' && c <= 'z'); }
bool digits(const QByteArray &v) { return allOf(v, isDigit); }
bool zeros(const QByteArray &v) { return allOf(v, [](char c) { return c == '0'; }); }
int digit(char c) { return c - '0'; }

bool realMonth(const QByteArray &mmyyyy)
{
    if (mmyyyy.size() != 6 || !digits(mmyyyy))
        return false;
    const int month = mmyyyy.left(2).toInt(), year = mmyyyy.mid(2).toInt();
    return month >= 1 && month <= 12 && year >= 1900 && year <= 2099;
}

// The length is tested first, so the three pairs exist: "235959" holds, "240000" does not.
bool realTime(const QByteArray &hhmmss)
{
    return hhmmss.size() == 6 && digits(hhmmss) && hhmmss.left(2).toInt() < 24 && hhmmss.mid(2, 2).toInt() < 60
        && hhmmss.mid(4, 2).toInt() < 60;
}

// Weights 2, 3 ... `top`, 2 ... from the rightmost digit.
int weightedSum(const QByteArray &digitsOnly, int top)
{
    // For "123" the sum is 3×2 + 2×3 + 1×4 = 16. With `top` 9 the tenth digit from the right would
    // have weight 3 again.
    int sum = 0, weight = 2;
    for (auto i = digitsOnly.size() - 1; i >= 0; --i) {
        sum += digit(digitsOnly.at(i)) * weight;
        weight = weight == top ? 2 : weight + 1;
    }
    return sum;
}

// Modulus 10, weights 2, 1, 2 ... from the right, the digits of each product added.
int modulus10(const QByteArray &digitsOnly)
{
    // For "816": 6×2 = 12 gives 3, 1×1 gives 1, 8×2 = 16 gives 7. The sum is 11 and the digit 9.
    // The last % 10 below turns a 10 into 0.
    int sum = 0;
    bool two = true;
    for (auto i = digitsOnly.size() - 1; i >= 0; --i) {
        const int p = digit(digitsOnly.at(i)) * (two ? 2 : 1);
        sum += p / 10 + p % 10;
        two = !two;
    }
    return (10 - sum % 10) % 10;
}

// Modulus 11 of a utility code: Itaú's Annex B takes 1 where 11 − r is 0, 1, 10 or 11;
// FEBRABAN's collection standard takes 0 for the remainders 0 and 1 and 1 for 10.
bool modulus11UtilityHolds(const QByteArray &digitsOnly, int dv)
{
    const int r = weightedSum(digitsOnly, 9) % 11;
    const int itau = (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
    const int febraban = (r == 0 || r == 1) ? 0 : r == 10 ? 1 : 11 - r;
    // The two rules part only at the remainders 0 and 1, where both 1 and 0 are accepted. At 10
    // both give 1, and at 2 both give 9.
    return dv == itau || dv == febraban;
}

bool blockHolds(const QByteArray &block, char valueKind, int dv)
{
    return (valueKind == '6' || valueKind == '7') ? modulus10(block) == dv : modulus11UtilityHolds(block, dv);
}

int cpfCnpjDigit(const QByteArray &base, int top)
{
    const int r = weightedSum(base, top) % 11;
    return r < 2 ? 0 : 11 - r;
}

} // namespace

// Kinds 'D' and 'd' put the day first; any other kind is read year first. 14122026 as 'D' and
// 20261214 as 'A' are the same day. Whatever is not a date, such as 30 February or a year outside
// 1900-2099, comes back as an invalid QDate, so callers must ask `isValid`.
QDate dateOf(const QByteArray &value, char kind)
{
    if (value.size() != 8 || !digits(value))
        return {};
    const bool dayFirst = kind == 'D' || kind == 'd';
    const int day = (dayFirst ? value.left(2) : value.right(2)).toInt();
    const int month = value.mid(dayFirst ? 2 : 4, 2).toInt();
    const int year = (dayFirst ? value.right(4) : value.left(4)).toInt();
    if (year < 1900 || year > 2099)
        return {};
    return QDate(year, month, day);
}

namespace {

// A vehicle's plate: three letters and four digits (LLLNNNN), or the Mercosul form with a
// letter in the fifth place (LLLNLNN).
bool vehiclePlate(const QByteArray &v)
{
    auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
    auto number = [](char c) { return c >= '0' && c <= '9'; };
    return v.size() == 7 && letter(v[0]) && letter(v[1]) && letter(v[2]) && number(v[3])
        && (number(v[4]) || letter(v[4])) && number(v[5]) && number(v[6]);
}

} // namespace

// An empty result means that the value fits. A kind not listed here gives no fault, so a new
// letter goes unchecked until it has a case.
QString kindFault(const QByteArray &v, char kind)
{
    switch (kind) {
    case '9':
    // Stricter than `recordFaults`, which lets 'o' be blank; here it must hold digits.
    case 'o': return digits(v) ? QString() : QStringLiteral("numérico");
    case 'n': return digits(v) || allOf(v, isBlank) ? QString() : QStringLiteral("numérico ou brancos");
    case 'b': return allOf(v, isBlank) ? QString() : QStringLiteral("brancos");
    case 'X': return allOf(v, isUpperText) ? QString() : QStringLiteral("texto em maiúsculas ASCII, sem acentos");
    case 'x': return allOf(v, isPrintable) ? QString() : QStringLiteral("texto em ASCII, sem acentos");
    case 'D': return dateOf(v, 'D').isValid() ? QString() : QStringLiteral("data DDMMAAAA");
    case 'd': return zeros(v) || dateOf(v, 'D').isValid() ? QString() : QStringLiteral("data DDMMAAAA ou zeros");
    case 'A': return dateOf(v, 'A').isValid() ? QString() : QStringLiteral("data AAAAMMDD");
    case 'a': return zeros(v) || dateOf(v, 'A').isValid() ? QString() : QStringLiteral("data AAAAMMDD ou zeros");
    case 'M': return realMonth(v) ? QString() : QStringLiteral("mês MMAAAA");
    case 'H': return realTime(v) ? QString() : QStringLiteral("hora HHMMSS");
    case 'R': return validRenavam(v) ? QString() : QStringLiteral("RENAVAM com seu dígito verificador");
    case 'P': return vehiclePlate(v) ? QString() : QStringLiteral("placa LLLNNNN ou Mercosul LLLNLNN");
    case 'T':
        // Zeros stand for a payee without tax number.
        return zeros(v) || validCnpj(v) || (validCpf(v.left(11)) && v.mid(11) == "   ")
            ? QString()
            : QStringLiteral("CNPJ de 14 dígitos ou CPF de 11 dígitos e 3 brancos, com os dígitos verificadores");
    // A CPF fills only 11 of the 14 places, so it needs "000" in front, where kind 'T' wants three
    // blanks behind.
    case 'I':
        return zeros(v) || validCnpj(v) || (v.startsWith("000") && validCpf(v.mid(3)))
            ? QString()
            : QStringLiteral("CNPJ ou CPF de 14 dígitos, com zeros à esquerda e os dígitos verificadores");
    default: return QString();
    }
}

QByteArray fieldAt(const QByteArray &line, int from, int to) { return line.mid(from - 1, to - from + 1); }

// Gives -1 when the line ends before the field does or something in it is not a digit. Up to 18
// digits fit a qint64; a longer number could overflow.
qint64 numberAt(const QByteArray &line, int from, int to)
{
    const QByteArray v = fieldAt(line, from, to);
    return digits(v) && v.size() == to - from + 1 ? v.toLongLong() : -1;
}

// Eleven equal digits are refused because they can pass the sums: for all ones the first sum is
// 54, 54 % 11 = 10, and the digit 11 − 10 = 1 agrees. The second digit is computed over the first
// one as well.
bool validCpf(const QByteArray &d)
{
    if (d.size() != 11 || !digits(d) || std::all_of(d.begin(), d.end(), [&d](char c) { return c == d.at(0); }))
        return false;
    const int first = cpfCnpjDigit(d.left(9), 11);
    return first == digit(d.at(9)) && cpfCnpjDigit(d.left(10), 11) == digit(d.at(10));
}

// All zeros would pass both sums, so they are refused first. The weights start again at 2 after 9.
bool validCnpj(const QByteArray &d)
{
    if (d.size() != 14 || !digits(d) || zeros(d))
        return false;
    return cpfCnpjDigit(d.left(12), 9) == digit(d.at(12)) && cpfCnpjDigit(d.left(13), 9) == digit(d.at(13));
}

// Accepts fields of other widths by dropping leading zeros down to 11 digits or padding up to 11.
// For "000000019" the base ends in 1, the sum is 1×2 = 2, and 20 % 11 = 9 matches the last digit.
bool validRenavam(const QByteArray &d)
{
    if (!digits(d) || zeros(d))
        return false;
    QByteArray eleven = d;
    while (eleven.size() > 11 && eleven.startsWith('0'))
        eleven.remove(0, 1);
    if (eleven.size() > 11)
        return false;
    eleven = eleven.rightJustified(11, '0');
    static const int weights[10] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += digit(eleven.at(i)) * weights[i];
    const int dv = sum * 10 % 11;
    return (dv == 10 ? 0 : dv) == digit(eleven.at(10));
}

// The check digit at position 5 is left out of the sum over the other 43. A remainder of 2 gives
// 9; remainders 0 and 1 give 11 and 10, which both become 1, so a valid code never has 0 there.
QString slipCodeFault(const QByteArray &code)
{
    if (code.size() != 44 || !digits(code))
        return QStringLiteral("código de barras de 44 dígitos");
    const int r = weightedSum(code.left(4) + code.mid(5), 9) % 11;
    const int dv = 11 - r;
    return (dv == 0 || dv == 10 || dv == 11 ? 1 : dv) == digit(code.at(4))
        ? QString()
        : QStringLiteral("dígito verificador do código de barras (posição 5, módulo 11)");
}

QString utilityCodeFault(const QByteArray &field)
{
    const QByteArray code = field.trimmed();
    // `digits` refuses an empty value, so it must come before `at(0)`.
    if (!digits(code) || code.at(0) != '8' || (code.size() != 44 && code.size() != 48))
        return QStringLiteral("código de barras de arrecadação (44 dígitos, ou a linha digitável de 48)");
    const char valueKind = code.at(2);
    if (valueKind < '6')
        return QStringLiteral("identificação do valor do código de arrecadação (posição 3: 6, 7, 8 ou 9)");
    QByteArray bar = code;
    // The typed line is four blocks of 11 digits, each followed by its own check digit. Once these
    // hold they are dropped, which leaves the 44 digits of the bar code for the overall check.
    if (code.size() == 48) {
        bar.clear();
        for (int b = 0; b < 4; ++b) {
            const QByteArray block = code.mid(b * 12, 11);
            if (!blockHolds(block, valueKind, digit(code.at(b * 12 + 11))))
                return QStringLiteral("dígito do bloco %1 da linha digitável").arg(b + 1);
            bar += block;
        }
    }
    // The overall digit at position 4 is checked over the other 43 digits, by the same modulus as
    // the blocks.
    return blockHolds(bar.left(3) + bar.mid(4), valueKind, digit(bar.at(3)))
        ? QString()
        : QStringLiteral("dígito verificador geral do código de arrecadação (posição 4)");
}

QString faultLine(int line, const QString &record, int from, int to, const QByteArray &value, const QString &rule)
{
    // The value and the rule go in with one call of `arg`, so a "%6" among the file's bytes is
    // printed as it is and not replaced by the rule.
    return QStringLiteral("linha %1, %2, %3-%4 [%5]: %6")
        .arg(line)
        .arg(record)
        .arg(from)
        .arg(to)
        .arg(QString::fromLatin1(value), rule);
}

QString recordFault(int line, const QString &record, const QString &rule)
{
    return QStringLiteral("linha %1, %2: %3").arg(line).arg(record, rule);
}

} // namespace quira::remittance::testing
