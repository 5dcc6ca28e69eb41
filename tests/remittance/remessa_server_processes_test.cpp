// "quira-host remessa" of stations on one database server, each program with its own
// connection: killed at every commit it sends, its backend ended or the server restarted
// around the commit that records the batch, a row another connection holds at the
// recording, and 8 and 16 stations sending the batch at once. A batch is in one file at
// most, recorded once with its number and sequence, never half-recorded, and what a run
// cut off left is mended by the next one from the server's record.

#include "tests/support/host_program.h"
#include "tests/support/private_server.h"
#include "tests/support/remittance_folder.h"
#include "tests/support/server_admin.h"
#include "tests/support/statement_count.h"
#include "tests/support/stopped_program.h"
#include "tests/support/test_server.h"

#include "platform/db/pg_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>

namespace remessa_server_processes_test {

using quira::test::HostRun;

namespace {

const QString kSent = QStringLiteral("O pagamento 1 já foi enviado no arquivo /");
const QString kBeingSent = QStringLiteral("O pagamento 1 já está sendo enviado pela estação ");
const QString kUnconfirmed = QStringLiteral("o servidor não confirmou: confira o pagamento 1.");
const QString kMendedUnrecorded = QStringLiteral("foi interrompido antes de o pagamento ser marcado como enviado");
const QString kMendedRecorded = QStringLiteral("foi interrompido depois de o pagamento ser marcado como enviado");

// A run held still at a commit (SIGSTOP), the answer lost with a connection that died.
struct Hold {
    const char *when;  // "QUIRA_STOP_BEFORE" or "QUIRA_STOP_AFTER"
    int commit;
};

QStringList holdAt(const Hold &hold)
{
    return quira::test::statementStop({QStringLiteral("%1=%2").arg(QLatin1String(hold.when)).arg(hold.commit),
                                       QStringLiteral("QUIRA_STOP_ANSWER_LOST=1")});
}

// The demo's database on a server, batch 1 of it sent by quira-host as a station's user
// into a folder of the test's own, and what the server records of it read on a connection
// of the test's.
class SendingDatabase : public quira::test::ServerAdmin {
public:
    SendingDatabase(const db::ServerAddress &admin, QString stationUrl, const QString &dir)
        : ServerAdmin(admin), m_station(std::move(stationUrl)),
          m_folder(dir + QStringLiteral("/remessa")), m_ini(dir + QStringLiteral("/quirafin.ini"))
    {
        QDir().mkpath(m_folder);
        exec(QStringLiteral("update QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO set DIRETORIO_ARQUIVO_REMESSA = $1"),
             {m_folder + QLatin1Char('/')});
        m_account = value(QStringLiteral("select SEQUENCIAL_CONTA_CORRENTE from QUIRA_FIN.PAGAMENTO_ELETRONICO"
                                         " where SEQUENCIAL_PAGAMENTO = 1"));
    }

    QString recorded()
    {
        return value(QStringLiteral("select SITUACAO || ' ' || coalesce(NOME_ARQUIVO, '') from QUIRA_FIN.PAGAMENTO_ELETRONICO"
                                    " where SEQUENCIAL_PAGAMENTO = 1"));
    }
    // The paying account's file sequence, which each recorded send advances once.
    QString sequence()
    {
        return value(QStringLiteral("select coalesce(SEQUENCIAL_PAGA_ELETRONICO, 0) from"
                                    " QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO where SEQUENCIAL_CONTA_CORRENTE = $1"),
                     {m_account});
    }
    QString sends()
    {
        return value(QStringLiteral("select count(*) || ' ' || coalesce(max(NOME_ARQUIVO), '') from"
                                    " QUIRA_FIN.ENVIO_REMESSA_HISTORICO where SEQUENCIAL_PAGAMENTO = 1"));
    }
    QString claims() { return value(QStringLiteral("select count(*) from QUIRA_FIN.ENVIO_REMESSA")); }

    void unsend()
    {
        exec(QStringLiteral("update QUIRA_FIN.PAGAMENTO_ELETRONICO set SITUACAO = 'A', NOME_ARQUIVO = null"
                            " where SEQUENCIAL_PAGAMENTO = 1"));
        exec(QStringLiteral("delete from QUIRA_FIN.ENVIO_REMESSA_HISTORICO"));
        exec(QStringLiteral("delete from QUIRA_FIN.ENVIO_REMESSA"));
        exec(QStringLiteral("update QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO set SEQUENCIAL_PAGA_ELETRONICO = 0"));
        quira::test::RemittanceFolder(m_folder).empty();
    }

