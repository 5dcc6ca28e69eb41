/*
 * Checks how money amounts are written out in Portuguese words, the refusal of negative amounts
 * and the change of currency words. GetExtenso only answers, while setValue and setCurrency change
 * the object, and its Text follows both.
 */
#include "src/common/extenso.h"

#include <gtest/gtest.h>
#include <stdexcept>

using quira::common::TExtenso;
using rtl::Currency;

namespace {

Currency amount(const char *text)
{
    // The parse result is used unchecked, so the text must be a number that Currency can read.
    return *Currency::parse(text);
}

TEST(Extenso, PortugueseWords)
{
    struct Case {
        const char *value;
        const char *words;
    };
    // A last group that is small or a round hundred is joined by "e" (1000001, 2500), another by a
    // comma (2345). The "de" appears where nothing follows the millions, as in 1000000 but not
    // 1001000. Rounding to cents comes first: 0.999 becomes 1.00 and takes the singular, and
    // 999999999999.999 becomes 1000000000000.00, which is out of range and gives an empty text.
    const Case cases[] = {
        {"0", ""},
        {"0.001", ""},
        {"1", "um real"},
        {"1.01", "um real e um centavo"},
        {"0.5", "cinquenta centavos"},
        {"0.01", "um centavo"},
        {"100", "cem reais"},
        {"101", "cento e um reais"},
        {"110", "cento e dez reais"},
        {"115", "cento e quinze reais"},
        {"123.45", "cento e vinte e três reais e quarenta e cinco centavos"},
        {"1000", "um mil reais"},
        {"2500", "dois mil e quinhentos reais"},
        {"2345", "dois mil, trezentos e quarenta e cinco reais"},
        {"1000000", "um milhão de reais"},
        {"1000001", "um milhão e um reais"},
        {"1001000", "um milhão e um mil reais"},
        {"2000000.10", "dois milhões de reais e dez centavos"},
        {"1200000000", "um bilhão e duzentos milhões de reais"},
        {"1234000000", "um bilhão, duzentos e trinta e quatro milhões de reais"},
        {"999999999999.99",
         "novecentos e noventa e nove bilhões, novecentos e noventa e nove milhões, "
         "novecentos e noventa e nove mil, novecentos e noventa e nove reais e noventa e "
         "nove centavos"},
        {"1000000000000", ""},
        // Words and currency word come from the same amount rounded to cents.
        {"1.999", "dois reais"},
        {"0.999", "um real"},
        {"999999999999.999", ""},
    };
    const TExtenso extenso;
    for (const auto &c : cases)
        EXPECT_EQ(extenso.GetExtenso(amount(c.value)), QString::fromUtf8(c.words)) << c.value;
}

TEST(Extenso, NegativeAmountRefused)
{
    TExtenso extenso;
    extenso.setValue(amount("10"));
    // The refusal must leave the object untouched: value and text still belong to 10.
    EXPECT_THROW(extenso.setValue(amount("-1")), std::invalid_argument);
    EXPECT_EQ(extenso.Value(), amount("10"));
    EXPECT_EQ(extenso.Text(), "dez reais");
}

TEST(Extenso, CurrencyWordsAndValue)
{
    TExtenso extenso;
    extenso.setValue(amount("2.01"));
    EXPECT_EQ(extenso.Text(), "dois reais e um centavo");
    // Two words replace the first two of the four; the centavo words stay, and Text is renewed
    // without another setValue.
    extenso.setCurrency({"dólar", "dólares"});
    EXPECT_EQ(extenso.Text(), QString::fromUtf8("dois dólares e um centavo"));
    EXPECT_EQ(extenso.Currency().size(), 4);
    EXPECT_EQ(TExtenso::GetExtensoFmt(amount("1.02"), "euro", "euros", "cêntimo", "cêntimos"),
              QString::fromUtf8("um euro e dois cêntimos"));
    // GetExtenso leaves Value and Text alone.
    EXPECT_EQ(extenso.GetExtenso(amount("3")), QString::fromUtf8("três dólares"));
    EXPECT_EQ(extenso.Value(), amount("2.01"));
}

} // namespace
