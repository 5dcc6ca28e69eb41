/*
 * Runs a function in a forked child and brings the text it returns back through a pipe, so changes
 * to process-wide state never reach the test process. The child first runs a preparation step and,
 * if that fails, leaves with an exit code of its own, which the parent turns into an empty
 * optional. withoutPrivileges prepares the child by moving it into a new user namespace.
 */
#include "tests/support/child_process.h"

#include <QByteArray>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quira::test {

namespace {

constexpr int kNotPrepared = 3;

bool writeProcFile(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

bool becomeUnprivileged()
{
    // Read before unshare, because inside the new namespace the ids are unmapped and would come
    // back as the overflow id.
    const QByteArray uid = QByteArray::number(::getuid()), gid = QByteArray::number(::getgid());
    if (::unshare(CLONE_NEWUSER) != 0)
        return false;
    // Linux refuses an unprivileged write to gid_map until setgroups is denied.
    writeProcFile("/proc/self/setgroups", "deny");
    return writeProcFile("/proc/self/uid_map", "1000 " + uid + " 1")
           && writeProcFile("/proc/self/gid_map", "1000 " + gid + " 1");
}

} // namespace

std::optional<QString> inChild(const std::function<bool()> &prepare, const std::function<QString()> &body)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (!prepare())
            ::_exit(kNotPrepared);
        const QByteArray text = body().toUtf8();
        ::_exit(::write(pipeEnds[1], text.constData(), size_t(text.size())) == text.size() ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    QByteArray text;
    char buffer[4096];
    // Reading to the end comes before waitpid; otherwise a text larger than the pipe would leave
    // both processes waiting for each other.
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
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNotPrepared)
        return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        text += "\n(o processo de teste terminou com o estado " + QByteArray::number(status) + ")";
    return QString::fromUtf8(text);
}

std::optional<QString> withoutPrivileges(const std::function<QString()> &body)
{
    return inChild(becomeUnprivileged, body);
}

} // namespace quira::test
