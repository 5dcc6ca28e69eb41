/*
 * Checks the small text routines (padding, trimming, digits of tax and postal numbers, accent
 * folding) and the check digits of bank slips and accounts. The digit routines are also held
 * against two plain reference functions written here. The bar code and typed line validations
 * share a rule: text that cannot be read as digits throws EConvertError, while digits that are too
 * few or do not check out give false.
 */
#include "src/common/convert_error.h"
#include "src/common/rotinas.h"

#include <gtest/gtest.h>

using namespace quira::common;

namespace {

struct PadCase {
    const char *text;
    int width;
    const char *spaces;
    const char *zeros;
};

TEST(Rotinas, PaddingCountsTheUntrimmedLengthAndNeverCuts)
{
    // The fill is the width less the untrimmed length, and it goes before the trimmed text: " abc"
    // in a width of 5 gets 5 - 4 = 1 character before abc, so the result is only 4 long. Two
    // blanks in a width of 2 need no fill and trim to nothing.
    const PadCase cases[] = {
        {"abc", 5, "  abc", "00abc"},
        {" abc", 5, " abc", "0abc"},
        {"abcdef", 5, "abcdef", "abcdef"},
        {"", 3, "   ", "000"},
        {"  ", 2, "", ""},
        {"ab", 0, "ab", "ab"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PreencheEspacos(c.text, c.width), c.spaces) << c.text;
        EXPECT_EQ(PreencheZeros(c.text, c.width), c.zeros) << c.text;
    }
}

TEST(Rotinas, TrimmingTouchesBlanksOnly)
{
    EXPECT_EQ(TiraBrancosEsquerda("   x"), "x");
    EXPECT_EQ(TiraBrancosDireita(" x  "), " x");
    EXPECT_EQ(TiraBrancos("  a b  "), "a b");
    EXPECT_EQ(TiraBrancos("    "), "");
    EXPECT_EQ(TiraBrancos("\tx\t"), "\tx\t");
}

TEST(Rotinas, RepeatedCharactersAndBlanks)
{
    EXPECT_EQ(RepeteCaractere('*', 3), "***");
    EXPECT_EQ(RepeteCaractere('*', 0), "");
    EXPECT_EQ(RepeteCaractere('*', -2), "");
    EXPECT_EQ(Espacos(4), "    ");
    EXPECT_EQ(Espacos(-1), "");
}

TEST(Rotinas, DigitsOnlyAndCharacterSwap)
{
    EXPECT_EQ(SomenteNumeros("11.222.333/0001-81"), "11222333000181");
    EXPECT_EQ(SomenteNumeros("abc"), "");
    EXPECT_EQ(TrocaCaractere("1.234.567", '.', ','), "1,234,567");
    EXPECT_EQ(TrocaCaractere("Aa", 'a', 'b'), "Ab");
}

TEST(Rotinas, TaxIdAndPostalCodeAsNumbers)
{
    EXPECT_EQ(CNPJNumerico("11.222.333/0001-81"), "11222333000181");
    EXPECT_EQ(CNPJNumerico("sem dígitos"), "00000000000000");
    // The digits are filled to 14, so the eleven of a CPF get three zeros in front.
    EXPECT_EQ(CNPJNumerico("123.456.789-09"), "00012345678909");
    // A longer number keeps every digit, exactly.
    EXPECT_EQ(CNPJNumerico("12345678901234567890"), "12345678901234567890");
    EXPECT_EQ(CEPNumerico("1234-5"), "00012345");
    EXPECT_EQ(CEPNumerico("01310-100"), "01310100");
    EXPECT_EQ(CEPNumerico(""), "00000000");
}

// The digit routines as they were first written (one character appended at a time,
// then the significant part cut out and filled): what the shorter forms must still give.
QString digitsAppendedOneByOne(const QString &text)
{
    QString result;
    result.reserve(text.size());
    // QChar::isDigit would also take the Arabic and full-width digits that two of the cases hold,
    // so the range is compared directly.
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            result += c;
    return result;
}

QString digitsCutAndFilled(const QString &text, int width)
{
    QString digits = digitsAppendedOneByOne(text);
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    // When every digit is zero nothing is left to cut out, and the fill gives the whole width. A
    // longer number stays whole, as rightJustified does not truncate unless told to.
    return digits.mid(first).rightJustified(width, u'0');
}

TEST(Rotinas, DigitRoutinesGiveWhatTheyGaveCharacterByCharacter)
{
    const QString cases[] = {
        QString(), QStringLiteral(""), QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("000-000"),
        QStringLiteral("01310-100"), QStringLiteral(" 1234-5 "), QStringLiteral("11.222.333/0001-81"),
        QStringLiteral("00000000000000000000001"), QStringLiteral("12345678901234567890"),
        QString::fromUtf8("São Paulo, nº 12 – apto ٣"), QString::fromUtf8("１２３"), QStringLiteral("9"),
    };
    for (const QString &text : cases) {
        const QString digits = SomenteNumeros(text);
        EXPECT_EQ(digits, digitsAppendedOneByOne(text)) << text.toStdString();
        // EXPECT_EQ takes a null and an empty text as equal, so nullness is compared apart.
        EXPECT_EQ(digits.isNull(), digitsAppendedOneByOne(text).isNull()) << text.toStdString();
        EXPECT_EQ(CEPNumerico(text), digitsCutAndFilled(text, 8)) << text.toStdString();
        EXPECT_EQ(CNPJNumerico(text), digitsCutAndFilled(text, 14)) << text.toStdString();
    }
}

TEST(Rotinas, MonthNames)
{
    EXPECT_EQ(NomeMes(1), "Janeiro");
    EXPECT_EQ(NomeMes(3), QString::fromUtf8("Março"));
    EXPECT_EQ(NomeMes(12), "Dezembro");
    EXPECT_EQ(NomeMes(0), "");
    EXPECT_EQ(NomeMes(13), "");
}

TEST(Rotinas, DecodedDateTime)
{
    const QDateTime at(QDate(2026, 12, 15), QTime(3, 4, 5, 678));
    EXPECT_EQ(DecodificaDataHora(at), (DataHoraDecodificada{2026, 12, 15, 3, 4, 5, 678}));
}

TEST(Rotinas, AccentFoldingKeepsTheLength)
{
    struct Case {
        const char *in;
        const char *out;
    };
    // One character goes to one character: Æ becomes a single A, and marks such as © turn into a
    // blank instead of vanishing.
    const Case cases[] = {
        {"Ação São João", "Acao Sao Joao"},
        {"ÀÁÂÃÄÅÆ àáâãäåæ", "AAAAAAA aaaaaaa"},
        {"ÇçÑñÉêÍîÓôÚû", "CcNnEeIiOoUu"},
        {"nº 1º ª ²³ µ ß", "no 1o a 23 u b"},
        {"\"aspas\" 'x' £ ¤ © ¬ ± ¶ ¼ ½ ¾ ¿ Þ ÷ þ ” † ‡", " aspas   x                                 "},
        {"Ÿ ÿ ý Ý ¥ Š Œ œ Ž ž ƒ ¡ ¢ § ° ¦ Ð Ø ø", "Y y y Y y S R S Z z f I c o o a D O o"},
        // Not in the map: stay as they are.
        {"Üü×ð", "Üü×ð"},
        {"", ""},
    };
    for (const auto &c : cases) {
        const QString in = QString::fromUtf8(c.in);
        const QString out = TiraAcentos(in);
        EXPECT_EQ(out, QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(out.size(), in.size()) << c.in;
    }
}

// FEBRABAN bank-slip bar code: general digit at position 5, modulus 11.
TEST(CheckDigits, BarCodeGeneralDigit)
{
    struct Case {
        const char *code;
        int digit;
    };
    // Position 5 stays out of the sum; the other 43 digits take the weights 2 to 9 from the right,
    // over and over. The second code sums 2 + 81 + 8 + 4 + 15 = 110, remainder 0; the next two sum
    // 100 and 109, remainders 1 and 10. Taking them from 11 leaves 11, 10 and 1, and the two that
    // are no single digit become 1.
    const Case cases[] = {
        {"34199999900000123451091234567812345678901234", 9},
        // Remainders 0, 1 and 10 all give 1.
        {"00191100000000000150000000000000000000000000", 1},
        {"00191100000000000030000000000000000000000000", 1},
        {"00191100000000000060000000000000000000000000", 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DigitoCodigoBarras(c.code), c.digit) << c.code;
        EXPECT_TRUE(ValidaCodigoBarras(c.code)) << c.code;
    }
    QString wrong = cases[0].code;
    wrong[4] = '8';
    EXPECT_FALSE(ValidaCodigoBarras(wrong));
    // Trimmed, cut to 44, zero-filled, non-digits count 0.
    EXPECT_EQ(DigitoCodigoBarras(QString("  ") + cases[0].code + "999"), 9);
    // The zeros go on the right, so 0019 keeps positions 1 to 4.
    EXPECT_EQ(DigitoCodigoBarras("0019"), DigitoCodigoBarras(QString(44, '0').replace(0, 4, "0019")));
    EXPECT_EQ(DigitoCodigoBarras("00x9"), DigitoCodigoBarras("0009"));
}

TEST(CheckDigits, BarCodeRefusals)
{
    // A letter is an error here, while DigitoCodigoBarras counts it as 0.
    EXPECT_THROW(ValidaCodigoBarras("3419999990000012345109123456781234567890123A"), EConvertError);
    EXPECT_FALSE(ValidaCodigoBarras("3419"));
    EXPECT_FALSE(ValidaCodigoBarras(QString(45, '1')));
    // A text too long to be a code is still read as digits to its end.
    EXPECT_THROW(ValidaCodigoBarras(QString(45, '1') + u'A'), EConvertError);
    EXPECT_THROW(ValidaLinhaDigitavel(QString(47, '1') + u'A'), EConvertError);
    // Digits beyond a short text count as 0.
    EXPECT_EQ(ValidaCodigoBarras("00191"), DigitoCodigoBarras("0019") == 1);
}

// Typed line of the same Itaú slip: fields checked by modulus 10 at 10, 21 and 32.
TEST(CheckDigits, TypedLineFields)
{
    const QString line = "34191091233456781234156789012343999990000012345";
    EXPECT_TRUE(ValidaLinhaDigitavel(line));
    for (int position : {10, 21, 32}) {
        QString wrong = line;
        // The check digit moves up by one, with 9 going round to 0, so the text stays all digits
        // and only the check can fail.
        wrong[position - 1] = QChar(u'0' + (line[position - 1].digitValue() + 1) % 10);
        EXPECT_FALSE(ValidaLinhaDigitavel(wrong)) << position;
    }
    EXPECT_THROW(ValidaLinhaDigitavel("34191.09123 34567.812341 56789.012343 9 99999000001234"),
                 EConvertError);
    EXPECT_FALSE(ValidaLinhaDigitavel(""));
    // The third check digit is the 32nd character: 31 are too few, and 32 are enough without the
    // rest of the line.
    EXPECT_FALSE(ValidaLinhaDigitavel(line.left(31)));
    EXPECT_TRUE(ValidaLinhaDigitavel(line.left(32)));
}

TEST(CheckDigits, ModulusDigits)
{
    struct Case {
        const char *text;
        int modulus;
        int digit;
    };
    // For 341910912 by modulus 10 the weights 2 and 1 alternate from the right, and two-digit
    // products add their digits: the sum is 37, and 40 - 37 = 3. A single 1 gives 2, hence 8 by
    // modulus 10 and 9 by 11.
    const Case cases[] = {
        {"0", 10, 0},          {"1", 10, 8},          {"1", 11, 9},
        {"", 11, 0},           {"341910912", 10, 3},  {"3419.10912", 10, 3},
        {"1234567890", 10, 3}, {"3456781234", 10, 1}, {"1", 7, 0},
        // modulus 11: 2*5 = 10 -> r 10 -> 1; 2*6 = 12 -> r 1 -> 0
        {"5", 11, 1},          {"6", 11, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DigitoModulo(c.text, c.modulus), c.digit) << c.text << " mod " << c.modulus;
}

TEST(CheckDigits, AccountDigit)
{
    EXPECT_EQ(DigitoConta("1"), "9");
    // Agrees with weights 2 to 7 from the right that start again at 2: 14 + 18 + 20 + 20 + 18 + 14
    // + 2 = 106, remainder 7, and 11 - 7 = 4.
    EXPECT_EQ(DigitoConta("1234567"), "4");
    EXPECT_EQ(DigitoConta("0"), "0");
    EXPECT_EQ(DigitoConta("6"), "0");  // s = 12, r = 1
    EXPECT_THROW(DigitoConta("12a"), EConvertError);
    EXPECT_THROW(DigitoConta("12345678"), EConvertError);
}

} // namespace
