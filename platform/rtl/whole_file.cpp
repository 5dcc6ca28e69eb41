#include "platform/rtl/whole_file.h"

#include "platform/rtl/file_errors.h"
#include "platform/rtl/final_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rtl {

namespace {

[[noreturn]] void notCreated(const QString &path, int error)
{
    throw TextFileError(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                            .arg(path, fileErrorCause(error, folderOf(path)))
                            .toStdString());
}

[[noreturn]] void notWritten(const QString &path, int error)
{
    throw TextFileError(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2")
                            .arg(path, fileErrorCause(error, folderOf(path)))
                            .toStdString());
}

// A link is written through, as an editor does: the file it names gets the bytes.
QString throughLinks(QString path)
{
    for (int hops = 0; hops < 8 && QFileInfo(path).isSymLink(); ++hops)
        path = QFileInfo(path).symLinkTarget();
    return path;
}

// A name no one takes for the file: hidden, and not ending as the file's does. Made here,
// so a second program writing the same file at once has a name of its own.
int createHidden(const QString &path, QString &hidden)
{
    const QString folder = folderOf(path);
    const QString name = QFileInfo(path).fileName();
    for (int tries = 0; tries < 16; ++tries) {
        hidden = QStringLiteral("%1/.%2.%3.parcial")
                     .arg(folder, name)
                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(hidden).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Every byte written, or the system's error number: a write that takes none is a full disk.
int writeAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        done += n;
    }
    return 0;
}

// What the file holds is what was written, byte for byte: a disk that dropped some says so.
int readBack(int fd, const QByteArray &bytes)
{
    struct stat written {};
    if (::fstat(fd, &written) != 0)
        return errno;
    if (written.st_size != bytes.size())
        return EIO;
    QByteArray back(bytes.size(), Qt::Uninitialized);
    qint64 done = 0;
    while (done < back.size()) {
        const ssize_t n = ::pread(fd, back.data() + done, size_t(back.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += n;
    }
    return back == bytes ? 0 : EIO;
}

// The earlier file's permissions carry over to the new one, as an editor keeps them.
void keepPermissions(int fd, const QString &path)
{
    struct stat earlier {};
    if (::stat(QFile::encodeName(path).constData(), &earlier) == 0)
        (void)::fchmod(fd, earlier.st_mode & 07777);
}

} // namespace

PendingFile::PendingFile(QString path, const QByteArray &bytes) : m_path(throughLinks(std::move(path)))
{
    const int fd = createHidden(m_path, m_hidden);
    if (fd < 0) {
        const int error = errno;
        m_hidden.clear();
        notCreated(m_path, error);
    }
    keepPermissions(fd, m_path);
    int error = writeAll(fd, bytes);
    if (error == 0)
        error = readBack(fd, bytes);
    if (error == 0)
        error = syncToDisk(fd);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        QFile::remove(m_hidden);
        m_hidden.clear();
        notWritten(m_path, error);
    }
}

PendingFile::~PendingFile()
{
    if (!m_hidden.isEmpty())
        QFile::remove(m_hidden);
}

void PendingFile::replace()
{
    if (const int error = replaceWith(m_hidden, m_path); error != 0)
        notWritten(m_path, error);
    m_hidden.clear();
}

bool PendingFile::placeNew(const QString &path)
{
    const int error = giveFinalName(m_hidden, path);
    if (error == EEXIST)
        return false;
    if (error != 0)
        notWritten(path, error);
    m_path = path;
    m_hidden.clear();
    return true;
}

void writeWholeFile(const QString &path, const QByteArray &bytes) { PendingFile(path, bytes).replace(); }

void removeLeftovers(const QString &path)
{
    const QFileInfo file(path);
    QDir folder(file.absolutePath());
    const QStringList left = folder.entryList({QStringLiteral(".%1.*.parcial").arg(file.fileName())},
                                              QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : left)
        folder.remove(name);
}

} // namespace rtl
