// The module's schema and demo rows on a server, made by the same scripts as on the
// embedded engine, and the Oracle dialect giving the same answers on both.

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/pg_connection.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/schema_loader.h"
#include "platform/rtl/clock.h"
#include "tests/support/db_fixture.h"
#include "tests/support/test_server.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

QVariant firstOf(db::TDatabase &database, const QString &sql)
{
    return quira::test::firstValue(database, sql);
}

// The tables the scripts make, as the server lists them.
QStringList serverTables(db::TDatabase &database)
{
    // This goes to the server's own catalogue, where unquoted names are in lower case; upper()
    // turns them into the spelling the scripts' SQL uses. Only base tables are listed, so views
    // are left out, and so is the quira_ora schema.
    const db::EngineRows rows = database.Server()->Run(QStringLiteral(
        "SELECT upper(table_schema) || '.' || upper(table_name) FROM information_schema.tables "
        "WHERE table_type = 'BASE TABLE' AND table_schema LIKE 'quira%' AND table_schema <> 'quira_ora' ORDER BY 1"));
    QStringList out;
    for (const QVariantList &row : rows.rows)
        out << row.front().toString();
    return out;
}

// Holds no state of its own: each test makes its own server database in its body, so rows one test
// writes are not there for another to find.
class ServerSchema : public ::testing::Test {
protected:
    void SetUp() override { QUIRA_NEEDS_TEST_SERVER(); }
};

// The demo made on a server database of its own by the scripts, and beside it on the
// embedded engine, for a test to put the same question to both.
struct BothEngines {
    // The members are built in the order they are declared, so the server database exists by the
    // time the body asks for its address. The last argument asks for the demo rows, as withDemo
    // does on the embedded side; both sides must have them for the comparisons to mean anything.
    explicit BothEngines(const QString &name)
        : onServer(name + QStringLiteral("_Servidor")), embedded(embeddedDemo(name))
    {
        ora::OpenOrCreateOnServer(onServer, server.url(), quira::test::DbFixture::schemaDir(), true);
    }
    // Static because the constructor's initializer list calls it before the object is complete; it
    // depends on the name alone. The two suffixes keep the databases' names apart while both are
    // open.
    static quira::test::DbFixtureOptions embeddedDemo(const QString &name)
    {
        quira::test::DbFixtureOptions options;
        options.withDemo = true;
        options.databaseName = name + QStringLiteral("_Embutido");
        return options;
    }

    // Must stay the first member. Destruction runs backwards, so the embedded fixture goes first,
    // then the connection in onServer, and the server database last, when this object no longer
    // has a connection to it.
    quira::test::ServerDatabase server;
    db::TDatabase onServer;
    quira::test::DbFixture embedded;
};

