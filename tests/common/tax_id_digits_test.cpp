// The CPF and CNPJ checks take the digits of a number into a fixed array, counting those
// beyond it: they find what the list of every digit found (the routine of old) found,
// for numbers with too few or too many digits, other marks, blanks of other kinds and
// digits of other scripts.

#include "src/common/check_cgc.h"
#include "src/common/check_cpf.h"
#include "src/common/tax_id_digits.h"

#include <gtest/gtest.h>
#include <iterator>
#include <vector>

using quira::common::TCheckCGC;
using quira::common::TCheckCPF;
using quira::common::taxIdDigits;

namespace {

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

const char *const kNumbers[] = {
    "", " ", ".-/", "\t", "\u00A0", "11144477735", "111.444.777-35", "111.444.777/35", "1114447773",
    "111444777350", "11144477735 1", "111444777351112223330001", "11222333000181", "11.222.333/0001-81",
    "1122233300018", "112223330001810", "11222333000181\t", "11222333000181\u00A0", "1122233300018١",
    "١١٢٢٢٣٣٣٠٠٠١٨١", "１１１４４４７７７３５", "x11222333000181", "11,222,333/0001-81",
    "0000000000000000000000000000000000000000", "11144477735é", "é",
};

} // namespace

TEST(TaxIdDigits, TheDigitsKeptAndCountedAreThoseListed)
{
    for (const char *punctuation : {" -.", " -./"})
        for (const char *n : kNumbers) {
            const QString text = QString::fromUtf8(n);
            std::vector<int> listed;
            const bool listedOk = digitsOfOld(text, QString::fromLatin1(punctuation), listed);
            int kept[14] = {};
            std::size_t count = 99;
            const bool ok = taxIdDigits(text, QString::fromLatin1(punctuation), kept, std::size(kept), count);
            ASSERT_EQ(ok, listedOk) << n << " / " << punctuation;
            if (!ok)
                continue;
            ASSERT_EQ(count, listed.size()) << n;
            for (std::size_t i = 0; i < std::min(count, std::size(kept)); ++i)
                EXPECT_EQ(kept[i], listed[i]) << n << " at " << i;
        }
}

TEST(TaxIdDigits, NumbersWithMoreDigitsThanKeptAreRefused)
{
    struct Case {
        const char *text;
        bool cpf;
        bool cnpj;
    };
    const Case cases[] = {
        // A valid number followed by more digits, or by a mark the number may not hold.
        {"111.444.777-35 0", false, false},
        {"11.222.333/0001-81 0", false, false},
        {"11.222.333/0001-81/", false, true},
        {"0000000000000000000000000000000000000000", false, false},
        // Digits of other scripts are not digits of the number.
        {"１１１４４４７７７３５", false, false},
        {"١١٢٢٢٣٣٣٠٠٠١٨١", false, false},
        // Only the plain blank separates.
        {"111\u00A0444\u00A0777\u00A035", false, false},
        {"111 444 777 35", true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TCheckCPF::IsValid(QString::fromUtf8(c.text)), c.cpf) << c.text;
        EXPECT_EQ(TCheckCGC::IsValid(QString::fromUtf8(c.text)), c.cnpj) << c.text;
    }
}
