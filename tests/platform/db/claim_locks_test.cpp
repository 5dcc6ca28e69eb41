// A claim is held while the program that took it runs and not a moment longer: another
// program, window or connection is refused it until then, whatever kind of claim it takes
// on the same database, and a program killed lets its claims go with it.

#include "platform/db/claim_locks.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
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

} // namespace

TEST(ClaimLocks, AClaimHeldIsRefusedToEveryOtherHolderUntilLetGo)
{
    QTemporaryDir dir;
    for (const QString &database : {dir.filePath("demo.db"), QString()}) {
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
    db::ClaimLocks payments(dir.filePath("demo.db"), kPayments);
    db::ClaimLocks collections(dir.filePath("demo.db"), kCollections);
    db::ClaimLocks otherCollections(dir.filePath("demo.db"), kCollections);
    ASSERT_TRUE(payments.take(1));
    EXPECT_TRUE(collections.take(1));
    EXPECT_FALSE(otherCollections.take(1));
}

TEST(ClaimLocks, ThoseOfAProgramEndedGoWithIt)
{
    QTemporaryDir dir;
    const QString database = dir.filePath("demo.db");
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

TEST(ClaimLocks, ALockFileThatCannotBeMadeIsTold)
{
    db::ClaimLocks locks(QStringLiteral("/proc/quira/demo.db"), kCollections);
    try {
        locks.take(1);
        FAIL() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            "Não foi possível abrir o arquivo de controle de envios /proc/quira/demo.db-envios: "))
            << e.what();
    }
}

} // namespace claim_locks_test
