/*
 * Checks how SQL scripts become a database and how an existing file is opened again, upgraded or
 * refused. Scripts run in manifest order where there is a manifest, and the number of its entries
 * becomes the version kept in SQLite's user_version; a later open runs the entries past that
 * version. The tests write a small scripts folder, open a file with it, then change the folder or
 * the file and open again. Plain sqlite3 calls play the other program, so that the loader has no
 * part in the change. Refusals are checked for their exact text, a closed connection and an
 * unchanged file.
 */
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/server_errors.h"
#include "platform/oracle/schema_loader.h"
#include "tests/support/db_fixture.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <gtest/gtest.h>

#include <limits>

namespace schema_loader_test {

// What the database lacks is told in Portuguese whichever engine found it missing; any
// other refusal stays as it came.
TEST(SchemaLoader, AMissingTableOrColumnIsToldAsADamagedDatabaseOnEitherEngine)
{
    // Builds the error a server would give, with its English words as the only part that varies.
    // Address, user and statement stay the same, so a message that let one of them through would
    // fail the comparison.
    const auto refused = [](const char *words) {
        return db::ServerError(db::ServerFault::Statement,
                               {QStringLiteral("servidor:5432/quira"), QStringLiteral("maria"), QString::fromUtf8(words),
                                QStringLiteral("select * from QUIRA_FIN.TITULO_RECEBER"), false});
    };
    // The end shared by the three messages; only the missing table or column named before it
    // differs.
    const QString damaged = QStringLiteral(", que a sua versão deveria ter: pode ter sido danificado ou alterado por outro "
                                           "programa. Recupere-o de uma cópia de segurança ou chame o suporte técnico.");
    // The name is picked out of the engine's words and put in capitals. The alias in
    // t.numero_titulo_banco and the main. prefix of SQLite are dropped, and so is the SQL that
    // follows the SQLite message.
    const struct {
        db::EDatabaseError error;
        QString said;
    } cases[] = {
        {refused("ERROR:  relation \"quira_fin.titulo_receber\" does not exist"),
         "O banco de dados postgresql://servidor/quira não tem a tabela QUIRA_FIN.TITULO_RECEBER" + damaged},
        {refused("ERROR:  column t.numero_titulo_banco does not exist"),
         "O banco de dados postgresql://servidor/quira não tem a coluna NUMERO_TITULO_BANCO" + damaged},
        {db::EDatabaseError(QStringLiteral("no such table: main.QUIRA.USUARIO_EMPRESA\n\nComando SQL:\nselect 1"), SQLITE_ERROR),
         "O banco de dados postgresql://servidor/quira não tem a tabela QUIRA.USUARIO_EMPRESA" + damaged},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ora::OnTheSystemsTables(QStringLiteral("postgresql://servidor/quira"), c.error).Message(), c.said);
    // A duplicate key says nothing about a missing table or column, so its message must pass
    // through unchanged.
    const db::EDatabaseError other = refused("ERROR:  duplicate key value violates unique constraint \"pk_banco\"");
    EXPECT_EQ(ora::OnTheSystemsTables(QStringLiteral("postgresql://servidor/quira"), other).Message(), other.Message());
}

TEST(SchemaLoader, SplitsOnSemicolonsOutsideQuotesCommentsAndBlocks)
{
    // Each line hides a semicolon in a different place: a line comment, a string, a block comment,
    // a quoted name, a block and a trigger. In the trigger the END of the CASE must not be taken
    // for the END of the body.
    const QString script = QStringLiteral(
        "-- a; comment\n"
        "INSERT INTO T VALUES ('a;b');\n"
        "/* x; y */ INSERT INTO T VALUES (\"c;d\");\n"
        "BEGIN PKG.A(1); PKG.B(2); END;\n"
        "CREATE TRIGGER TR AFTER INSERT ON T BEGIN UPDATE T SET X = CASE WHEN 1 THEN 2 END; END;\n"
        "SELECT 1 FROM DUAL");
    const QStringList parts = ora::SplitStatements(script);
    // Six lines give five statements, as the leading comment stays with the INSERT after it. The
    // last one counts although no semicolon ends it.
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts[0], QStringLiteral("-- a; comment\nINSERT INTO T VALUES ('a;b')"));
    EXPECT_EQ(parts[1], QStringLiteral("/* x; y */ INSERT INTO T VALUES (\"c;d\")"));
    // A block keeps its last semicolon, which is part of its syntax, while plain statements lose
    // theirs.
    EXPECT_EQ(parts[2], QStringLiteral("BEGIN PKG.A(1); PKG.B(2); END;"));
    EXPECT_EQ(parts[3], QStringLiteral("CREATE TRIGGER TR AFTER INSERT ON T BEGIN UPDATE T SET X = CASE WHEN 1 THEN 2 END; END;"));
    EXPECT_EQ(parts[4], QStringLiteral("SELECT 1 FROM DUAL"));
    // Text with nothing but blanks and comments yields no statement, so the loader is not handed
    // an empty one to run.
    EXPECT_TRUE(ora::SplitStatements(QStringLiteral("  -- only a comment\n")).isEmpty());
}

