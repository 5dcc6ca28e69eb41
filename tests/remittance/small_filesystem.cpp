#include "tests/remittance/small_filesystem.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quira::remittance::testing {

namespace {

constexpr int kSmallFsUnavailable = 3;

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
        const QByteArray uid = QByteArray::number(::getuid()), gid = QByteArray::number(::getgid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        writeSmallFsFile("/proc/self/setgroups", "deny");
        if (!writeSmallFsFile("/proc/self/uid_map", "0 " + uid + " 1")
            || !writeSmallFsFile("/proc/self/gid_map", "0 " + gid + " 1"))
            return false;
    }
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
        while (::write(fd, page.constData(), size_t(page.size())) > 0) {
        }
        ::close(fd);
    }
    if (fs.readOnly
        && ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, size.constData()) != 0)
        return false;
    return true;
}

[[noreturn]] void smallFsChild(int out, const QByteArray &folder, const SmallFilesystem &fs,
                               const std::function<QString()> &body)
{
    if (!privateMountNamespace() || !mountSmallFs(folder, fs))
        ::_exit(kSmallFsUnavailable);
    const QByteArray text = body().toUtf8();
    const bool ok = ::write(out, text.constData(), size_t(text.size())) == text.size();
    ::_exit(ok ? 0 : 1);
}

} // namespace

std::optional<QString> inSmallFilesystem(const QString &folder, const SmallFilesystem &fs,
                                         const std::function<QString()> &body)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    const QByteArray where = QFile::encodeName(folder);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        smallFsChild(pipeEnds[1], where, fs, body);
    }
    ::close(pipeEnds[1]);
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        text.append(buffer, n);
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return std::nullopt;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kSmallFsUnavailable)
        return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        text += "\n(o processo de teste terminou com o estado " + QByteArray::number(status) + ")";
    return QString::fromUtf8(text);
}

} // namespace quira::remittance::testing
