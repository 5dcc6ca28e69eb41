/*
 * Decides which kind of Pix key a text is. detectarTipoChave trims it and tries each kind in turn,
 * using length and prefix to pick the candidates and check digits or a pattern to confirm them.
 * cpfValido and cnpjValido can also be called alone, with digits and no punctuation.
 */
#include "platform/pixkit/chave_pix.h"

#include <QRegularExpression>

namespace pixkit {

namespace {

// Accepts ASCII digits only and refuses empty text, so the callers may index and weigh the
// characters freely.
bool allDigits(const QString &text)
{
    for (QChar ch : text)
        if (ch < '0' || ch > '9')
            return false;
    return !text.isEmpty();
}

// Needs text that is not empty, since it reads the first character; the validators test the size
// before calling it.
bool allSame(const QString &text)
{
    return text.count(text.front()) == text.size();
}

// A weighted sum of 162 leaves 8 when divided by 11, so the digit is 3. Remainders 0 and 1 give 0,
// as 11 minus them would not fit one digit.
int mod11Digit(const QString &digits, int count, const int *weights)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += digits[i].digitValue() * weights[i];
    int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

bool emailValido(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+$"));
    return text.size() <= 77 && pattern.match(text).hasMatch();
}

// Expects 36 characters grouped 8-4-4-4-12; a dash must stand at the four listed places and
// nowhere else.
bool aleatoriaValida(const QString &text)
{
    if (text.size() != 36)
        return false;
    for (int i = 0; i < 36; ++i) {
        const QChar ch = text[i];
        const bool dash = (i == 8 || i == 13 || i == 18 || i == 23);
        if (dash != (ch == '-'))
            return false;
        if (!dash && !((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')))
            return false;
    }
    return true;
}

} // namespace

bool cpfValido(const QString &d)
{
    // Repeated digits need their own refusal because the sums can accept them: for eleven ones
    // they are 54 and 65, both leave 10, and both check digits come out as 1.
    if (d.size() != 11 || !allDigits(d) || allSame(d))
        return false;
    static const int w1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    // The second sum runs over ten digits, the first check digit included.
    return mod11Digit(d, 9, w1) == d[9].digitValue() && mod11Digit(d, 10, w2) == d[10].digitValue();
}

bool cnpjValido(const QString &d)
{
    if (d.size() != 14 || !allDigits(d) || allSame(d))
        return false;
    static const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return mod11Digit(d, 12, w1) == d[12].digitValue() && mod11Digit(d, 13, w2) == d[13].digitValue();
}

TKitPIXTipoChave detectarTipoChave(const QString &key)
{
    const QString k = key.trimmed();
    if (k.size() == 11 && cpfValido(k))
        return TKitPIXTipoChave::tchCPF;
    if (k.size() == 14 && cnpjValido(k))
        return TKitPIXTipoChave::tchCNPJ;
    // The plus sign, 55 and eleven digits. The plus sign keeps such a text from passing as a CNPJ,
    // which has the same length.
    if (k.size() == 14 && k.startsWith(QLatin1String("+55")) && allDigits(k.mid(3)))
        return TKitPIXTipoChave::tchCelular;
    if (k.contains('@') && emailValido(k))
        return TKitPIXTipoChave::tchEmail;
    if (aleatoriaValida(k))
        return TKitPIXTipoChave::tchAleatoria;
    return TKitPIXTipoChave::tchNenhuma;
}

} // namespace pixkit
