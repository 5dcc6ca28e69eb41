// What belongs to one database session: its company, sequence values and temporary
// rows stay with its connection, whoever works on the connection's handle.

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/schema_loader.h"
#include "tests/support/db_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace session_test {

namespace {

// The query is given the database object itself, so the statement runs in that object's session.
// Only the first field of the first row is read. A result without rows gives an invalid QVariant,
// whose isNull() is true and toInt() is 0, so callers cannot tell it from a Null in the column.
QVariant valueOf(db::TDatabase &database, const QString &sql)
{
    db::TQuery q;
    q.SetDatabase(&database);
    q.SQL.SetText(sql);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->Value();
}

// Two users of one database file, each with a connection of their own.
class TwoSessions : public ::testing::Test {
protected:
    // The ASSERT leaves SetUp before any path is built on a directory that could not be made. Both
    // calls name the same file: the first finds none in the new directory, the second finds what
    // the first left there.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString file = m_dir.filePath(QStringLiteral("sessoes.db"));
        ora::OpenOrCreate(first, file, quira::test::DbFixture::schemaDir(), false);
        ora::OpenOrCreate(second, file, quira::test::DbFixture::schemaDir(), false);
    }

    // Declared before the databases because members are destroyed in reverse order: both
    // connections go first, and then the directory removes its files.
    QTemporaryDir m_dir;
    db::TDatabase first{QStringLiteral("Primeira")};
    db::TDatabase second{QStringLiteral("Segunda")};
};

TEST_F(TwoSessions, InListsNeverMix)
{
    // Both sessions use key 0, so nothing but the session keeps their rows apart. With shared rows
    // both sums would be 10 + 11 + 20 = 41 instead of 21 and 20.
    first.Execute(QStringLiteral("INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 10)"));
    first.Execute(QStringLiteral("INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 11)"));
    second.Execute(QStringLiteral("INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 20)"));
    const QString sum = QStringLiteral("SELECT SUM(NUMERO) FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 0");
    EXPECT_EQ(valueOf(first, sum).toInt(), 21);
    EXPECT_EQ(valueOf(second, sum).toInt(), 20);
    // The same key is deleted through the other session; the first must still sum to 21.
    second.Execute(QStringLiteral("DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = 0"));
    EXPECT_EQ(valueOf(first, sum).toInt(), 21);

    // The rows outlive a commit and go with the connection; a new one starts empty.
    first.StartTransaction();
    // This is the first session's third row, under another key, so the count below takes no WHERE:
    // two rows of key 0 and one of key 1.
    first.Execute(QStringLiteral("INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (1, 'A')"));
    first.Commit();
    EXPECT_EQ(valueOf(first, QStringLiteral("SELECT COUNT(*) FROM QUIRA.CLAUSULA_IN")).toInt(), 3);
    first.Close();
    first.Open();
    EXPECT_EQ(valueOf(first, QStringLiteral("SELECT COUNT(*) FROM QUIRA.CLAUSULA_IN")).toInt(), 0);
}

TEST_F(TwoSessions, AnIndexOfATemporaryTableReachesEveryConnection)
{
    first.Execute(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE LISTA_UNICA (CHAVE INTEGER, NOME VARCHAR2(10))"
                                 " ON COMMIT PRESERVE ROWS"));
    first.Execute(QStringLiteral("CREATE UNIQUE INDEX AK_LISTA_UNICA ON LISTA_UNICA (CHAVE)"));
    // The second connection was open before the table was made; a new one gets both.
    second.Close();
    second.Open();
    // The first insert of key 1 has to succeed in both sessions, since neither sees the other's
    // row; the second has to fail in both, which shows that the unique index exists on each
    // connection.
    for (db::TDatabase *session : {&first, &second}) {
        session->Execute(QStringLiteral("INSERT INTO LISTA_UNICA (CHAVE, NOME) VALUES (1, 'A')"));
        EXPECT_THROW(session->Execute(QStringLiteral("INSERT INTO LISTA_UNICA (CHAVE, NOME) VALUES (1, 'B')")),
                     db::EDatabaseError)
            << session->DatabaseName().toStdString();
    }
    EXPECT_EQ(valueOf(second, QStringLiteral("SELECT COUNT(*) FROM LISTA_UNICA")).toInt(), 1);
    // The name alone is enough for the refusal: this index is not unique and covers another
    // column.
    EXPECT_THROW(first.Execute(QStringLiteral("CREATE INDEX AK_LISTA_UNICA ON LISTA_UNICA (NOME)")), db::EDatabaseError);
    // An index of a table of the database stays where it was.
    first.Execute(QStringLiteral("CREATE TABLE QUIRA.TABELA_COMUM (CHAVE INTEGER)"));
    first.Execute(QStringLiteral("CREATE UNIQUE INDEX QUIRA.AK_TABELA_COMUM ON QUIRA.TABELA_COMUM (CHAVE)"));
    // Here the row is shared, so a key 7 stored through one connection blocks the same key through
    // the other, the opposite of the temporary table above.
    second.Execute(QStringLiteral("INSERT INTO QUIRA.TABELA_COMUM (CHAVE) VALUES (7)"));
    EXPECT_THROW(first.Execute(QStringLiteral("INSERT INTO QUIRA.TABELA_COMUM (CHAVE) VALUES (7)")), db::EDatabaseError);
}

