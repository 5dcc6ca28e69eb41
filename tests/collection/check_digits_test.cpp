/*
 * Pins down the text that the due date factor, the check digit rules and the field formatting
 * helpers return. The tests call free functions with literal input and share no state, so they can
 * run in any order. Digits come back as strings, which is why a remainder of ten can be checked as
 * "10".
 */
#include "src/collection/check_digits.h"
#include "src/collection/exception.h"
#include "src/collection/field_format.h"

#include <gtest/gtest.h>

using namespace quira::collection;

TEST(FatorVencimento, CountsFrom1997AndRestartsAt1000Every9000DaysFrom2025)
{
    // Day 0 is 07/10/1997, so 03/07/2000 is day 1000 and 21/02/2025 is day 9999. The next day
    // would need five digits and goes back to 1000; 13/10/2049 closes that second run of 9000
    // values.
    struct Case { QDate date; const char *factor; };
    const Case cases[] = {
        {QDate(2000, 7, 3), "1000"},
        {QDate(2024, 1, 1), "9582"},
        {QDate(2025, 2, 21), "9999"},
        {QDate(2025, 2, 22), "1000"},
        {QDate(2025, 3, 1), "1007"},
        {QDate(2049, 10, 13), "9999"},
        {QDate(2049, 10, 14), "1000"},
        {QDate(2049, 10, 15), "1001"},
        {QDate(2074, 6, 5), "1000"},  // the third restart, 18000 days after 2025
        {QDate(1997, 10, 7), "0"},
        {QDate(), "-35710"},  // day 0 of the old date count, 30/12/1899
    };
    for (const auto &c : cases)
        EXPECT_EQ(CalcularFatorVencimento(c.date), QLatin1String(c.factor)) << c.date.toString().toStdString();
}

TEST(Modulos, GiveTheDigitsOfTheirRules)
{
    EXPECT_EQ(Modulo10(""), "0");
    EXPECT_EQ(Modulo10("0"), "0");
    // The last digit is doubled: 1 * 2 = 2, and 10 - 2 = 8.
    EXPECT_EQ(Modulo10("1"), "8");
    EXPECT_EQ(Modulo10("00571234511012345678"), "8");  // Itaú's own worked example
    // Weights grow from 2 at the right: 1*2 + 4*3 + 3*4 = 26, remainder 4, 11 - 4 = 7.
    EXPECT_EQ(Modulo11("341", 9), "7");
    EXPECT_EQ(Modulo11("104", 9), "0");                 // sum 12, remainder 1
    EXPECT_EQ(Modulo11("001", 9), "9");
    EXPECT_EQ(Modulo11("237", 9), "2");
    EXPECT_EQ(Modulo11Base9("341"), "7");
    // 5 * 2 = 10: remainder 10 in the remainder form.
    EXPECT_EQ(Modulo11("5", 9, true), "10");
    // The same sum without the remainder form: 11 - 10 = 1.
    EXPECT_EQ(Modulo11("5", 9, false), "1");
    // Weights start again at 2 after the base: "11111111" with base 7 is 2+3+4+5+6+7+2+3.
    EXPECT_EQ(Modulo11("11111111", 7, true), QString::number(32 % 11));
}

TEST(Modulos, SafraTurnsRemainderZeroIntoOne)
{
    // "0" has sum 0: remainder 0 -> Modulo11 gives 0, Safra gives 1.
    EXPECT_EQ(Modulo11("0", 9), "0");
    EXPECT_EQ(Modulo11Safra("0", 9), "1");
    // "6": 12 % 11 = 1 -> Safra 0.
    EXPECT_EQ(Modulo11Safra("6", 9), "0");
    // With the last argument true the bare remainder comes back, not the digit 0 made from it.
    EXPECT_EQ(Modulo11Safra("6", 9, true), "1");
    // "2": 4 -> 11 - 4 = 7 in both.
    EXPECT_EQ(Modulo11Safra("2", 9), "7");
}

