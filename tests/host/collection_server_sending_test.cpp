// The Cobrança screen's "Remessa" of stations on one database server, each program with its
// own connection: killed before and after every statement that makes its work last, its
// backend ended or the server restarted around the marking of its file as whole, a row
// another connection holds at the claim, and many stations sending the same titles at
// once. No title goes in two files, a file is under its name only whole and with the
// titles that name it, the account's number is given once, and what a send cut off left
// is mended by the next one from the server's record.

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

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>

namespace collection_server_sending_test {

using quira::test::HostRun;

namespace {

// What makes a send last on the server: the commit that claims the titles, and the marking
// of the file as whole, a statement of its own.
const char *const kLasting = "COMMIT|update QUIRA_FIN.ENVIO_COBRANCA set SITUACAO";

const QStringList kRefusals = {QStringLiteral("já foi enviado ao banco na remessa CB"),
                               QStringLiteral("está sendo enviado ao banco na remessa CB"),
                               QStringLiteral("acaba de ser enviado ao banco por outra estação")};
const QString kUnconfirmed = QStringLiteral("e o servidor não confirmou: confira a remessa ");
const QString kMendedUnwhole = QStringLiteral("foi interrompida antes de o arquivo ficar completo");
const QString kMendedWhole = QStringLiteral("foi interrompida depois de o arquivo ficar completo");

bool refused(const HostRun &run)
{
    return run.status == 1
        && std::any_of(kRefusals.begin(), kRefusals.end(), [&](const QString &r) { return run.err.contains(r); });
}

// The statement preload's settings for the program the test starts next, and none after
// it: held still (SIGSTOP), the answer lost with a connection that died.
class PreloadFor {
public:
    explicit PreloadFor(const std::vector<std::pair<const char *, QByteArray>> &settings) : m_settings(settings)
    {
        qputenv("LD_PRELOAD", quira::test::statementStopLibrary());
        qputenv("QUIRA_STOP_STATEMENT", kLasting);
        qputenv("QUIRA_STOP_ANSWER_LOST", "1");
        for (const auto &[name, value] : m_settings)
            qputenv(name, value);
    }
    ~PreloadFor()
    {
        qunsetenv("LD_PRELOAD");
        qunsetenv("QUIRA_STOP_STATEMENT");
        qunsetenv("QUIRA_STOP_ANSWER_LOST");
        for (const auto &setting : m_settings)
            qunsetenv(setting.first);
    }

private:
    std::vector<std::pair<const char *, QByteArray>> m_settings;
};

class CollectionServerSending : public ::testing::Test {
protected:
    void SetUp() override
    {
        QUIRA_NEEDS_TEST_SERVER();
        m_server.emplace(quira::test::ServerContents::Demo);
        useDatabase(m_server->address(), m_server->url(QStringLiteral("quira_estacao")));
    }

    // The demo's database at `admin`, which stations reach at `station`.
    void useDatabase(const db::ServerAddress &admin, const QString &station)
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(m_folder));
        m_adminAddress = admin;
        m_station = station;
        m_admin.emplace(admin);
        exec(QStringLiteral("update QUIRA_FIN.PARAMETRO_COBRANCA set DIRETORIO_ARQUIVO_REMESSA = $1"
                            " where SEQUENCIAL_CONTA_CORRENTE = 1"),
             {m_folder + QLatin1Char('/')});
        m_titles = value(QStringLiteral("select count(*) from QUIRA_FIN.TITULO_RECEBER where SEQUENCIAL_CONTA_COBRANCA = 1"
                                        " and NOME_ARQUIVO_COBRANCA is null"))
                       .toInt();
        ASSERT_GT(m_titles, 0);
    }
    // Again after the server was restarted under the test's connection.
    void reconnect() { m_admin->reconnect(); }

