#include "platform/oracle/schema_images.h"

#include "platform/rtl/clock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <sqlite3.h>

#include <cstring>

namespace ora::images {

namespace {

QString folder() { return qEnvironmentVariable("QUIRA_SCHEMA_IMAGES"); }

// The program or library this code was linked into: a rebuild of it (a change to how
// statements are translated, say) gives its databases a new name.
QByteArray thisBinary()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&ImageOf), &info) == 0 || !info.dli_fname)
        return QByteArrayLiteral("?");
    const QFileInfo binary(QString::fromLocal8Bit(info.dli_fname));
    return binary.absoluteFilePath().toUtf8() + ' ' + QByteArray::number(binary.size()) + ' '
           + QByteArray::number(binary.lastModified().toMSecsSinceEpoch());
}

QString temporaryBeside(const QString &file)
{
    return file + QStringLiteral(".tmp-") + QString::number(QCoreApplication::applicationPid());
}

} // namespace

QString ImageOf(const std::vector<SchemaScript> &scripts, int version)
{
    const QString dir = folder();
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return {};
    static const QByteArray binary = thisBinary();
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData(binary);
    digest.addData(QByteArray(sqlite3_libversion()));
    digest.addData(QByteArray::number(version));
    // The demo scripts date their rows from the server's day (TRUNC(SYSDATE) - 10).
    digest.addData(rtl::Clock::serverNow().date().toString(Qt::ISODate).toLatin1());
    for (const SchemaScript &script : scripts) {
        digest.addData(QByteArrayLiteral("\n--script ") + script.name.toUtf8() + ' '
                       + QByteArray::number(script.version) + '\n');
        digest.addData(script.text.toUtf8());
    }
    return QDir(dir).filePath(QString::fromLatin1(digest.result().toHex()) + QStringLiteral(".db"));
}

bool CopyImage(const QString &image, const QString &target)
{
    if (image.isEmpty() || !QFileInfo::exists(image))
        return false;
    QFile::remove(target);
    return QFile::copy(image, target);
}

void KeepImage(const QString &built, const QString &image)
{
    if (image.isEmpty() || !QDir().mkpath(QFileInfo(image).absolutePath()))
        return;
    const QString temporary = temporaryBeside(image);
    QFile::remove(temporary);
    // A folder that cannot take the image only costs the next build its time.
    if (!QFile::copy(built, temporary) || !QFile::rename(temporary, image))
        QFile::remove(temporary);
}

bool LoadImage(sqlite3 *handle, const QString &image)
{
    if (image.isEmpty())
        return false;
    QFile file(image);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return false;
    auto *buffer = static_cast<unsigned char *>(sqlite3_malloc64(sqlite3_uint64(bytes.size())));
    if (!buffer)
        return false;
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    // The engine owns the buffer from here on, and frees it even when it refuses it.
    if (sqlite3_deserialize(handle, "main", buffer, bytes.size(), bytes.size(),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE)
        != SQLITE_OK)
        return false;
    // The engine takes any bytes; a file that is no database shows when its schema is read.
    return sqlite3_exec(handle, "SELECT count(*) FROM main.sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace ora::images
