// The data layer on the embedded engine (a database file) and on a PostgreSQL server:
// recording 10,000 items of a batch in one transaction, one bound statement an item, as a
// remittance records its items, and reading them back as a list does. The server's
// figures come only with a server: QUIRA_TEST_POSTGRES names it (scripts/bench starts one
// of its own on a Unix socket); each run has a database of its own there.

#include "platform/db/database.h"
#include "platform/db/pg_connection.h"
#include "platform/db/query.h"
#include "platform/db/server_address.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/pg_schema.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int kItems = 10000;

const char *const kTable = "CREATE TABLE QUIRA_FIN.BENCH_ITEM (SEQUENCIAL_ITEM INTEGER PRIMARY KEY, SEQUENCIAL_PAGAMENTO INTEGER,"
                           " SEQUENCIAL_TITULO INTEGER, VALOR NUMBER(15,2), VENCIMENTO DATE, FAVORECIDO VARCHAR2(60),"
                           " SITUACAO VARCHAR2(1))";

// The connections live to the end of the program, as the module's own do.
struct Engine {
    db::TDatabase *database = nullptr;
    QString serverDatabase;  // dropped at the end
};

Engine &sqliteEngine()
{
    static QTemporaryDir folder;
    static Engine engine;
    static const bool ready = [](Engine &e) {
        ora::Install();
        e.database = new db::TDatabase(QStringLiteral("Bench_SQLite"));
        e.database->Params.SetValues(QStringLiteral("PATH"), folder.filePath(QStringLiteral("bench.db")));
        e.database->Open();
        e.database->Execute(QString::fromLatin1(kTable));
        return true;
    }(engine);
    (void)ready;
    return engine;
}

Engine &serverEngine()
{
    static Engine engine;
    static const bool ready = [](Engine &e) {
        ora::Install();
        const db::ServerAddress admin = db::ParseServerAddress(qEnvironmentVariable("QUIRA_TEST_POSTGRES"));
        e.serverDatabase = QStringLiteral("quira_bench_%1").arg(::getpid());
        db::PgConnection(admin).Run(QStringLiteral("CREATE DATABASE ") + e.serverDatabase);
        e.database = new db::TDatabase(QStringLiteral("Bench_Servidor"));
        e.database->Params.SetValues(QStringLiteral("PATH"), QStringLiteral("postgresql:///%1?host=%2&user=%3")
                                                                  .arg(e.serverDatabase, admin.host, admin.user));
        e.database->Open();
        ora::PrepareServer(*e.database);
        std::atexit([] {
            serverEngine().database->Close();
            db::PgConnection(db::ParseServerAddress(qEnvironmentVariable("QUIRA_TEST_POSTGRES")))
                .Run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(serverEngine().serverDatabase));
        });
        e.database->Execute(QString::fromLatin1(kTable));
        return true;
    }(engine);
    (void)ready;
    return engine;
}

// One batch's items recorded afresh, in one transaction.
void fill(db::TDatabase &database)
{
    const QDateTime due(QDate(2026, 12, 31), QTime());
    database.Execute(QStringLiteral("DELETE FROM QUIRA_FIN.BENCH_ITEM"));
    db::TQuery insert;
    insert.SetDatabase(&database);
    insert.SQL.SetText(QStringLiteral("INSERT INTO QUIRA_FIN.BENCH_ITEM (SEQUENCIAL_ITEM, SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO,"
                                      " VALOR, VENCIMENTO, FAVORECIDO, SITUACAO) VALUES (:item, 1, :titulo, :valor, :vencimento,"
                                      " :favorecido, 'E')"));
    database.StartTransaction();
    for (int i = 1; i <= kItems; ++i) {
        insert.ParamByName(QStringLiteral("item"))->SetAsInteger(i);
        insert.ParamByName(QStringLiteral("titulo"))->SetAsInteger(1000 + i);
        insert.ParamByName(QStringLiteral("valor"))->SetAsFloat(10.0 + i / 100.0);
        insert.ParamByName(QStringLiteral("vencimento"))->SetAsDateTime(due);
        insert.ParamByName(QStringLiteral("favorecido"))->SetAsString(QStringLiteral("FORNECEDOR %1").arg(i));
        insert.ExecSQL();
    }
    database.Commit();
}

void recordItems(benchmark::State &state, Engine &(*engine)())
{
    db::TDatabase &database = *engine().database;
    for (auto _ : state)
        fill(database);
    state.SetItemsProcessed(state.iterations() * kItems);
}

void listItems(benchmark::State &state, Engine &(*engine)())
{
    db::TDatabase &database = *engine().database;
    fill(database);
    for (auto _ : state) {
        db::TQuery q;
        q.SetDatabase(&database);
        q.SQL.SetText(QStringLiteral("SELECT SEQUENCIAL_ITEM, SEQUENCIAL_TITULO, VALOR, VENCIMENTO, FAVORECIDO, SITUACAO"
                                     " FROM QUIRA_FIN.BENCH_ITEM ORDER BY SEQUENCIAL_ITEM"));
        q.Open();
        double total = 0;
        for (; !q.Eof(); q.Next()) {
            total += q.Fields[2]->AsFloat();
            benchmark::DoNotOptimize(q.Fields[3]->AsDateTime());
            benchmark::DoNotOptimize(q.Fields[4]->AsString());
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

// The server's figures only where there is a server.
const bool registered = [] {
    benchmark::RegisterBenchmark("RecordItems/SQLite", recordItems, sqliteEngine)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ListItems/SQLite", listItems, sqliteEngine)->Unit(benchmark::kMillisecond);
    if (!qEnvironmentVariable("QUIRA_TEST_POSTGRES").isEmpty()) {
        benchmark::RegisterBenchmark("RecordItems/PostgreSQL", recordItems, serverEngine)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ListItems/PostgreSQL", listItems, serverEngine)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