// Every row of a select, its values joined by "|": amounts to four places, or texts; a
// null as "nulo".
enum class Shown { Amounts, Texts };
// The rows come in the order the select gives them and the callers compare whole lists, so a
// select of several rows needs an ORDER BY that settles their order on both engines.
QStringList rowsOf(db::TDatabase &database, const QString &sql, Shown shown)
{
    db::TQuery q;
    q.SetDatabase(&database);
    q.SQL.SetText(sql);
    q.Open();
    QStringList rows;
    for (; !q.Eof(); q.Next()) {
        QStringList values;
        for (int i = 0; i < q.Fields.Count(); ++i) {
            const db::TField *field = q.Fields[i];
            // Null is tested first, or a missing amount could not be told from a zero, nor a
            // missing text from an empty one. Four fixed places give both engines one spelling:
            // 12.5 becomes "12.5000" whether it was held as a decimal or as a floating-point
            // number, and differences past the fourth place are rounded away.
            values << (field->IsNull()            ? QStringLiteral("nulo")
                       : shown == Shown::Amounts ? QString::number(field->AsFloat(), 'f', 4)
                                                  : field->AsString());
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

TEST_F(ServerSchema, TheScriptsMakeTheSameTablesAndDemoRowsAsOnTheEmbeddedEngine)
{
    BothEngines both(QStringLiteral("Demo"));
    db::TDatabase &onServer = both.onServer;
    quira::test::DbFixture &embedded = both.embedded;
    // The schema's version is compared with the number of entries in the manifest: with 12 entries
    // it has to be 12, so a script left out on the server shows here before any table is counted.
    EXPECT_EQ(ora::SchemaVersion(onServer), ora::ReadSchemaManifest(quira::test::DbFixture::schemaDir()).entries.size());
    const QStringList tables = serverTables(onServer);
    // The loop goes by the server's own list, so a short or empty list must stop the test here
    // instead of passing with little or nothing compared.
    ASSERT_GT(tables.size(), 50);
    for (const QString &table : tables) {
        // The same text goes to both engines, so a table that the server lists and the embedded
        // engine lacks fails too, since its count cannot be taken there.
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + table;
        EXPECT_EQ(firstOf(onServer, count).toLongLong(), embedded.value(count).toLongLong()) << table.toStdString();
    }
}

TEST_F(ServerSchema, TheTitlesAmountsAreTheSameOnTheServer)
{
    // SYSDATE follows this clock on both engines, so it must live until the last select has run.
    // The selects run one after the other, and without it each would work from a different moment.
    // From 15/12/2026 10:00, SYSDATE - 60 is 16/10/2026 and SYSDATE + 45 is 29/01/2027, so the
    // amounts are asked for in the past, in the present and in the next year.
    const rtl::FixedClock clock(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    BothEngines both(QStringLiteral("Valores"));
    db::TDatabase &onServer = both.onServer;
    quira::test::DbFixture &embedded = both.embedded;
    const auto amounts = [](db::TDatabase &database, const QString &sql) { return rowsOf(database, sql, Shown::Amounts); };
    // VALOR_ABERTO is called both with and without a date, so the form that leaves the argument
    // out is tried on the server as well. SEQUENCIAL_TITULO_PAGAR comes first because ORDER BY 1
    // lines the two lists up by it.
    const QString payable = QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_PAGAR, QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(SEQUENCIAL_TITULO_PAGAR),"
        " QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(SEQUENCIAL_TITULO_PAGAR, SYSDATE - 60),"
        " QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(SEQUENCIAL_TITULO_PAGAR, SYSDATE + 45),"
        " QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(SEQUENCIAL_TITULO_PAGAR),"
        " QUIRA_FIN.VALOR_INDICE(CODIGO_INDICE, SYSDATE) FROM QUIRA_FIN.TITULO_PAGAR ORDER BY 1");
    // The embedded engine's answer is the reference. Its size is checked before the comparison,
    // because two empty lists would be equal and prove nothing.
    const QStringList onEmbedded = amounts(embedded.database(), payable);
    ASSERT_GT(onEmbedded.size(), 20);
    EXPECT_EQ(amounts(onServer, payable), onEmbedded);
    const QString receivable = QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_RECEBER, QUIRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER)"
        " FROM QUIRA_FIN.TITULO_RECEBER ORDER BY 1");
    EXPECT_EQ(amounts(onServer, receivable), amounts(embedded.database(), receivable));
    // No title has this number. DUAL still gives one row, and its value must be Null, shown as
    // "nulo": neither an error, nor an empty list, nor a zero, which would show as "0.0000".
    EXPECT_EQ(amounts(onServer, QStringLiteral("SELECT QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(999999) FROM DUAL")),
              QStringList{QStringLiteral("nulo")});
}

TEST_F(ServerSchema, TheTitlesDescriptionsAndTheSuppliersSituationsAreTheSameOnTheServer)
{
    BothEngines both(QStringLiteral("Textos"));
    db::TDatabase &onServer = both.onServer;
    quira::test::DbFixture &embedded = both.embedded;
    // The session works as the ERP's user, as the embedded engine's session does.
    onServer.Server()->Run(QStringLiteral("SELECT set_config('quira.user', 'QUIRA', false)"));
    const auto texts = [](db::TDatabase &database, const QString &sql) { return rowsOf(database, sql, Shown::Texts); };
    // The functions are called once for each title from inside the select, so they meet the demo's
    // variety of suppliers and companies, missing values included, and one wrong text is enough to
    // make the lists differ.
    const QString titles = QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_PAGAR, QUIRA_FIN.DESCRICAO_TITULO(SEQUENCIAL_TITULO_PAGAR),"
        " QUIRA_MAT.SITUACAO_FORNECEDOR(CODIGO_FORNECEDOR), QUIRA.PERMISSAO_EMPRESA(CODIGO_EMPRESA)"
        " FROM QUIRA_FIN.TITULO_PAGAR ORDER BY 1");
    const QStringList onEmbedded = texts(embedded.database(), titles);
    ASSERT_GT(onEmbedded.size(), 20);
    EXPECT_EQ(texts(onServer, titles), onEmbedded);
    const QString movements = QStringLiteral(
        "SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, QUIRA_FIN.F_TITULOS_PAGOS_CHEQUE(SEQUENCIAL_MOVIMENTO_BANCARIO)"
        " FROM QUIRA_FIN.MOVIMENTO_BANCARIO ORDER BY 1");
    EXPECT_EQ(texts(onServer, movements), texts(embedded.database(), movements));
    // The table can hold several rows for one SEQUENCIAL_NOTA_ENTRADA, and the function gives one
    // joined text for the number it is passed. DISTINCT folds the repeats, so each number is
    // compared once.
    const QString orders = QStringLiteral(
        "SELECT DISTINCT SEQUENCIAL_NOTA_ENTRADA, QUIRA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(SEQUENCIAL_NOTA_ENTRADA)"
        " FROM QUIRA_MAT.ORDEM_COMPRA_ENTREGUE ORDER BY 1");
    EXPECT_EQ(texts(onServer, orders), texts(embedded.database(), orders));
    // Nothing is read back here: the step passes if the server runs the block, and an exception
    // would fail the test.
    onServer.Execute(QStringLiteral("BEGIN QUIRA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA; END;"));

    // A receipt's list: every title, and what it joins for each supplier, on any day and on
    // the days of the payments.
    const QString list = QStringLiteral("INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 0, SEQUENCIAL_TITULO_PAGAR"
                                        " FROM QUIRA_FIN.TITULO_PAGAR");
    // The rows of CLAUSULA_IN belong to the session that inserts them, so each engine gets its own
    // list, on the very connection that runs the receipts select below. Filled through another
    // connection, the list would look empty to the functions on the server.
    onServer.Execute(list);
    embedded.exec(list);
    // F is the client of a title or, when it has none, its supplier. The LEFT JOIN keeps titles
    // without a payment, and for these D is Null, which is how the functions are also tried
    // without a day. One F may come with a Null and with several dates, so the second key says
    // NULLS FIRST; left to their defaults, the engines would put that Null at opposite ends and
    // the lists would differ in order alone.
    const QString receipts = QStringLiteral(
        "SELECT F, D, QUIRA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(F, D),"
        " QUIRA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO(F, D), QUIRA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO(F, D),"
        " QUIRA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(F, D)"
        " FROM (SELECT DISTINCT NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) F, P.DATA_PAGAMENTO D"
        "         FROM QUIRA_FIN.TITULO_PAGAR T LEFT JOIN QUIRA_FIN.PAGAMENTO_TITULO P"
        "           ON P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) X ORDER BY 1, 2 NULLS FIRST");
    const QStringList receiptsEmbedded = texts(embedded.database(), receipts);
    ASSERT_GT(receiptsEmbedded.size(), 3);
    EXPECT_EQ(texts(onServer, receipts), receiptsEmbedded);
}

