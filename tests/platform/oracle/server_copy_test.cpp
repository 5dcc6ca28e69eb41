// A company's database file copied to an empty server database reads back the same.

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/pg_connection.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/schema_loader.h"
#include "platform/oracle/server_copy.h"
#include "tests/support/db_fixture.h"
#include "tests/support/test_server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every row of a table as text, in one order on both engines.
QStringList rowsOf(db::TDatabase &database, const QString &table, int columns)
{
    // Columns are ordered by position, so no key needs to be known: two columns give "1 NULLS
    // FIRST, 2 NULLS FIRST". SQLite sorts nulls first by default and PostgreSQL last, hence the
    // explicit NULLS FIRST. The count must be at least 1, or ORDER BY would have nothing after it.
    QStringList order;
    for (int i = 1; i <= columns; ++i)
        order << QStringLiteral("%1 NULLS FIRST").arg(i);
    db::TQuery q;
    q.SetDatabase(&database);
    q.SQL.SetText(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order.join(QStringLiteral(", "))));
    q.Open();
    QStringList rows;
    for (; !q.Eof(); q.Next()) {
        QStringList values;
        for (int i = 0; i < q.Fields.Count(); ++i)
            values << q.Fields[i]->AsString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

class ServerCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        QUIRA_NEEDS_TEST_SERVER();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test reaches an
        // empty m_fixture.
        ASSERT_TRUE(m_folder.isValid());
        m_file = m_folder.filePath(QStringLiteral("demo.db"));
        quira::test::DbFixtureOptions options;
        options.withDemo = true;
        options.databaseName = QStringLiteral("Arquivo_Demo");
        options.file = m_file;
        m_fixture.emplace(options);
    }
    // Declared before m_fixture and so destroyed after it: the fixture is gone before the folder
    // with its file is removed.
    QTemporaryDir m_folder;
    QString m_file;
    std::optional<quira::test::DbFixture> m_fixture;
};

TEST_F(ServerCopy, EveryRowAndSequenceOfTheFileReadsBackTheSameFromTheServer)
{
    // The Itaú batch of the demo, sent: its items await the bank's answer.
    m_fixture->exec(QStringLiteral("UPDATE QUIRA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E' WHERE SEQUENCIAL_PAGAMENTO = 1"));
    quira::test::ServerDatabase server;
    ora::CopyToServer(m_file, server.url(), quira::test::DbFixture::schemaDir());

    db::TDatabase copy(QStringLiteral("Copia_Servidor"));
    copy.Params.SetValues(QStringLiteral("PATH"), server.url());
    copy.Open();
    // Gives each table's name with its column count, which rowsOf needs to build its ORDER BY. The
    // server keeps unquoted names in lower case, hence upper().
    const db::EngineRows tables = copy.Server()->Run(QStringLiteral(
        "SELECT upper(table_schema) || '.' || upper(table_name), "
        "(SELECT COUNT(*) FROM information_schema.columns c WHERE c.table_schema = t.table_schema AND c.table_name = t.table_name) "
        "FROM information_schema.tables t WHERE table_type = 'BASE TABLE' AND table_schema LIKE 'quira%' "
        "AND table_schema <> 'quira_ora' ORDER BY 1"));
    // Without a floor on the list, a copy that made no tables would skip the loop and pass.
    ASSERT_GT(tables.rows.size(), 50u);
    int withRows = 0;
    for (const QVariantList &t : tables.rows) {
        const QString table = t.at(0).toString();
        const QStringList onServer = rowsOf(copy, table, t.at(1).toInt());
        EXPECT_EQ(onServer, rowsOf(m_fixture->database(), table, t.at(1).toInt())) << table.toStdString();
        // Two empty tables also compare equal, so the tables that do hold rows are counted and
        // checked after the loop.
        withRows += onServer.isEmpty() ? 0 : 1;
    }
    EXPECT_GT(withRows, 30);
    // The 'E' was written just before the copy, so finding it here shows that the file's current
    // rows were taken.
    EXPECT_EQ(quira::test::firstValue(copy, QStringLiteral("SELECT SITUACAO FROM QUIRA_FIN.PAGAMENTO_ELETRONICO "
                                                           "WHERE SEQUENCIAL_PAGAMENTO = 1")).toString(),
              QStringLiteral("E"));
    // NEXTVAL uses up a number, so it is asked exactly once on each side; equal answers mean the
    // sequence goes on from the same place.
    const QString next = QStringLiteral("SELECT QUIRA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL");
    EXPECT_EQ(quira::test::firstValue(copy, next).toLongLong(), m_fixture->value(next).toLongLong());
}

TEST_F(ServerCopy, AServerDatabaseThatIsNotEmptyIsRefusedAndKeptAsItWas)
{
    quira::test::ServerDatabase server;
    // The temporary connection ends with this statement, leaving behind a table that is not the
    // module's.
    db::PgConnection(server.address()).Run(QStringLiteral("CREATE TABLE ALHEIA (N INTEGER)"));
    try {
        ora::CopyToServer(m_file, server.url(), quira::test::DbFixture::schemaDir());
        FAIL() << "copied into a database that had a table";
    } catch (const db::EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O banco de dados %1 do servidor não está vazio: a cópia só é feita para um banco "
                                              "de dados novo, sem tabelas. Nada foi copiado.")
                                   .arg(server.address().Shown()));
    }
    // to_regclass gives Null for a name that does not exist instead of raising an error, so a Null
    // shows that this table was not made before the refusal.
    EXPECT_TRUE(db::PgConnection(server.address())
                    .Run(QStringLiteral("SELECT to_regclass('quira_fin.titulo_pagar')"))
                    .rows.front()
                    .front()
                    .isNull());
}

TEST_F(ServerCopy, AFileThatIsNotThereIsToldAndTheServerIsLeftEmpty)
{
    quira::test::ServerDatabase server;
    const QString missing = m_folder.filePath(QStringLiteral("outra.db"));
    try {
        ora::CopyToServer(missing, server.url(), quira::test::DbFixture::schemaDir());
        FAIL() << "copied a file that is not there";
    } catch (const db::EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O banco de dados %1 não existe: nada foi copiado.").arg(missing));
    }
    // SQLite can create a missing file on opening it, so the refusal must come without leaving an
    // empty "outra.db" behind.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

} // namespace
