// A claim is held while the program that took it runs and not a moment longer: another
// program, window or connection is refused it until then, whatever kind of claim it takes
// on the same database and whatever name it reaches the database by, and a program killed
// lets its claims go with it. The engine's own locks on the file stay as they were.

#include "platform/db/claim_locks.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace claim_locks_test {

namespace {

constexpr db::ClaimKind kPayments{0, "o pagamento"};
constexpr db::ClaimKind kCollections{1, "a remessa de cobrança"};

// A program of its own holding claim `key`, until it is killed.
class OtherProgram {
public:
    OtherProgram(const QString &database, qint64 key)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            db::ClaimLocks locks(database, kPayments);
            const char held = locks.take(key) ? '1' : '0';
            (void)!::write(ready[1], &held, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char held = '0';
        m_holds = m_pid > 0 && ::read(ready[0], &held, 1) == 1 && held == '1';
        ::close(ready[0]);
    }
    ~OtherProgram() { kill(); }
    bool holds() const { return m_holds; }
    pid_t pid() const { return m_pid; }
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_holds = false;
};

// A database file of one table at `path`.
QString databaseAt(const QString &path)
{
    sqlite3 *handle = nullptr;
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &handle), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle, "CREATE TABLE T (N INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
    return path;
}

} // namespace

TEST(ClaimLocks, AClaimHeldIsRefusedToEveryOtherHolderUntilLetGo)
{
    QTemporaryDir dir;
    for (const QString &database : {databaseAt(dir.filePath("demo.db")), QString()}) {
        SCOPED_TRACE(database.isEmpty() ? "em memória" : "em arquivo");
        db::ClaimLocks first(database, kPayments), second(database, kPayments);
        ASSERT_TRUE(first.take(7));
        EXPECT_TRUE(first.take(7)) << "who holds it, holds it";
        EXPECT_FALSE(second.take(7));
        EXPECT_TRUE(second.take(8));
        first.release(7);
        EXPECT_FALSE(first.holds(7));
        EXPECT_TRUE(second.take(7));
        {
            db::ClaimLocks third(database, kPayments);
            EXPECT_FALSE(third.take(8));
        }
    }
}

TEST(ClaimLocks, KindsOfClaimOnOneDatabaseDoNotMeet)
{
    QTemporaryDir dir;
    const QString database = databaseAt(dir.filePath("demo.db"));
    db::ClaimLocks payments(database, kPayments);
    db::ClaimLocks collections(database, kCollections);
    db::ClaimLocks otherCollections(database, kCollections);
    ASSERT_TRUE(payments.take(1));
    EXPECT_TRUE(collections.take(1));
    EXPECT_FALSE(otherCollections.take(1));
}

TEST(ClaimLocks, ThoseOfAProgramEndedGoWithIt)
{
    QTemporaryDir dir;
    const QString database = databaseAt(dir.filePath("demo.db"));
    OtherProgram other(database, 42);
    ASSERT_TRUE(other.holds());
    {
        db::ClaimLocks locks(database, kPayments);
        EXPECT_FALSE(locks.take(42));
    }
    other.kill();
    db::ClaimLocks locks(database, kPayments);
    EXPECT_TRUE(locks.take(42));
}

// Two names of one file, a link to it among them, are one database; a file beside the
// database, made and removed, has no say in it.
TEST(ClaimLocks, AClaimIsHeldByTheDatabaseFileWhateverItsName)
{
    QTemporaryDir dir;
    const QString database = databaseAt(dir.filePath("demo.db"));
    const QString link = dir.filePath("ligacao.db");
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(link).constData()), 0);
    OtherProgram other(database, 42);
    ASSERT_TRUE(other.holds());
    QFile beside(database + "-envios");
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.close();
    ASSERT_TRUE(QFile::remove(database + "-envios"));
    for (const QString &name : {database, link}) {
        SCOPED_TRACE(name.toStdString());
        db::ClaimLocks locks(name, kPayments);
        EXPECT_FALSE(locks.take(42));
        EXPECT_TRUE(locks.take(43));
    }
    db::ClaimLocks byLink(link, kPayments);
    ASSERT_TRUE(byLink.take(7));
    EXPECT_FALSE(db::ClaimLocks(database, kPayments).take(7));
}

