// Stations on one server, each a program of its own with its own connection: of many that
// claim one key at once one wins, and a claim goes with its holder's connection however
// that ends (the program killed, its backend ended on the server). A row another
// connection locks is waited for, and told in Portuguese when it stays locked.

#include "platform/db/claim_table.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/pg_connection.h"
#include "tests/support/station_process.h"
#include "tests/support/test_server.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace server_claims_test {

namespace {

constexpr db::ClaimKind kCheques{2, "os cheques da conta"};
constexpr qint64 kKey = 42;

class AsWritten : public db::Dialect {
public:
    void Attach(sqlite3 *) override {}
    db::Translation Translate(sqlite3 *, const QString &sql) override { return {sql, {}, {}, {}, {}}; }
};

// A connection of its own to the test's database on the server.
std::unique_ptr<db::TDatabase> connectTo(const QString &url)
{
    auto database = std::make_unique<db::TDatabase>();
    database->Params.SetText(QStringLiteral("PATH=") + url);
    database->SetDialect(std::make_shared<AsWritten>());
    database->Open();
    return database;
}

std::unique_ptr<db::ClaimTable> claimsOf(db::TDatabase &database)
{
    return std::make_unique<db::ClaimTable>(database, kCheques, QStringLiteral("CLAIMS"), QStringLiteral("CHAVE"),
                                            QVariantMap{{QStringLiteral("TIPO"), QStringLiteral("C")}});
}

using quira::test::Line;
using quira::test::Station;

// A station that connects on its own and runs `body` on its connection.
std::unique_ptr<Station> stationOn(const QString &url, const std::function<void(db::TDatabase &, const Line &)> &body)
{
    return std::make_unique<Station>([url, body](const Line &line) {
        auto database = connectTo(url);
        body(*database, line);
    });
}

const char *outcomeName(db::ClaimTable::Outcome outcome)
{
    switch (outcome) {
    case db::ClaimTable::Outcome::Taken:
        return "tomada";
    case db::ClaimTable::Outcome::Held:
        return "ocupada";
    case db::ClaimTable::Outcome::Abandoned:
        return "abandonada";
    }
    return "?";
}

// Says it is connected, waits for the start, claims the key and says how it went, with
// its backend; then holds the claim until told to end or killed.
void claimKey(db::TDatabase &database, const Line &line)
{
    auto claims = claimsOf(database);
    line.send("pronto");
    if (line.receive() != "vai")
        return;
    const db::ClaimTable::Answer answer = claims->take({kKey}, {{QStringLiteral("DESCRICAO"), QStringLiteral("cheques")}});
    line.send(QByteArray(outcomeName(answer.outcome)) + ' ' + QByteArray::number(database.Server()->BackendPid()));
    line.receive();
}

class ServerClaims : public ::testing::Test {
protected:
    void SetUp() override
    {
        QUIRA_NEEDS_TEST_SERVER();
        m_server = std::make_unique<quira::test::ServerDatabase>();
        m_database = connectTo(m_server->url());
        m_database->Execute(QStringLiteral("CREATE TABLE CLAIMS (TIPO VARCHAR(1), CHAVE BIGINT, SITUACAO VARCHAR(1),"
                                           " DESCRICAO VARCHAR(50), USUARIO VARCHAR(30), ESTACAO VARCHAR(100),"
                                           " INICIO TIMESTAMP, MARCA_RESERVA VARCHAR(200), PRIMARY KEY (TIPO, CHAVE))"));
    }
    QString url() const { return m_server->url(); }

    // One station that holds the key's claim, started and asked.
    std::unique_ptr<Station> holder(int *backend)
    {
        auto station = stationOn(url(), claimKey);
        EXPECT_EQ(station->line().receive(), "pronto");
        station->line().send("vai");
        const QList<QByteArray> said = station->line().receive().split(' ');
        EXPECT_EQ(said.value(0), "tomada");
        *backend = said.value(1).toInt();
        return station;
    }

