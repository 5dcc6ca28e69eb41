/*
 * Checks that a database built from scripts leaves an image of itself in a folder, and that later
 * databases of the same scripts start from a copy of it. The fixture points QUIRA_SCHEMA_IMAGES at
 * a folder in its own temporary directory, and the tests count the images there or change one to
 * see whether it is really used. They also cover what must not depend on the image: temporary
 * tables, failed builds, and an image or folder that cannot be used. One test outside the fixture
 * reads a view over a registered routine from a second connection.
 */
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/oracle/routines.h"
#include "platform/oracle/schema_loader.h"

#include <QDir>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <gtest/gtest.h>

namespace {

// Covers what a copy could easily lose: a column added after creation, a sequence already used
// once by the demo row, and a temporary table, which SQLite keeps outside the main database.
const std::vector<ora::SchemaScript> kScripts = {
    {QStringLiteral("010_tabelas.sql"),
     QStringLiteral("CREATE TABLE QUIRA.T (N INTEGER);\n"
                    "ALTER TABLE QUIRA.T ADD NOME VARCHAR2(10);\n"
                    "CREATE SEQUENCE QUIRA.SEQ_T;\n"
                    "CREATE GLOBAL TEMPORARY TABLE QUIRA.LISTA (A INTEGER) ON COMMIT PRESERVE ROWS;")},
    {QStringLiteral("demo/010_linhas.sql"),
     QStringLiteral("INSERT INTO QUIRA.T (N, NOME) VALUES (QUIRA.SEQ_T.NEXTVAL, 'um');")},
};

// The folder of images for one test, not made yet (as on a fresh build), and the setting
// pointing at it for the test's length.
class SchemaImages : public ::testing::Test {
protected:
    void SetUp() override { qputenv("QUIRA_SCHEMA_IMAGES", QFile::encodeName(folder())); }
    // The variable belongs to the whole process, so it is removed here to keep later tests from
    // using a folder that is about to be deleted. It also undoes a value set inside a test.
    void TearDown() override { qunsetenv("QUIRA_SCHEMA_IMAGES"); }
    QString folder() const { return m_dir.filePath(QStringLiteral("imagens")); }
    QStringList images() const { return QDir(folder()).entryList({QStringLiteral("*.db")}, QDir::Files); }
    // With no image the name is empty and the path is not that of an image, so tests check that
    // there is one before using it.
    QString imagePath() const { return QDir(folder()).filePath(images().value(0)); }
    QTemporaryDir m_dir;
};

// Finds the open database by name and returns the first column of the first row. An empty result
// gives an empty string, so a missing row fails the comparison and does not stop the test.
QString textOf(const QString &database, const QString &sql)
{
    db::TQuery q(database);
    q.SQL.SetText(sql);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields[0]->AsString();
}

// Writes straight into the kept image, as no build of the scripts would.
void markImage(const QString &image)
{
    sqlite3 *handle = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(image).constData(), &handle), SQLITE_OK);
    // Schema and table form a single quoted name here, as this connection is plain SQLite with no
    // dialect to translate QUIRA.T.
    EXPECT_EQ(sqlite3_exec(handle, "INSERT INTO \"QUIRA.T\" (N, NOME) VALUES (9, 'imagem')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(handle);
}

} // namespace

TEST_F(SchemaImages, TheSecondDatabaseOfTheSameScriptsIsACopyOfTheFirstWithItsOwnSession)
{
    {
        db::TDatabase first(QStringLiteral("Primeira"));
        ora::OpenInMemory(first, kScripts);
        // This row belongs to the first connection's temporary table. The second database must not
        // see it.
        first.Execute(QStringLiteral("INSERT INTO QUIRA.LISTA VALUES (1)"));
    }
    ASSERT_EQ(images().size(), 1);
    // The mark goes in after the first build and before the second open, so 'imagem' can reach the
    // second database only through the image.
    markImage(imagePath());

    db::TDatabase second(QStringLiteral("Segunda"));
    ora::OpenInMemory(second, kScripts);
    EXPECT_EQ(textOf(QStringLiteral("Segunda"), QStringLiteral("SELECT GROUP_CONCAT(NOME) FROM QUIRA.T")),
              QStringLiteral("um,imagem"));
    // The temporary table is the connection's own, empty, and takes rows; the sequence
    // goes on from where the scripts left it.
    EXPECT_EQ(textOf(QStringLiteral("Segunda"), QStringLiteral("SELECT COUNT(*) FROM QUIRA.LISTA")), QStringLiteral("0"));
    // The copied database must be able to write to its temporary table and not merely have its
    // name.
    second.Execute(QStringLiteral("INSERT INTO QUIRA.LISTA VALUES (2)"));
    EXPECT_EQ(textOf(QStringLiteral("Segunda"), QStringLiteral("SELECT SUM(A) FROM QUIRA.LISTA")), QStringLiteral("2"));
    // The demo row took 1 from the sequence when the image was built, so the copy continues with
    // 2. Starting over would hand out 1 again.
    EXPECT_EQ(textOf(QStringLiteral("Segunda"), QStringLiteral("SELECT QUIRA.SEQ_T.NEXTVAL FROM DUAL")), QStringLiteral("2"));
    EXPECT_EQ(images().size(), 1);
}