    QStringList arguments() const { return {"--database", m_station, "remessa", "itau", "--pagamento", "1"}; }
    std::unique_ptr<QProcess> start(const QStringList &environment = {})
    {
        return quira::test::startHost(arguments(), m_ini, environment);
    }
    HostRun send() { return quira::test::runHost(arguments(), {}, m_ini); }

    QStringList finalFiles() const { return quira::test::RemittanceFolder(m_folder).finalFiles(); }
    QStringList hiddenFiles() const { return quira::test::RemittanceFolder(m_folder).hiddenFiles(); }
    const QString &folder() const { return m_folder; }

    // How many commits a whole run sends, counted by the statement preload; the batch is
    // then unsent again. The last records the batch, the last but two claims it.
    int commitsOfARun()
    {
        const QString count = m_folder + QStringLiteral("/../commits");
        auto program = start(quira::test::statementStop({QStringLiteral("QUIRA_STOP_COUNT=") + count}));
        const int commits = quira::test::takeStatementCount(count, quira::test::finishedHost(*program));
        unsend();
        return commits;
    }

    // Whatever a run left: a file under its final name only whole and recorded, and the
    // batch sent with its name, its one send in the history and the account's sequence once
    // advanced, or none of them. A file recorded but still hidden is its claim's to mend.
    void expectNothingHalfRecorded()
    {
        const QStringList files = finalFiles();
        EXPECT_LE(files.size(), 1) << files.join(' ').toStdString();
        const QString state = recorded();
        if (state == QLatin1String("A ")) {
            EXPECT_EQ(files, QStringList());
            EXPECT_EQ(sends(), "0 ");
            EXPECT_EQ(sequence(), "0");
            return;
        }
        const QString name = state.mid(2);
        EXPECT_TRUE(state.startsWith(QLatin1String("E PG"))) << state.toStdString();
        EXPECT_EQ(sends(), "1 " + name);
        EXPECT_EQ(sequence(), "1");
        if (files.isEmpty()) {
            EXPECT_EQ(claims(), "1") << "recorded, with its file neither named nor left for the next run to name";
            EXPECT_EQ(hiddenFiles().size(), 1) << hiddenFiles().join(' ').toStdString();
        } else {
            EXPECT_EQ(QFileInfo(files.front()).completeBaseName(), name);
            EXPECT_GT(quira::test::wholeRecords(m_folder + "/" + files.front(), quira::test::kCnab240Trailer), 0);
        }
    }

    // The folder holds one file, whole, under the name the batch records, and nothing else.
    void expectOneRecordedFile()
    {
        ASSERT_EQ(finalFiles().size(), 1) << finalFiles().join(' ').toStdString();
        const QString name = finalFiles().first();
        EXPECT_GT(quira::test::wholeRecords(m_folder + "/" + name, quira::test::kCnab240Trailer), 0) << name.toStdString();
        EXPECT_EQ(recorded(), "E " + QFileInfo(name).completeBaseName());
        EXPECT_EQ(sends(), "1 " + QFileInfo(name).completeBaseName());
        EXPECT_EQ(sequence(), "1");
        EXPECT_EQ(hiddenFiles(), QStringList());
        EXPECT_EQ(claims(), "0");
    }

    // The next run mends what was left, telling `mended` (nothing when empty), and sends
    // the batch, or says it went already.
    void expectTheNextRunMends(const QString &mended)
    {
        const HostRun next = send();
        if (mended.isEmpty())
            EXPECT_FALSE(next.err.contains(QLatin1String("interrompido"))) << next.err.toStdString();
        else
            EXPECT_TRUE(next.err.contains(mended)) << next.err.toStdString();
        if (next.status == 0)
            EXPECT_EQ(QFileInfo(next.out.trimmed()).fileName(), finalFiles().value(0));
        else
            EXPECT_TRUE(next.status == 1 && next.err.contains(kSent)) << next.status << " " << next.err.toStdString();
        expectOneRecordedFile();
    }

