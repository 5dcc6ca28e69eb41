// The host's database file as other programs leave it: a writer killed in the middle of
// a transaction leaves its journal, another holds the file locked for a moment. The file
// is still the system's database: the journal is played back, the lock waited for.

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/oracle/schema_loader.h"
#include "tests/platform/oracle/killed_writer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <future>
#include <thread>

namespace database_file_test {

namespace {

// The manifest gives the order of the scripts, so the table exists before the demo script fills
// it. The single row (1, 'um') is what the tests below look for after another program has had its
// hands on the file.
const std::vector<std::pair<QString, QString>> kScripts = {
    {QStringLiteral("manifest.txt"), QStringLiteral("010_t.sql\ndemo/010_linhas.sql\n")},
    {QStringLiteral("010_t.sql"), QStringLiteral("CREATE TABLE QUIRA.T (N INTEGER, TEXTO VARCHAR2(500));")},
    {QStringLiteral("demo/010_linhas.sql"), QStringLiteral("INSERT INTO QUIRA.T VALUES (1, 'um');")},
};

class DatabaseFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(m_dir.filePath(QStringLiteral("schema/demo")));
        for (const auto &[path, text] : kScripts) {
            QFile file(m_dir.filePath(QStringLiteral("schema/") + path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
        }
        // The connection lives only until the end of SetUp, so the tests start from a finished
        // file and bring in the other program before opening it again.
        db::TDatabase database(QStringLiteral("Carga"));
        ora::OpenOrCreate(database, m_file, schema(), true);
    }
    QString schema() const { return m_dir.filePath(QStringLiteral("schema")); }
    // Runs the query on the connection passed in and reads the first column of the first row. It
    // has no branch for an empty result, so the statement must return a row.
    static QString value(db::TDatabase &database, const QString &sql)
    {
        db::TQuery q;
        q.SetDatabase(&database);
        q.SQL.SetText(sql);
        q.Open();
        return q.Fields[0]->AsString();
    }

    QTemporaryDir m_dir;
    // Its initialiser uses m_dir, and members are initialised in the order they are declared, so
    // it must stay below m_dir.
    QString m_file = m_dir.filePath(QStringLiteral("host.db"));
};

} // namespace

TEST_F(DatabaseFile, TheJournalOfAKilledWriterIsPlayedBackWhenTheDatabaseOpens)
{
    // The 2000 rows of 400 characters come to about 800,000 bytes, far more than the writer's
    // cache of 4 pages holds, so changed pages reach the file before any commit. The UPDATE also
    // changes the original row, which only the journal can bring back.
    quira::test::killedInTheMiddleOfATransaction(
        m_file, "BEGIN; WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 2000)"
                " INSERT INTO \"QUIRA.T\" SELECT i, printf('%.400c', 'x') FROM c;"
                " UPDATE \"QUIRA.T\" SET TEXTO = 'mudou' WHERE N = 1");
    // With no journal on disk there would be nothing to play back, and the checks below would
    // prove nothing about recovery.
    ASSERT_GT(QFileInfo(m_file + QStringLiteral("-journal")).size(), 0) << "o escritor não deixou diário";
    db::TDatabase database(QStringLiteral("Carga"));
    try {
        ora::OpenOrCreate(database, m_file, schema(), true);
    } catch (const db::EDatabaseError &e) {
        FAIL() << e.Message().toStdString();
    }
    // One row with 'um' means both the inserted rows and the UPDATE were undone. Had the spilled
    // pages stayed, the count would be above 1 and the greatest text a run of x.
    EXPECT_EQ(value(database, QStringLiteral("SELECT COUNT(*) || ' ' || MAX(TEXTO) FROM QUIRA.T")), QStringLiteral("1 um"));
    EXPECT_EQ(value(database, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // QFileInfo gives size 0 for a file that is missing, so a deleted journal and an emptied one
    // both pass.
    EXPECT_FALSE(QFileInfo(m_file + QStringLiteral("-journal")).size() > 0);
}

// Another program holds the whole file for a moment (a commit, an exclusive mode): the
// open waits for it rather than taking the file for another program's.
TEST_F(DatabaseFile, AnotherProgramsExclusiveLockIsWaitedFor)
{
    // Tells the test's thread that the lock is held. Without it the open below could run before
    // the other connection has taken the file.
    std::promise<void> locked;
    std::thread other([this, &locked] {
        sqlite3 *handle = nullptr;
        sqlite3_open(m_file.toUtf8().constData(), &handle);
        // In exclusive locking mode SQLite keeps the file lock after COMMIT as well, until the
        // connection closes, so the file becomes free at sqlite3_close.
        sqlite3_exec(handle, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE \"QUIRA.T\" SET N = 2", nullptr,
                     nullptr, nullptr);
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(handle);
    });
    locked.get_future().wait();
    QElapsedTimer waited;
    waited.start();
    db::TDatabase database(QStringLiteral("Carga"));
    try {
        ora::OpenOrCreate(database, m_file, schema(), true);
        // The value 2 is committed only after the sleep, so reading it shows that the open came
        // after the other program's transaction.
        EXPECT_EQ(value(database, QStringLiteral("SELECT MAX(N) FROM QUIRA.T")), QStringLiteral("2"));
    } catch (const db::EDatabaseError &e) {
        // FAIL would return from the test with the thread still joinable, and destroying such a
        // std::thread ends the whole process. ADD_FAILURE records the error and lets join run.
        ADD_FAILURE() << e.Message().toStdString();
    }
    other.join();
    EXPECT_GE(waited.elapsed(), 250);
}

} // namespace database_file_test
