#include "tests/support/host_program.h"

#include "tests/support/test_paths.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace quira::test {

namespace {

std::unique_ptr<QProcess> startProgram(const QString &path, const QStringList &arguments, const QString &settingsFile,
                                       const QStringList &environment, const QString &outputFile = {})
{
    auto program = std::make_unique<QProcess>();
    if (!outputFile.isEmpty())
        program->setStandardOutputFile(outputFile);
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        variables.remove(name);
    if (!settingsFile.isEmpty())
        variables.insert("QUIRA_SETTINGS", settingsFile);
    variables.insert("QUIRAFIN_LIBRARY", binaryPath(u"src/libquirafin.so"));
    for (const QString &assignment : environment)
        variables.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    program->setProcessEnvironment(variables);
    program->start(path, arguments);
    return program;
}

HostRun runToEnd(const std::unique_ptr<QProcess> &started, const QByteArray &input)
{
    QProcess &program = *started;
    HostRun run;
    if (!program.waitForStarted(30000))
        return run;
    program.write(input);
    program.closeWriteChannel();
    return finishedHost(program);
}

} // namespace

HostRun finishedHost(QProcess &program)
{
    HostRun run;
    if (program.state() != QProcess::NotRunning && !program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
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
    return runToEnd(startProgram(binaryPath(u"host/quira-host"), arguments, settingsFile, {}, outputFile), {});
}

HostRun runGallery(const QStringList &arguments, const QString &settingsFile)
{
    return runToEnd(startGallery(arguments, settingsFile), {});
}

} // namespace quira::test
