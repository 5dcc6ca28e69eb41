// libFuzzer target over BR Code texts (clang only; README.md). The reader gets the input
// itself, so that a read past its end is seen.

#include "tests/fuzz/alvos.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_alvos::lerBRCode(std::string_view(reinterpret_cast<const char *>(data), size));
    return 0;
}
