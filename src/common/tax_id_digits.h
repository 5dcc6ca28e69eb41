#pragma once
// The digits of a CPF or CNPJ as typed: false when a character is neither a digit nor
// one of the allowed punctuation characters.

#include <QStringView>
#include <cstddef>

namespace quira::common {

// The first `room` digits go into `digits`; `count` tells how many there are in all, so
// that a number with more digits than it may have is told from one with as many.
inline bool taxIdDigits(QStringView text, QStringView punctuation, int *digits, std::size_t room,
                        std::size_t &count)
{
    count = 0;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            if (count < room)
                digits[count] = c.unicode() - u'0';
            ++count;
        } else if (!punctuation.contains(c)) {
            return false;
        }
    }
    return true;
}

} // namespace quira::common
