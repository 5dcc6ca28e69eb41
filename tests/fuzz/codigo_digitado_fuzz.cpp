// libFuzzer target over the codes typed into the bar-code edits (clang only; README.md).

#include "tests/fuzz/alvos.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_alvos::lerCodigoDigitado(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
