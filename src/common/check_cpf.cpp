#include "src/common/check_cpf.h"
#include "src/common/tax_id_digits.h"

namespace quira::common {

bool TCheckCPF::IsValid(const QString &s)
{
    std::vector<int> d;
    if (!taxIdDigits(s, QStringLiteral(" -."), d))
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
    const int c2 = (s2 % 11) % 10;
    return d[9] == c1 && d[10] == c2;
}

} // namespace quira::common