    void exec(const QString &sql, const QVariantList &values = {}) { m_admin->exec(sql, values); }
    QString value(const QString &sql, const QVariantList &values = {}) { return m_admin->value(sql, values); }
    // How many of the account's titles name the file `path` (any file when empty).
    int sent(const QString &path = {})
    {
        return value(QStringLiteral("select count(*) from QUIRA_FIN.TITULO_RECEBER where SEQUENCIAL_CONTA_COBRANCA = 1"
                                    " and NOME_ARQUIVO_COBRANCA = coalesce($1, NOME_ARQUIVO_COBRANCA)"),
                     {path.isEmpty() ? QVariant() : QVariant(path)})
            .toInt();
    }
    QString claims() { return value(QStringLiteral("select count(*) from QUIRA_FIN.ENVIO_COBRANCA")); }
    QString fileNumber()
    {
        return value(QStringLiteral("select NUMERO_ARQUIVO from QUIRA_FIN.PARAMETRO_COBRANCA where SEQUENCIAL_CONTA_CORRENTE = 1"));
    }
    void endStations() { m_admin->endStations(); }
    void unsend()
    {
        exec(QStringLiteral("update QUIRA_FIN.TITULO_RECEBER set NOME_ARQUIVO_COBRANCA = null"));
        exec(QStringLiteral("update QUIRA_FIN.PARAMETRO_COBRANCA set NUMERO_ARQUIVO = 0"));
        exec(QStringLiteral("delete from QUIRA_FIN.ENVIO_COBRANCA"));
        quira::test::RemittanceFolder(m_folder).empty();
    }

    QStringList arguments() const { return {m_station, QStringLiteral("1")}; }
    std::unique_ptr<QProcess> start() { return quira::test::startCollectionSender(arguments(), m_ini); }
    HostRun send() { return quira::test::runCollectionSender(arguments(), m_ini); }

    QStringList finalFiles() const { return quira::test::RemittanceFolder(m_folder).finalFiles(); }
    QStringList hiddenFiles() const { return quira::test::RemittanceFolder(m_folder).hiddenFiles(); }

    // How many statements that make a send last a whole send sends; the titles are then
    // unsent again.
    int lastingOfASend()
    {
        const QString count = m_dir.filePath("contagem");
        HostRun run;
        {
            const PreloadFor preload({{"QUIRA_STOP_COUNT", QFile::encodeName(count)}});
            run = send();
        }
        const int statements = quira::test::takeStatementCount(count, run);
        unsend();
        return statements;
    }

    // Whatever a send left: no title in two files, a file under its name only whole and
    // with every title naming it, the account's number given once for the titles' file or
    // not at all; titles taken for a file not yet named are their claim's to mend.
    void expectNothingHalfRecorded()
    {
        const QStringList files = finalFiles();
        ASSERT_LE(files.size(), 1) << files.join(' ').toStdString();
        const int taken = sent();
        EXPECT_TRUE(taken == 0 || taken == m_titles) << taken;
        EXPECT_EQ(fileNumber(), taken == 0 && claims() == "0" ? "0" : "1");
        if (!files.isEmpty()) {
            const QString path = m_folder + "/" + files.front();
            EXPECT_EQ(quira::test::wholeRecords(path, quira::test::kCnab400Trailer), m_titles + 2);
            EXPECT_EQ(sent(path), m_titles);
        } else if (taken > 0) {
            EXPECT_EQ(claims(), "1") << "titles taken for a file neither named nor left for the next send to mend";
        }
    }

    // The folder holds one file, whole, that every title names, and nothing else.
    void expectOneFileOfTheTitles()
    {
        ASSERT_EQ(finalFiles().size(), 1) << finalFiles().join(' ').toStdString();
        const QString path = m_folder + "/" + finalFiles().front();
        EXPECT_EQ(quira::test::wholeRecords(path, quira::test::kCnab400Trailer), m_titles + 2);
        EXPECT_EQ(sent(path), m_titles);
        EXPECT_EQ(hiddenFiles(), QStringList());
        EXPECT_EQ(claims(), "0");
        EXPECT_EQ(fileNumber(), "1");
    }

