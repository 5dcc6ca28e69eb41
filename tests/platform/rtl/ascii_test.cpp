#include "platform/rtl/ascii.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every length a field can have around the sixteen- and eight-byte steps, with the first
// byte beyond ASCII at every position: the widening stops exactly there and leaves what
// follows untouched.
TEST(WidenAscii, StopsAtTheFirstByteBeyondAsciiWhereverItStands)
{
    for (int length = 0; length <= 40; ++length) {
        for (int stop = 0; stop <= length; ++stop) {
            for (const unsigned char beyond : {0x80, 0xC3, 0xFF}) {
                std::vector<unsigned char> in(static_cast<size_t>(length));
                for (int i = 0; i < length; ++i)
                    in[size_t(i)] = static_cast<unsigned char>(i % 2 ? 0x7F : 'A' + i % 26);
                if (stop < length)
                    in[size_t(stop)] = beyond;
                std::vector<char16_t> out(static_cast<size_t>(length) + 1, u'#');
                const qsizetype widened = rtl::widenAscii(in.data(), length, out.data());
                ASSERT_EQ(widened, stop) << "length " << length << ", byte " << int(beyond) << " at " << stop;
                for (int i = 0; i < stop; ++i)
                    ASSERT_EQ(out[size_t(i)], char16_t(in[size_t(i)])) << "length " << length << " at " << i;
                for (int i = stop; i <= length; ++i)
                    ASSERT_EQ(out[size_t(i)], u'#') << "length " << length << " written at " << i;
            }
        }
    }
}

} // namespace
