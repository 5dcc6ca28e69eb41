// libFuzzer target over the pix-brcode verb's JSON of a charge (clang only; README.md).

#include "tests/fuzz/alvos.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_alvos::lerCobrancaPix(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