// The claims' descriptions of the file are never closed under the engine: closing one
// would drop the locks the engine's connections of this program hold on the file, and
// another program would write into a transaction still open here.
TEST(ClaimLocks, TheEnginesLocksOnTheFileOutliveTheClaims)
{
    QTemporaryDir dir;
    const QString database = databaseAt(dir.filePath("demo.db"));
    sqlite3 *writer = nullptr;
    ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE; INSERT INTO T VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int round = 0; round < 2; ++round) {
        db::ClaimLocks locks(database, kPayments);
        ASSERT_TRUE(locks.take(1));
        locks.release(1);
        ASSERT_TRUE(locks.take(2));
    }
    // Another program, its engine of its own, tries to write now.
    const pid_t other = ::fork();
    if (other == 0) {
        const QByteArray path = database.toUtf8();
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDERR_FILENO);
        ::execlp("sqlite3", "sqlite3", path.constData(), "BEGIN IMMEDIATE; INSERT INTO T VALUES (2); COMMIT;",
                 static_cast<char *>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 127) << "sqlite3 não encontrado";
    EXPECT_NE(WEXITSTATUS(status), 0) << "o outro programa gravou durante a transação";
    sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
}

TEST(ClaimLocks, ADatabaseFileThatCannotBeOpenedIsTold)
{
    db::ClaimLocks locks(QStringLiteral("/proc/quira/demo.db"), kCollections);
    try {
        locks.take(1);
        FAIL() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Não foi possível abrir o banco de dados /proc/quira/demo.db para reservar a remessa de cobrança: o "
                  "arquivo não existe.");
    }
}

} // namespace claim_locks_test

namespace claim_locks_test {

namespace {

// The mark a holder at `station`, program `program`, records of the database file `path`;
// `device` in place of the file's own when set.
QString markOf(const QString &station, qint64 program, const QString &path, std::optional<quint64> device = {})
{
    struct stat file {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &file), 0);
    return QStringLiteral("%1|%2|%3|%4")
        .arg(station)
        .arg(program)
        .arg(device.value_or(quint64(file.st_dev)))
        .arg(quint64(file.st_ino));
}

} // namespace

// A copy of the database carries a claim's row and none of its lock: a program on the copy
// takes the holder for gone only once its program has ended. On the file itself the lock
// the caller took proves it, whichever mount the holder reached the file through.
TEST(ClaimLocks, AHolderIsGoneOnlyWhereItsLockProvesItOrItsProgramEnded)
{
    QTemporaryDir dir;
    const QString database = databaseAt(dir.filePath("banco.db"));
    const QString copy = dir.filePath("copia.db");
    ASSERT_TRUE(QFile::copy(database, copy));
    OtherProgram other(database, 7);
    ASSERT_TRUE(other.holds());
    const QString here = QSysInfo::machineHostName();
    const QString working = markOf(here, other.pid(), database);
    const QString elsewhere = markOf(QStringLiteral("outra-estacao"), 1, database, 99);

    const db::ClaimLocks onDatabase(database, kPayments), onCopy(copy, kPayments);
    EXPECT_EQ(onDatabase.holderMark(), markOf(here, QCoreApplication::applicationPid(), database));
    const struct {
        const char *what;
        const db::ClaimLocks &locks;
        QString mark;
        bool gone;
    } cases[] = {
        {"no próprio banco", onDatabase, working, true},
        {"na cópia, com o programa em curso", onCopy, working, false},
        {"outra estação, no próprio banco", onDatabase, elsewhere, true},
        {"outra estação, na cópia", onCopy, elsewhere, false},
        {"reserva sem marca", onCopy, QString(), true},
        {"marca ilegível", onCopy, QStringLiteral("caixa-3"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.locks.holderGone(c.mark), c.gone) << c.what;
    other.kill();
    EXPECT_TRUE(onCopy.holderGone(working)) << "na cópia, com o programa terminado";
}

} // namespace claim_locks_test