    // Waits until the server let the key's claim go: its lock, taken and given back at once
    // by a connection that waits for it as long as it takes.
    void waitUntilFree()
    {
        db::PgConnection waiter(m_server->address());
        waiter.Run(QStringLiteral("SET lock_timeout = 0"));
        const QVariant lockKey = db::ClaimLocks::serverKeyOf(kCheques, kKey);
        waiter.Run(QStringLiteral("select pg_advisory_lock($1)"), {lockKey});
        waiter.Run(QStringLiteral("select pg_advisory_unlock($1)"), {lockKey});
    }

    std::unique_ptr<quira::test::ServerDatabase> m_server;
    std::unique_ptr<db::TDatabase> m_database;
};

} // namespace

TEST_F(ServerClaims, OfStationsClaimingOneKeyAtOnceOneWinsAndTheRestAreToldItIsHeld)
{
    for (const int stations : {8, 16}) {
        SCOPED_TRACE(stations);
        m_database->Execute(QStringLiteral("DELETE FROM CLAIMS"));
        std::vector<std::unique_ptr<Station>> all;
        for (int i = 0; i < stations; ++i)
            all.push_back(stationOn(url(), claimKey));
        for (const auto &station : all)
            ASSERT_EQ(station->line().receive(), "pronto");
        for (const auto &station : all)
            station->line().send("vai");
        int taken = 0, held = 0;
        pid_t winner = 0;
        for (const auto &station : all) {
            const QByteArray said = station->line().receive();
            if (said.startsWith("tomada ")) {
                ++taken;
                winner = station->pid();
            } else {
                EXPECT_TRUE(said.startsWith("ocupada ")) << said.constData();
                ++held;
            }
        }
        EXPECT_EQ(taken, 1);
        EXPECT_EQ(held, stations - 1);
        const auto row = claimsOf(*m_database)->row(kKey);
        ASSERT_TRUE(row.has_value());
        EXPECT_TRUE(row->estacao.endsWith(QStringLiteral("(processo %1)").arg(winner))) << row->estacao.toStdString();
        EXPECT_EQ(claimsOf(*m_database)->take({kKey}, {}).outcome, db::ClaimTable::Outcome::Held);
    }
}

// However the holder's connection ends, the server lets its claim go, and the next station
// is handed the row it left to mend.
TEST_F(ServerClaims, AClaimGoesWithItsHoldersConnectionHoweverItEnds)
{
    const struct {
        const char *how;
        std::function<void(Station &, int backend)> end;
    } endings[] = {
        {"kill -9", [](Station &station, int) { station.kill(); }},
        {"pg_terminate_backend",
         [this](Station &, int backend) {
             db::PgConnection admin(m_server->address());
             admin.Run(QStringLiteral("select pg_terminate_backend($1::integer)"), {backend});
         }},
    };
    for (const auto &ending : endings) {
        SCOPED_TRACE(ending.how);
        m_database->Execute(QStringLiteral("DELETE FROM CLAIMS"));
        int backend = 0;
        const std::unique_ptr<Station> station = holder(&backend);
        auto claims = claimsOf(*m_database);
        const db::ClaimTable::Answer refused = claims->take({kKey}, {});
        EXPECT_EQ(refused.outcome, db::ClaimTable::Outcome::Held);
        EXPECT_TRUE(refused.row.estacao.endsWith(QStringLiteral("(processo %1)").arg(station->pid())));

        ending.end(*station, backend);
        waitUntilFree();
        const db::ClaimTable::Answer left = claims->take({kKey}, {});
        EXPECT_EQ(left.outcome, db::ClaimTable::Outcome::Abandoned);
        EXPECT_EQ(left.row.value("DESCRICAO").toString(), QStringLiteral("cheques"));
        EXPECT_TRUE(claims->holds(kKey));
        claims->drop({kKey});
        EXPECT_EQ(claims->take({kKey}, {}).outcome, db::ClaimTable::Outcome::Taken);
        claims->drop({kKey});
    }
}

// Two holders on one connection conflict as two stations do, though the server would give
// a session its own lock again; and a claim let go is free for the other at once.
TEST_F(ServerClaims, HoldersSharingAConnectionConflictAsStationsDo)
{
    db::ClaimLocks first(*m_database, kCheques), second(*m_database, kCheques);
    ASSERT_TRUE(first.take(kKey));
    EXPECT_FALSE(second.take(kKey));
    first.release(kKey);
    EXPECT_TRUE(second.take(kKey));
    EXPECT_FALSE(first.holds(kKey));
}

