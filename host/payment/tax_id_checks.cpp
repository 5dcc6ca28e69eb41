/*
 * Checks the length and both check digits of CPF and CNPJ numbers. Each checker strips the
 * punctuation, lets a number with no digits pass, demands the exact length, then recomputes the
 * last two digits.
 */
#include "host/payment/tax_id_checks.h"

#include <QList>
#include <optional>

namespace host {

namespace {

// The digits typed, or nothing when a character is neither a digit nor allowed punctuation.
std::optional<QList<int>> digitsOf(const QString &text, QStringView punctuation)
{
    QList<int> digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits.append(c.unicode() - u'0');
        } else if (!punctuation.contains(c)) {
            return std::nullopt;
        }
    }
    return digits;
}

// Check digit of the first `count` digits with these weights, modulus 11, 10 read as 0.
int checkDigit(const QList<int> &digits, const int *weights, int count)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += digits[i] * weights[i];
    // For 123456789 with weights 1 to 9 the sum is 285, remainder 10, so the digit is 0.
    return (sum % 11) % 10;
}

} // namespace

bool cpfValido(const QString &cpf)
{
    const auto digits = digitsOf(cpf, u" -.");
    if (!digits)
        return false;
    if (digits->isEmpty())
        return true;
    // The length must be settled before the fixed indexes below, which read up to position 10.
    if (digits->size() != 11)
        return false;
    static constexpr int w1[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The second digit also covers the first: 1234567890 sums to 240, remainder 9, which makes
    // 123456789-09 valid.
    static constexpr int w2[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    return (*digits)[9] == checkDigit(*digits, w1, 9) && (*digits)[10] == checkDigit(*digits, w2, 10);
}

bool cnpjValido(const QString &cnpj)
{
    const auto digits = digitsOf(cnpj, u" -./");
    if (!digits)
        return false;
    if (digits->isEmpty())
        return true;
    if (digits->size() != 14)
        return false;
    static constexpr int w1[12] = {6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    static constexpr int w2[13] = {5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    return (*digits)[12] == checkDigit(*digits, w1, 12) && (*digits)[13] == checkDigit(*digits, w2, 13);
}

} // namespace host