TEST_F(ServerSchema, ASecondStationFindsTheSchemaMadeAndChangesNothing)
{
    quira::test::ServerDatabase server;
    db::TDatabase first(QStringLiteral("Primeira_Estacao"));
    // The first station makes the schema and the demo rows, and stays connected while the second
    // one opens.
    ora::OpenOrCreateOnServer(first, server.url(), quira::test::DbFixture::schemaDir(), true);
    const QString titles = QStringLiteral("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR");
    const qint64 before = firstOf(first, titles).toLongLong();
    ASSERT_GT(before, 0);
    db::TDatabase second(QStringLiteral("Segunda_Estacao"));
    // The demo is asked for again on purpose: if the scripts ran a second time, the titles would
    // be doubled or the insert would fail on a repeated key. An unchanged count shows that the
    // existing schema was recognized.
    ora::OpenOrCreateOnServer(second, server.url(), quira::test::DbFixture::schemaDir(), true);
    EXPECT_EQ(firstOf(second, titles).toLongLong(), before);
}

TEST_F(ServerSchema, OpeningAServersAddressAsAFileOpensTheServerAndLeavesNoFile)
{
    quira::test::ServerDatabase server;
    db::TDatabase station(QStringLiteral("Estacao_Endereco"));
    // This is the general entry point, given an address where a file's path could stand. It has to
    // tell the two apart by the text alone.
    ora::OpenOrCreate(station, server.url(), quira::test::DbFixture::schemaDir(), false);
    // A server connection behind the database is the proof of the engine chosen; the empty file
    // path that follows says the same from the other side.
    ASSERT_NE(station.Server(), nullptr);
    EXPECT_EQ(station.FilePath(), QString());
    EXPECT_EQ(ora::SchemaVersion(station), ora::ReadSchemaManifest(quira::test::DbFixture::schemaDir()).entries.size());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("postgresql:")));
}

