#pragma once
// A pseudo-terminal pair standing in for a serial cable: the code under test opens the
// slave by its name as it would a serial port, the test plays the device on the master.
// Linux keeps one set of terminal settings for the pair, read here from the master.

#include <QByteArray>
#include <QString>
#include <termios.h>

namespace quira::test {

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool ok() const { return m_master >= 0; }
    // "/dev/pts/N": what a port name or a settings row gives.
    const QString &slaveName() const { return m_slaveName; }
    // What the device sends, in one write.
    void send(const QByteArray &bytes);
    // The device goes away (the cable is pulled).
    void closeMaster();
    // The line settings the slave was given.
    termios settings() const;

private:
    int m_master = -1;
    QString m_slaveName;
};

} // namespace quira::test