TEST(Modulos, Modulo10PesosWeighsFromTheLeft)
{
    // Weights 0,1,9,7,3,...: only the positions with weight count.
    EXPECT_EQ(Modulo10Pesos("100000000000000000000"), "0");
    EXPECT_EQ(Modulo10Pesos("010000000000000000000"), "1");
    EXPECT_EQ(Modulo10Pesos("001000000000000000000"), "9");
    // The last digit of the sum is the result itself; unlike Modulo10, it is not taken from 10.
    EXPECT_EQ(Modulo10Pesos("011100000000000000000"), "7");  // 1 + 9 + 7 = 17
}

TEST(Modulos, NonDigitFailsWithConversionError)
{
    EXPECT_THROW(Modulo10("12a"), EConvertError);
    EXPECT_THROW(Modulo11("1 2", 9), EConvertError);
    EXPECT_THROW(Modulo11Safra("x", 9), EConvertError);
    // Characters are converted one by one, so a minus sign fails too.
    EXPECT_THROW(Modulo10Pesos("-1"), EConvertError);
    try {
        Modulo10("12a");
    } catch (const EConvertError &e) {
        // The message names only the character that failed, not the whole text. If nothing were
        // thrown here this check would be skipped; the first EXPECT_THROW above covers that case.
        EXPECT_EQ(e.message(), "'a' não é um valor inteiro válido");
    }
}

TEST(Formatar, CutsFillsAndFolds)
{
    // With left true the text starts the field and loses its end when too long; with left false it
    // ends the field and loses its start. Outer blanks go before filling.
    struct Case { const char *text; int width; bool left; char16_t pad; const char *result; };
    const Case cases[] = {
        {"ação", 6, true, u'0', "ACAO00"},
        {"12345", 3, false, u'0', "345"},
        {"7", 3, false, u'0', "007"},
        {" ab?", 4, true, u' ', "AB  "},
        {"ab", 4, false, u'*', "  AB"},       // a pad that is not a digit or letter is a blank
        {"x", 3, true, u'z', "XZZ"},          // a lower-case pad comes out upper case
        {"Ñoño §1", 8, true, u'0', "NONO  10"},
        {"ÀÉÎÕÜ ç", 7, true, u' ', "AEIOU C"},
        {"a-b/c.d", 7, true, u'0', "A-B/C.D"},
        {"", 3, false, u'0', "000"},
        {"  12  ", 4, false, u'0', "0012"},
        {"123456", 4, true, u'0', "1234"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Formatar(QString::fromUtf8(c.text), c.width, c.left, QChar(c.pad)), QString::fromUtf8(c.result))
            << c.text;
}

TEST(FormatarMascara, LaysValuesIntoTheMasks)
{
    EXPECT_EQ(FormatarMascara("!00\\.000\\.000\\/0000\\-00;0; ", "12345678000195"), "12.345.678/0001-95");
    EXPECT_EQ(FormatarMascara("!000\\.000\\.000\\-00;0; ", "12345678909"), "123.456.789-09");
    EXPECT_EQ(FormatarMascara("00000-000;0; ", "01310100"), "01310-100");
    // Missing positions: from the right with "!", from the left without.
    EXPECT_EQ(FormatarMascara("!000\\.000\\.000\\-00;0; ", "123"), "   .   .  1-23");
    // Four digits fill the first four places; the literal "-" stays and the four empty places show
    // as blanks.
    EXPECT_EQ(FormatarMascara("00000-000;0; ", "0131"), "0131 -   ");
}

TEST(RemoverZerosEsquerda, DropsEverythingBeforeTheFirstSignificantCharacter)
{
    EXPECT_EQ(RemoverZerosEsquerda("000123"), "123");
    EXPECT_EQ(RemoverZerosEsquerda("00-5"), "-5");
    EXPECT_EQ(RemoverZerosEsquerda("0000"), "");
    // Letters are dropped along with the zeros until 7 is reached, while the minus sign above is
    // kept.
    EXPECT_EQ(RemoverZerosEsquerda("A0B7"), "7");
}
