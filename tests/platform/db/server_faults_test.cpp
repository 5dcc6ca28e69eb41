// A real server's faults, each told in Portuguese with what to do, and nothing of the
// failed work kept.

#include "platform/db/errors.h"
#include "platform/db/pg_connection.h"
#include "tests/support/test_server.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Provokes faults on a real PostgreSQL server and checks the Portuguese text each one raises. The
// work goes through messageOf, which runs an action and hands back the message of the
// db::EDatabaseError it throws; with no error it records a test failure and returns an empty
// string, and an exception of another type passes through. Most tests make a ServerDatabase and
// open several connections to it, one as the station that meets the fault and another to cause it
// or to look at what was left. Order matters within a test: the fault is set up before the call
// that is to meet it, and the data is read after.
QString messageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const db::EDatabaseError &e) {
        return e.Message();
    }
    ADD_FAILURE() << "no error";
    return QString();
}

class ServerFaults : public ::testing::Test {
protected:
    void SetUp() override { QUIRA_NEEDS_TEST_SERVER(); }
};

TEST_F(ServerFaults, AServerOutOfReachIsNamedWithWhatToCheck)
{
    // libpq takes a host that begins with a slash as the directory of a Unix socket. An empty
    // directory has no socket in it, so the connection fails on this machine without depending on
    // the network.
    QTemporaryDir noServerHere;
    db::ServerAddress address = quira::test::testServerAddress();
    address.host = noServerHere.path();
    const QString message = messageOf([&] { db::PgConnection c(address); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Não foi possível alcançar o servidor de banco de dados %1/postgres: confira "
                                                  "se ele está no ar").arg(noServerHere.path() + QStringLiteral(":5432"))))
        << message.toStdString();
}

TEST_F(ServerFaults, APasswordMissingOrRefusedIsToldAndARightOneConnects)
{
    quira::test::ServerDatabase server;
    // A 64-bit number in base 16 is at most 16 characters of 0-9 and a-f, so it holds no quote and
    // can stand inside the SQL literal below; ALTER ROLE takes no bound parameters.
    const QString password = QString::number(QRandomGenerator::system()->generate64(), 16);
    // Roles belong to the whole server and not to one database, so the password set over this
    // short-lived connection also holds for the test's own database.
    db::PgConnection(quira::test::testServerAddress())
        .Run(QStringLiteral("ALTER ROLE quira_senha PASSWORD '%1'").arg(password));  // hex digits only
    const db::ServerAddress address = server.address(QStringLiteral("quira_senha"));
    // Must come before the first connection without a password: libpq would look one up in this
    // file, and a match would let that case connect. The variable stays set for the rest of the
    // process.
    qputenv("PGPASSFILE", "/nonexistent");  // the developer's own password file plays no part

    EXPECT_TRUE(messageOf([&] { db::PgConnection c(address); })
                    .contains(QStringLiteral("pede a senha do usuário quira_senha e nenhuma foi dada")));
    const QString refused = messageOf([&] { db::PgConnection c(address, QStringLiteral("errada")); });
    EXPECT_TRUE(refused.contains(QStringLiteral("recusou a senha do usuário quira_senha"))) << refused.toStdString();
    // The password that was tried must not be repeated in the message the user sees.
    EXPECT_FALSE(refused.contains(QLatin1String("errada")));

    // The same address with the right password connects, which shows that both failures above came
    // from the password and not from the address or the role.
    db::PgConnection right(address, password);
    EXPECT_EQ(right.Run(QStringLiteral("SELECT current_user")).rows.front().front().toString(), QStringLiteral("quira_senha"));
}

