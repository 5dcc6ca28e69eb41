#pragma once
// quira-host run as a script runs it: the built program, on a machine without a display
// (nor a runtime folder), the library of this build, and settings of the test's own.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quira::test {

struct HostRun {
    int status = -1;  // -1 when it did not finish
    QString out, err;
};

// `input` goes to its standard input; `settingsFile` is the installation's settings file
// (QUIRA_SETTINGS), left to the program's default when empty.
HostRun runHost(const QStringList &arguments, const QByteArray &input = {}, const QString &settingsFile = {});

} // namespace quira::test
