/*
 * Runs programs of the build as child processes and gathers how they ended, with what they wrote,
 * in a HostRun. The QProcess ones start in startProgram, which settles their streams and
 * environment, and end in finishedHost, which bounds the wait; spawnedRun takes its own way
 * through posix_spawn. The rest serves tests of several programs on one database: sending at once,
 * freezing a program while it holds no lock, and copying the database file with its journal.
 */
#include "tests/support/host_program.h"

#include "tests/support/test_paths.h"
#include "tests/support/test_server.h"

#include "platform/db/pg_connection.h"
#include "platform/db/server_address.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QThread>

#include <sqlite3.h>

#include <csignal>
#include <stdexcept>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

extern char **environ;

namespace quira::test {

namespace {

// Where the program's standard streams go, when not to the test.
struct StartAs {
    QString inputFile, outputFile;
    bool outputClosed = false;
};

std::unique_ptr<QProcess> startProgram(const QString &path, const QStringList &arguments, const QString &settingsFile,
                                       const QStringList &environment, const StartAs &as = {})
{
    auto program = std::make_unique<QProcess>();
    if (!as.inputFile.isEmpty())
        program->setStandardInputFile(as.inputFile);
    if (!as.outputFile.isEmpty())
        program->setStandardOutputFile(as.outputFile);
    // An ignored SIGPIPE would stay ignored across exec, so the default is put back first. With
    // the read end closed before the program starts, its first write to standard output finds a
    // pipe without a reader.
    if (as.outputClosed) {
        // In the child, before the program starts: only calls safe after a fork.
        program->setChildProcessModifier([] {
            ::signal(SIGPIPE, SIG_DFL);
            int ends[2];
            if (::pipe(ends) == 0) {
                ::close(ends[0]);
                ::dup2(ends[1], STDOUT_FILENO);
                ::close(ends[1]);
            }
        });
    }
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        variables.remove(name);
    if (!settingsFile.isEmpty())
        variables.insert("QUIRA_SETTINGS", settingsFile);
    variables.insert("QUIRAFIN_LIBRARY", binaryPath(u"src/libquirafin.so"));
    // Only the first "=" divides name from value: "A=b=c" sets A to "b=c". These go in last, so a
    // test can replace the variables set above or bring back one that was removed.
    for (const QString &assignment : environment)
        variables.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    program->setProcessEnvironment(variables);
    program->start(path, arguments);
    return program;
}

// On a server: no other connection to `database` is in a transaction or at a statement.
// The program's own connections are its user's, whose state that user may read.
bool serverDatabaseIdle(const QString &database)
{
    db::PgConnection connection(db::ParseServerAddress(database));
    // A connection waiting inside an open transaction has the state "idle in transaction", which
    // differs from "idle" and so counts as busy. pg_backend_pid() leaves out the connection that
    // asks.
    const db::EngineRows busy = connection.Run(
        QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                       " AND backend_type = 'client backend' AND pid <> pg_backend_pid() AND state <> 'idle'"));
    return !busy.rows.empty() && busy.rows.front().front().toLongLong() == 0;
}

// No connection but the one this takes, for a moment, reads or writes `database` now.
bool databaseIdle(const QString &database)
{
    if (db::IsServerAddress(database))
        return serverDatabaseIdle(database);
    sqlite3 *handle = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is not made; the statement below then fails and
    // the database reads as not idle.
    sqlite3_open_v2(database.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    // With a rollback journal, BEGIN EXCLUSIVE is refused while another connection holds even a
    // read lock. No busy timeout is set, so the refusal comes at once instead of after a wait, and
    // COMMIT gives the lock back straight away.
    const bool idle = sqlite3_exec(handle, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(handle);
    return idle;
}

HostRun finishedHostOnceStarted(const std::unique_ptr<QProcess> &started)
{
    // A program that could not start leaves the default HostRun: status -1 and no text.
    if (!started->waitForStarted(30000))
        return {};
    return finishedHost(*started);
}

HostRun runToEnd(const std::unique_ptr<QProcess> &started, const QByteArray &input)
{
    QProcess &program = *started;
    HostRun run;
    if (!program.waitForStarted(30000))
        return run;
    program.write(input);
    // Closes standard input once the pending bytes are written; a program that reads to the end of
    // its input would otherwise wait until finishedHost kills it.
    program.closeWriteChannel();
    return finishedHost(program);
}

} // namespace

QString hostTestDatabase(const QString &file, std::unique_ptr<ServerDatabase> &server)
{
    // Off the server, `server` is left untouched and the file's name goes back as it came. On it,
    // the caller must keep `server` for as long as the address is in use, since it holds the
    // database.
    if (!testsRunOnServer())
        return file;
    if (!haveTestServer())
        throw std::runtime_error("sem servidor PostgreSQL de teste (QUIRA_TEST_POSTGRES; scripts/test o inicia)");
    server = std::make_unique<ServerDatabase>(ServerContents::Demo);
    return server->url(QStringLiteral("quira_estacao"));
}

HostRun finishedHost(QProcess &program)
{
    HostRun run;
    // waitForFinished() also returns false for a program that has already ended, so the state is
    // looked at first; otherwise a quick program would be taken for one that hung and its output
    // lost.
    if (program.state() != QProcess::NotRunning && !program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    // A program ended by a signal gets -1 as a hung one does, but keeps the output it had written.
    run.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

SentAtOnce sendAtOnce(int programs, const std::function<std::unique_ptr<QProcess>()> &start,
                      const std::function<bool(const HostRun &)> &refused)
{
    std::vector<std::unique_ptr<QProcess>> started;
    // Every program is started before the first is waited for, which is what makes their sends
    // overlap.
    for (int i = 0; i < programs; ++i)
        started.push_back(start());
    SentAtOnce ended;
    for (auto &program : started) {
        const HostRun run = finishedHost(*program);
        if (run.status == 0)
            ended.sent << run.out.trimmed();
        else if (!refused(run) || !run.out.isEmpty())
            ended.otherwise << QStringLiteral("%1: %2%3").arg(run.status).arg(run.out, run.err);
    }
    return ended;
}

std::unique_ptr<QProcess> startHost(const QStringList &arguments, const QString &settingsFile,
                                    const QStringList &environment)
{
    return startProgram(binaryPath(u"host/quira-host"), arguments, settingsFile, environment);
}

std::unique_ptr<QProcess> startGallery(const QStringList &arguments, const QString &settingsFile,
                                       const QStringList &environment)
{
    return startProgram(binaryPath(u"tests/gallery/quira-gallery"), arguments, settingsFile,
                        environment);
}

HostRun runHost(const QStringList &arguments, const QByteArray &input, const QString &settingsFile)
{
    return runToEnd(startHost(arguments, settingsFile), input);
}

HostRun runHostWithOutputTo(const QString &outputFile, const QStringList &arguments, const QString &settingsFile)
{
    StartAs as;
    as.outputFile = outputFile;
    return runToEnd(startProgram(binaryPath(u"host/quira-host"), arguments, settingsFile, {}, as), {});
}

HostRun runHostWithInputFrom(const QString &inputFile, const QStringList &arguments, const QString &settingsFile)
{
    StartAs as;
    as.inputFile = inputFile;
    // Standard input comes from the file, so there is nothing to write and no channel to close,
    // and runToEnd is not used.
    return finishedHostOnceStarted(startProgram(binaryPath(u"host/quira-host"), arguments, settingsFile, {}, as));
}

HostRun runHostWithOutputClosed(const QStringList &arguments, const QString &settingsFile)
{
    StartAs as;
    as.outputClosed = true;
    return runToEnd(startProgram(binaryPath(u"host/quira-host"), arguments, settingsFile, {}, as), {});
}

std::unique_ptr<QProcess> startCollectionSender(const QStringList &arguments, const QString &settingsFile)
{
    return startProgram(binaryPath(u"tests/host/quira-test-remessa-cobranca"), arguments, settingsFile, {});
}

HostRun runCollectionSender(const QStringList &arguments, const QString &settingsFile)
{
    return runToEnd(startCollectionSender(arguments, settingsFile), {});
}

namespace {

QString readBack(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Waits with waitpid and no time limit, unlike finishedHost. The output goes to files, so a long
// one cannot fill a pipe and block the program while nobody reads.
HostRun spawnedRun(const QString &binary, const QStringList &arguments, const QString &dir,
                   const QString &settingsFile)
{
    const QString out = dir + "/saida.txt", err = dir + "/erros.txt";
    QList<QByteArray> args{QFile::encodeName(binaryPath(binary))};
    for (const QString &a : arguments)
        args << a.toUtf8();
    QList<QByteArray> env;
    for (char **e = environ; *e; ++e)
        if (!QByteArray(*e).startsWith("DISPLAY=") && !QByteArray(*e).startsWith("WAYLAND_DISPLAY="))
            env << QByteArray(*e);
    env << "QT_QPA_PLATFORM=offscreen" << "QUIRA_SETTINGS=" + QFile::encodeName(settingsFile)
        << "QUIRAFIN_LIBRARY=" + QFile::encodeName(binaryPath(u"src/libquirafin.so"));
    // These arrays only point into the byte arrays of `args` and `env`, so both lists must stay
    // alive and unchanged until posix_spawn returns. Each array ends with the null pointer that
    // exec expects, and argv[0] serves as the program's path too.
    std::vector<char *> argv, envp;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (QByteArray &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, QFile::encodeName(out).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, QFile::encodeName(err).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    // Stays -1 when the spawn fails. On Linux its low seven bits are then 127 and not 0, so
    // WIFEXITED is false and the run reports -1; a program that exits with 1 gives 256, read back
    // as 1.
    int status = -1;
    if (posix_spawn(&child, argv[0], &files, nullptr, argv.data(), envp.data()) == 0)
        ::waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&files);
    HostRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readBack(out);
    run.err = readBack(err);
    return run;
}

HostRun runGallery(const QStringList &arguments, const QString &settingsFile)
{
    return runToEnd(startGallery(arguments, settingsFile), {});
}

// On true the program is left stopped, and the caller has to send SIGCONT. False also comes after
// 60 seconds without such a moment, with the program still running, and at once when the program
// is not yet in the Running state.
bool stoppedOnceIdle(QProcess &program, const QString &database, const std::function<bool()> &ready)
{
    const pid_t pid = pid_t(program.processId());
    QElapsedTimer waited;
    waited.start();
    while (program.state() == QProcess::Running && waited.elapsed() < 60000) {
        if (ready() && ::kill(pid, SIGSTOP) == 0) {
            // The program may have moved on between the first look and the signal, so `ready` is
            // asked again now that it stands still. The lock is tested only while it is stopped,
            // so that an idle answer still holds when the caller acts on it; otherwise the program
            // goes on and the search continues.
            if (ready() && databaseIdle(database))
                return true;
            ::kill(pid, SIGCONT);
        }
        // What is awaited is another program's: a file it writes for a few milliseconds
        // and the database lock it holds, neither of which signals this one. The loop ends
        // on the moment itself; the pause only spares a core while it looks.
        QThread::usleep(200);
    }
    return false;
}

bool copyDatabase(const QString &database, const QString &copy)
{
    const QString journal = QStringLiteral("-journal");
    // QFile::copy does not overwrite, so an earlier copy has to go first. An old journal left
    // beside the new copy could be taken by SQLite for its own and rolled back into it.
    QFile::remove(copy);
    QFile::remove(copy + journal);
    if (!QFile::copy(database, copy))
        return false;
    // Having no journal is the usual case and counts as success; one that exists but cannot be
    // copied makes the whole copy fail.
    return !QFile::exists(database + journal) || QFile::copy(database + journal, copy + journal);
}

} // namespace quira::test
