// libFuzzer target for reading collection return files (clang only; see README.md).

#include "alvo_ler_retorno.h"

#include <QCoreApplication>
#include <QDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString caminho = [] {
        fuzz::PrepararBancos();
        return QDir::temp().filePath(QStringLiteral("quira_fuzz_retorno_%1.ret").arg(QCoreApplication::applicationPid()));
    }();
    fuzz::LerRetorno(caminho, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
