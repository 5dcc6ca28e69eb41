// "quira-host remessa" as clerks and machines run it: several programs sending one batch
// at once, a program killed at any moment of its run, another program's lock held when
// the batch is recorded, the journal of a writer killed in the database, a disk that
// fills up. A batch reaches the folder once and whole, only under the name the batch
// records, and every run that sends nothing says why and ends with status 1.

#include "host/host_session.h"
#include "tests/platform/oracle/killed_writer.h"
#include "tests/remittance/small_filesystem.h"
#include "tests/support/host_program.h"
#include "tests/support/remittance_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_server.h"

#include "platform/db/query.h"
#include "platform/db/field.h"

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

namespace remessa_processes_test {

using quira::test::HostRun;

namespace {

// Copies of the demo batch's twelve titles, with their modality rows and items, until the
// batch holds some three thousand items: a run long enough to be cut off anywhere.
const char *const kGrowBatch = R"sql(
CREATE TEMP TABLE seq AS WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 250) SELECT i FROM c;
CREATE TEMP TABLE t AS SELECT T.*, seq.i AS NOVO FROM "QUIRA_FIN.TITULO_PAGAR" T, seq
  WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT SEQUENCIAL_TITULO_PAGAR FROM "QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO"
                                      WHERE SEQUENCIAL_PAGAMENTO = 1);
UPDATE t SET SEQUENCIAL_TITULO_PAGAR = 1000000 * NOVO + SEQUENCIAL_TITULO_PAGAR,
  ID_TITULO_PAGAR_MODALIDADE = 1000000 * NOVO + ID_TITULO_PAGAR_MODALIDADE, NUMERO_TITULO = NUMERO_TITULO || '-' || NOVO;
CREATE TEMP TABLE m AS SELECT M.*, t.NOVO AS NOVO2 FROM "QUIRA_FIN.TITULO_PAGAR_MODALIDADE" M
  JOIN t ON 1000000 * t.NOVO + M.ID_TITULO_PAGAR_MODALIDADE = t.ID_TITULO_PAGAR_MODALIDADE;
UPDATE m SET ID_TITULO_PAGAR_MODALIDADE = 1000000 * NOVO2 + ID_TITULO_PAGAR_MODALIDADE,
  SEQUENCIAL_TITULO_PAGAR = 1000000 * NOVO2 + SEQUENCIAL_TITULO_PAGAR;
CREATE TEMP TABLE it AS SELECT I.*, seq.i AS NOVO FROM "QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO" I, seq
  WHERE I.SEQUENCIAL_PAGAMENTO = 1;
UPDATE it SET SEQUENCIAL_ITEM_PAGAMENTO = 1000000 * NOVO + SEQUENCIAL_ITEM_PAGAMENTO,
  SEQUENCIAL_TITULO_PAGAR = 1000000 * NOVO + SEQUENCIAL_TITULO_PAGAR,
  ID_TITULO_PAGAR_MODALIDADE = 1000000 * NOVO + ID_TITULO_PAGAR_MODALIDADE;
ALTER TABLE t DROP COLUMN NOVO;
ALTER TABLE m DROP COLUMN NOVO2;
ALTER TABLE it DROP COLUMN NOVO;
INSERT INTO "QUIRA_FIN.TITULO_PAGAR" SELECT * FROM t;
INSERT INTO "QUIRA_FIN.TITULO_PAGAR_MODALIDADE" SELECT * FROM m;
INSERT INTO "QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO" SELECT * FROM it;
)sql";
constexpr int kItems = 12 * 251;

// Named by the path of the file it went in, the station and the time.
const QString kSent = QStringLiteral("O pagamento 1 já foi enviado no arquivo /");
const QString kBeingSent = QStringLiteral("O pagamento 1 já está sendo enviado");

// A file the bank can take: CR LF records of 240 bytes, the last the file trailer that
// counts them all.
bool whole(const QString &path)
{
    return quira::test::wholeRecords(path, quira::test::kCnab240Trailer) > 0;
}

class RemessaProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These programs meet one another in the database file itself (its locks, its
        // journal, its disk); on the server they meet in its rows, which
        // test_remessa_server_processes shows.
        if (quira::test::testsRunOnServer())
            GTEST_SKIP() << "trata do arquivo do banco de dados: no servidor, test_remessa_server_processes";
        ASSERT_TRUE(m_dir.isValid());
        {
            host::HostSession session;
            session.openDatabase(m_database);
        }
        exec(QStringLiteral("update \"QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO\" set DIRETORIO_ARQUIVO_REMESSA = '%1/'")
                 .arg(m_folder));
        exec(QString::fromUtf8(kGrowBatch));
        ASSERT_EQ(value("select count(*) from \"QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO\" where SEQUENCIAL_PAGAMENTO = 1"),
                  QString::number(kItems));
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }

    // On the file itself, as another program reaches it.
    void exec(const QString &sql, const QString &file = {})
    {
        sqlite3 *handle = nullptr;
        ASSERT_EQ(sqlite3_open((file.isEmpty() ? m_database : file).toUtf8().constData(), &handle), SQLITE_OK);
        char *error = nullptr;
        const int result = sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error);
        EXPECT_EQ(result, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(handle);
    }
    QString value(const char *sql)
    {
        sqlite3 *handle = nullptr;
        sqlite3_open(m_database.toUtf8().constData(), &handle);
        sqlite3_stmt *statement = nullptr;
        QString text;
        if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        sqlite3_close(handle);
        return text;
    }
    QString recorded() { return value("select SITUACAO || ' ' || coalesce(NOME_ARQUIVO, '') from \"QUIRA_FIN.PAGAMENTO_ELETRONICO\" where SEQUENCIAL_PAGAMENTO = 1"); }
    QString claims() { return value("select count(*) from \"QUIRA_FIN.ENVIO_REMESSA\""); }

    // The batch approved again and its folder emptied, for another try.
    void unsend()
    {
        exec(QStringLiteral("update \"QUIRA_FIN.PAGAMENTO_ELETRONICO\" set SITUACAO = 'A', NOME_ARQUIVO = null"
                            " where SEQUENCIAL_PAGAMENTO = 1"));
        quira::test::RemittanceFolder(m_folder).empty();
    }

    QStringList arguments() const { return {"--database", m_database, "remessa", "itau", "--pagamento", "1"}; }
    std::unique_ptr<QProcess> start() { return quira::test::startHost(arguments(), m_ini); }
    HostRun send() { return quira::test::runHost(arguments(), {}, m_ini); }

    QStringList finalFiles() const { return quira::test::RemittanceFolder(m_folder).finalFiles(); }
    QStringList hiddenFiles() const { return quira::test::RemittanceFolder(m_folder).hiddenFiles(); }

    // The folder holds one file, whole, under the name the batch records, and nothing else.
    void expectOneRecordedFile()
    {
        ASSERT_EQ(finalFiles().size(), 1) << finalFiles().join(' ').toStdString();
        const QString name = finalFiles().first();
        EXPECT_TRUE(whole(m_folder + "/" + name)) << name.toStdString();
        EXPECT_EQ(recorded(), "E " + QFileInfo(name).completeBaseName());
        EXPECT_EQ(hiddenFiles(), QStringList());
        EXPECT_EQ(claims(), "0");
    }

    QTemporaryDir m_dir;
    QString m_database = m_dir.filePath("demo.db");
    QString m_folder = m_dir.filePath("remessa");
    QString m_ini = m_dir.filePath("quirafin.ini");
};

} // namespace

TEST_F(RemessaProcesses, ProgramsSendingOneBatchAtOnceMakeOneFile)
{
    for (const int programs : {2, 8}) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            SCOPED_TRACE(QStringLiteral("%1 programas, tentativa %2").arg(programs).arg(attempt + 1).toStdString());
            unsend();
            const quira::test::SentAtOnce ended = quira::test::sendAtOnce(
                programs, [this] { return start(); },
                [](const HostRun &run) { return run.status == 1 && (run.err.contains(kBeingSent) || run.err.contains(kSent)); });
            EXPECT_EQ(ended.otherwise, QStringList());
            EXPECT_EQ(ended.sent.size(), 1);
            expectOneRecordedFile();
            EXPECT_EQ(QFileInfo(ended.sent.value(0)).fileName(), finalFiles().value(0));
        }
    }
}

// Killed while it validates, writes, checks, records or names: what it left is a batch not
// sent, or one sent in a whole file of its name, or a state the next run mends and tells.
TEST_F(RemessaProcesses, AProgramKilledAtAnyMomentLeavesNoFileTheBatchDoesNotRecord)
{
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(send().status, 0);
    const qint64 runMs = timer.elapsed();
    constexpr int kMoments = 14;
    for (int moment = 0; moment <= kMoments; ++moment) {
        const qint64 delay = runMs * moment / kMoments;
        SCOPED_TRACE(QStringLiteral("morto após %1 ms de %2").arg(delay).arg(runMs).toStdString());
        unsend();
        auto program = start();
        ASSERT_TRUE(program->waitForStarted());
        QThread::msleep(delay);
        program->kill();
        program->waitForFinished();

        for (const QString &name : finalFiles()) {
            EXPECT_EQ(recorded(), "E " + QFileInfo(name).completeBaseName());
            EXPECT_TRUE(whole(m_folder + "/" + name)) << name.toStdString();
        }
        EXPECT_EQ(value("pragma integrity_check"), "ok");

        const HostRun next = send();
        if (next.status == 0)
            EXPECT_EQ(QFileInfo(next.out.trimmed()).fileName(), finalFiles().value(0));
        else
            EXPECT_TRUE(next.status == 1 && next.err.contains(kSent)) << next.status << " " << next.err.toStdString();
        expectOneRecordedFile();
    }
}