TEST_F(ServerFaults, TheModulesRoleIsEnabledForAUserGrantedItAndAnotherIsRefusedByName)
{
    quira::test::ServerDatabase server;
    db::PgConnection station(server.address(QStringLiteral("quira_estacao")));
    station.EnableRole(QStringLiteral("QUIRA_USER"));
    // PostgreSQL folds unquoted names to lower case, so the role asked for as QUIRA_USER is
    // reported as quira_user.
    EXPECT_EQ(station.Run(QStringLiteral("SELECT current_user")).rows.front().front().toString(), QStringLiteral("quira_user"));

    db::PgConnection stranger(server.address(QStringLiteral("quira_sem_papel")));
    EXPECT_EQ(messageOf([&] { stranger.EnableRole(QStringLiteral("QUIRA_USER")); }),
              QStringLiteral("O usuário quira_sem_papel não recebeu o papel QUIRA_USER no servidor de banco de dados %1: "
                             "peça ao administrador do banco que o conceda (GRANT QUIRA_USER TO quira_sem_papel).")
                  .arg(server.address().Shown()));
    // A refused role leaves the connection usable and still acting as its own user.
    EXPECT_EQ(stranger.Run(QStringLiteral("SELECT current_user")).rows.front().front().toString(), QStringLiteral("quira_sem_papel"));
}

TEST_F(ServerFaults, AConnectionLostInATransactionSaysItsWorkWasUndone)
{
    quira::test::ServerDatabase server;
    db::PgConnection admin(server.address());
    admin.Run(QStringLiteral("CREATE TABLE T (N INTEGER)"));
    db::PgConnection station(server.address());
    station.Begin();
    station.Run(QStringLiteral("INSERT INTO T (N) VALUES ($1)"), {1});
    // The server ends the station's session from another connection and undoes its open insert.
    // The station has sent nothing since, so it meets the loss only at its next command.
    admin.Run(QStringLiteral("SELECT pg_terminate_backend(CAST($1 AS INTEGER))"), {station.BackendPid()});

    const QString message = messageOf([&] { station.Run(QStringLiteral("INSERT INTO T (N) VALUES ($1)"), {2}); });
    EXPECT_EQ(message, QStringLiteral("A conexão com o servidor de banco de dados %1 caiu: a transação em curso foi desfeita "
                                      "pelo servidor e nada dela foi gravado. Confira a rede e o servidor e abra o programa "
                                      "de novo.").arg(server.address().Shown()));
    // The loss also closes the transaction on the client's side, and a Rollback after it is
    // harmless, so a handler that rolls back does not replace the first error with a second.
    EXPECT_FALSE(station.InTransaction());
    EXPECT_NO_THROW(station.Rollback());
    // Counted over the surviving connection: neither the row 1 sent before the loss nor the row 2
    // that met it is there.
    EXPECT_EQ(admin.Run(QStringLiteral("SELECT COUNT(*) FROM T")).rows.front().front().toLongLong(), 0);
    // Later commands get another text, as there is no transaction left to speak of, and the
    // connection is not reopened behind the caller's back.
    const QString after = messageOf([&] { station.Run(QStringLiteral("SELECT 1")); });
    EXPECT_TRUE(after.contains(QLatin1String("caiu antes deste comando"))) << after.toStdString();
}

// The station cannot tell a commit the server never got from one whose answer it lost:
// either way it is told as not confirmed, apart from any other lost statement.
TEST_F(ServerFaults, AConnectionLostAtTheCommitIsToldAsACommitTheServerDidNotConfirm)
{
    quira::test::ServerDatabase server;
    db::PgConnection admin(server.address());
    admin.Run(QStringLiteral("CREATE TABLE T (N INTEGER)"));
    db::PgConnection station(server.address());
    station.Begin();
    station.Run(QStringLiteral("INSERT INTO T (N) VALUES ($1)"), {1});
    admin.Run(QStringLiteral("SELECT pg_terminate_backend(CAST($1 AS INTEGER))"), {station.BackendPid()});
    try {
        // No statement runs between the end of the session and this call, so the commit itself is
        // what meets the loss.
        station.Commit();
        FAIL() << "a commit on a connection the server ended went through";
    } catch (const db::ECommitUnconfirmed &unconfirmed) {
        EXPECT_TRUE(unconfirmed.Message().contains(QStringLiteral("não confirmou"))) << unconfirmed.Message().toStdString();
    }
    EXPECT_FALSE(station.InTransaction());
    // A connection already known lost sends no commit: nothing to confirm.
    db::PgConnection gone(server.address());
    gone.Begin();
    admin.Run(QStringLiteral("SELECT pg_terminate_backend(CAST($1 AS INTEGER))"), {gone.BackendPid()});
    // This statement makes the connection learn that it is lost. Without it the Commit below would
    // be the first to find out, and would be told as unconfirmed like the one above.
    EXPECT_THROW(gone.Run(QStringLiteral("SELECT 1")), db::EDatabaseError);
    try {
        gone.Commit();
        FAIL() << "a commit on a lost connection went through";
    } catch (const db::ECommitUnconfirmed &) {
        FAIL() << "a commit never sent was told as unconfirmed";
    } catch (const db::EDatabaseError &lost) {
        EXPECT_TRUE(lost.Message().contains(QStringLiteral("caiu antes deste comando"))) << lost.Message().toStdString();
    }
}