    // A run held at the commit that records the batch, before the commit reached the server
    // and after the server made it, while `fault` cuts it off from the server; `ended` is
    // told of the run once it ended. Either way the run says the server did not confirm,
    // its file stays hidden, and the next run mends the batch from the server's record.
    void expectUnconfirmedRecordingsMended(const std::function<void()> &fault,
                                           const std::function<void(const HostRun &)> &ended)
    {
        const int recording = commitsOfARun();
        const struct {
            Hold hold;
            const char *recorded;
            QString mended;
        } cases[] = {
            {{"QUIRA_STOP_BEFORE", recording}, "A ", kMendedUnrecorded},
            {{"QUIRA_STOP_AFTER", recording}, "E ", kMendedRecorded},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1=%2").arg(QLatin1String(c.hold.when)).arg(c.hold.commit).toStdString());
            unsend();
            auto program = start(holdAt(c.hold));
            ASSERT_TRUE(quira::test::stoppedItself(*program)) << quira::test::finishedHost(*program).err.toStdString();
            fault();
            if (::testing::Test::HasFatalFailure())
                return;
            ::kill(pid_t(program->processId()), SIGCONT);
            const HostRun run = quira::test::finishedHost(*program);
            ended(run);

            EXPECT_EQ(run.status, 1) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(kUnconfirmed)) << run.err.toStdString();
            EXPECT_EQ(finalFiles(), QStringList());
            EXPECT_EQ(hiddenFiles().size(), 1) << hiddenFiles().join(' ').toStdString();
            EXPECT_TRUE(recorded().startsWith(QLatin1String(c.recorded))) << recorded().toStdString();
            expectNothingHalfRecorded();
            expectTheNextRunMends(c.mended);
        }
    }

private:
    QString m_station;
    QString m_folder;
    QString m_ini;
    QString m_account;
};

class RemessaServerProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        QUIRA_NEEDS_TEST_SERVER();
        ASSERT_TRUE(m_dir.isValid());
        m_server.emplace(quira::test::ServerContents::Demo);
        m_db = std::make_unique<SendingDatabase>(m_server->address(), m_server->url(QStringLiteral("quira_estacao")),
                                                 m_dir.path());
    }

    QTemporaryDir m_dir;
    std::optional<quira::test::ServerDatabase> m_server;
    std::unique_ptr<SendingDatabase> m_db;
};

} // namespace

// Killed before each commit reaches the server and after the server answered it: the batch
// is sent in its file or not sent with no file, and the next run mends and tells which.
TEST_F(RemessaServerProcesses, AStationKilledAtEveryCommitLeavesTheBatchTrueAndTheNextRunMendsIt)
{
    const int commits = m_db->commitsOfARun();
    ASSERT_GE(commits, 3);
    const int claim = commits - 2;
    for (const char *when : {"QUIRA_STOP_BEFORE", "QUIRA_STOP_AFTER"}) {
        for (int commit = 1; commit <= commits; ++commit) {
            SCOPED_TRACE(QStringLiteral("%1=%2 de %3").arg(QLatin1String(when)).arg(commit).arg(commits).toStdString());
            m_db->unsend();
            auto program = m_db->start(quira::test::statementStop(
                {QStringLiteral("QUIRA_STOP_BY=kill"), QStringLiteral("%1=%2").arg(QLatin1String(when)).arg(commit)}));
            const HostRun killed = quira::test::finishedHost(*program);
            EXPECT_NE(killed.status, 0) << "the program was to die at that commit";
            m_db->expectNothingHalfRecorded();
            // Only the last commit records the batch: killed once it went, the batch is
            // sent with its file still hidden; killed before a claim was written, nothing
            // is left to mend.
            const bool recorded = commit == commits && QLatin1String(when) == QLatin1String("QUIRA_STOP_AFTER");
            const bool claimed = commit > claim || (commit == claim && QLatin1String(when) == QLatin1String("QUIRA_STOP_AFTER"));
            m_db->expectTheNextRunMends(recorded ? kMendedRecorded : claimed ? kMendedUnrecorded : QString());
        }
    }
}

// The station's connection lost around the commit that records the batch, its backend
// ended: before the commit reached the server, the batch stays unsent; after the server
// made it, it is sent. Either way the station says the server did not confirm, its file
// stays hidden, and the next run reads from the server which it was.
TEST_F(RemessaServerProcesses, ABackendEndedAroundTheRecordingIsToldAsUnconfirmedAndMendedByTheServersRecord)
{
    m_db->expectUnconfirmedRecordingsMended([this] { m_db->endStations(); }, [](const HostRun &run) {
        EXPECT_FALSE(run.err.contains(QLatin1String("gerado !"))) << run.err.toStdString();
    });
}