TEST_F(ServerSchema, AStationsUserWorksThroughTheModulesRoleAndAnotherUserIsRefused)
{
    quira::test::ServerDatabase server;
    {
        // The inner block closes this connection once the schema is made. What it made stays in
        // the server database, and the two users below find it there.
        db::TDatabase admin(QStringLiteral("Administrador"));
        ora::OpenOrCreateOnServer(admin, server.url(), quira::test::DbFixture::schemaDir(), true);
    }
    db::TDatabase station(QStringLiteral("Estacao_Papel"));
    // The same database under another user's name. The station opens it directly, without running
    // the scripts, as the schema is already there.
    station.Params.SetValues(QStringLiteral("PATH"), server.url(QStringLiteral("quira_estacao")));
    station.Open();
    // This is Oracle's form of the statement. PostgreSQL's SET ROLE has no password, so the word
    // given here decides nothing: what counts is whether the user is a member of the role.
    station.Execute(QStringLiteral("SET ROLE QUIRA_USER IDENTIFIED BY qualquer"));
    // In PostgreSQL current_user changes with SET ROLE while session_user does not, so this shows
    // the role in force and not the name used to connect.
    EXPECT_EQ(firstOf(station, QStringLiteral("SELECT current_user FROM DUAL")).toString(), QStringLiteral("quira_user"));
    // Execute returns the number of rows changed. Exactly 1 means that the role may write and that
    // the demo has title 20.
    EXPECT_EQ(station.Execute(QStringLiteral("UPDATE QUIRA_FIN.TITULO_PAGAR SET OBSERVACAO = 'visto' WHERE SEQUENCIAL_TITULO_PAGAR = 20")), 1);
    // PostgreSQL grants rights on sequences apart from those on tables, so being able to update a
    // title does not yet show that a number can be drawn for a new one.
    EXPECT_GT(firstOf(station, QStringLiteral("SELECT QUIRA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL")).toLongLong(), 0);

    db::TDatabase stranger(QStringLiteral("Estranho"));
    stranger.Params.SetValues(QStringLiteral("PATH"), server.url(QStringLiteral("quira_sem_papel")));
    // Both calls are inside the try because the refusal may come on connecting or on taking the
    // role; either is accepted as long as it is an EDatabaseError with the expected beginning.
    try {
        stranger.Open();
        stranger.Execute(QStringLiteral("SET ROLE QUIRA_USER IDENTIFIED BY qualquer"));
        FAIL() << "a user without the role worked";
    } catch (const db::EDatabaseError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("O usuário quira_sem_papel não"))) << e.Message().toStdString();
        // The statement carries a password, so an error message that quoted the statement would
        // show it to whoever reads the message.
        EXPECT_FALSE(e.Message().contains(QLatin1String("qualquer")));
    }
}

TEST_F(ServerSchema, TheSessionsCompanyGoesBackWithARollbackAndIsNoOtherSessions)
{
    quira::test::ServerDatabase server;
    db::TDatabase first(QStringLiteral("Empresa_Um"));
    ora::OpenOrCreateOnServer(first, server.url(), quira::test::DbFixture::schemaDir(), false);
    db::TDatabase second(QStringLiteral("Empresa_Dois"));
    ora::OpenOrCreateOnServer(second, server.url(), quira::test::DbFixture::schemaDir(), false);
    const QString company = QStringLiteral("SELECT QUIRA.PKG_QUIRA.GET_EMPRESA FROM DUAL");
    // Set before the transaction starts, so 2 is the value the rollback has to return to.
    first.Execute(QStringLiteral("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(2); END;"));
    first.StartTransaction();
    first.Execute(QStringLiteral("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(3); END;"));
    // Reading the 3 inside the transaction shows that the second call took effect; without this, a
    // call that did nothing would also end with 2 after the rollback.
    EXPECT_EQ(firstOf(first, company).toInt(), 3);
    first.Rollback();
    EXPECT_EQ(firstOf(first, company).toInt(), 2);
    // The second session never set a company, so it must read Null. A 2 here would mean that the
    // value is kept for the whole database and that one station could change the company of
    // another.
    EXPECT_TRUE(firstOf(second, company).isNull());
}

TEST_F(ServerSchema, AGlobalTemporaryTablesRowsAreTheSessionsOwn)
{
    quira::test::ServerDatabase server;
    db::TDatabase first(QStringLiteral("Sessao_Um"));
    ora::OpenOrCreateOnServer(first, server.url(), quira::test::DbFixture::schemaDir(), false);
    db::TDatabase second(QStringLiteral("Sessao_Dois"));
    ora::OpenOrCreateOnServer(second, server.url(), quira::test::DbFixture::schemaDir(), false);
    first.Execute(QStringLiteral("INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 7)"));
    // The first session has to see its own row, otherwise the zero from the second could merely
    // mean that the insert was lost. The second count also shows that the table can be read in a
    // session that has put nothing in it.
    EXPECT_EQ(firstOf(first, QStringLiteral("SELECT COUNT(*) FROM QUIRA.CLAUSULA_IN")).toLongLong(), 1);
    EXPECT_EQ(firstOf(second, QStringLiteral("SELECT COUNT(*) FROM QUIRA.CLAUSULA_IN")).toLongLong(), 0);
}

// One Oracle statement, its answer as text, the same on both engines.
struct SameAnswer {
    // These are plain literals, read as UTF-8 when the case runs, so accented text such as 'ação'
    // can be written directly.
    const char *sql;
    // Compared with the field's AsString, so a fraction is written with a decimal comma: 12.5 is
    // expected as "12,5".
    const char *answer;
    // The default lets a case be written with two strings; it then stays null and the test runs
    // nothing beforehand.
    const char *before = nullptr;  // run first on the same connection
};

using quira::test::Engine;