// A reader's open transaction at the end of the run holds the recording past the wait:
// the run says the database is busy, and the file it wrote goes with the batch unsent.
TEST_F(RemessaProcesses, ALockHeldWhenTheBatchIsRecordedIsToldAndLeavesNoFile)
{
    auto program = start();
    ASSERT_TRUE(program->waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (hiddenFiles().isEmpty() && program->state() == QProcess::Running && waited.elapsed() < 30000)
        QThread::usleep(200);
    sqlite3 *reader = nullptr;
    ASSERT_EQ(sqlite3_open(m_database.toUtf8().constData(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM \"QUIRA_FIN.PAGAMENTO_ELETRONICO\"", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // Held until the run has told it, then let go as a reader ends.
    program->setReadChannel(QProcess::StandardError);
    QByteArray told;
    while (!told.contains("Não foi possível marcar") && program->state() == QProcess::Running
           && waited.elapsed() < 60000)
        if (program->waitForReadyRead(100))
            told += program->readAllStandardError();
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    HostRun run = quira::test::finishedHost(*program);
    run.err.prepend(QString::fromUtf8(told));

    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("Não foi possível marcar o pagamento 1 como enviado: O banco de dados"))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("está ocupado por outro usuário ou programa")) << run.err.toStdString();
    EXPECT_EQ(finalFiles(), QStringList());
    EXPECT_EQ(hiddenFiles(), QStringList());
    EXPECT_EQ(recorded(), "A ");

    const HostRun next = send();
    EXPECT_EQ(next.status, 0) << next.err.toStdString();
    expectOneRecordedFile();
}

// A send stopped while its file is written, and another run of the batch meanwhile: on
// the database reached under another name (a link to its file), or once a file beside the
// database was removed. The send stopped is alive all the same: the other run is refused
// by name and leaves its file alone, and the send, let go on, delivers the batch once.
TEST_F(RemessaProcesses, ASendAtWorkIsAliveWhateverNameTheDatabaseIsReachedBy)
{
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
        ASSERT_TRUE(stopped) << "o envio terminou antes de se ver o seu arquivo";
        QFile::remove(m_database + "-envios");
        if (c.database == copy) {
            ASSERT_TRUE(quira::test::copyDatabase(m_database, copy));
        }

        QStringList other = arguments();
        other[1] = c.database;
        const HostRun second = quira::test::runHost(other, {}, m_ini);
        const QStringList leftBySecond = hiddenFiles() + finalFiles();
        ::kill(pid_t(first->processId()), SIGCONT);
        const HostRun sent = quira::test::finishedHost(*first);

        EXPECT_EQ(second.status, 1) << second.err.toStdString();
        EXPECT_TRUE(second.err.contains(kBeingSent)) << second.err.toStdString();
        EXPECT_FALSE(second.err.contains("nenhum arquivo foi entregue")) << second.err.toStdString();
        EXPECT_EQ(leftBySecond.size(), 1) << leftBySecond.join(' ').toStdString();
        EXPECT_TRUE(leftBySecond.value(0).startsWith('.')) << leftBySecond.join(' ').toStdString();
        EXPECT_EQ(sent.status, 0) << sent.err.toStdString();
        expectOneRecordedFile();
        EXPECT_EQ(QFileInfo(sent.out.trimmed()).fileName(), finalFiles().value(0));
    }
}

// A writer killed in the middle of a transaction leaves its journal: the next program
// plays it back and works on the database as it was.
TEST_F(RemessaProcesses, TheJournalOfAKilledWriterIsPlayedBackAndTheBatchIsSent)
{
    quira::test::killedInTheMiddleOfATransaction(
        m_database, "BEGIN; UPDATE \"QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO\" SET SEQUENCIAL_PAGAMENTO = 2;");
    ASSERT_GT(QFileInfo(m_database + "-journal").size(), 0) << "o escritor não deixou diário";

    const HostRun session = quira::test::runHost({"--database", m_database, "sessao"}, {}, m_ini);
    EXPECT_EQ(session.status, 0) << session.err.toStdString();
    const HostRun run = send();
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    expectOneRecordedFile();
    EXPECT_EQ(value("select count(*) from \"QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO\" where SEQUENCIAL_PAGAMENTO = 1"),
              QString::number(kItems));
    EXPECT_EQ(value("pragma integrity_check"), "ok");
}

namespace {

// quira-host run from the child that sees the small disk: "status|standard error".
QString runInChild(const QStringList &arguments, const QString &dir, const QString &ini)
{
    const HostRun run = quira::test::spawnedRun(QStringLiteral("host/quira-host"), arguments, dir, ini);
    return QStringLiteral("%1|%2").arg(run.status).arg(run.err);
}

} // namespace

// The remittance folder's disk fills up while the file is written: told, and nothing stays.
TEST_F(RemessaProcesses, AFolderThatFillsUpIsToldAndLeavesNoFile)
{
    const auto seen = quira::remittance::testing::inSmallFilesystem(m_folder, {64, false, false}, [&] {
        const QString said = runInChild(arguments(), m_dir.path(), m_ini);
        return said + "|" + QDir(m_folder).entryList(QDir::Files | QDir::Hidden).join(' ');
    });
    if (!seen)
        GTEST_SKIP() << "este sistema não deixa montar um disco pequeno";
    const QStringList parts = seen->split('|');
    ASSERT_EQ(parts.size(), 3) << seen->toStdString();
    EXPECT_EQ(parts[0], "1") << parts[1].toStdString();
    EXPECT_TRUE(parts[1].contains("Erro ao gravar o arquivo " + m_folder + "/PG")) << parts[1].toStdString();
    EXPECT_TRUE(parts[1].contains("espaço")) << parts[1].toStdString();
    EXPECT_EQ(parts[2], "");
    EXPECT_EQ(recorded(), "A ");
    EXPECT_EQ(claims(), "0");
}

// The database's disk is full: the run says so, writes no file, and the next run, the
// disk freed, sends the batch.
TEST_F(RemessaProcesses, ADatabaseOnAFullDiskIsToldAndLeavesNoFile)
{
    const QString disk = m_dir.filePath("disco");
    ASSERT_TRUE(QDir().mkpath(disk));
    const int pages = int(QFileInfo(m_database).size() / 4096) + 64;
    const auto seen = quira::remittance::testing::inSmallFilesystem(disk, {pages, false, false}, [&] {
        const QString database = disk + "/demo.db";
        QFile::copy(m_database, database);
        {
            QFile filler(disk + "/.cheio");
            filler.open(QIODevice::WriteOnly);
            const QByteArray page(4096, 'x');
            while (filler.write(page) == page.size() && filler.flush()) {
            }
        }
        QStringList args = arguments();
        args[1] = database;
        const QString full = runInChild(args, m_dir.path(), m_ini);
        const QString left = QDir(m_folder).entryList(QDir::Files | QDir::Hidden).join(' ');
        QFile::remove(disk + "/.cheio");
        const QString freed = runInChild(args, m_dir.path(), m_ini).section('|', 0, 0);
        return full + "|" + left + "|" + freed;
    });
    if (!seen)
        GTEST_SKIP() << "este sistema não deixa montar um disco pequeno";
    const QStringList parts = seen->split('|');
    ASSERT_EQ(parts.size(), 4) << seen->toStdString();
    EXPECT_EQ(parts[0], "1") << parts[1].toStdString();
    EXPECT_TRUE(parts[1].contains("Não há espaço livre no disco do banco de dados")) << parts[1].toStdString();
    EXPECT_EQ(parts[2], "");
    EXPECT_EQ(parts[3], "0");
    EXPECT_EQ(finalFiles().size(), 1);
    EXPECT_EQ(hiddenFiles(), QStringList());
}

// A new machine, and several clerks sending at its first start: each program finds no
// database and builds the demo's. One of them names its database first, and every other
// works on that one, not on a database of its own put in its place.
TEST(RemessaFirstStart, ProgramsStartingOnANewMachineAtOnceSendTheBatchOnce)
{
    if (quira::test::testsRunOnServer())
        GTEST_SKIP() << "trata do arquivo do banco de dados que cada programa faz na primeira partida";
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(QStringLiteral("tentativa %1").arg(attempt + 1).toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QStringList arguments{"--database", dir.filePath("demo.db"), "remessa", "itau", "--pagamento", "1"};
        const quira::test::SentAtOnce ended = quira::test::sendAtOnce(
            8, [&] { return quira::test::startHost(arguments, dir.filePath("quirafin.ini")); },
            [](const HostRun &run) { return run.status == 1 && (run.err.contains(kBeingSent) || run.err.contains(kSent)); });
        EXPECT_TRUE(ended.otherwise.isEmpty()) << ended.otherwise.join('\n').toStdString();
        EXPECT_EQ(ended.sent.size(), 1);
        const quira::test::RemittanceFolder folder(dir.filePath("remessa"));
        EXPECT_EQ(folder.finalFiles().size(), 1) << folder.finalFiles().join(' ').toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList({"demo.db.tmp-*"}, QDir::Files | QDir::Hidden), QStringList());
    }
}

} // namespace remessa_processes_test