// Lost before anything of the batch was committed (at the claim's commit): nothing is
// recorded and no file is written, and the run says the connection fell.
TEST_F(RemessaServerProcesses, AConnectionLostBeforeAnythingWasCommittedLeavesNothingAndSaysSo)
{
    const int claim = m_db->commitsOfARun() - 2;
    auto program = m_db->start(holdAt({"QUIRA_STOP_BEFORE", claim}));
    ASSERT_TRUE(quira::test::stoppedItself(*program)) << quira::test::finishedHost(*program).err.toStdString();
    m_db->endStations();
    ::kill(pid_t(program->processId()), SIGCONT);
    const HostRun run = quira::test::finishedHost(*program);

    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("A conexão com o servidor de banco de dados"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("caiu"))) << run.err.toStdString();
    EXPECT_EQ(quira::test::RemittanceFolder(m_db->folder()).everyFile(), QStringList());
    EXPECT_EQ(m_db->recorded(), "A ");
    EXPECT_EQ(m_db->claims(), "0");
    m_db->expectNothingHalfRecorded();
    m_db->expectTheNextRunMends(QString());
}

// Another connection holds the batch's row when the run records it: the run waits for
// it, then says the data are busy, and leaves no file and nothing recorded.
TEST_F(RemessaServerProcesses, ARowAnotherConnectionHoldsAtTheRecordingIsWaitedForThenToldAndNothingIsWritten)
{
    db::PgConnection holder(m_server->address());
    holder.Begin();
    holder.Run(QStringLiteral("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 1 for update"));
    auto program = m_db->start();
    bool waited = false;
    while (!waited && program->state() != QProcess::NotRunning) {
        waited = m_db->value(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database()"
                                            " and wait_event_type = 'Lock'"))
                 != QLatin1String("0");
        if (!waited)
            program->waitForFinished(1);
    }
    const HostRun run = quira::test::finishedHost(*program);
    holder.Rollback();

    EXPECT_TRUE(waited) << "the run did not wait for the row";
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Não foi possível marcar o pagamento 1 como enviado: Os dados estão "
                                               "ocupados por outro usuário ou estação")))
        << run.err.toStdString();
    EXPECT_EQ(quira::test::RemittanceFolder(m_db->folder()).everyFile(), QStringList());
    EXPECT_EQ(m_db->recorded(), "A ");
    EXPECT_EQ(m_db->claims(), "0");
    m_db->expectNothingHalfRecorded();
    m_db->expectTheNextRunMends(QString());
}

// Of 8, then 16, stations sending the batch at once one writes its file; each other is
// told who sent it, or who is sending it.
TEST_F(RemessaServerProcesses, StationsSendingOneBatchAtOnceMakeOneFileAndTheOthersAreToldWhoSentIt)
{
    for (const int stations : {8, 16}) {
        SCOPED_TRACE(stations);
        m_db->unsend();
        const quira::test::SentAtOnce ended = quira::test::sendAtOnce(
            stations, [this] { return m_db->start(); },
            [](const HostRun &run) {
                return run.status == 1 && (run.err.contains(kBeingSent) || run.err.contains(kSent))
                    && run.err.contains(QStringLiteral(" pela estação "));
            });
        EXPECT_TRUE(ended.otherwise.isEmpty()) << ended.otherwise.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(ended.sent.size(), 1);
        m_db->expectOneRecordedFile();
        EXPECT_EQ(QFileInfo(ended.sent.front()).fileName(), m_db->finalFiles().value(0));
    }
}

// The server restarted while the station is at the commit that records the batch, before
// the commit reached it and after it made it: as a backend ended, on a server of the
// test's own.
TEST(RemessaServerRestart, TheServerRestartedAroundTheRecordingIsToldAsUnconfirmedAndMendedByItsRecord)
{
    // Without the run's server there is no server to start here either.
    QUIRA_NEEDS_TEST_SERVER();
    quira::test::PrivateServer server;
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString admin = server.createDatabase(QStringLiteral("envio"));
    const HostRun made = quira::test::runHost({"--database", admin, "sessao"}, {}, dir.filePath("quirafin.ini"));
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    SendingDatabase db(server.address(QStringLiteral("envio")), server.url(QStringLiteral("envio"), QStringLiteral("quira_estacao")),
                       dir.path());
    db.expectUnconfirmedRecordingsMended([&server] { ASSERT_TRUE(server.restart()) << server.failure().toStdString(); },
                                         [&db](const HostRun &) { db.reconnect(); });
}

} // namespace remessa_server_processes_test
