// The CPF and CNPJ checks take the digits without a list of their own: their verdicts are
// those of the list-based routine, for numbers with too few or too many digits, other
// marks, blanks of other kinds and digits of other scripts.

#include "src/common/check_cgc.h"
#include "src/common/check_cpf.h"

#include <gtest/gtest.h>
#include <vector>

using quira::common::TCheckCGC;
using quira::common::TCheckCPF;

namespace {

// The routines of old, which listed every digit first.
bool digitsOfOld(const QString &text, const QString &punctuation, std::vector<int> &digits)
{
    digits.clear();
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.push_back(c.unicode() - u'0');
        else if (!punctuation.contains(c))
            return false;
    }
    return true;
}

bool cpfOfOld(const QString &s)
{
    std::vector<int> d;
    if (!digitsOfOld(s, QStringLiteral(" -."), d))
        return false;
    if (d.empty())
        return true;
    if (d.size() != 11)
        return false;
    int s1 = 0;
    for (int i = 0; i < 9; ++i)
        s1 += (i + 1) * d[i];
    const int c1 = (s1 % 11) % 10;
    int s2 = 9 * c1;
    for (int i = 1; i < 9; ++i)
        s2 += i * d[i];
    return d[9] == c1 && d[10] == (s2 % 11) % 10;
}

bool cgcOfOld(const QString &s)
{
    std::vector<int> d;
    if (!digitsOfOld(s, QStringLiteral(" -./"), d))
        return false;
    if (d.empty())
        return true;
    if (d.size() != 14)
        return false;
    static constexpr int w1[12] = {6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    static constexpr int w2[13] = {5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    int s1 = 0, s2 = 0;
    for (int i = 0; i < 12; ++i)
        s1 += d[i] * w1[i];
    for (int i = 0; i < 13; ++i)
        s2 += d[i] * w2[i];
    return d[12] == (s1 % 11) % 10 && d[13] == (s2 % 11) % 10;
}

} // namespace

TEST(TaxIdDigits, VerdictsAreThoseOfTheListedDigits)
{
    const char *numbers[] = {
        "", " ", ".-/", "\t", "\u00A0", "11144477735", "111.444.777-35", "111.444.777/35", "1114447773",
        "111444777350", "11144477735 1", "111444777351112223330001", "11222333000181", "11.222.333/0001-81",
        "11.222.333/0001-82", "1122233300018", "112223330001810", "11222333000181 ", " 11222333000181",
        "11222333000181\t", "11222333000181\u00A0", "1122233300018١", "١١٢٢٢٣٣٣٠٠٠١٨١", "１１１４４４７７７３５",
        "11.222.333/0001-81x", "x11222333000181", "11,222,333/0001-81", "00000000000", "00000000000000",
        "0000000000000000000000000000000000000000", "1112223330001811122233300018", "é", "11144477735é",
    };
    for (const char *n : numbers) {
        const QString s = QString::fromUtf8(n);
        EXPECT_EQ(TCheckCPF::IsValid(s), cpfOfOld(s)) << n;
        EXPECT_EQ(TCheckCGC::IsValid(s), cgcOfOld(s)) << n;
    }
    EXPECT_EQ(TCheckCPF::IsValid(QString()), cpfOfOld(QString()));
    EXPECT_EQ(TCheckCGC::IsValid(QString()), cgcOfOld(QString()));
}
