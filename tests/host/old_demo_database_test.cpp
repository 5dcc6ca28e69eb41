// A demo database made by the tree that came before schema versions (kept as sqlite3's
// dump of it) is brought up to date when the host opens it, its rows kept, and the main
// road still runs on it.

#include "host/host_session.h"
#include "tests/support/test_paths.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/oracle/schema_loader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Builds the old database through sqlite3's own API, so no host code touches the file before the
// session under test opens it.
void buildFromDump(const QString &file)
{
    QFile dump(quira::test::fixturePath(u"schema/demo_sem_versao.sql"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    sqlite3 *handle = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &handle), SQLITE_OK);
    // sqlite3_exec runs the dump's statements in turn and stops at the first that fails. The bytes
    // from readAll() live until the end of this expression, long enough for the pointer passed.
    EXPECT_EQ(sqlite3_exec(handle, dump.readAll().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    // The quoted name, dot included, is one SQLite table name. The new value marks the row, so the
    // test can tell a kept row from one seeded again.
    EXPECT_EQ(sqlite3_exec(handle, "UPDATE \"QUIRA_FIS.EMPRESA\" SET NOME_FANTASIA = 'De antes' WHERE CODIGO_EMPRESA = 1",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(handle);
}

// Gives the first column of the first row as text. No row gives an empty string, which
// toLongLong() turns into 0.
QString valueOf(host::HostSession &session, const QString &sql)
{
    db::TQuery q;
    q.SetDatabase(&session.database());
    q.SQL.SetText(sql);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields[0]->AsString();
}

} // namespace

TEST(OldDemoDatabase, IsUpgradedKeepingItsRowsAndSendsTheDemoBatch)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("demo.db"));
    const QString folder = dir.filePath(QStringLiteral("remessa"));
    ASSERT_TRUE(QDir().mkpath(folder));
    buildFromDump(database);
    {
        // The inner block destroys the query and the session before the program below opens the
        // same file.
        host::HostSession session;
        session.openDatabase(database);
        // The expected version is the number of manifest entries, so it follows the manifest as
        // entries are added.
        EXPECT_EQ(ora::SchemaVersion(session.database()),
                  ora::ReadSchemaManifest(host::HostSession::schemaFolder()).entries.size());
        EXPECT_EQ(valueOf(session, QStringLiteral("select NOME_FANTASIA from QUIRA_FIS.EMPRESA where CODIGO_EMPRESA = 1")),
                  QStringLiteral("De antes"));
        // Its sequences start again above the demo keys, whatever they had reached.
        EXPECT_GT(valueOf(session, QStringLiteral("select QUIRA_FIN.SQ_TITULO_PAGAR.NEXTVAL from dual")).toLongLong(),
                  valueOf(session, QStringLiteral("select max(SEQUENCIAL_TITULO_PAGAR) from QUIRA_FIN.TITULO_PAGAR")).toLongLong());
        db::TQuery update;
        update.SetDatabase(&session.database());
        // With no where clause, every parameter row points to the temporary folder, whichever one
        // the batch uses.
        update.SQL.SetText(QStringLiteral(
            "update QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO set DIRETORIO_ARQUIVO_REMESSA = :pasta"));
        update.ParamByName(QStringLiteral("pasta"))->SetAsString(folder + QLatin1Char('/'));
        update.ExecSQL();
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program run with no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUIRA_SETTINGS"), dir.filePath(QStringLiteral("quirafin.ini")));
    program.setProcessEnvironment(environment);
    program.start(quira::test::binaryPath(u"host/quira-host"),
                  {QStringLiteral("--database"), database, QStringLiteral("remessa"), QStringLiteral("itau"),
                   QStringLiteral("--pagamento"), QStringLiteral("1")});
    // False if the program fails to start or runs past two minutes; the exit code means something
    // only after it ends.
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // The folder was created empty, so its one file comes from this run.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}
