#pragma once
// The digits of a CPF or CNPJ as typed: false when a character is neither a digit nor
// one of the allowed punctuation characters.

#include <QString>
#include <vector>

namespace quira::common {

inline bool taxIdDigits(const QString &text, const QString &punctuation, std::vector<int> &digits)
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

} // namespace quira::common
