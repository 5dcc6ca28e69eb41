/*
 * Checks the last two digits of a CNPJ against weighted sums of the digits before them.
 */
#include "src/common/check_cgc.h"
#include "src/common/tax_id_digits.h"

#include <iterator>

namespace quira::common {

bool TCheckCGC::IsValid(const QString &s)
{
    int d[14];
    std::size_t count = 0;
    if (!taxIdDigits(s, u" -./", d, std::size(d), count))
        return false;
    if (count == 0)
        return true;
    if (count != 14)
        return false;
    static constexpr int w1[12] = {6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    static constexpr int w2[13] = {5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    int s1 = 0, s2 = 0;
    for (int i = 0; i < 12; ++i)
        s1 += d[i] * w1[i];
    for (int i = 0; i < 13; ++i)
        s2 += d[i] * w2[i];
    // A remainder of 10 counts as 0. The second sum includes d[12], the first check digit as
    // typed, which the first comparison has already confirmed.
    return d[12] == (s1 % 11) % 10 && d[13] == (s2 % 11) % 10;
}

} // namespace quira::common