    // The next send mends what was left, telling `mended` (nothing when empty), and sends
    // the titles, or is refused as they went already.
    void expectTheNextSendMends(const QString &mended)
    {
        const HostRun next = send();
        if (mended.isEmpty())
            EXPECT_FALSE(next.err.contains(QStringLiteral("interrompida"))) << next.err.toStdString();
        else
            EXPECT_TRUE(next.err.contains(mended)) << next.err.toStdString();
        EXPECT_TRUE(next.status == 0 || refused(next)) << next.status << " " << next.err.toStdString();
        expectOneFileOfTheTitles();
    }

    // The file's marking as whole cut off by `fault` before it reached the server and after
    // the server made it: told as unconfirmed, the file hidden, and mended by the next send.
    void expectUnconfirmedMarkingsMended(const std::function<void()> &fault)
    {
        const int marking = lastingOfASend();
        const struct {
            const char *when;
            QString mended;
            int status;
        } cases[] = {
            {"QUIRA_STOP_BEFORE", kMendedUnwhole, 0},
            {"QUIRA_STOP_AFTER", kMendedWhole, 1},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.when);
            unsend();
            std::unique_ptr<QProcess> program;
            {
                const PreloadFor preload({{c.when, QByteArray::number(marking)}});
                program = start();
            }
            ASSERT_TRUE(quira::test::stoppedItself(*program)) << quira::test::finishedHost(*program).err.toStdString();
            fault();
            ::kill(pid_t(program->processId()), SIGCONT);
            const HostRun run = quira::test::finishedHost(*program);
            reconnect();

            EXPECT_EQ(run.status, 1) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(kUnconfirmed)) << run.err.toStdString();
            EXPECT_EQ(finalFiles(), QStringList());
            EXPECT_EQ(hiddenFiles().size(), 1) << hiddenFiles().join(' ').toStdString();
            EXPECT_EQ(sent(), m_titles);
            expectNothingHalfRecorded();

            const HostRun next = send();
            EXPECT_TRUE(next.err.contains(c.mended)) << next.err.toStdString();
            EXPECT_EQ(next.status, c.status) << next.err.toStdString();
            expectOneFileOfTheTitles();
        }
    }

    QTemporaryDir m_dir;
    QString m_folder = m_dir.filePath("cobranca");
    QString m_ini = m_dir.filePath("quirafin.ini");
    std::optional<quira::test::ServerDatabase> m_server;
    db::ServerAddress m_adminAddress;
    QString m_station;
    std::optional<quira::test::ServerAdmin> m_admin;
    int m_titles = 0;
};

} // namespace

// Killed before each lasting statement reaches the server and after the server answered
// it: the first claims the titles, the last marks their file whole.
TEST_F(CollectionServerSending, AStationKilledAroundEveryLastingStatementLeavesNoTitleInAFileThatIsNotThere)
{
    const int statements = lastingOfASend();
    ASSERT_GE(statements, 2);
    for (const char *when : {"QUIRA_STOP_BEFORE", "QUIRA_STOP_AFTER"}) {
        for (int statement = 1; statement <= statements; ++statement) {
            SCOPED_TRACE(QStringLiteral("%1=%2 de %3").arg(QLatin1String(when)).arg(statement).arg(statements).toStdString());
            unsend();
            std::unique_ptr<QProcess> program;
            {
                const PreloadFor preload({{when, QByteArray::number(statement)}});
                program = start();
            }
            ASSERT_TRUE(quira::test::stoppedItself(*program)) << quira::test::finishedHost(*program).err.toStdString();
            ::kill(pid_t(program->processId()), SIGKILL);
            quira::test::finishedHost(*program);
            expectNothingHalfRecorded();
            const bool after = QLatin1String(when) == QLatin1String("QUIRA_STOP_AFTER");
            const bool whole = statement == statements && after;
            const bool claimed = statement > 1 || after;
            expectTheNextSendMends(whole ? kMendedWhole : claimed ? kMendedUnwhole : QString());
        }
    }
}

