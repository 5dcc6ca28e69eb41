/*
 * Runs a test body in a child process where one folder is a tmpfs of a chosen size, optionally
 * filled up or read-only. The child first gets a mount namespace of its own and then mounts over
 * the folder, so both steps must succeed before the body means anything.
 */
#include "tests/remittance/small_filesystem.h"

#include "tests/support/child_process.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace quira::remittance::testing {

namespace {

// The text goes in one write, as the kernel takes an id map only once and whole.
bool writeSmallFsFile(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

// A mount namespace of the child's own: as root directly, otherwise as root of a user
// namespace of its own.
bool privateMountNamespace()
{
    if (::unshare(CLONE_NEWNS) != 0) {
        // Read before the new user namespace: until its maps are written, getuid and getgid give
        // the overflow id there.
        const QByteArray uid = QByteArray::number(::getuid()), gid = QByteArray::number(::getgid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        // Without privilege the kernel refuses a gid_map until setgroups is denied.
        writeSmallFsFile("/proc/self/setgroups", "deny");
        if (!writeSmallFsFile("/proc/self/uid_map", "0 " + uid + " 1")
            || !writeSmallFsFile("/proc/self/gid_map", "0 " + gid + " 1"))
            return false;
    }
    // Cuts propagation for the whole tree; under a shared root the tmpfs would otherwise appear
    // outside the child too.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool mountSmallFs(const QByteArray &folder, const SmallFilesystem &fs)
{
    const QByteArray size = "size=" + QByteArray::number(fs.pages * 4) + "k";
    if (::mount("tmpfs", folder.constData(), "tmpfs", 0, size.constData()) != 0)
        return false;
    if (fs.full) {
        const QByteArray filler = folder + "/.cheio";
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT, 0600);
        if (fd < 0)
            return false;
        const QByteArray page(4096, 'x');
        // Ends when the kernel refuses a further byte, so no page is left free.
        while (::write(fd, page.constData(), size_t(page.size())) > 0) {
        }
        ::close(fd);
    }
    // Last, since the filler file could not be written once the mount is read-only.
    if (fs.readOnly
        && ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, size.constData()) != 0)
        return false;
    return true;
}

} // namespace

std::optional<QString> inSmallFilesystem(const QString &folder, const SmallFilesystem &fs,
                                         const std::function<QString()> &body)
{
    const QByteArray where = QFile::encodeName(folder);
    return quira::test::inChild([&] { return privateMountNamespace() && mountSmallFs(where, fs); }, body);
}

} // namespace quira::remittance::testing
