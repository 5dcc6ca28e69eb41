#pragma once
// quira-host run as a script runs it: the built program, on a machine without a display
// (nor a runtime folder), the library of this build, and settings of the test's own.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace quira::test {

class ServerDatabase;

// The database a test's host session opens: the file `file`, or, in the run on the server
// (QUIRA_TEST_ENGINE=postgresql), a database of its own there made from the demo and held
// by `server`, worked by a station's user as a clerk works it.
QString hostTestDatabase(const QString &file, std::unique_ptr<ServerDatabase> &server);

struct HostRun {
    int status = -1;  // -1 when it did not finish
    QString out, err;
};

// `input` goes to its standard input; `settingsFile` is the installation's settings file
// (QUIRA_SETTINGS), left to the program's default when empty.
HostRun runHost(const QStringList &arguments, const QByteArray &input = {}, const QString &settingsFile = {});

// The same, its standard output written to `outputFile` (a device such as /dev/full).
HostRun runHostWithOutputTo(const QString &outputFile, const QStringList &arguments, const QString &settingsFile = {});

// The same, its standard input read from `inputFile` (a device such as /dev/zero).
HostRun runHostWithInputFrom(const QString &inputFile, const QStringList &arguments, const QString &settingsFile = {});

// The same, its standard output a pipe nobody reads any more (a reader that ended, as
// `head` does), and the signal such a write raises left to end the program unless the
// program itself decides otherwise.
HostRun runHostWithOutputClosed(const QStringList &arguments, const QString &settingsFile = {});

// The same program started and left running, for a test that plays its peer while it
// runs (a serial device); `environment` adds to what the program is given.
std::unique_ptr<QProcess> startHost(const QStringList &arguments, const QString &settingsFile = {},
                                    const QStringList &environment = {});

// How `programs` programs that make one send, started by `start` at the same moment,
// ended: the standard output of each that ended 0, and how each ended that neither did so
// nor was refused (`refused`: its status 1 and its message, with nothing on standard output).
struct SentAtOnce {
    QStringList sent;
    QStringList otherwise;
};
SentAtOnce sendAtOnce(int programs, const std::function<std::unique_ptr<QProcess>()> &start,
                      const std::function<bool(const HostRun &)> &refused);

// `program` stopped (SIGSTOP) at a moment `ready` holds and the program holds no lock of
// the database `database` (it neither reads nor writes it, nor, on a server, holds a
// transaction open), so that other programs work on the database while it stands still;
// false when it ended first. SIGCONT lets it go on.
bool stoppedOnceIdle(QProcess &program, const QString &database, const std::function<bool()> &ready);

// The database `database` copied to `copy` as a clerk copies it, byte for byte with its
// journal when it has one; any earlier copy there goes first. False when a copy failed.
bool copyDatabase(const QString &database, const QString &copy);

// How a program started by startHost ended, once it has (waited for two minutes at most,
// then killed: status -1).
HostRun finishedHost(QProcess &program);

// quira-test-remessa-cobranca (tests/host), the Cobrança screen's sending as a program,
// started and run the same way.
std::unique_ptr<QProcess> startCollectionSender(const QStringList &arguments, const QString &settingsFile = {});
HostRun runCollectionSender(const QStringList &arguments, const QString &settingsFile = {});

// The program `binary` of this build (relative to the build's folder) run to its end the
// same way from a child process this one forked, where Qt's process handling must not
// run: started by posix_spawn, its output kept in files of `dir` and read back.
HostRun spawnedRun(const QString &binary, const QStringList &arguments, const QString &dir,
                   const QString &settingsFile);

// quira-gallery, the program that draws docs/screens, started the same way.
std::unique_ptr<QProcess> startGallery(const QStringList &arguments, const QString &settingsFile = {},
                                       const QStringList &environment = {});
// The same, run to its end as runHost runs quira-host.
HostRun runGallery(const QStringList &arguments, const QString &settingsFile = {});

} // namespace quira::test
