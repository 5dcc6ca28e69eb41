// Queries, parameters, fields, transactions and cached updates behave alike on the
// embedded engine and on a server connection.

#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/pg_connection.h"
#include "platform/db/query.h"
#include "tests/platform/db/engine_database.h"
#include "tests/support/test_server.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using quira::test::Engine;

class QueryOnEngine : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::PostgreSQL)
            QUIRA_NEEDS_TEST_SERVER();
        quira::test::aimAtEngine(m_database, GetParam(), m_server, m_folder, QStringLiteral("itens.db"));
        m_database.AfterConnect = [this](db::TDatabase &) { ++m_connects; };
        m_database.Open();
        exec(QStringLiteral("CREATE TABLE ITEM (ID INTEGER PRIMARY KEY, NOME VARCHAR(20) NOT NULL, "
                            "VALOR NUMERIC(15,2), VENCIMENTO TIMESTAMP, OBS VARCHAR(20))"));
        exec(QStringLiteral("INSERT INTO ITEM (ID, NOME) VALUES (1, 'um')"));
        exec(QStringLiteral("INSERT INTO ITEM (ID, NOME) VALUES (2, 'dois')"));
    }
    int exec(const QString &sql) { return m_database.Execute(sql); }
    QString names()
    {
        db::TQuery q;
        q.SetDatabase(&m_database);
        q.SQL.SetText(QStringLiteral("SELECT NOME FROM ITEM ORDER BY ID"));
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next())
            out << q.FieldByName(QStringLiteral("NOME"))->AsString();
        return out.join(QLatin1Char(','));
    }

    QTemporaryDir m_folder;
    std::optional<quira::test::ServerDatabase> m_server;
    db::TDatabase m_database{QStringLiteral("Base_Motores")};
    int m_connects = 0;
};

TEST_P(QueryOnEngine, ConnectsOnceAndRunsItsAfterConnect)
{
    EXPECT_TRUE(m_database.Connected());
    EXPECT_EQ(m_connects, 1);
    EXPECT_EQ(m_database.Server() != nullptr, GetParam() == Engine::PostgreSQL);
    m_database.Close();
    EXPECT_FALSE(m_database.Connected());
}

TEST_P(QueryOnEngine, ParametersGoInAndFieldsComeBackTyped)
{
    const QDateTime due(QDate(2026, 12, 31), QTime(14, 30, 15, 250));
    db::TQuery insert;
    insert.SetDatabase(&m_database);
    insert.SQL.SetText(QStringLiteral("INSERT INTO ITEM (ID, NOME, VALOR, VENCIMENTO) VALUES (:id, :nome, :valor, :vencimento)"));
    insert.ParamByName(QStringLiteral("id"))->SetAsInteger(3);
    insert.ParamByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("três"));
    insert.ParamByName(QStringLiteral("valor"))->SetAsFloat(1234.56);
    insert.ParamByName(QStringLiteral("vencimento"))->SetAsDateTime(due);
    insert.ExecSQL();
    EXPECT_EQ(insert.RowsAffected(), 1);

    db::TQuery q;
    q.SetDatabase(&m_database);
    q.SQL.SetText(QStringLiteral("SELECT ID, NOME, VALOR, VENCIMENTO FROM ITEM WHERE VENCIMENTO >= :desde AND ID = :id"));
    q.ParamByName(QStringLiteral("desde"))->SetAsDateTime(due.addDays(-1));
    q.ParamByName(QStringLiteral("id"))->SetAsInteger(3);
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("id"))->AsInteger(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("três"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->Size(), 20);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR"))->AsFloat(), 1234.56);
    EXPECT_EQ(q.FieldByName(QStringLiteral("VENCIMENTO"))->DataType(), db::ftDateTime);
    EXPECT_EQ(q.FieldByName(QStringLiteral("VENCIMENTO"))->AsDateTime(), due);
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST_P(QueryOnEngine, AnEmptyTextAndAnEmptyDateAreNull)
{
    db::TQuery update;
    update.SetDatabase(&m_database);
    exec(QStringLiteral("UPDATE ITEM SET VENCIMENTO = VENCIMENTO, OBS = 'x'"));
    update.SQL.SetText(QStringLiteral("UPDATE ITEM SET VENCIMENTO = :d, OBS = :t WHERE ID = 1"));
    update.ParamByName(QStringLiteral("d"))->SetAsDateTime(QDateTime());
    update.ParamByName(QStringLiteral("t"))->SetAsString(QString());
    update.ExecSQL();
    EXPECT_EQ(update.RowsAffected(), 1);
    db::TQuery q;
    q.SetDatabase(&m_database);
    q.SQL.SetText(QStringLiteral("SELECT VENCIMENTO, OBS FROM ITEM WHERE ID = 1"));
    q.Open();
    EXPECT_TRUE(q.FieldByName(QStringLiteral("VENCIMENTO"))->IsNull());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("OBS"))->IsNull());
}

