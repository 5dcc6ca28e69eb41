// The Cobrança screen's "Remessa" as clerks and machines run it: several stations sending
// the same titles at once, a program killed at any moment of its send, a file put under
// the remittance's name by another program while it is written, a folder that fills up.
// No title goes in two files, a file is under its final name only whole and only with the
// titles that name it, no file is replaced, and what a send cut off left is mended and
// told by the next one.

#include "host/host_session.h"
#include "tests/remittance/small_filesystem.h"
#include "tests/support/db_fixture.h"
#include "tests/support/host_program.h"
#include "tests/support/remittance_folder.h"

#include "platform/db/database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <unistd.h>

namespace collection_sending_processes_test {

using quira::test::HostRun;

namespace {

// The Itaú account's two demo titles copied: a send long enough to be cut off anywhere.
const char *const kGrowTitles = R"sql(
CREATE TEMP TABLE seq AS WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1) SELECT i FROM c;
CREATE TEMP TABLE t AS SELECT T.*, seq.i AS NOVO FROM "QUIRA_FIN.TITULO_RECEBER" T, seq
  WHERE T.SEQUENCIAL_TITULO_RECEBER IN (11, 12);
UPDATE t SET SEQUENCIAL_TITULO_RECEBER = 1000000 * NOVO + SEQUENCIAL_TITULO_RECEBER,
  NUMERO_TITULO = NUMERO_TITULO || '.' || NOVO;
ALTER TABLE t DROP COLUMN NOVO;
INSERT INTO "QUIRA_FIN.TITULO_RECEBER" SELECT * FROM t;
DROP TABLE t;
DROP TABLE seq;
)sql";

const QStringList kRefusals = {QStringLiteral("já foi enviado ao banco na remessa CB"),
                               QStringLiteral("está sendo enviado ao banco na remessa CB"),
                               QStringLiteral("acaba de ser enviado ao banco por outra estação")};

bool refused(const HostRun &run)
{
    return run.status == 1 && std::any_of(kRefusals.begin(), kRefusals.end(), [&](const QString &r) {
               return run.err.contains(r);
           });
}

// A collection file the bank can take, with a header and one record a title.
bool whole(const QString &path, int titles)
{
    return quira::test::wholeRecords(path, quira::test::kCnab400Trailer) == titles + 2;
}

class CollectionProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(m_folder));
        m_session.openDatabase(m_database);
        database().Execute(QStringLiteral("update QUIRA_FIN.PARAMETRO_COBRANCA set DIRETORIO_ARQUIVO_REMESSA = '%1/'"
                                          " where SEQUENCIAL_CONTA_CORRENTE = 1")
                               .arg(m_folder));
        ASSERT_EQ(sent(), "0");
    }

    // The account's titles made `copies` + 1 times as many.
    void grow(int copies)
    {
        char *error = nullptr;
        const QByteArray sql = QString::fromUtf8(kGrowTitles).arg(copies).toUtf8();
        ASSERT_EQ(sqlite3_exec(database().Handle(), sql.constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
        m_titles = 2 * (copies + 1);
    }

    db::TDatabase &database() { return m_session.database(); }
    QString value(const QString &sql) { return quira::test::firstValue(database(), sql).toString(); }
    // How many of the account's titles name the file `name` (any file when empty).
    QString sent(const QString &name = {})
    {
        return value(QStringLiteral("select count(*) from QUIRA_FIN.TITULO_RECEBER where SEQUENCIAL_CONTA_COBRANCA = 1"
                                    " and NOME_ARQUIVO_COBRANCA %1")
                         .arg(name.isEmpty() ? QStringLiteral("is not null")
                                             : QStringLiteral("= '%1/%2'").arg(m_folder, name)));
    }
    QString claims() { return value(QStringLiteral("select count(*) from QUIRA_FIN.ENVIO_COBRANCA")); }
    QString fileNumber()
    {
        return value(QStringLiteral(
            "select NUMERO_ARQUIVO from QUIRA_FIN.PARAMETRO_COBRANCA where SEQUENCIAL_CONTA_CORRENTE = 1"));
    }

    // The titles unsent again and the folder emptied, for another try.
    void unsend()
    {
        database().Execute(QStringLiteral("update QUIRA_FIN.TITULO_RECEBER set NOME_ARQUIVO_COBRANCA = null"));
        database().Execute(QStringLiteral("update QUIRA_FIN.PARAMETRO_COBRANCA set NUMERO_ARQUIVO = 0"));
        database().Execute(QStringLiteral("delete from QUIRA_FIN.ENVIO_COBRANCA"));
        quira::test::RemittanceFolder(m_folder).empty();
    }

    // The file the send of `program` claimed its titles for, once it has; empty when the
    // program ended first.
    QString claimedBy(QProcess &program)
    {
        if (!program.waitForStarted())
            return QString();
        QElapsedTimer waited;
        waited.start();
        while (program.state() == QProcess::Running && waited.elapsed() < 30000) {
            const QString path = value(QStringLiteral("select max(NOME_ARQUIVO_COBRANCA) from QUIRA_FIN.TITULO_RECEBER"));
            if (!path.isEmpty())
                return path;
            QThread::usleep(200);
        }
        return QString();
    }

    QStringList arguments() const { return {m_database, QStringLiteral("1")}; }
    std::unique_ptr<QProcess> start() { return quira::test::startCollectionSender(arguments(), m_ini); }
    HostRun send() { return quira::test::runCollectionSender(arguments(), m_ini); }

    QStringList finalFiles() const { return quira::test::RemittanceFolder(m_folder).finalFiles(); }
    QStringList hiddenFiles() const { return quira::test::RemittanceFolder(m_folder).hiddenFiles(); }

    // Every final file is whole and holds every title, which name it.
    void expectOnlyWholeFilesOfTheTitles()
    {
        for (const QString &name : finalFiles()) {
            EXPECT_TRUE(whole(m_folder + "/" + name, m_titles)) << name.toStdString();
            EXPECT_EQ(sent(name), QString::number(m_titles)) << name.toStdString();
        }
    }
    // The folder holds one file, whole, that every title names, and nothing else.
    void expectOneFileOfTheTitles()
    {
        ASSERT_EQ(finalFiles().size(), 1) << finalFiles().join(' ').toStdString();
        expectOnlyWholeFilesOfTheTitles();
        EXPECT_EQ(hiddenFiles(), QStringList());
        EXPECT_EQ(claims(), "0");
        EXPECT_EQ(fileNumber(), "1");
    }
    // Nothing sent: no file, no title taken, the account's number as it was.
    void expectNothingSent()
    {
        EXPECT_EQ(quira::test::RemittanceFolder(m_folder).everyFile(), QStringList());
        EXPECT_EQ(sent(), "0");
        EXPECT_EQ(claims(), "0");
        EXPECT_EQ(fileNumber(), "0");
    }

    QTemporaryDir m_dir;
    QString m_database = m_dir.filePath("demo.db");
    QString m_folder = m_dir.filePath("cobranca");
    QString m_ini = m_dir.filePath("quirafin.ini");
    host::HostSession m_session;
    int m_titles = 2;
};

} // namespace

TEST_F(CollectionProcesses, StationsSendingTheSameTitlesAtOnceMakeOneFile)
{
    grow(300);
    for (const int programs : {2, 6}) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(QStringLiteral("%1 programas, tentativa %2").arg(programs).arg(attempt + 1).toStdString());
            unsend();
            const quira::test::SentAtOnce ended = quira::test::sendAtOnce(programs, [this] { return start(); }, refused);
            EXPECT_EQ(ended.otherwise, QStringList());
            EXPECT_EQ(ended.sent.size(), 1);
            expectOneFileOfTheTitles();
            EXPECT_EQ(QFileInfo(ended.sent.value(0)).fileName(), finalFiles().value(0));
        }
    }
}

