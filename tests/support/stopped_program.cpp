/*
 * Builds the environment that preloads the statement stop into a program, and polls /proc to tell
 * a stopped program from an ended one. The wait has no time limit of its own.
 */
#include "tests/support/stopped_program.h"

#include "tests/support/test_paths.h"

#include <QFile>

namespace quira::test {

QByteArray statementStopLibrary() { return binaryPathEncoded(u"tests/support/libquira_test_statement_stop.so"); }

QStringList statementStop(const QStringList &settings)
{
    return QStringList{QStringLiteral("LD_PRELOAD=") + QFile::decodeName(statementStopLibrary())} + settings;
}

bool stoppedItself(QProcess &program)
{
    const QString stat = QStringLiteral("/proc/%1/stat").arg(program.processId());
    while (program.state() != QProcess::NotRunning) {
        QFile file(stat);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray line = file.readAll();
            // The program's name stands in parentheses and may itself hold one, so the last
            // counts: in "12 (a b) T 1" it is at 7 and the state at 9.
            const qsizetype end = line.lastIndexOf(')');
            if (end > 0 && line.size() > end + 2 && line.at(end + 2) == 'T')
                return true;
        }
        // Also what tells QProcess the program ended.
        program.waitForFinished(1);
    }
    return false;
}

} // namespace quira::test