// The claims of a connection closed went with it: the holder holds none, and takes the key
// again on the connection made anew, while another station sees the key free meanwhile.
TEST_F(ServerClaims, AConnectionClosedTakesItsClaimsWithIt)
{
    db::ClaimLocks locks(*m_database, kCheques);
    ASSERT_TRUE(locks.take(kKey));
    m_database->Close();
    EXPECT_FALSE(locks.holds(kKey));
    waitUntilFree();
    m_database->Open();
    EXPECT_FALSE(locks.holds(kKey));
    EXPECT_TRUE(locks.take(kKey));
    EXPECT_TRUE(locks.holds(kKey));
    db::ClaimLocks other(*m_database, kCheques);
    EXPECT_FALSE(other.take(kKey));
}

// A claim's row copied from an embedded database names the file its lock was on there; on
// the server the lock free is the proof that its holder is gone, and a claim taken here
// records no file.
TEST_F(ServerClaims, OnTheServerALockFreeProvesItsHolderGone)
{
    const db::ClaimLocks locks(*m_database, kCheques);
    EXPECT_TRUE(locks.holderMark().isEmpty());
    EXPECT_TRUE(locks.holderGone(QStringLiteral("caixa-3|4711|2049|131077")));
    EXPECT_TRUE(locks.holderGone(QString()));
}

// A row another connection keeps locked at a station's write is waited for: let go in
// time, the write goes through; kept, the station is told in Portuguese and writes nothing.
TEST_F(ServerClaims, ARowLockedByAnotherConnectionIsWaitedForThenTold)
{
    auto claims = claimsOf(*m_database);
    ASSERT_EQ(claims->take({kKey}, {{QStringLiteral("DESCRICAO"), QStringLiteral("cheques")}}).outcome,
              db::ClaimTable::Outcome::Taken);
    const auto writeAtTheCommit = [](db::TDatabase &database, const Line &line) {
        auto theirs = claimsOf(database);
        line.send(QByteArray::number(database.Server()->BackendPid()));
        if (line.receive() != "vai")
            return;
        try {
            database.StartTransaction();
            theirs->set({kKey}, {{QStringLiteral("SITUACAO"), QStringLiteral("R")}});
            database.Commit();
            line.send("gravado");
        } catch (const db::EDatabaseError &error) {
            database.Rollback();
            line.send(error.Message().toUtf8().replace('\n', ' '));
        }
    };
    const struct {
        bool letGo;
        const char *said;
    } cases[] = {{true, "gravado"}, {false, "Os dados estão ocupados por outro usuário ou estação no servidor"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.letGo);
        m_database->StartTransaction();
        m_database->Execute(QStringLiteral("UPDATE CLAIMS SET SITUACAO = 'E' WHERE CHAVE = 42"));
        const std::unique_ptr<Station> writer = stationOn(url(), writeAtTheCommit);
        const QVariant backend = writer->line().receive().toInt();
        writer->line().send("vai");
        if (c.letGo) {
            // Until the writer waits for the row (or answered without waiting), then the lock goes.
            db::PgConnection watch(m_server->address());
            while (!writer->line().said()
                   && watch.Run(QStringLiteral("select count(*) from pg_stat_activity where pid = $1 and wait_event_type = 'Lock'"),
                             {backend})
                       .rows.front()
                       .front()
                       .toInt()
                   == 0) {
            }
            m_database->Commit();
        }
        const QString said = QString::fromUtf8(writer->line().receive());
        EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.said))) << said.toStdString();
        if (!c.letGo) {
            EXPECT_TRUE(said.contains(QStringLiteral("nada dela foi gravado"))) << said.toStdString();
            m_database->Commit();
        }
        EXPECT_EQ(claims->row(kKey)->situacao, c.letGo ? "R" : "E");
    }
    claims->drop({kKey});
}

} // namespace server_claims_test
