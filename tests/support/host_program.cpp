#include "tests/support/host_program.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace quira::test {

HostRun runHost(const QStringList &arguments, const QByteArray &input, const QString &settingsFile)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(name);
    if (!settingsFile.isEmpty())
        environment.insert("QUIRA_SETTINGS", settingsFile);
    environment.insert("QUIRAFIN_LIBRARY", QStringLiteral(QUIRA_BINARY_DIR "/src/libquirafin.so"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUIRA_BINARY_DIR "/host/quira-host"), arguments);
    HostRun run;
    if (!program.waitForStarted(30000))
        return run;
    program.write(input);
    program.closeWriteChannel();
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

} // namespace quira::test