// Runs each case on a fresh database without the demo, on one of the two engines. The cases count
// on that: a select from BANCO finds only the rows its own first statement inserted, and the
// sequence gives 1000 because no number was drawn before.
class OracleOnEngine : public ::testing::TestWithParam<std::tuple<Engine, SameAnswer>> {
protected:
    void SetUp() override
    {
        ora::Install();
        const QString schema = quira::test::DbFixture::schemaDir();
        if (std::get<0>(GetParam()) == Engine::PostgreSQL) {
            QUIRA_NEEDS_TEST_SERVER();
            // The server database comes first, since the connection made next is opened at its
            // address.
            m_server.emplace();
            m_database = std::make_unique<db::TDatabase>(QStringLiteral("Motor_Oracle"));
            ora::OpenOrCreateOnServer(*m_database, m_server->url(), schema, false);
        } else {
            quira::test::DbFixtureOptions options;
            options.databaseName = QStringLiteral("Motor_Oracle");
            m_fixture.emplace(options);
        }
    }
    // Exactly one side is filled once SetUp has finished: m_fixture for SQLite, m_database for
    // PostgreSQL. An empty m_fixture therefore means the server. Calling this before SetUp has got
    // that far would dereference a null pointer.
    db::TDatabase &database() { return m_fixture ? m_fixture->database() : *m_database; }

    // Declared before m_database so that it is destroyed after it, when the connection has already
    // been closed.
    std::optional<quira::test::ServerDatabase> m_server;
    std::unique_ptr<db::TDatabase> m_database;
    std::optional<quira::test::DbFixture> m_fixture;
};

TEST_P(OracleOnEngine, GivesTheSameAnswer)
{
    // The moment is chosen for its edges. 31 January has no counterpart in February, so ADD_MONTHS
    // must fall back to 28/02/2026; the day before crosses no month but TRUNC must drop 09:15:30,
    // giving 30/01/2026 00:00.
    const rtl::FixedClock clock(QDateTime(QDate(2026, 1, 31), QTime(9, 15, 30)));
    const SameAnswer &c = std::get<1>(GetParam());
    // Goes through the same connection as the select, because some cases prepare state that is the
    // session's, such as the company set to 2 by SET_EMPRESA and then read by GET_EMPRESA.
    if (c.before)
        database().Execute(QString::fromUtf8(c.before));
    db::TQuery q;
    q.SetDatabase(&database());
    q.SQL.SetText(QString::fromUtf8(c.sql));
    q.Open();
    // Stops the test when there is no row, so the field below is read only on a real one. The
    // first column of the first row is the whole answer; cases with more to show join it into one
    // text.
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Fields[0]->AsString(), QString::fromUtf8(c.answer)) << c.sql;
}