TEST(SchemaLoader, RunsScriptsInNumericOrderDemoLast)
{
    db::TDatabase database(QStringLiteral("Carga"));
    // The list is given in the wrong order on purpose. Only 020, then 100, then demo works, since
    // the table is created in 020; the rows then read 1,2,3.
    ora::OpenInMemory(database, {
        {QStringLiteral("demo/010_linhas.sql"), QStringLiteral("INSERT INTO QUIRA.T VALUES (3);")},
        {QStringLiteral("100_segunda.sql"), QStringLiteral("INSERT INTO QUIRA.T VALUES (2);")},
        {QStringLiteral("020_primeira.sql"), QStringLiteral("CREATE TABLE QUIRA.T (N INTEGER);\nINSERT INTO QUIRA.T VALUES (1);")},
    });
    // The database is named 'Carga' and looked up as 'carga', so names are matched without regard
    // to case.
    db::TQuery q(QStringLiteral("carga"));
    q.SQL.SetText(QStringLiteral("SELECT GROUP_CONCAT(N) FROM QUIRA.T"));
    q.Open();
    EXPECT_EQ(q.Fields[0]->AsString(), QStringLiteral("1,2,3"));
}

TEST(SchemaLoader, FailingStatementLeavesNothingAndNamesScriptAndStatement)
{
    db::TDatabase database(QStringLiteral("Carga"));
    try {
        // Three statements succeed or could succeed before the failing one: the table, its first
        // row, and then the INSERT into a table that was never created. All of it must be undone,
        // including the script that ran completely.
        ora::OpenInMemory(database, {
            {QStringLiteral("010_a.sql"), QStringLiteral("CREATE TABLE QUIRA.A (N INTEGER);")},
            {QStringLiteral("020_b.sql"), QStringLiteral("INSERT INTO QUIRA.A VALUES (1);\nINSERT INTO QUIRA.NENHUMA VALUES (1);")},
        });
        FAIL();
    } catch (const db::EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("020_b.sql")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("INSERT INTO QUIRA.NENHUMA")));
    }
    db::TQuery q(QStringLiteral("Carga"));
    // Counts the columns the dictionary view knows. Zero means that QUIRA.A is gone too, and not
    // merely its row.
    q.SQL.SetText(QStringLiteral("SELECT COUNT(*) FROM ALL_TAB_COLUMNS"));
    q.Open();
    EXPECT_EQ(q.Fields[0]->AsInteger(), 0);
}

TEST(SchemaLoader, OpenOrCreateBuildsOnceThenReopens)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("demo.db"));
    {
        db::TDatabase database(QStringLiteral("Host"));
        // Uses the real schema folder with its demo rows, so this also builds the whole schema
        // once.
        ora::OpenOrCreate(database, file, quira::test::DbFixture::schemaDir(), true);
        db::TQuery q(QStringLiteral("Host"));
        q.SQL.SetText(QStringLiteral("SELECT RAZAO_SOCIAL FROM QUIRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"));
        q.Open();
        EXPECT_FALSE(q.IsEmpty());
        // A change that no script makes. If the second open built the file again, the name would
        // be back to the scripts' own value.
        database.Execute(QStringLiteral("UPDATE QUIRA_FIS.EMPRESA SET NOME_FANTASIA = 'Mudou'"));
    }
    // The first connection is out of scope by now, so the file is closed and the name Host is free
    // again.
    db::TDatabase again(QStringLiteral("Host"));
    ora::OpenOrCreate(again, file, quira::test::DbFixture::schemaDir(), true);
    db::TQuery q(QStringLiteral("Host"));
    q.SQL.SetText(QStringLiteral("SELECT NOME_FANTASIA FROM QUIRA_FIS.EMPRESA"));
    q.Open();
    EXPECT_EQ(q.Fields[0]->AsString(), QStringLiteral("Mudou"));
}