TEST_F(SchemaImages, OtherScriptsMakeAnImageOfTheirOwnAndAFileIsBuiltFromItsImage)
{
    db::TDatabase memory(QStringLiteral("Memoria"));
    ora::OpenInMemory(memory, kScripts);
    std::vector<ora::SchemaScript> other = kScripts;
    // The script keeps its name and only its text changes, so an image chosen by script names
    // alone would wrongly give back 'um'.
    other[1].text = QStringLiteral("INSERT INTO QUIRA.T (N, NOME) VALUES (5, 'outro');");
    db::TDatabase otherMemory(QStringLiteral("Outra"));
    ora::OpenInMemory(otherMemory, other);
    EXPECT_EQ(textOf(QStringLiteral("Outra"), QStringLiteral("SELECT NOME FROM QUIRA.T")), QStringLiteral("outro"));
    EXPECT_EQ(images().size(), 2);

    QTemporaryDir files;
    // Two new files from the same scripts. Each has the row of the changed script, N = 5, and
    // neither adds a third image.
    for (const char *name : {"a.db", "b.db"}) {
        db::TDatabase file(QStringLiteral("Arquivo"));
        ora::OpenOrCreate(file, files.filePath(QLatin1String(name)), other);
        EXPECT_EQ(textOf(QStringLiteral("Arquivo"), QStringLiteral("SELECT N FROM QUIRA.T")), QStringLiteral("5"));
    }
    EXPECT_EQ(images().size(), 2);   // a file of the same scripts is a copy of the same image
}

TEST_F(SchemaImages, AFailingScriptKeepsNoImage)
{
    db::TDatabase database(QStringLiteral("Falha"));
    // The CREATE TABLE has no table name, so the build fails at its first statement.
    EXPECT_THROW(ora::OpenInMemory(database, {{QStringLiteral("010_x.sql"), QStringLiteral("CREATE TABLE (;")}}),
                 db::EDatabaseError);
    EXPECT_TRUE(images().isEmpty());
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());   // nor a half-built one
}

TEST(SchemaRoutines, AViewCallingARoutineReadsOnAConnectionThatNeverNamedIt)
{
    // The view keeps only the routine's name in the file. The C++ function has to be registered in
    // the process before the view is read.
    ora::RegisterFunction(QStringLiteral("QUIRA.PKG_IMAGEM.DOBRO"),
                          [](ora::CallContext &, const QVariantList &a) { return QVariant(a.value(0).toInt() * 2); });
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("visao.db"));
    {
        db::TDatabase builder(QStringLiteral("Construtor"));
        ora::OpenOrCreate(builder, file,
                          {{QStringLiteral("010_visao.sql"),
                            QStringLiteral("CREATE TABLE QUIRA.N (V INTEGER);\nINSERT INTO QUIRA.N VALUES (21);\n"
                                           "CREATE VIEW QUIRA.V_DOBRO AS SELECT QUIRA.PKG_IMAGEM.DOBRO(V) AS D FROM QUIRA.N;")}});
    }
    db::TDatabase reader(QStringLiteral("Leitor"));
    // The reader gets an empty list of scripts, so nothing it runs while opening mentions DOBRO.
    // The connection must still know the function when SQLite expands the view: 21 * 2 = 42.
    ora::OpenOrCreate(reader, file, std::vector<ora::SchemaScript>{});
    EXPECT_EQ(textOf(QStringLiteral("Leitor"), QStringLiteral("SELECT D FROM QUIRA.V_DOBRO")), QStringLiteral("42"));
}

TEST_F(SchemaImages, AnImageThatHoldsNoDatabaseOnlyCostsTheBuildItsTime)
{
    {
        db::TDatabase first(QStringLiteral("Primeira"));
        ora::OpenInMemory(first, kScripts);
    }
    ASSERT_EQ(images().size(), 1);
    QFile image(imagePath());
    // Truncating keeps the file name, so the next open finds the image it expects, now filled with
    // 4096 bytes that are no SQLite database. It must fall back to the scripts.
    ASSERT_TRUE(image.open(QIODevice::WriteOnly | QIODevice::Truncate));
    image.write(QByteArray(4096, 'x'));
    image.close();
    db::TDatabase second(QStringLiteral("Segunda"));
    ora::OpenInMemory(second, kScripts);
    EXPECT_EQ(textOf(QStringLiteral("Segunda"), QStringLiteral("SELECT NOME FROM QUIRA.T")), QStringLiteral("um"));
}

TEST_F(SchemaImages, AFolderThatCannotBeMadeOnlyCostsTheBuildItsTime)
{
    // An ordinary file stands where a parent folder would be needed, so creating the folder fails
    // whatever rights the test runs with.
    QFile blocker(m_dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("QUIRA_SCHEMA_IMAGES", QFile::encodeName(blocker.fileName() + QStringLiteral("/imagens")));
    db::TDatabase database(QStringLiteral("SemPasta"));
    ora::OpenInMemory(database, kScripts);
    // The row is there although no image could be kept, so the image folder is a help and not a
    // condition for opening.
    EXPECT_EQ(textOf(QStringLiteral("SemPasta"), QStringLiteral("SELECT NOME FROM QUIRA.T")), QStringLiteral("um"));
}
