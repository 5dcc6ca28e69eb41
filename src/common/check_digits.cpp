// Check digits of bank slips (FEBRABAN bar code and typed line), agencies and accounts.

#include "src/common/convert_error.h"
#include "src/common/rotinas.h"

#include <array>

namespace quira::common {

namespace {

// Every character as a digit, into a zero-filled array of the longest text the caller
// computes on (a longer text is still checked for digits, then refused by its length); a
// character that is not a digit is a conversion error, as the callers' integer conversion was.
template <std::size_t N>
std::array<int, N> strictDigits(QStringView text)
{
    std::array<int, N> digits{};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            raiseNotAnInteger(QString(c));
        if (i < qsizetype(N))
            digits[i] = c.unicode() - u'0';
    }
    return digits;
}

// Modulus 11 over positions 44..1 (position 5 left out), weights 2..9 from the right;
// the weights are laid out once so the sum is a plain loop over the digits.
constexpr std::array<int, 44> barCodeWeights = [] {
    std::array<int, 44> weights{};
    int weight = 2;
    for (int position = 44; position >= 1; --position) {
        if (position == 5)
            continue;
        weights[position - 1] = weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    return weights;
}();

int barCodeDigit(const std::array<int, 44> &digits)
{
    int sum = 0;
    for (int i = 0; i < 44; ++i)
        sum += digits[i] * barCodeWeights[i];
    const int r = sum % 11;
    return (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
}

// Modulus 10 of one typed-line field, weights 2 and 1 in turn: a product above 9 counts
// as the sum of its digits, so a doubled digit is looked up.
int typedLineFieldDigit(const std::array<int, 47> &digits, int firstPosition, int lastPosition,
                        int firstWeight)
{
    static constexpr int doubled[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
    int sum = 0;
    bool twice = firstWeight == 2;
    for (int position = firstPosition; position <= lastPosition; ++position) {
        const int digit = digits[position - 1];
        sum += twice ? doubled[digit] : digit;
        twice = !twice;
    }
    return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

} // namespace

bool ValidaCodigoBarras(QStringView codigo)
{
    const std::array<int, 44> digits = strictDigits<44>(codigo);
    if (codigo.size() < 5 || codigo.size() > 44)
        return false;
    return digits[4] == barCodeDigit(digits);
}

int DigitoCodigoBarras(const QString &codigo)
{
    const QString code = TiraBrancos(codigo).left(44).leftJustified(44, u'0');
    std::array<int, 44> digits{};
    for (int i = 0; i < 44; ++i)
        if (code[i] >= u'0' && code[i] <= u'9')
            digits[i] = code[i].unicode() - u'0';
    return barCodeDigit(digits);
}

bool ValidaLinhaDigitavel(QStringView linha)
{
    const std::array<int, 47> digits = strictDigits<47>(linha);
    if (linha.size() < 32 || linha.size() > 47)
        return false;
    struct Field {
        int first, last, firstWeight, checkAt;
    };
    static constexpr Field fields[] = {{1, 9, 2, 10}, {11, 20, 1, 21}, {22, 31, 1, 32}};
    for (const Field &f : fields)
        if (typedLineFieldDigit(digits, f.first, f.last, f.firstWeight) != digits[f.checkAt - 1])
            return false;
    return true;
}

QString DigitoConta(const QString &numero)
{
    const QString filled = PreencheZeros(numero, 7);
    const std::array<int, 7> d = strictDigits<7>(filled);
    if (filled.size() > 7)
        throw EConvertError(
            QStringLiteral("Número de agência ou conta com mais de 7 dígitos: '%1'").arg(numero));
    static constexpr int weights[7] = {2, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += d[i] * weights[i];
    const int r = sum % 11;
    return r <= 1 ? QStringLiteral("0") : QString::number(11 - r);
}

int DigitoModulo(const QString &texto, int modulo)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const QChar c = texto[i];
        if (c < u'0' || c > u'9')
            continue;
        const int product = (c.unicode() - u'0') * weight;
        if (modulo == 10) {
            sum += product / 10 + product % 10;
            weight = weight == 2 ? 1 : 2;
        } else {
            sum += product;
            weight = weight == 9 ? 2 : weight + 1;
        }
    }
    const int r = (sum < 1 || (modulo != 10 && modulo != 11)) ? 0 : sum % modulo;
    if (r == 0)
        return 0;
    if (modulo == 10)
        return 10 - r;
    if (modulo == 11)
        return r == 1 ? 0 : 11 - r;
    return 0;
}

} // namespace quira::common