TEST(SchemaLoader, FailedBuildLeavesNoFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("novo.db"));
    db::TDatabase database(QStringLiteral("Host"));
    // The file does not exist before the call, so whatever the failed build had started to write
    // must be removed. Otherwise the next open would find a file and not build a new one.
    EXPECT_THROW(ora::OpenOrCreate(database, file, {{QStringLiteral("010_x.sql"), QStringLiteral("CREATE TABLE (;")}}),
                 db::EDatabaseError);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(database.Connected());
}

namespace {

// The refusal of opening the database `file` with the scripts of `dir`; empty when it opened.
QString refusalOpening(db::TDatabase &database, const QString &file, const QString &dir)
{
    // Catches database errors alone; another kind of exception escapes and fails the calling test.
    try {
        ora::OpenOrCreate(database, file, dir, true);
    } catch (const db::EDatabaseError &e) {
        return e.Message();
    }
    return QString();
}

// A scripts folder of the test's own: each (path, text) written under it.
void writeScripts(const QTemporaryDir &dir, const std::vector<std::pair<QString, QString>> &files)
{
    // The folder must exist before a file is opened below it. Opening for writing truncates, so
    // calling this again with only a manifest replaces the manifest and leaves the other scripts
    // as they were.
    QDir().mkpath(dir.filePath(QStringLiteral("demo")));
    for (const auto &[path, text] : files) {
        QFile file(dir.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
}

// Returns a null variant when there is no row, so a missing row is not mistaken for an empty text
// or a zero.
QVariant valueOf(const QString &databaseName, const QString &sql)
{
    db::TQuery q(databaseName);
    q.SQL.SetText(sql);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->Value();
}

// The numbers run against the order needed: 020 creates the table that 010 fills, so sorting by
// number would fail. The line starting with # is not an entry, which leaves three entries and
// hence version 3.
const std::vector<std::pair<QString, QString>> kTwoScripts = {
    {QStringLiteral("manifest.txt"), QStringLiteral("# ordem\n020_t.sql\n010_linhas.sql\ndemo/010_demo.sql\n")},
    {QStringLiteral("020_t.sql"), QStringLiteral("CREATE TABLE QUIRA.T (N INTEGER);")},
    {QStringLiteral("010_linhas.sql"), QStringLiteral("INSERT INTO QUIRA.T VALUES (1);")},
    {QStringLiteral("demo/010_demo.sql"), QStringLiteral("INSERT INTO QUIRA.T VALUES (2);")},
};

} // namespace

TEST(SchemaLoader, ManifestOrderWinsOverNumbersAndGivesTheVersion)
{
    QTemporaryDir dir;
    writeScripts(dir, kTwoScripts);
    // One file is built with the demo rows and one without, from the same folder.
    for (const bool withDemo : {false, true}) {
        SCOPED_TRACE(withDemo);
        const QString file = dir.filePath(withDemo ? QStringLiteral("com.db") : QStringLiteral("sem.db"));
        {
            db::TDatabase database(QStringLiteral("Carga"));
            ora::OpenOrCreate(database, file, dir.path(), withDemo);
            EXPECT_EQ(valueOf(QStringLiteral("Carga"), QStringLiteral("SELECT GROUP_CONCAT(N) FROM QUIRA.T")).toString(),
                      withDemo ? QStringLiteral("1,2") : QStringLiteral("1"));
            // Built without the demo rows it is still at the folder's version: reopening runs nothing.
            EXPECT_EQ(ora::SchemaVersion(database), 3);
        }
        db::TDatabase again(QStringLiteral("Carga"));
        // Opening again must run nothing. The row counts stay at 2 and 1, and a second CREATE
        // TABLE of the same name would have failed.
        ora::OpenOrCreate(again, file, dir.path(), withDemo);
        EXPECT_EQ(valueOf(QStringLiteral("Carga"), QStringLiteral("SELECT COUNT(*) FROM QUIRA.T")).toInt(), withDemo ? 2 : 1);
    }
}

TEST(SchemaLoader, AManifestOutOfStepWithTheFolderIsRefused)
{
    struct Case {
        const char *what;
        QString manifest;
        QString expected;
    };
    // In turn: the folder has a script the manifest leaves out, the manifest names a file that
    // does not exist, and one script is listed twice. The message has to name the script at fault.
    const std::vector<Case> cases = {
        {"script fora da lista", QStringLiteral("020_t.sql\n010_linhas.sql\n"), QStringLiteral("demo/010_demo.sql não consta")},
        {"script ausente", QStringLiteral("020_t.sql\n010_linhas.sql\ndemo/010_demo.sql\n030_x.sql\n"),
         QStringLiteral("030_x.sql de")},
        {"script repetido", QStringLiteral("020_t.sql\n010_linhas.sql\n020_t.sql\ndemo/010_demo.sql\n"),
         QStringLiteral("020_t.sql aparece duas vezes")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        writeScripts(dir, kTwoScripts);
        // Replaces the manifest alone, so the three scripts stay in the folder and the list is the
        // only thing out of step.
        writeScripts(dir, {{QStringLiteral("manifest.txt"), c.manifest}});
        try {
            ora::ReadSchemaScripts(dir.path(), true);
            ADD_FAILURE() << "aceitou";
        } catch (const db::EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains(c.expected)) << e.Message().toStdString();
        }
    }
}

TEST(SchemaLoader, AnOlderDatabaseRunsOnlyTheEntriesAddedSinceAndKeepsItsRows)
{
    QTemporaryDir dir;
    writeScripts(dir, kTwoScripts);
    const QString file = dir.filePath(QStringLiteral("antigo.db"));
    {
        db::TDatabase database(QStringLiteral("Carga"));
        ora::OpenOrCreate(database, file, dir.path(), true);
        // Stands for a row entered by a user after the build; the upgrade has to keep it.
        database.Execute(QStringLiteral("INSERT INTO QUIRA.T VALUES (7)"));
    }
    // The first three entries stay where they were and two are added at the end. Because the
    // version is a count of entries, inserting one earlier would shift which scripts an older
    // database is thought to have run.
    writeScripts(dir, {
        {QStringLiteral("manifest.txt"),
         QStringLiteral("020_t.sql\n010_linhas.sql\ndemo/010_demo.sql\n030_coluna.sql\ndemo/030_demo.sql\n")},
        {QStringLiteral("030_coluna.sql"), QStringLiteral("ALTER TABLE QUIRA.T ADD COLUMN NOME VARCHAR2(10);")},
        {QStringLiteral("demo/030_demo.sql"), QStringLiteral("UPDATE QUIRA.T SET NOME = 'n' || N;")},
    });
    db::TDatabase database(QStringLiteral("Carga"));
    ora::OpenOrCreate(database, file, dir.path(), true);
    // Version 3 plus the two new entries, the demo one counted as well.
    EXPECT_EQ(ora::SchemaVersion(database), 5);
    // The new demo script names each row after its number, so n7 shows that the user's row was
    // there when it ran. Running the old INSERTs again would show n1 and n2 twice.
    EXPECT_EQ(valueOf(QStringLiteral("Carga"), QStringLiteral("SELECT GROUP_CONCAT(NOME) FROM QUIRA.T")).toString(),
              QStringLiteral("n1,n2,n7"));
}

TEST(SchemaLoader, AFailedUpgradeLeavesTheDatabaseAsItWasAndNamesTheFile)
{
    QTemporaryDir dir;
    writeScripts(dir, kTwoScripts);
    const QString file = dir.filePath(QStringLiteral("antigo.db"));
    {
        db::TDatabase database(QStringLiteral("Carga"));
        ora::OpenOrCreate(database, file, dir.path(), true);
    }
    // The script's first statement succeeds and its second fails, so the upgrade has a change to
    // undo.
    writeScripts(dir, {
        {QStringLiteral("manifest.txt"), QStringLiteral("020_t.sql\n010_linhas.sql\ndemo/010_demo.sql\n030_ruim.sql\n")},
        {QStringLiteral("030_ruim.sql"), QStringLiteral("INSERT INTO QUIRA.T VALUES (3);\nINSERT INTO QUIRA.NENHUMA VALUES (1);")},
    });
    db::TDatabase database(QStringLiteral("Carga"));
    try {
        ora::OpenOrCreate(database, file, dir.path(), true);
        FAIL() << "atualizou";
    } catch (const db::EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(file)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("030_ruim.sql")));
    }
    EXPECT_FALSE(database.Connected());
    // A script left in the folder without a manifest entry is refused, so the file has to go
    // before the old manifest is put back.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("030_ruim.sql"))));
    writeScripts(dir, kTwoScripts);
    ora::OpenOrCreate(database, file, dir.path(), true);
    EXPECT_EQ(ora::SchemaVersion(database), 3);
    // Two rows, not three: the row 3 inserted by the failed script was rolled back, and the
    // version stayed at 3.
    EXPECT_EQ(valueOf(QStringLiteral("Carga"), QStringLiteral("SELECT COUNT(*) FROM QUIRA.T")).toInt(), 2);
}