TEST_P(QueryOnEngine, ANullParameterKeepsItsTypeAndNamesComeInUpperCase)
{
    db::TQuery q;
    q.SetDatabase(&m_database);
    q.SQL.SetText(QStringLiteral("SELECT id, nome FROM ITEM WHERE (:desde IS NULL OR VENCIMENTO >= :desde) ORDER BY ID"));
    q.ParamByName(QStringLiteral("desde"))->SetAsDateTime(QDateTime());
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.Fields[0]->FieldName(), QStringLiteral("ID"));
    EXPECT_EQ(q.Fields[1]->FieldName(), QStringLiteral("NOME"));
}

TEST_P(QueryOnEngine, AStatementRunAgainTakesEachRunsValuesAndOutlivesAReconnection)
{
    db::TQuery insert;
    insert.SetDatabase(&m_database);
    insert.SQL.SetText(QStringLiteral("INSERT INTO ITEM (ID, NOME, VALOR) VALUES (:id, :nome, :valor)"));
    for (int id = 3; id <= 5; ++id) {
        insert.ParamByName(QStringLiteral("id"))->SetAsInteger(id);
        insert.ParamByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("item %1").arg(id));
        if (id == 4)
            insert.ParamByName(QStringLiteral("valor"))->Clear();
        else
            insert.ParamByName(QStringLiteral("valor"))->SetAsFloat(id * 1.5);
        insert.ExecSQL();
        EXPECT_EQ(insert.RowsAffected(), 1);
    }
    db::TQuery q;
    q.SetDatabase(&m_database);
    q.SQL.SetText(QStringLiteral("SELECT COUNT(*) AS N, SUM(VALOR) AS TOTAL FROM ITEM WHERE ID >= :desde"));
    const auto countFrom = [&](int from) {
        q.Close();
        q.ParamByName(QStringLiteral("desde"))->SetAsInteger(from);
        q.Open();
        return std::make_pair(q.FieldByName(QStringLiteral("N"))->AsInteger(), q.FieldByName(QStringLiteral("TOTAL"))->AsFloat());
    };
    EXPECT_EQ(countFrom(1), std::make_pair(5, 12.0));
    EXPECT_EQ(countFrom(4), std::make_pair(2, 7.5));
    EXPECT_EQ(countFrom(5), std::make_pair(1, 7.5));
    q.Close();
    m_database.Close();
    m_database.Open();
    EXPECT_EQ(countFrom(3), std::make_pair(3, 12.0));
    EXPECT_EQ(countFrom(6), std::make_pair(0, 0.0));
}

TEST_P(QueryOnEngine, AParameterWithoutAValueIsNamedAndNothingRuns)
{
    db::TQuery q;
    q.SetDatabase(&m_database);
    q.SQL.SetText(QStringLiteral("DELETE FROM ITEM WHERE ID = :id"));
    try {
        q.ExecSQL();
        FAIL() << "ran without a value";
    } catch (const db::EDatabaseError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Nenhum valor para o parâmetro 'id'"))) << e.Message().toStdString();
    }
    EXPECT_EQ(names(), QStringLiteral("um,dois"));
}

TEST_P(QueryOnEngine, OpeningAStatementWithoutRowsIsRefusedBeforeItRuns)
{
    db::TQuery q;
    q.SetDatabase(&m_database);
    q.SQL.SetText(QStringLiteral("DELETE FROM ITEM"));
    EXPECT_THROW(q.Open(), db::EDatabaseError);
    EXPECT_EQ(names(), QStringLiteral("um,dois"));
}

TEST_P(QueryOnEngine, ARolledBackTransactionLeavesNothing)
{
    m_database.StartTransaction();
    EXPECT_TRUE(m_database.InTransaction());
    exec(QStringLiteral("UPDATE ITEM SET NOME = 'UM' WHERE ID = 1"));
    m_database.Rollback();
    EXPECT_FALSE(m_database.InTransaction());
    EXPECT_EQ(names(), QStringLiteral("um,dois"));
    m_database.StartTransaction();
    exec(QStringLiteral("UPDATE ITEM SET NOME = 'UM' WHERE ID = 1"));
    m_database.Commit();
    EXPECT_EQ(names(), QStringLiteral("UM,dois"));
}

TEST_P(QueryOnEngine, CachedUpdatesApplyAllOrNone)
{
    db::TQuery q;
    q.SetDatabase(&m_database);
    db::TUpdateSQL update;
    update.ModifySQL.SetText(QStringLiteral("UPDATE ITEM SET NOME = :NOME WHERE ID = :OLD_ID"));
    update.InsertSQL.SetText(QStringLiteral("INSERT INTO ITEM (ID, NOME) VALUES (:ID, :NOME)"));
    q.UpdateObject = &update;
    q.SetCachedUpdates(true);
    q.SQL.SetText(QStringLiteral("SELECT ID, NOME FROM ITEM ORDER BY ID"));
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("UM"));
    q.Post();
    q.Append();
    q.FieldByName(QStringLiteral("ID"))->SetAsInteger(2);  // taken: the apply fails here
    q.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("outro"));
    q.Post();
    EXPECT_THROW(q.ApplyUpdates(), db::EDatabaseError);
    EXPECT_FALSE(m_database.InTransaction());
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(names(), QStringLiteral("um,dois"));

    q.Last();
    q.Edit();
    q.FieldByName(QStringLiteral("ID"))->SetAsInteger(3);
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(names(), QStringLiteral("UM,dois,outro"));
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryOnEngine, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         quira::test::engineName);

} // namespace
