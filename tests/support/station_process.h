#pragma once
// A station for a test of many at once: a program of its own, forked from the test, that
// runs a body talking to the test by lines, and ends when the body returns or when
// killed. The body opens its own connections; the test's are the test's alone.
//
//   quira::test::Station station([](const quira::test::Line &line) { line.send("pronto"); });
//   EXPECT_EQ(station.line().receive(), "pronto");

#include <QByteArray>

#include <functional>
#include <memory>
#include <sys/types.h>

namespace quira::test {

class Line {
public:
    Line(int in, int out) : m_in(in), m_out(out) {}
    void send(const QByteArray &text) const;
    // The next line; empty once the other end is gone.
    QByteArray receive() const;
    // Whether the other end said something (or is gone) that receive() reads at once.
    bool said() const;

private:
    int m_in, m_out;
};

class Station {
public:
    // A body that throws says "erro " and what it threw, as its last line.
    explicit Station(const std::function<void(const Line &)> &body);
    // Kills it if it still runs.
    ~Station();
    Station(const Station &) = delete;
    Station &operator=(const Station &) = delete;

    const Line &line() const { return *m_line; }
    pid_t pid() const { return m_pid; }
    // kill -9, and waits for it to end.
    void kill();

private:
    pid_t m_pid = -1;
    int m_in = -1, m_out = -1;
    std::unique_ptr<Line> m_line;
};

} // namespace quira::test