// Combine pairs each case with both engines, so a new SameAnswer is run twice without further
// work. Some answers worth tracing: '1.234,5', ' 10,5 ' and '2.25' are read as 1234.5, 10.5 and
// 2.25, which add up to "1247,25"; SUM over '5', '7' and 'BB' gives 12, the text that is no number
// adding nothing; and 18/12/2026 15:00 cast to an integer is 46374, the days since 30/12/1899 with
// the time dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, OracleOnEngine,
    ::testing::Combine(
        ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
        ::testing::Values(
            SameAnswer{"SELECT NVL(NULL, 'vazio') FROM DUAL", "vazio"},
            SameAnswer{"SELECT NVL(3, 0) + 1 FROM SYS.DUAL", "4"},
            SameAnswer{"SELECT 'A' || NULL || 'B' FROM DUAL", "AB"},
            SameAnswer{"SELECT DECODE(2, 1, 'um', 2, 'dois', 'outro') FROM DUAL", "dois"},
            SameAnswer{"SELECT DECODE(9, 1, 'um', 'outro') FROM DUAL", "outro"},
            SameAnswer{"SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL", "31/01/2026 09:15:30"},
            SameAnswer{"SELECT TO_CHAR(TRUNC(SYSDATE) - 1, 'DD/MM/YYYY HH24:MI') FROM DUAL", "30/01/2026 00:00"},
            SameAnswer{"SELECT TO_CHAR(ADD_MONTHS(SYSDATE, 1), 'DD/MM/YYYY') FROM DUAL", "28/02/2026"},
            SameAnswer{"SELECT TO_CHAR(TO_DATE('15/03/2026 10:30', 'DD/MM/YYYY HH24:MI'), 'YYYY-MM-DD HH24:MI') FROM DUAL",
                       "2026-03-15 10:30"},
            SameAnswer{"SELECT TO_DATE('10/02/2026', 'DD/MM/YYYY') - TO_DATE('31/01/2026', 'DD/MM/YYYY') FROM DUAL", "10"},
            SameAnswer{"SELECT TO_CHAR(TRUNC(TO_DATE('15/03/2026', 'DD/MM/YYYY'), 'MM'), 'DD/MM/YYYY') FROM DUAL", "01/03/2026"},
            SameAnswer{"SELECT COUNT(*) FROM (SELECT 1 FROM DUAL MINUS SELECT 2 FROM DUAL)", "1"},
            SameAnswer{"SELECT QUIRA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL", "1000"},
            SameAnswer{"SELECT QUIRA.SO_NUMERO('12.345-6') FROM DUAL", "123456"},
            SameAnswer{"SELECT QUIRA.FORMATA_CNPJ('11222333000181') FROM DUAL", "11.222.333/0001-81"},
            SameAnswer{"SELECT QUIRA.FORMATA_CNPJ('123') FROM DUAL", "123"},
            SameAnswer{"SELECT QUIRA.FORMATA_CPF('123.456.789-09') FROM DUAL", "123.456.789-09"},
            SameAnswer{"SELECT NVL(QUIRA.PKG_QUIRA.GET_EMPRESA, 0) FROM DUAL", "0"},
            SameAnswer{"SELECT QUIRA.PKG_QUIRA.GET_EMPRESA FROM DUAL", "2", "BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(2); END;"},
            SameAnswer{"SELECT TO_CHAR(QUIRA_FIN.VALOR_LIQUIDO_PAGAR(999)) FROM DUAL", "",
                       "BEGIN QUIRA.SET_NLS_PARAMETERS; NULL; END;"},
            SameAnswer{"SELECT DECODE(5, 1, 'a', 2, 'b', 3, 'c', 4, 'd', 5, 'e', 'z') FROM DUAL", "e"},
            SameAnswer{"SELECT LISTAGG(DISTINCT X, ',') WITHIN GROUP (ORDER BY X) FROM (SELECT 10 X FROM DUAL UNION ALL "
                       "SELECT 10 FROM DUAL)", "10"},
            SameAnswer{"SELECT LISTAGG(X, '-') WITHIN GROUP (ORDER BY X DESC) FROM (SELECT 'a' X FROM DUAL UNION ALL "
                       "SELECT NULL FROM DUAL)", "a"},
            // LISTAGG joins its values in the order WITHIN GROUP asks: numbers as numbers, a key
            // after another, Nulls last ascending and first descending unless told otherwise.
            SameAnswer{"SELECT LISTAGG(DISTINCT X, ',') WITHIN GROUP (ORDER BY X) FROM (SELECT 10 X FROM DUAL UNION ALL "
                       "SELECT 9 FROM DUAL UNION ALL SELECT 10 FROM DUAL)", "9,10"},
            SameAnswer{"SELECT LISTAGG(N, '-') WITHIN GROUP (ORDER BY K DESC, N) FROM (SELECT 'a' N, 1 K FROM DUAL UNION ALL "
                       "SELECT 'c', 2 FROM DUAL UNION ALL SELECT 'z', NULL FROM DUAL UNION ALL SELECT 'b', 2 FROM DUAL)",
                       "z-b-c-a"},
            SameAnswer{"SELECT LISTAGG(N || '', '') WITHIN GROUP (ORDER BY K NULLS FIRST, N DESC) FROM (SELECT 'a' N, 1 K FROM "
                       "DUAL UNION ALL SELECT 'c', 2 FROM DUAL UNION ALL SELECT 'z', NULL FROM DUAL UNION ALL SELECT 'b', 2 "
                       "FROM DUAL)", "zacb"},
            SameAnswer{"SELECT LISTAGG(N) WITHIN GROUP (ORDER BY K DESC NULLS LAST) FROM (SELECT 'a' N, 1 K FROM DUAL UNION "
                       "ALL SELECT 'z', NULL FROM DUAL UNION ALL SELECT 'c', 2 FROM DUAL)", "caz"},
            // A text's number with either decimal mark; a text trimmed to nothing is Null.
            SameAnswer{"SELECT TO_NUMBER('1.234,5') + TO_NUMBER(' 10,5 ') + TO_NUMBER('2.25') FROM DUAL", "1247,25"},
            SameAnswer{"SELECT NVL(LTRIM('123', '0123456789'), 'nulo') || NVL(RTRIM('ab  ', ' '), 'nulo') || TO_CHAR('x') FROM DUAL",
                       "nuloabx"},
            // The values in the order of their keys, numbers as numbers.
            SameAnswer{"SELECT LISTAGG(X, ',') WITHIN GROUP (ORDER BY N DESC, X) FROM (SELECT 'a' X, 1 N FROM DUAL UNION ALL "
                       "SELECT 'b', 2 FROM DUAL UNION ALL SELECT 'd', 10 FROM DUAL UNION ALL SELECT 'c', 10 FROM DUAL)", "c,d,b,a"},
            // A number column against a text one compares the text's number; a text that is
            // none matches nothing.
            SameAnswer{"SELECT COUNT(*) FROM QUIRA_FIN.BANCO B WHERE B.CODIGO_BANCO = B.CODIGO_ISPB", "1",
                       "INSERT INTO QUIRA_FIN.BANCO (CODIGO_BANCO, CODIGO_ISPB) SELECT 341, '0341' FROM DUAL UNION ALL "
                       "SELECT 1, 'BB' FROM DUAL"},
            SameAnswer{"SELECT QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(7, SYSDATE, NULL) FROM DUAL", "12,5",
                       "INSERT INTO QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (7, 12.5)"},
            SameAnswer{"SELECT TO_CHAR(QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(999, SYSDATE, 1)) FROM DUAL", ""},
            // A comma inside a call TRIM holds is that call's own.
            SameAnswer{"SELECT '(' || TRIM(TO_CHAR(12, '000')) || ')' FROM DUAL", "(012)"},
            SameAnswer{"SELECT '(' || TRIM(B.CODIGO_BANCO) || ')' || TRIM('  x ') FROM QUIRA_FIN.BANCO B", "(341)x",
                       "INSERT INTO QUIRA_FIN.BANCO (CODIGO_BANCO) VALUES (341)"},
            SameAnswer{"SELECT NVL(B.CODIGO_ISPB, 0) || '/' || COALESCE(B.CODIGO_ISPB, 7) || '/' || NVL(B.CODIGO_BANCO, 0) "
                       "FROM QUIRA_FIN.BANCO B", "0/7/341",
                       "INSERT INTO QUIRA_FIN.BANCO (CODIGO_BANCO) VALUES (341)"},
            // A whole number in a later branch of a UNION beside a text column of the first.
            SameAnswer{"SELECT COUNT(*) FROM (SELECT B.CODIGO_ISPB X, 1 N FROM QUIRA_FIN.BANCO B UNION ALL SELECT 0 X, 2 FROM DUAL "
                       "UNION ALL SELECT 5, 3 FROM DUAL) U WHERE U.N > 0", "3",
                       "INSERT INTO QUIRA_FIN.BANCO (CODIGO_BANCO, CODIGO_ISPB) VALUES (341, 'ABC')"},
            // A text and a number meet in NVL and COALESCE as Oracle converts them: the
            // first value's kind.
            SameAnswer{"SELECT NVL(B.CODIGO_ISPB, B.CODIGO_BANCO) || '/' || COALESCE(B.CODIGO_ISPB, B.CODIGO_BANCO, 0) "
                       "FROM QUIRA_FIN.BANCO B", "341/341", "INSERT INTO QUIRA_FIN.BANCO (CODIGO_BANCO) VALUES (341)"},
            SameAnswer{"SELECT REPLACE('11.444.777/0001-61', '.') || REPLACE('a-b', '-', NULL) FROM QUIRA.DUAL",
                       "11444777/0001-61ab"},
            SameAnswer{"SELECT \"CHAVE\" FROM (SELECT 7 CHAVE FROM DUAL) ORDER BY \"CHAVE\"", "7"},
            SameAnswer{"SELECT SUM(B.CODIGO_ISPB) FROM QUIRA_FIN.BANCO B", "12",
                       "INSERT INTO QUIRA_FIN.BANCO (CODIGO_BANCO, CODIGO_ISPB) SELECT 1, '5' FROM DUAL UNION ALL "
                       "SELECT 2, '7' FROM DUAL UNION ALL SELECT 3, 'BB' FROM DUAL"},
            SameAnswer{"SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'QUIRA_FIN' AND TABLE_NAME = 'TITULO_PAGAR' "
                       "AND COLUMN_NAME = 'DATA_VENCIMENTO' AND DATA_TYPE = 'DATE'", "1"},
            // A column keeps the type it was declared with: a text its size, a CLOB and an
            // amount their names.
            SameAnswer{"SELECT DATA_TYPE FROM ALL_TAB_COLUMNS WHERE OWNER = 'QUIRA_FIN' AND TABLE_NAME = 'BANCO' "
                       "AND COLUMN_NAME = 'NOME'", "VARCHAR2(60)"},
            SameAnswer{"SELECT LISTAGG(COLUMN_NAME || ' ' || DATA_TYPE, ',') WITHIN GROUP (ORDER BY COLUMN_NAME) "
                       "FROM ALL_TAB_COLUMNS WHERE OWNER = 'QUIRA' AND TABLE_NAME = 'DECLARADAS'",
                       "ID INTEGER,NOME VARCHAR2(12),TEXTO CLOB,VALOR MONEY",
                       "CREATE TABLE QUIRA.DECLARADAS (ID INTEGER, NOME VARCHAR2(12), TEXTO CLOB, VALOR MONEY)"},
            // Oracle's text functions: SUBSTR counts from the end for a negative start and takes
            // 0 as 1, INSTR finds the nth occurrence and searches backwards from a negative start.
            SameAnswer{"SELECT SUBSTR('abcdef', -3, 2) || '/' || SUBSTR('abc', 0, 2) || '/' || INSTR('abcabc', 'b', 1, 2) "
                       "|| '/' || INSTR('abcabc', 'b', -1) || '/' || LENGTH(12345) FROM DUAL", "de/ab/5/5/5"},
            SameAnswer{"SELECT LPAD(TO_CHAR(42), 5, '0') || '/' || RPAD('ab', 4, '*') || '/' || LPAD('abcdef', 3) FROM DUAL",
                       "00042/ab**/abc"},
            SameAnswer{"SELECT MOD(7, 0) || '/' || MOD(-7, 3) || '/' || GREATEST(3, 7, 5) || '/' || LEAST('b', 'a') FROM DUAL",
                       "7/-1/7/a"},
            SameAnswer{"SELECT UPPER('ação') || '/' || LOWER('ÇÃO') FROM DUAL", "AÇÃO/ção"},
            // TO_CHAR's masks: the session's separators for G and D, FM, the month's name.
            SameAnswer{"SELECT TO_CHAR(1234567.5, 'FM9G999G990D00') || '/' || TO_CHAR(0.5, 'FM990D00') || '/' "
                       "|| TO_CHAR(TO_DATE('05/03/2026', 'DD/MM/YYYY'), 'FMDD \"de\" Month \"de\" YYYY') FROM DUAL",
                       "1.234.567,50/0,50/5 de Março de 2026"},
            // A whole number past 32 bits in DECODE and in arithmetic.
            SameAnswer{"SELECT DECODE(3000000000, 3000000000, 'sim', 'nao') || '/' || (CAST(9999999999 AS INTEGER) + 1) FROM DUAL",
                       "sim/10000000000"},
            // CAST AS INTEGER: a number loses its fraction, a text gives its leading number, a
            // date its day's number.
            SameAnswer{"SELECT CAST(2.7 AS INTEGER) || '/' || CAST('12ab' AS INTEGER) || '/' || CAST('EM' AS INTEGER) || '/' "
                       "|| CAST(TO_DATE('18/12/2026 15:00', 'DD/MM/YYYY HH24:MI') AS INTEGER) FROM DUAL", "2/12/0/46374"})),
    [](const auto &info) {
        // A test's name must be unique and made of letters, digits and underscores. The index runs
        // on over both engines, the cases varying fastest: with 60 cases, the first would be
        // SQLite_0 and PostgreSQL_60. A case put in the middle renumbers those after it.
        return std::string(std::get<0>(info.param) == Engine::SQLite ? "SQLite_" : "PostgreSQL_") + std::to_string(info.index);
    });

} // namespace