// Killed while it lays the titles out, claims them, writes, names or lets go: what it left
// is titles unsent, or sent in a whole file of their name, or a claim the next send mends
// and tells. Half the moments fall before the claim, half after it, where the file is
// written and named.
TEST_F(CollectionProcesses, AProgramKilledAtAnyMomentLeavesNoTitleInAFileThatIsNotThere)
{
    grow(300);
    QElapsedTimer timer;
    timer.start();
    auto timed = start();
    ASSERT_FALSE(claimedBy(*timed).isEmpty());
    const qint64 claimMs = timer.elapsed();
    ASSERT_EQ(quira::test::finishedHost(*timed).status, 0);
    const qint64 afterMs = timer.elapsed() - claimMs;
    constexpr int kMoments = 6;
    for (int moment = 0; moment < 2 * kMoments; ++moment) {
        const bool afterClaim = moment >= kMoments;
        const qint64 delay = afterClaim ? afterMs * (moment - kMoments) / kMoments : claimMs * moment / kMoments;
        SCOPED_TRACE(QStringLiteral("morto %1 ms %2").arg(delay).arg(afterClaim ? "após a reserva" : "após o início")
                         .toStdString());
        unsend();
        auto program = start();
        ASSERT_TRUE(program->waitForStarted());
        if (afterClaim && claimedBy(*program).isEmpty())
            continue;  // it ended first
        QThread::msleep(delay);
        program->kill();
        program->waitForFinished();

        expectOnlyWholeFilesOfTheTitles();
        EXPECT_EQ(value(QStringLiteral("pragma integrity_check")), "ok");
        // Titles that name a file not in the folder are a claim left to mend, never a dead end.
        const bool named = finalFiles().size() == 1;
        const bool leftToMend = claims() != "0";
        if (!leftToMend) {
            EXPECT_TRUE(sent() == "0" || named) << sent().toStdString();
        }

        const HostRun next = send();
        if (next.status == 0) {
            EXPECT_EQ(QFileInfo(next.out.trimmed()).fileName(), finalFiles().value(0));
        } else {
            EXPECT_TRUE(next.status == 1 && next.err.contains(kRefusals[0])) << next.status << " " << next.err.toStdString();
        }
        // A claim whose file has its name already is let go without a word.
        if (leftToMend && !named) {
            EXPECT_TRUE(next.err.startsWith("A remessa de cobrança " + m_folder + "/CB")) << next.err.toStdString();
        }
        expectOneFileOfTheTitles();
    }
}

// Another program puts a file under the remittance's name while the remittance is written:
// that file stays as it was, the titles are let go, and the next send takes the next name.
TEST_F(CollectionProcesses, AFileThatTakesTheNameMeanwhileIsNeverReplaced)
{
    grow(1000);
    auto program = start();
    const QString claimed = claimedBy(*program);
    ASSERT_FALSE(claimed.isEmpty()) << "a remessa terminou antes de se ver o seu nome";
    const QByteArray foreign = "o arquivo de outro programa\r\n";
    {
        QFile other(claimed);
        ASSERT_TRUE(other.open(QIODevice::NewOnly | QIODevice::WriteOnly));
        other.write(foreign);
    }
    const HostRun run = quira::test::finishedHost(*program);

    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith("Remessa não gravada: o arquivo " + claimed + " não pôde receber o seu nome: outro "
                                   "arquivo com o mesmo nome foi criado na pasta " + m_folder))
        << run.err.toStdString();
    QFile other(claimed);
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), foreign);
    EXPECT_EQ(finalFiles(), QStringList{QFileInfo(claimed).fileName()});
    EXPECT_EQ(hiddenFiles(), QStringList());
    EXPECT_EQ(sent(), "0");
    EXPECT_EQ(claims(), "0");
    EXPECT_EQ(fileNumber(), "0");

    const HostRun next = send();
    ASSERT_EQ(next.status, 0) << next.err.toStdString();
    EXPECT_NE(next.out.trimmed(), claimed);
    EXPECT_TRUE(whole(next.out.trimmed(), m_titles));
    EXPECT_EQ(sent(QFileInfo(next.out.trimmed()).fileName()), QString::number(m_titles));
}