TEST_F(ServerFaults, ARowAnotherStationHoldsPastTheWaitIsToldAndNothingIsWritten)
{
    quira::test::ServerDatabase server;
    db::PgConnection holder(server.address());
    holder.Run(QStringLiteral("CREATE TABLE T (N INTEGER PRIMARY KEY, V INTEGER)"));
    holder.Run(QStringLiteral("INSERT INTO T (N, V) VALUES (1, 0)"));
    holder.Begin();
    // The update is left uncommitted, so its row lock lasts until the Rollback below and a second
    // writer of row 1 has to wait.
    holder.Run(QStringLiteral("UPDATE T SET V = 1 WHERE N = 1"));

    db::PgConnection waiter(server.address());
    const db::EngineRows wait = waiter.Run(QStringLiteral("SHOW lock_timeout"));
    EXPECT_EQ(wait.rows.front().front().toString(), QStringLiteral("5s"));
    // A number without a unit is in milliseconds. It is set before Begin because PostgreSQL undoes
    // a SET made inside a transaction that rolls back. The message still speaks of 5 seconds, so
    // its text does not follow this change.
    waiter.Run(QStringLiteral("SET lock_timeout = 50"));  // the test's own wait, short
    waiter.Begin();
    const QString message = messageOf([&] { waiter.Run(QStringLiteral("UPDATE T SET V = 2 WHERE N = 1")); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Os dados estão ocupados por outro usuário ou estação no servidor de banco "
                                                  "de dados %1: depois de esperar 5 segundos").arg(server.address().Shown())))
        << message.toStdString();
    // PostgreSQL refuses further commands in a transaction where one failed, so the waiter rolls
    // back before it reads. With the holder's V = 1 also given up, the inserted 0 must be what is
    // left.
    waiter.Rollback();
    holder.Rollback();
    EXPECT_EQ(waiter.Run(QStringLiteral("SELECT V FROM T")).rows.front().front().toLongLong(), 0);
}

TEST_F(ServerFaults, AStatementTheServerRefusesIsShownWithTheServersWords)
{
    quira::test::ServerDatabase server;
    db::PgConnection station(server.address());
    const QString message = messageOf([&] { station.Run(QStringLiteral("SELECT * FROM NAO_EXISTE")); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("O servidor de banco de dados %1 recusou o comando e nada dele foi gravado")
                                       .arg(server.address().Shown())))
        << message.toStdString();
    // The statement has the name in capitals and the comparison minds case, so the lower-case form
    // can only come from the server's own error text.
    EXPECT_TRUE(message.contains(QLatin1String("nao_existe")));
    EXPECT_TRUE(message.endsWith(QLatin1String("Comando SQL:\nSELECT * FROM NAO_EXISTE")));
}

TEST_F(ServerFaults, AUserWithoutTheRightToWriteIsToldSo)
{
    quira::test::ServerDatabase server;
    // The table belongs to the user of this first connection, and nothing on it is granted to
    // quira_sem_papel, so the insert below is refused for lack of permission.
    db::PgConnection(server.address()).Run(QStringLiteral("CREATE TABLE T (N INTEGER)"));
    db::PgConnection station(server.address(QStringLiteral("quira_sem_papel")));
    const QString message = messageOf([&] { station.Run(QStringLiteral("INSERT INTO T (N) VALUES (1)")); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("O usuário quira_sem_papel não tem permissão para esta operação no servidor"))) << message.toStdString();
}

} // namespace
