/*
 * Keeps a reader from spending memory on an input too large to be a bank's file. A bound carries a
 * byte ceiling, a line ceiling and the reason in words, which ends up inside each refusal. The
 * path check uses only the byte ceiling and the kind of file; the line count and the size of a
 * stream are known only while reading, so their messages are built here for the reader to throw.
 */
#include "platform/rtl/input_bound.h"

#include "platform/rtl/text_file.h"

#include <QFile>
#include <QLocale>

#include <sys/stat.h>

namespace rtl {

QString brazilianCount(qint64 count)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(count);
}

InputBound bankFileBound(int width)
{
    // For width 240 this is 1,000,000 lines of 242 bytes, 242,000,000 bytes in all.
    const qint64 lines = kBankFileRecords + 1;
    return {lines * (width + 2), qsizetype(lines),
            QStringLiteral("um banco numera até %1 registros num arquivo, e os de %2 posições, com o fim de linha, "
                           "somam até %3 bytes")
                .arg(brazilianCount(kBankFileRecords))
                .arg(width)
                .arg(brazilianCount(lines * (width + 2)))};
}

void checkInputFile(const QString &path, const InputBound &bound)
{
    struct stat found {};
    if (::stat(QFile::encodeName(path).constData(), &found) != 0)
        return;
    // Comes before the size test because devices and FIFOs commonly report size 0, which would
    // pass it.
    if (!S_ISREG(found.st_mode))
        throw TextFileError(QStringLiteral("\"%1\" não é um arquivo comum, mas um dispositivo, um FIFO ou um soquete, "
                                           "e não é lido: a leitura poderia esperar para sempre ou não ter fim.")
                                .arg(path)
                                .toStdString());
    // A file of exactly bound.bytes is accepted.
    if (found.st_size > bound.bytes)
        throw TextFileError(QStringLiteral("O arquivo \"%1\" tem %2 bytes, mais do que o máximo de %3, e não é lido: %4.")
                                .arg(path, brazilianCount(found.st_size), brazilianCount(bound.bytes), bound.why)
                                .toStdString());
}

QString tooManyLines(const QString &path, const InputBound &bound)
{
    return QStringLiteral("O arquivo \"%1\" tem mais de %2 linhas, e não é lido: %3.")
        .arg(path, brazilianCount(bound.lines), bound.why);
}

QString streamTooLarge(const QString &name, const InputBound &bound)
{
    return QStringLiteral("%1 passou de %2 bytes, o máximo que se lê: %3.").arg(name, brazilianCount(bound.bytes), bound.why);
}

} // namespace rtl
