#include "tests/support/pty_pair.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace quira::test {

PtyPair::PtyPair()
{
    int slave = -1;
    char name[256] = {};
    if (openpty(&m_master, &slave, name, nullptr, nullptr) != 0) {
        m_master = -1;
        return;
    }
    // Only the code under test holds the slave, and no program the test starts inherits
    // the master, so closing the master reaches it as a device that went away.
    ::close(slave);
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    m_slaveName = QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair() { closeMaster(); }

void PtyPair::send(const QByteArray &bytes)
{
    if (m_master < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(m_master, bytes.constData(), size_t(bytes.size()));
}

void PtyPair::closeMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

termios PtyPair::settings() const
{
    termios t{};
    if (m_master >= 0)
        tcgetattr(m_master, &t);
    return t;
}

} // namespace quira::test
