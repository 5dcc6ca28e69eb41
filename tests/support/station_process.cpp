/*
 * Forks the test into a second program that runs the body, and joins the two by a pair of pipes,
 * one for each direction. A line end closes each message, so a text holding one arrives as
 * several. receive() waits for its line, while said() only looks.
 */
#include "tests/support/station_process.h"

#include <csignal>
#include <exception>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quira::test {

void Line::send(const QByteArray &text) const
{
    const QByteArray line = text + '\n';
    (void)!::write(m_out, line.constData(), size_t(line.size()));
}

QByteArray Line::receive() const
{
    QByteArray line;
    char c = 0;
    // One byte at a time, for anything read past the line end would be lost to the next receive().
    while (::read(m_in, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

bool Line::said() const
{
    pollfd in{m_in, POLLIN, 0};
    return ::poll(&in, 1, 0) > 0;
}

Station::Station(const std::function<void(const Line &)> &body)
{
    int down[2], up[2];
    if (::pipe(down) != 0)
        return;
    if (::pipe(up) != 0) {
        ::close(down[0]);
        ::close(down[1]);
        return;
    }
    m_pid = ::fork();
    // Each side closes the ends it does not use: with up[1] still open in the test, receive()
    // would never see the station's end.
    if (m_pid == 0) {
        ::close(down[1]);
        ::close(up[0]);
        const Line line(down[0], up[1]);
        try {
            body(line);
        } catch (const std::exception &error) {
            line.send(QByteArray("erro ") + QByteArray(error.what()).replace('\n', ' '));
        }
        // The test's connections and objects, copied into this program, are the test's to end.
        ::_exit(0);
    }
    ::close(down[0]);
    ::close(up[1]);
    m_in = up[0];
    m_out = down[1];
    m_line = std::make_unique<Line>(m_in, m_out);
}

Station::~Station()
{
    kill();
    if (m_in >= 0)
        ::close(m_in);
    if (m_out >= 0)
        ::close(m_out);
}

void Station::kill()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    // The destructor calls kill() again, and a process id already waited for may by then be
    // another program's.
    m_pid = -1;
}

} // namespace quira::test