// The station's backend ended around the marking of its file as whole: before it reached
// the server the file is not known whole, after it the server knows it. Either way the
// station says the server did not confirm, the file stays hidden, and the next send reads
// from the server which it was.
TEST_F(CollectionServerSending, ABackendEndedAroundTheMarkingIsToldAsUnconfirmedAndMendedByTheServersRecord)
{
    expectUnconfirmedMarkingsMended([this] { endStations(); });
}

// Another connection holds the account's row when the send claims its titles: the send
// waits for it, then says the data are busy, and takes no title and writes no file.
TEST_F(CollectionServerSending, ARowAnotherConnectionHoldsAtTheClaimIsWaitedForThenToldAndNothingIsWritten)
{
    db::PgConnection holder(m_adminAddress);
    holder.Begin();
    holder.Run(QStringLiteral("select NUMERO_ARQUIVO from QUIRA_FIN.PARAMETRO_COBRANCA where SEQUENCIAL_CONTA_CORRENTE = 1"
                              " for update"));
    auto program = start();
    bool waited = false;
    while (!waited && program->state() != QProcess::NotRunning) {
        waited = value(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database()"
                                      " and wait_event_type = 'Lock'"))
                 != QLatin1String("0");
        if (!waited)
            program->waitForFinished(1);
    }
    const HostRun run = quira::test::finishedHost(*program);
    holder.Rollback();

    EXPECT_TRUE(waited) << "the send did not wait for the row";
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Os dados estão ocupados por outro usuário ou estação")))
        << run.err.toStdString();
    EXPECT_EQ(quira::test::RemittanceFolder(m_folder).everyFile(), QStringList());
    EXPECT_EQ(sent(), 0);
    EXPECT_EQ(claims(), "0");
    EXPECT_EQ(fileNumber(), "0");
    expectTheNextSendMends(QString());
}

// Of 8, then 16, stations sending the same titles at once one writes their file; the
// others are told the titles are another's.
TEST_F(CollectionServerSending, StationsSendingTheSameTitlesAtOnceMakeOneFile)
{
    for (const int stations : {8, 16}) {
        SCOPED_TRACE(stations);
        unsend();
        const quira::test::SentAtOnce ended = quira::test::sendAtOnce(stations, [this] { return start(); }, refused);
        EXPECT_TRUE(ended.otherwise.isEmpty()) << ended.otherwise.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(ended.sent.size(), 1);
        expectOneFileOfTheTitles();
        EXPECT_EQ(QFileInfo(ended.sent.front()).fileName(), finalFiles().value(0));
    }
}

// The same on a server of the test's own, restarted while the station is at the marking.
class CollectionServerRestart : public CollectionServerSending {
protected:
    void SetUp() override
    {
        // Without the run's server there is no server to start here either.
        QUIRA_NEEDS_TEST_SERVER();
        m_private.emplace();
        ASSERT_TRUE(m_private->started()) << m_private->failure().toStdString();
        const QString admin = m_private->createDatabase(QStringLiteral("cobranca"));
        const HostRun made = quira::test::runHost({"--database", admin, "sessao"}, {}, m_ini);
        ASSERT_EQ(made.status, 0) << made.err.toStdString();
        useDatabase(m_private->address(QStringLiteral("cobranca")),
                    m_private->url(QStringLiteral("cobranca"), QStringLiteral("quira_estacao")));
    }

    std::optional<quira::test::PrivateServer> m_private;
};

TEST_F(CollectionServerRestart, TheServerRestartedAroundTheMarkingIsToldAsUnconfirmedAndMendedByItsRecord)
{
    expectUnconfirmedMarkingsMended([this] { ASSERT_TRUE(m_private->restart()) << m_private->failure().toStdString(); });
}

} // namespace collection_server_sending_test
