/*
 * Spells an amount by cutting its two-decimal text into groups of three digits, wording each group
 * on its own and joining the pieces with commas, " e " or " de". The static GetExtensoFmt does
 * this work and keeps nothing; GetExtenso calls it with the object's currency words. setValue and
 * setCurrency refresh the text along with their input, so value, words and text stay in step.
 */
#include "src/common/extenso.h"

#include <stdexcept>

namespace quira::common {

namespace {

const char16_t *const Unidades[] = {u"", u"um", u"dois", u"três", u"quatro", u"cinco",
                                    u"seis", u"sete", u"oito", u"nove"};
const char16_t *const Dezenas[] = {u"", u"dez", u"vinte", u"trinta", u"quarenta",
                                   u"cinquenta", u"sessenta", u"setenta", u"oitenta",
                                   u"noventa"};
const char16_t *const Centenas[] = {u"", u"cento", u"duzentos", u"trezentos",
                                    u"quatrocentos", u"quinhentos", u"seiscentos",
                                    u"setecentos", u"oitocentos", u"novecentos"};
// Indexed by the unit digit of 11 to 19; slot 0 is not reached, because 10 takes "dez" from
// Dezenas.
const char16_t *const DezADezenove[] = {u"", u"onze", u"doze", u"treze", u"quatorze",
                                        u"quinze", u"dezesseis", u"dezessete", u"dezoito",
                                        u"dezenove"};

// Needs an ASCII digit, since the index is its distance from '0'. Digit 0 gives an empty text,
// which the joins skip.
QString word(const char16_t *const table[], QChar digit)
{
    return QString::fromUtf16(table[digit.unicode() - u'0']);
}

// Words for a group of three digits, with the suffix chosen by the group's number.
QString ExtensoCentena(const QString &grupo, const QString &singular, const QString &plural)
{
    const int numero = grupo.toInt();
    if (numero == 0)
        return QString();
    const QString centena = numero == 100 ? QStringLiteral("cem") : word(Centenas, grupo[0]);
    QString dezena, unidade;
    // 11 to 19 are one word, so unidade stays empty: "115" gives "cento" and "quinze", joined as
    // "cento e quinze".
    if (grupo[1] == u'1' && grupo[2] != u'0') {
        dezena = word(DezADezenove, grupo[2]);
    } else {
        dezena = word(Dezenas, grupo[1]);
        unidade = word(Unidades, grupo[2]);
    }
    QString result = centena;
    if (!result.isEmpty() && !dezena.isEmpty())
        result += QStringLiteral(" e ");
    result += dezena;
    if (!result.isEmpty() && !unidade.isEmpty())
        result += QStringLiteral(" e ");
    result += unidade;
    return result + (numero < 2 ? singular : plural);
}

QString separator(int number)
{
    // 1200 becomes "um mil e duzentos reais", 1234 "um mil, duzentos e trinta e quatro reais".
    return (number >= 100 && number % 100 != 0) ? QStringLiteral(", ") : QStringLiteral(" e ");
}

} // namespace

TExtenso::TExtenso(QObject *owner)
    : QObject(owner),
      FCurrency{QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"),
                QStringLiteral("centavos")}
{
}

void TExtenso::setValue(rtl::Currency value)
{
    if (value == FValue)
        return;
    // Spelled before anything is stored, so an exception leaves the old value and text together.
    const QString text = GetExtenso(value);
    FValue = value;
    FText = text;
}

void TExtenso::setCurrency(const QStringList &words)
{
    for (int i = 0; i < 4 && i < words.size(); ++i)
        FCurrency[i] = words[i];
    // setValue would return early on the unchanged value, so the text is rebuilt here.
    FText = GetExtenso(FValue);
}

QString TExtenso::GetExtenso(rtl::Currency valor) const
{
    return GetExtensoFmt(valor, FCurrency[0], FCurrency[1], FCurrency[2], FCurrency[3]);
}

// The words and the currency word both come from the amount rounded to cents, so 1.999
// is "dois reais", never "dois real" or "um reais".
QString TExtenso::GetExtensoFmt(rtl::Currency valor, const QString &unidade,
                                const QString &unidades, const QString &fracao,
                                const QString &fracoes)
{
    // Tested before rounding, so -0.001 is refused although it would round to 0.
    if (valor < rtl::Currency())
        throw std::invalid_argument(
            QStringLiteral("Valor negativo não pode ser escrito por extenso: %1")
                .arg(valor.toString(2))
                .toStdString());
    const rtl::Currency rounded = valor.rounded(2, rtl::Rounding::HalfAwayFromZero);
    const rtl::Currency limit = rtl::Currency::fromUnits(1'000'000'000'000);
    if (rounded.isZero() || rounded >= limit)
        return QString();

    // Twelve integer digits, the separator and two decimals: 123.45 becomes "000000000123.45", so
    // U is "123" and C is "045". The limit above keeps right(15) from cutting off a digit.
    const QString digits = (QStringLiteral("000000000000") + rounded.toString(2)).right(15);
    const QString B = digits.mid(0, 3), M = digits.mid(3, 3), K = digits.mid(6, 3),
                  U = digits.mid(9, 3), C = QStringLiteral("0") + digits.mid(13, 2);
    const QString TB = ExtensoCentena(B, QStringLiteral(" bilhão"), QStringLiteral(" bilhões"));
    const QString TM = ExtensoCentena(M, QStringLiteral(" milhão"), QStringLiteral(" milhões"));
    const QString TK = ExtensoCentena(K, QStringLiteral(" mil"), QStringLiteral(" mil"));
    const QString TU = ExtensoCentena(U, QString(), QString());
    const QString TC = ExtensoCentena(C, u' ' + fracao, u' ' + fracoes);
    const int m = M.toInt(), k = K.toInt(), u = U.toInt();

    QString result = TB;
    if (!result.isEmpty() && !TM.isEmpty()) {
        // " e " needs a simple last group: 1 200 000 000 is "um bilhão e duzentos milhões de
        // reais".
        if (m >= 100 && m % 100 != 0)
            result += QStringLiteral(", ");
        else
            result += (TK + TU).isEmpty() ? QStringLiteral(" e ") : QStringLiteral(", ");
    }
    result += TM;
    if (!result.isEmpty()) {
        // With nothing below the millions the currency word needs " de": "dois milhões de reais".
        // When the units alone follow, no separator is added here, because the step before TU adds
        // it: "um milhão e cinco reais".
        if ((TK + TU).isEmpty())
            result += QStringLiteral(" de");
        else if (k * u != 0)
            result += QStringLiteral(", ");
        else if (!TK.isEmpty())
            result += separator(k);
    }
    result += TK;
    if (!result.isEmpty() && !TU.isEmpty())
        result += separator(u);
    result += TU;
    if (rounded >= rtl::Currency::fromUnits(2))
        result += u' ' + unidades;
    else if (rounded >= rtl::Currency::fromUnits(1))
        result += u' ' + unidade;
    // Below 1 the result is still empty here, so 0.50 is just "cinquenta centavos".
    if (!result.isEmpty() && !TC.isEmpty())
        result += QStringLiteral(" e ");
    return result + TC;
}

} // namespace quira::common