namespace {

// The rows a host leaves for the library are its session's: a second station starting at
// the same moment neither reads nor deletes them, and the connection handed to another
// side (DBSync) still holds them, its session tables made only once.
TEST_F(ServerSchema, TheHandOverRowsAreEachSessionsOwnAndGoWithTheHandedConnection)
{
    quira::test::ServerDatabase server;
    db::TDatabase first(QStringLiteral("Estacao_Um"));
    ora::OpenOrCreateOnServer(first, server.url(), quira::test::DbFixture::schemaDir(), false);
    db::TDatabase second(QStringLiteral("Estacao_Dois"));
    ora::OpenOrCreateOnServer(second, server.url(), quira::test::DbFixture::schemaDir(), false);
    // The row is written on the first station's connection only, and the rest of the test follows
    // it from there.
    first.Execute(QStringLiteral("INSERT INTO QUIRA.QUIRA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '3', 1)"));
    EXPECT_EQ(firstOf(second, QStringLiteral("SELECT COUNT(*) FROM QUIRA.QUIRA_SESSION")).toInt(), 0);
    // In LIKE the asterisks are ordinary characters and only the % is a wildcard, so the pattern
    // does match the first station's '*BDE*LANGUAGE'. If the rows were shared, this would delete
    // it and the reads further down would fail.
    second.Execute(QStringLiteral("DELETE QUIRA.QUIRA_SESSION WHERE NAME LIKE '*BDE*%'"));

    db::TDatabase library(QStringLiteral("Biblioteca"));
    // Takes over the first station's open connection instead of opening a new one. A new
    // connection would be another session and would see none of the rows left for it.
    library.AdoptEngine(first.EngineHandle());
    // The same pointer on both sides means one connection and thus one session; the checks that
    // follow rest on it, so a difference stops the test.
    ASSERT_EQ(library.Server(), first.Server());
    // Two database objects now hold one connection, and only the first may close it.
    EXPECT_FALSE(library.OwnsHandle());
    // Finding '3' settles two things at once: the adopted connection still has its session's rows,
    // and the second station's delete did not touch them.
    EXPECT_EQ(firstOf(library, QStringLiteral("SELECT C_VALUE FROM QUIRA.QUIRA_SESSION WHERE NAME = '*BDE*LANGUAGE'")).toString(),
              QStringLiteral("3"));
    // Detaching hands back the same handle and leaves this object unconnected, without ending the
    // session that the first station goes on using.
    EXPECT_EQ(library.DetachEngine(), first.EngineHandle());
    EXPECT_FALSE(library.Connected());
    // Let go, not closed: the first station's connection still works.
    EXPECT_EQ(firstOf(first, QStringLiteral("SELECT COUNT(*) FROM QUIRA.QUIRA_SESSION")).toInt(), 1);
}

} // namespace