// A send stopped while its file is written, and another station's send of the same titles
// meanwhile: on the database reached under another name (a link to its file), or once a
// file beside the database was removed. The send stopped is alive all the same: the other
// is refused by name and leaves its file alone, and the send, let go on, ends whole.
TEST_F(CollectionProcesses, ASendAtWorkIsAliveWhateverNameTheDatabaseIsReachedBy)
{
    grow(1000);
    const QString link = m_dir.filePath("ligacao.db");
    ASSERT_EQ(::link(QFile::encodeName(m_database).constData(), QFile::encodeName(link).constData()), 0);
    const QString copy = m_dir.filePath("copia.db");
    const struct {
        const char *what;
        QString database;
    } cases[] = {{"pela ligação", link}, {"sem o arquivo ao lado", m_database}, {"numa cópia do banco", copy}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        unsend();
        auto first = start();
        ASSERT_TRUE(first->waitForStarted());
        const bool stopped = quira::test::stoppedOnceIdle(*first, m_database, [&] { return hiddenFiles().size() == 1; });
        ASSERT_TRUE(stopped) << "a remessa terminou antes de se ver o seu arquivo";
        QFile::remove(m_database + "-envios");
        if (c.database == copy) {
            ASSERT_TRUE(quira::test::copyDatabase(m_database, copy));
        }

        const HostRun second = quira::test::runCollectionSender({c.database, QStringLiteral("1")}, m_ini);
        const QStringList leftBySecond = quira::test::RemittanceFolder(m_folder).everyFile();
        ::kill(pid_t(first->processId()), SIGCONT);
        const HostRun sent = quira::test::finishedHost(*first);

        EXPECT_TRUE(refused(second)) << second.status << " " << second.err.toStdString();
        EXPECT_FALSE(second.err.contains("interrompida")) << second.err.toStdString();
        EXPECT_EQ(leftBySecond.size(), 1) << leftBySecond.join(' ').toStdString();
        EXPECT_TRUE(leftBySecond.value(0).startsWith('.')) << leftBySecond.join(' ').toStdString();
        EXPECT_EQ(sent.status, 0) << sent.err.toStdString();
        expectOneFileOfTheTitles();
        EXPECT_EQ(QFileInfo(sent.out.trimmed()).fileName(), finalFiles().value(0));
    }
}

// The remittance folder's disk fills up while the file is written: told, and nothing stays.
TEST_F(CollectionProcesses, AFolderThatFillsUpIsToldAndLeavesNothing)
{
    grow(300);
    const auto seen = quira::remittance::testing::inSmallFilesystem(m_folder, {16, false, false}, [&] {
        const HostRun run = quira::test::spawnedRun(QStringLiteral("tests/host/quira-test-remessa-cobranca"),
                                                    arguments(), m_dir.path(), m_ini);
        return QStringLiteral("%1|%2|%3")
            .arg(run.status)
            .arg(run.err, quira::test::RemittanceFolder(m_folder).everyFile().join(' '));
    });
    if (!seen)
        GTEST_SKIP() << "este sistema não deixa montar um disco pequeno";
    const QStringList parts = seen->split('|');
    ASSERT_EQ(parts.size(), 3) << seen->toStdString();
    EXPECT_EQ(parts[0], "1") << parts[1].toStdString();
    EXPECT_TRUE(parts[1].startsWith("Remessa não gravada: ")) << parts[1].toStdString();
    EXPECT_TRUE(parts[1].contains(m_folder + "/CB")) << parts[1].toStdString();
    EXPECT_FALSE(parts[1].contains(".parcial")) << parts[1].toStdString();
    EXPECT_TRUE(parts[1].contains("não há espaço livre no disco da pasta " + m_folder)) << parts[1].toStdString();
    EXPECT_EQ(parts[2], "");
    expectNothingSent();

    const HostRun next = send();
    EXPECT_EQ(next.status, 0) << next.err.toStdString();
    expectOneFileOfTheTitles();
}

} // namespace collection_sending_processes_test
