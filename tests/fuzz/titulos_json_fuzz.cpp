// libFuzzer target over the verbs' JSON of titles (clang only; README.md).

#include "tests/fuzz/alvos.h"

#include <QCoreApplication>
#include <QDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString caminho =
        QDir::temp().filePath(QStringLiteral("quira_fuzz_titulos_%1.json").arg(QCoreApplication::applicationPid()));
    fuzz_alvos::lerTitulosJson(caminho, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
