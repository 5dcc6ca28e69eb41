// The scanner verb through the program, with a pseudo-terminal pair for the scanner:
// each packet on a line, the station's stored settings, the end when the device goes.

#include "host/host_session.h"
#include "tests/support/test_server.h"
#include "tests/support/host_program.h"
#include "tests/support/pty_pair.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using quira::test::PtyPair;

// Runs the program in two steps, so that a test can feed the port in between: start returns once
// the port is being read, finish waits for the exit. Both append to m_err, so a test can look
// there for messages from either step.
class LeitorVerb : public ::testing::Test {
protected:
    // The program once it told which port it reads.
    std::unique_ptr<QProcess> start(const QStringList &args, const QStringList &environment = {})
    {
        auto program = quira::test::startHost(QStringList{"--database", m_database} + args,
                                              m_dir.filePath("quirafin.ini"), environment);
        EXPECT_TRUE(program->waitForStarted(30000));
        program->closeWriteChannel();
        program->setReadChannel(QProcess::StandardError);
        // waitForReadyRead watches the current read channel, hence the switch to standard error
        // above. The loop also ends if the program exits or stays silent for 30 seconds, so the
        // tests check m_err for "Lendo " themselves.
        while (!m_err.contains("Lendo ") && program->state() == QProcess::Running && program->waitForReadyRead(30000))
            m_err += QString::fromUtf8(program->readAllStandardError());
        program->setReadChannel(QProcess::StandardOutput);
        return program;
    }
    QString finish(QProcess &program)
    {
        EXPECT_TRUE(program.waitForFinished(30000));
        m_err += QString::fromUtf8(program.readAllStandardError());
        return QString::fromUtf8(program.readAllStandardOutput());
    }

    QTemporaryDir m_dir;
    // A file of the test's folder, or a server's database in the run on the server.
    std::unique_ptr<quira::test::ServerDatabase> m_server;
    // Members are initialised in declaration order and this initialiser uses m_dir and m_server,
    // so it must stay below both.
    QString m_database = quira::test::hostTestDatabase(m_dir.filePath("demo.db"), m_server);
    QString m_err;
};

TEST_F(LeitorVerb, PrintsEachPacketOfTheGivenPortTrimmed)
{
    PtyPair pty;
    auto program = start({"leitor", "--porta", pty.slaveName(), "--pacotes", "2"});
    ASSERT_TRUE(m_err.contains("Lendo " + pty.slaveName() + " (9600 bps")) << m_err.toStdString();
    // The first write ends inside the second packet: 846100000 has to wait for the rest from the
    // next send and come out joined to it on one line.
    pty.send(" 34196166700000123451101234567880057123457000 \r\n846100000");
    pty.send("00362700060002000102000000457986595\r\n");
    const QString out = finish(*program);
    EXPECT_EQ(program->exitCode(), 0) << m_err.toStdString();
    EXPECT_EQ(out, "34196166700000123451101234567880057123457000\n84610000000362700060002000102000000457986595\n");
}

TEST_F(LeitorVerb, ReadsWithTheStationsSettingsUntilTheDeviceGoes)
{
    PtyPair pty;
    {
        // Scoped so that this connection is closed before the program opens the same database.
        host::HostSession session;
        session.openDatabase(m_database);
        db::TQuery q;
        q.SetDatabase(&session.database());
        q.SQL.SetText(QStringLiteral("INSERT INTO QUIRA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR,"
                                     " BITS_SEGUNDOS_LEITOR, BITS_PARADA_LEITOR, CONTROLE_FLUXO_LEITOR)"
                                     " VALUES (1, 'CAIXA-07', :porta, 19200, 2, 'Software')"));
        q.ParamByName("porta")->SetAsString(pty.slaveName());
        q.ExecSQL();
    }
    // The station is stored as CAIXA-07 and given here in lower case, so the match must not depend
    // on case.
    auto program = start({"leitor"}, {"ClientName=caixa-07"});
    EXPECT_TRUE(m_err.contains("Lendo " + pty.slaveName() + " (19200 bps, 8 bits de dados, paridade Nenhum, 2 bit(s) "
                               "de parada, fluxo Software)"))
        << m_err.toStdString();
    pty.send("123\r\n");
    // The packet's line is awaited before the device goes, so that closing the master cannot
    // overtake data still unread.
    ASSERT_TRUE(program->waitForReadyRead(30000));
    pty.closeMaster();
    const QString out = finish(*program);
    EXPECT_EQ(out, "123\n");
    // Losing the device ends the verb with 1, where reaching the --pacotes count gave 0.
    EXPECT_EQ(program->exitCode(), 1);
    EXPECT_TRUE(m_err.contains("O leitor foi desconectado.")) << m_err.toStdString();
}

} // namespace
