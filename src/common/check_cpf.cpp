/*
 * Checks the last two digits of a CPF against weighted sums, modulus 11.
 */
#include "src/common/check_cpf.h"
#include "src/common/tax_id_digits.h"

#include <iterator>

namespace quira::common {

bool TCheckCPF::IsValid(const QString &s)
{
    int d[11];
    std::size_t count = 0;
    if (!taxIdDigits(s, u" -.", d, std::size(d), count))
        return false;
    if (count == 0)
        return true;
    if (count != 11)
        return false;
    int s1 = 0;
    for (int i = 0; i < 9; ++i)
        s1 += (i + 1) * d[i];
    // For 123456789 the sum is 285 and the remainder 10, which counts as 0; the second sum is then
    // 240, giving 9.
    const int c1 = (s1 % 11) % 10;
    int s2 = 9 * c1;
    for (int i = 1; i < 9; ++i)
        s2 += i * d[i];
    const int c2 = (s2 % 11) % 10;
    return d[9] == c1 && d[10] == c2;
}

} // namespace quira::common