// The demo database of the tree that came before versions, as sqlite3's ".dump" wrote it.
TEST(SchemaLoader, TheUnversionedDemoDatabaseIsBroughtUpToDate)
{
    // The dump is loaded through plain sqlite3 below, which leaves the version at whatever the
    // dump itself sets and keeps the loader out of the preparation.
    QFile dump(quira::test::fixturePath(u"schema/demo_sem_versao.sql"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("demo.db"));
    sqlite3 *handle = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &handle), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle, dump.readAll().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Marks the old database with a value of its own, which tells an upgrade from a rebuild.
    ASSERT_EQ(sqlite3_exec(handle, "UPDATE \"QUIRA_FIS.EMPRESA\" SET NOME_FANTASIA = 'De antes'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(handle);

    db::TDatabase database(QStringLiteral("Host"));
    ora::OpenOrCreate(database, file, quira::test::DbFixture::schemaDir(), true);
    // The expected version is read from the manifest, so the test holds when scripts are added to
    // the folder.
    EXPECT_EQ(ora::SchemaVersion(database), ora::ReadSchemaManifest(quira::test::DbFixture::schemaDir()).entries.size());
    // The name written before the upgrade is still there, so the existing rows were kept and not
    // loaded anew.
    EXPECT_EQ(valueOf(QStringLiteral("Host"), QStringLiteral("SELECT NOME_FANTASIA FROM QUIRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"))
                  .toString(),
              QStringLiteral("De antes"));
}

// A database is built only where no file stands: whatever else stands there and is not a
// database of the scripts is refused in one line and left byte for byte as it was, even
// another program's database carrying a version below the folder's or above it, or naming
// its tables as the server's owners name theirs, and a link to no file.
TEST(SchemaLoader, AFileThatIsNoDatabaseOfTheScriptsIsRefusedUntouched)
{
    QTemporaryDir dir;
    writeScripts(dir, kTwoScripts);
    // The folder is at version 3, so 0, 2 and 64 stand for no version, an older one and a newer
    // one. The file vendas.db has a dotted table name, and dono.db even has QUIRA.T and the right
    // version: neither a name nor a number is enough to make a file ours.
    const struct {
        const char *name;
        const char *tables;
        const char *version;
    } foreignFiles[] = {
        {"alheio.db", "CREATE TABLE FOTOS (N INTEGER)", "PRAGMA user_version = 0"},
        {"alheio-2.db", "CREATE TABLE FOTOS (N INTEGER)", "PRAGMA user_version = 2"},
        {"alheio-64.db", "CREATE TABLE FOTOS (N INTEGER)", "PRAGMA user_version = 64"},
        {"vendas.db", "CREATE TABLE \"vendas.pedidos\" (id); INSERT INTO \"vendas.pedidos\" VALUES (1)",
         "PRAGMA user_version = 0"},
        {"dono.db", "CREATE TABLE \"QUIRA.T\" (N INTEGER)", "PRAGMA user_version = 3"},
    };
    for (const auto &f : foreignFiles) {
        sqlite3 *handle = nullptr;
        ASSERT_EQ(sqlite3_open(dir.filePath(QString::fromLatin1(f.name)).toUtf8().constData(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, f.tables, nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, f.version, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
    }
    // A folder with a database's name. Nothing can be read from it as a file, and the loader has
    // to refuse it like any other.
    QDir().mkpath(dir.filePath(QStringLiteral("pasta.db")));
    // The link's target lies in a folder that does not exist, so neither the target nor its parent
    // may appear after the open.
    const QString nowhere = dir.filePath(QStringLiteral("sumiu/demo.db"));
    ASSERT_TRUE(QFile::link(nowhere, dir.filePath(QStringLiteral("ligacao.db"))));
    // Files that are no SQLite database get the shorter message, databases of other programs the
    // one ending in 'do sistema', and the broken link one that names its target.
    const struct {
        QString name;
        QByteArray content;  // written unless the file is already there
        QString message;
    } cases[] = {
        {QStringLiteral("vazio.db"), QByteArray(), QStringLiteral("não é um banco de dados.")},
        {QStringLiteral("texto.db"), QByteArray("CREATE TABLE nada;\n"), QStringLiteral("não é um banco de dados.")},
        {QStringLiteral("binario.db"), QByteArray(4096, '\x07'), QStringLiteral("não é um banco de dados.")},
        {QStringLiteral("pasta.db"), QByteArray(), QStringLiteral("não é um banco de dados.")},
        {QStringLiteral("alheio.db"), QByteArray(), QStringLiteral("não é um banco de dados do sistema.")},
        {QStringLiteral("alheio-2.db"), QByteArray(), QStringLiteral("não é um banco de dados do sistema.")},
        {QStringLiteral("alheio-64.db"), QByteArray(), QStringLiteral("não é um banco de dados do sistema.")},
        {QStringLiteral("vendas.db"), QByteArray(), QStringLiteral("não é um banco de dados do sistema.")},
        {QStringLiteral("dono.db"), QByteArray(), QStringLiteral("não é um banco de dados do sistema.")},
        {QStringLiteral("ligacao.db"), QByteArray(), QStringLiteral("é uma ligação para %1, que não existe.").arg(nowhere)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString file = dir.filePath(c.name);
        // QFileInfo::exists follows links and says no for a broken one. Without the second test
        // this would try to write through the link.
        if (!QFileInfo::exists(file) && !QFileInfo(file).isSymLink()) {
            QFile made(file);
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
            made.write(c.content);
        }
        // The folder and the broken link cannot be opened for reading, so both reads give an empty
        // array and compare equal. For those two the rest of the loop and the checks after it
        // carry the test.
        QFile before(file);
        const QByteArray bytes = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
        before.close();
        db::TDatabase database(QStringLiteral("Carga"));
        EXPECT_EQ(refusalOpening(database, file, dir.path()), QStringLiteral("O arquivo %1 %2").arg(file, c.message));
        EXPECT_FALSE(database.Connected());
        QFile after(file);
        EXPECT_EQ(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), bytes);
    }
    // The link itself was neither replaced nor followed to create a file.
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("ligacao.db"))).symLinkTarget(), nowhere);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

// A database of the scripts that a newer program brought past the folder's version is
// refused by name and left as it was: this program would change what it does not know.
TEST(SchemaLoader, ADatabaseOfANewerProgramIsRefusedUntouched)
{
    QTemporaryDir dir;
    writeScripts(dir, kTwoScripts);
    const QString file = dir.filePath(QStringLiteral("novo.db"));
    {
        db::TDatabase database(QStringLiteral("Carga"));
        ora::OpenOrCreate(database, file, dir.path(), true);
        database.Execute(QStringLiteral("PRAGMA user_version = 999"));
    }
    // The first connection is closed by now, so these bytes are the finished file and include the
    // new version.
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    db::TDatabase database(QStringLiteral("Carga"));
    // The message gives both numbers: the 999 found in the file and the 3 that the folder's
    // manifest reaches.
    EXPECT_EQ(refusalOpening(database, file, dir.path()).toStdString(),
              QStringLiteral("O banco de dados %1 foi feito por uma versão mais nova do programa (versão 999 do "
                             "banco de dados; este programa conhece até a 3): atualize o programa antes de usá-lo.")
                  .arg(file)
                  .toStdString());
    EXPECT_FALSE(database.Connected());
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

// A database of ours whose tables are not those of its version (one renamed, a column added
// by another program) cannot take the scripts added since: the clerk reads that in Portuguese,
// naming the file and the script, without the statement or the engine's English, and the
// database stays as it was.
TEST(SchemaLoader, ADamagedDatabaseThatCannotBeUpgradedIsToldWithoutItsStatements)
{
    // Two ways for the same new script to fail: the table it alters is gone under that name, or
    // the column it adds is already there. Both must give the same message, without the engine's
    // own reason.
    const struct {
        const char *what;
        const char *damage;
    } cases[] = {
        {"tabela renomeada", "ALTER TABLE \"QUIRA.T\" RENAME TO \"QUIRA.T_ANTIGA\""},
        {"coluna já criada", "ALTER TABLE \"QUIRA.T\" ADD COLUMN NOME TEXT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        writeScripts(dir, kTwoScripts);
        const QString file = dir.filePath(QStringLiteral("antigo.db"));
        {
            db::TDatabase database(QStringLiteral("Carga"));
            ora::OpenOrCreate(database, file, dir.path(), true);
        }
        sqlite3 *handle = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &handle), SQLITE_OK);
        // The damage is done behind the loader's back and leaves user_version at 3, so the file
        // still claims to be a sound version 3.
        ASSERT_EQ(sqlite3_exec(handle, c.damage, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
        // Adds a fourth entry, which gives the next open something to run; without it the version
        // would match and the damage would go unnoticed here.
        writeScripts(dir, {
            {QStringLiteral("manifest.txt"), QStringLiteral("020_t.sql\n010_linhas.sql\ndemo/010_demo.sql\n030_coluna.sql\n")},
            {QStringLiteral("030_coluna.sql"), QStringLiteral("ALTER TABLE QUIRA.T ADD COLUMN NOME VARCHAR2(10);")},
        });
        db::TDatabase database(QStringLiteral("Carga"));
        EXPECT_EQ(refusalOpening(database, file, dir.path()).toStdString(),
                  QStringLiteral("Não foi possível atualizar o banco de dados %1 da versão 3 para a 4: o script "
                                 "030_coluna.sql não se aplica às suas tabelas, que não são as da versão 3; o banco "
                                 "de dados pode ter sido danificado ou alterado por outro programa. Ele foi deixado "
                                 "como estava. Recupere-o de uma cópia de segurança ou chame o suporte técnico.")
                      .arg(file)
                      .toStdString());
        EXPECT_FALSE(database.Connected());
        // Reads the version with plain sqlite3, as opening through the loader would try the
        // upgrade again. It must still be 3, showing that the failed step did not count.
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &handle), SQLITE_OK);
        sqlite3_stmt *version = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(handle, "PRAGMA user_version", -1, &version, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(version, 0), 3);
        // The statement has to be finalized first, since sqlite3_close refuses a connection that
        // still has one.
        sqlite3_finalize(version);
        sqlite3_close(handle);
    }
}

namespace {

// The database `file` stamped with `version`, as another program or damage may leave it.
void stamp(const QString &file, int version)
{
    sqlite3 *handle = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &handle), SQLITE_OK);
    const QByteArray sql = "PRAGMA user_version = " + QByteArray::number(version);
    ASSERT_EQ(sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
}

// Reads user_version without going through the loader, so looking at the file cannot upgrade it.
// The steps are chained and stop at the first failure, leaving 0; finalizing a null statement does
// nothing in SQLite, so the clean-up is the same on each path.
int stampOf(const QString &file)
{
    sqlite3 *handle = nullptr;
    sqlite3_stmt *statement = nullptr;
    int version = 0;
    if (sqlite3_open(file.toUtf8().constData(), &handle) == SQLITE_OK
        && sqlite3_prepare_v2(handle, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return version;
}

// A file that cannot be opened gives an empty array. Callers compare the result before and after
// an open to see whether the file was written to.
QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A database without a version (one the trees before versions made) whose upgrade fails is
// told as what it is, not as the version its upgrade starts from.
TEST(SchemaLoader, AnUnversionedDatabaseThatCannotBeUpgradedIsToldAsOneWithoutAVersion)
{
    QTemporaryDir dir;
    writeScripts(dir, kTwoScripts);
    const QString file = dir.filePath(QStringLiteral("antigo.db"));
    {
        db::TDatabase database(QStringLiteral("Carga"));
        ora::OpenOrCreate(database, file, dir.path(), true);
        // The column is added in advance, so the script that adds it later is bound to fail.
        database.Execute(QStringLiteral("ALTER TABLE QUIRA.T ADD COLUMN NOME VARCHAR2(10)"));
    }
    // Setting the version to 0 turns the fresh build into a database without a version. It must
    // happen after the block above has closed its connection.
    stamp(file, 0);
    // The line @sem-versao marks where a database without a version joins the list: the three
    // entries before it count as already run, and 030_coluna.sql is the first to run. The mark is
    // not an entry itself, so the target is version 4 and not 5.
    writeScripts(dir, {
        {QStringLiteral("manifest.txt"),
         QStringLiteral("020_t.sql\n010_linhas.sql\ndemo/010_demo.sql\n@sem-versao\n030_coluna.sql\n")},
        {QStringLiteral("030_coluna.sql"), QStringLiteral("ALTER TABLE QUIRA.T ADD COLUMN NOME VARCHAR2(10);")},
    });
    db::TDatabase database(QStringLiteral("Carga"));
    EXPECT_EQ(refusalOpening(database, file, dir.path()).toStdString(),
              QStringLiteral("Não foi possível atualizar o banco de dados %1, que não tem versão (é de antes das "
                             "versões do banco de dados), para a versão 4: o script 030_coluna.sql não se aplica às "
                             "suas tabelas, que não são as de um banco de dados sem versão; o banco de dados pode "
                             "ter sido danificado ou alterado por outro programa. Ele foi deixado como estava. "
                             "Recupere-o de uma cópia de segurança ou chame o suporte técnico.")
                  .arg(file)
                  .toStdString());
    EXPECT_FALSE(database.Connected());
    // The failed upgrade must leave the version at 0 and not at the 3 it was taken to start from.
    EXPECT_EQ(stampOf(file), 0);
}

// A version below 0 is no program's: the database is refused by name with its version as
// it stands, before anything runs on it, and left byte for byte as it was.
TEST(SchemaLoader, ADatabaseOfANegativeVersionIsRefusedUntouched)
{
    // The value nearest to zero and the lowest an int can hold, where turning the sign around
    // would overflow.
    for (const int version : {-1, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(version);
        QTemporaryDir dir;
        writeScripts(dir, kTwoScripts);
        const QString file = dir.filePath(QStringLiteral("carimbado.db"));
        {
            db::TDatabase database(QStringLiteral("Carga"));
            ora::OpenOrCreate(database, file, dir.path(), true);
        }
        stamp(file, version);
        // The manifest has entries waiting and a mark for databases without a version. If a
        // negative number were treated as 0 or as an old version, scripts would run here and
        // change the file.
        writeScripts(dir, {
            {QStringLiteral("manifest.txt"), QStringLiteral("020_t.sql\n@sem-versao\n010_linhas.sql\ndemo/010_demo.sql\n"
                                                            "030_coluna.sql\n")},
            {QStringLiteral("030_coluna.sql"), QStringLiteral("ALTER TABLE QUIRA.T ADD COLUMN NOME VARCHAR2(10);")},
        });
        // Taken after the stamp and before the open, so the comparison at the end covers the
        // loader alone.
        const QByteArray before = bytesOf(file);
        db::TDatabase database(QStringLiteral("Carga"));
        // The version is shown as it was read, minus sign included, and not as 0 or as a missing
        // version.
        EXPECT_EQ(refusalOpening(database, file, dir.path()).toStdString(),
                  QStringLiteral("O banco de dados %1 traz a versão %2, que nenhuma versão do programa grava: pode "
                                 "ter sido danificado ou alterado por outro programa. Ele foi deixado como estava. "
                                 "Recupere-o de uma cópia de segurança ou chame o suporte técnico.")
                      .arg(file)
                      .arg(version)
                      .toStdString());
        EXPECT_FALSE(database.Connected());
        EXPECT_EQ(bytesOf(file), before);
    }
}

} // namespace schema_loader_test