TEST_F(TwoSessions, CompanyAndSequenceValuesBelongToEachSession)
{
    first.Execute(QStringLiteral("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(3); END;"));
    second.Execute(QStringLiteral("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(4); END;"));
    const QString company = QStringLiteral("SELECT QUIRA.PKG_QUIRA.Get_Empresa EMPRESA FROM DUAL");
    EXPECT_EQ(valueOf(first, company).toInt(), 3);
    EXPECT_EQ(valueOf(second, company).toInt(), 4);

    first.Execute(QStringLiteral("CREATE SEQUENCE QUIRA.SEQ_SESSAO"));
    // The counter is common to both sessions, hence 1 and then 2. CURRVAL is the value the asking
    // session drew last, so the first still reads 1 after the second has moved the counter on.
    EXPECT_EQ(valueOf(first, QStringLiteral("SELECT QUIRA.SEQ_SESSAO.NEXTVAL FROM DUAL")).toInt(), 1);
    EXPECT_EQ(valueOf(second, QStringLiteral("SELECT QUIRA.SEQ_SESSAO.NEXTVAL FROM DUAL")).toInt(), 2);
    EXPECT_EQ(valueOf(first, QStringLiteral("SELECT QUIRA.SEQ_SESSAO.CURRVAL FROM DUAL")).toInt(), 1);
    first.Close();
    first.Open();
    // A reopened connection is a new session: it has no company, and CURRVAL fails because this
    // session has not yet called NEXTVAL, although the sequence itself still exists.
    EXPECT_TRUE(valueOf(first, company).isNull());
    EXPECT_THROW(valueOf(first, QStringLiteral("SELECT QUIRA.SEQ_SESSAO.CURRVAL FROM DUAL")), db::EDatabaseError);
}

TEST(SessionState, IsKeptOnTheHandleForWhoeverAdoptsIt)
{
    quira::test::DbFixture host(QStringList{"BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(9); END;"});
    db::TDatabase module(QStringLiteral("Modulo"));
    // From here both objects work on one connection, so the module reads the company 9 that the
    // host's opening statement set, without setting it itself.
    module.AdoptEngine(host.database().EngineHandle());
    EXPECT_EQ(valueOf(module, QStringLiteral("SELECT QUIRA.PKG_QUIRA.Get_Empresa FROM DUAL")).toInt(), 9);
    module.Execute(QStringLiteral("INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, 1)"));
    // Detaching must leave the host's connection open with its state: the temporary row written
    // through the module and the company are both read through the host afterwards.
    module.DetachEngine();
    EXPECT_EQ(host.count(QStringLiteral("SELECT 1 FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 5")), 1);
    EXPECT_EQ(ora::SessionOf(host.database()).empresa().toInt(), 9);
}

TEST(TemporaryTables, DefinitionRules)
{
    quira::test::DbFixture db;
    db.exec(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE QUIRA.LISTA_PROVA (A INTEGER) ON COMMIT PRESERVE ROWS"));
    db.exec(QStringLiteral("INSERT INTO QUIRA.LISTA_PROVA (A) VALUES (1)"));
    EXPECT_EQ(db.count(QStringLiteral("SELECT A FROM QUIRA.LISTA_PROVA")), 1);
    // The second LISTA_B statement tests its own clause only while the first is refused; otherwise
    // the name would already be taken. The third repeats the table created above.
    const char *refused[] = {
        // Oracle's default empties the table at each commit, which the lists cannot take.
        "CREATE GLOBAL TEMPORARY TABLE QUIRA.LISTA_B (A INTEGER)",
        "CREATE GLOBAL TEMPORARY TABLE QUIRA.LISTA_B (A INTEGER) ON COMMIT DELETE ROWS",
        "CREATE GLOBAL TEMPORARY TABLE QUIRA.LISTA_PROVA (A INTEGER) ON COMMIT PRESERVE ROWS",
        "CREATE GLOBAL TEMPORARY TABLE QUIRA.QUIRA_SESSION (A INTEGER) ON COMMIT PRESERVE ROWS",
    };
    for (const char *sql : refused)
        EXPECT_THROW(db.exec(QString::fromUtf8(sql)), db::EDatabaseError) << sql;
}

} // namespace

} // namespace session_test
