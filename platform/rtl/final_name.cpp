#include "platform/rtl/final_name.h"

#include "platform/rtl/file_errors.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rtl {

int syncToDisk(int descriptor)
{
    while (::fsync(descriptor) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

int syncFileToDisk(const QString &path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return errno;
    const int error = syncToDisk(file);
    ::close(file);
    return error;
}

namespace {

// The new name lasts through a stop of the system. A folder that cannot be synced (some
// shared folders refuse it) keeps the name all the same: it is given already.
void syncFolderOf(const QByteArray &path)
{
    const int folder = ::open(QFile::encodeName(folderOf(QFile::decodeName(path))).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    (void)::fsync(folder);
    ::close(folder);
}

bool unsupported(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM; }

// Where the file system cannot rename without replacing, a second name is made and the
// first one taken away: the name is never taken from another file either way. A shared
// folder that has neither (a Windows share, a memory card) is looked at first: the
// caller's claim keeps every run of this system off the name, and only another program
// could take it in between.
int renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (!unsupported(errno))
        return errno;
    // The name is given once the link is made; a first name that cannot be taken away
    // stays a second, hidden name of the same file, which no bank's program takes.
    if (::link(from.constData(), to.constData()) == 0) {
        (void)::unlink(from.constData());
        return 0;
    }
    if (!unsupported(errno))
        return errno;
    struct stat existing {};
    if (::lstat(to.constData(), &existing) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

} // namespace

int giveFinalName(const QString &from, const QString &to)
{
    const QByteArray target = QFile::encodeName(to);
    const int error = renameNoReplace(QFile::encodeName(from), target);
    if (error == 0)
        syncFolderOf(target);
    return error;
}

int replaceWith(const QString &from, const QString &to)
{
    const QByteArray target = QFile::encodeName(to);
    if (::rename(QFile::encodeName(from).constData(), target.constData()) != 0)
        return errno;
    syncFolderOf(target);
    return 0;
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat first {}, second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 && ::stat(QFile::encodeName(b).constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace rtl
