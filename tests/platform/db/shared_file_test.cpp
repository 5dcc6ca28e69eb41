// A database file that other connections use at the same time, as the other clerks'
// programs do: a lock is waited for, and when it is held too long, or the disk cannot
// take the changes, the user reads why in Portuguese, without the statement or the
// engine's English, and a failed commit says its own cause.

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"
#include "tests/remittance/small_filesystem.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <future>
#include <thread>

namespace shared_file_test {

namespace {

// Another program's connection to the file, holding what `lock` takes ("BEGIN
// IMMEDIATE" its write lock, a read in a transaction its read lock) until released; it
// then gives up what it wrote.
class OtherConnection {
public:
    OtherConnection(const QString &file, const char *lock)
    {
        sqlite3_open(file.toUtf8().constData(), &m_handle);
        sqlite3_exec(m_handle, lock, nullptr, nullptr, nullptr);
    }
    ~OtherConnection() { release(); }
    void release()
    {
        if (!m_handle)
            return;
        sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_handle);
        m_handle = nullptr;
    }

private:
    sqlite3 *m_handle = nullptr;
};

const char kWriteLock[] = "BEGIN IMMEDIATE; INSERT INTO \"QUIRA.T\" VALUES (100)";
const char kReadLock[] = "BEGIN; SELECT COUNT(*) FROM \"QUIRA.T\"";

class SharedFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ora::Install();
        m_database.Params.SetValues(QStringLiteral("PATH"), m_file);
        m_database.Open();
        m_database.Execute(QStringLiteral("CREATE TABLE QUIRA.T (N INTEGER)"));
    }
    int rows()
    {
        db::TQuery q;
        q.SetDatabase(&m_database);
        q.SQL.SetText(QStringLiteral("SELECT COUNT(*) FROM QUIRA.T"));
        q.Open();
        return q.Fields[0]->AsInteger();
    }
    // The wait shortened, so that a test of a lock held too long does not take the
    // whole of it.
    void waitAtMost(int ms) { sqlite3_busy_timeout(m_database.Handle(), ms); }
    QString busy() const
    {
        return QStringLiteral("O banco de dados %1 está ocupado por outro usuário ou programa").arg(m_file);
    }

    QTemporaryDir m_dir;
    QString m_file = m_dir.filePath(QStringLiteral("compartilhado.db"));
    db::TDatabase m_database{QStringLiteral("Data_Base")};
};

} // namespace

// The transaction reads before it writes, as every save does: the other program's write
// lock, let go after a moment, is waited for, where the write was refused at once.
TEST_F(SharedFile, ATransactionWaitsForAnotherProgramsWriteLock)
{
    std::promise<void> locked;
    std::thread other([this, &locked] {
        OtherConnection holder(m_file, kWriteLock);
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    locked.get_future().wait();
    QElapsedTimer waited;
    waited.start();
    try {
        m_database.StartTransaction();
        EXPECT_EQ(rows(), 0);
        m_database.Execute(QStringLiteral("INSERT INTO QUIRA.T VALUES (1)"));
        m_database.Commit();
    } catch (const db::EDatabaseError &e) {
        ADD_FAILURE() << e.Message().toStdString();
    }
    other.join();
    EXPECT_GE(waited.elapsed(), 250);
    EXPECT_EQ(rows(), 1);
}

// A lock held longer than the wait: whatever the step that met it, the user is told the
// database is busy, by its file, and nothing of the step stays.
TEST_F(SharedFile, ALockHeldTooLongIsToldAsTheDatabaseBusy)
{
    const struct {
        const char *step;
        const char *lock;
        std::function<void(db::TDatabase &)> run;
    } cases[] = {
        {"início da transação", kWriteLock, [](db::TDatabase &d) { d.StartTransaction(); }},
        {"comando sem transação", kWriteLock,
         [](db::TDatabase &d) { d.Execute(QStringLiteral("UPDATE QUIRA.T SET N = N + 1")); }},
        {"gravação com um leitor aberto", kReadLock,
         [](db::TDatabase &d) {
             d.StartTransaction();
             d.Execute(QStringLiteral("INSERT INTO QUIRA.T VALUES (2)"));
             d.Commit();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        OtherConnection holder(m_file, c.lock);
        waitAtMost(200);
        try {
            c.run(m_database);
            ADD_FAILURE() << "não esperou pelo outro programa";
        } catch (const db::EDatabaseError &e) {
            EXPECT_TRUE(e.Message().startsWith(busy())) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains(QStringLiteral("Comando SQL"))) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains(QStringLiteral("locked"))) << e.Message().toStdString();
        }
        if (m_database.InTransaction())
            m_database.Rollback();
        holder.release();
        EXPECT_EQ(rows(), 0);
    }
}

// The disk of the database fills while a transaction is committed: the commit says so,
// and the rollback that follows it, as every caller's does, does not put "no active
// transaction" in its place.
TEST(SharedFileDisk, ACommitOnAFullDiskSaysSoAndItsRollbackKeepsTheCause)
{
    QTemporaryDir dir;
    const auto report = quira::remittance::testing::inSmallFilesystem(dir.path(), {24, false, false}, [&dir] {
        ora::Install();
        const QString file = dir.filePath(QStringLiteral("cheio.db"));
        db::TDatabase database(QStringLiteral("Data_Base"));
        database.Params.SetValues(QStringLiteral("PATH"), file);
        QString shown;
        try {
            database.Open();
            database.Execute(QStringLiteral("CREATE TABLE QUIRA.T (N INTEGER, TEXTO VARCHAR2(4000))"));
            database.StartTransaction();
            db::TQuery q;
            q.SetDatabase(&database);
            q.SQL.SetText(QStringLiteral("INSERT INTO QUIRA.T VALUES (:n, :texto)"));
            for (int n = 0; n < 100; ++n) {
                q.ParamByName(QStringLiteral("n"))->SetValue(n);
                q.ParamByName(QStringLiteral("texto"))->SetValue(QString(3000, QLatin1Char('x')));
                q.ExecSQL();
            }
            database.Commit();
            shown = QStringLiteral("gravou");
        } catch (const db::EDatabaseError &e) {
            shown = e.Message();
            try {
                database.Rollback();
            } catch (const db::EDatabaseError &rollback) {
                shown += QStringLiteral(" | desfazer: ") + rollback.Message();
            }
        }
        return shown;
    });
    if (!report)
        GTEST_SKIP() << "este sistema não deixa o teste montar um disco pequeno";
    EXPECT_EQ(*report, QStringLiteral("Não há espaço livre no disco do banco de dados %1: as alterações não foram "
                                      "gravadas.")
                           .arg(dir.filePath(QStringLiteral("cheio.db"))));
}

} // namespace shared_file_test
