// libFuzzer target over the ten return readers (clang only; see README.md).

#include "tests/returns/fuzz/return_fuzz_body.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    returns_fuzz::readWithEveryReader(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
