// A claim's row says who holds it while its holder lives: another holder is refused with
// that row, a row whose holder is gone is found by the next one and handed to it to mend,
// and kinds sharing one table never see each other's rows.

#include "platform/db/claim_table.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace claim_table_test {

namespace {

constexpr db::ClaimKind kCheques{2, "os cheques da conta"};
constexpr db::ClaimKind kBoletos{3, "o boleto do título"};

class ClaimTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ora::Install();
        m_database.Params.SetValues(QStringLiteral("PATH"), m_dir.filePath("demo.db"));
        m_database.Open();
        m_database.Execute(QStringLiteral("CREATE TABLE QUIRA.CLAIMS (TIPO VARCHAR2(1), CHAVE INTEGER, SITUACAO VARCHAR2(1),"
                                          " DESCRICAO VARCHAR2(50), USUARIO VARCHAR2(30), ESTACAO VARCHAR2(100), INICIO DATE,"
                                          " MARCA_RESERVA VARCHAR2(200),"
                                          " PRIMARY KEY (TIPO, CHAVE))"));
    }
    std::unique_ptr<db::ClaimTable> table(db::ClaimKind kind = kCheques, const char *tipo = "C")
    {
        return std::make_unique<db::ClaimTable>(m_database, kind, QStringLiteral("QUIRA.CLAIMS"), QStringLiteral("CHAVE"),
                                                QVariantMap{{QStringLiteral("TIPO"), QString::fromLatin1(tipo)}});
    }
    QVariantMap what(const char *descricao) { return {{QStringLiteral("DESCRICAO"), QString::fromUtf8(descricao)}}; }

    QTemporaryDir m_dir;
    db::TDatabase m_database{QStringLiteral("Claims")};
};

} // namespace

TEST_F(ClaimTableTest, KeysHeldAreRefusedWithTheHoldersRowAndNothingIsTaken)
{
    auto first = table(), second = table();
    ASSERT_EQ(first->take({7, 8}, what("os boletos 1500 a 1501")).outcome, db::ClaimTable::Outcome::Taken);
    const db::ClaimTable::Answer refused = second->take({9, 8}, what("outros"));
    EXPECT_EQ(refused.outcome, db::ClaimTable::Outcome::Held);
    EXPECT_EQ(refused.row.key, 8);
    EXPECT_EQ(refused.row.situacao, "G");
    EXPECT_EQ(refused.row.value("DESCRICAO").toString(), "os boletos 1500 a 1501");
    EXPECT_FALSE(refused.row.estacao.isEmpty());
    EXPECT_FALSE(second->holds(9)) << "a key taken before the refusal is let go";
    EXPECT_FALSE(second->row(9).has_value());

    first->drop({7, 8});
    EXPECT_EQ(second->take({9, 8}, what("outros")).outcome, db::ClaimTable::Outcome::Taken);
}

TEST_F(ClaimTableTest, ARowWhoseHolderIsGoneIsHandedToTheNextToMend)
{
    {
        auto gone = table();
        ASSERT_EQ(gone->take({42}, what("3 cheques")).outcome, db::ClaimTable::Outcome::Taken);
        gone->set({42}, {{QStringLiteral("SITUACAO"), QStringLiteral("R")}});
        gone->leave({42});  // as a program killed lets go of its locks
    }
    auto next = table();
    const db::ClaimTable::Answer left = next->take({42}, what("outros"));
    EXPECT_EQ(left.outcome, db::ClaimTable::Outcome::Abandoned);
    EXPECT_EQ(left.row.situacao, "R");
    EXPECT_TRUE(next->holds(42));
    next->drop({42});

    auto again = table();
    ASSERT_EQ(again->take({42}, what("3 cheques")).outcome, db::ClaimTable::Outcome::Taken);
    again->leave({42});
    const std::vector<db::ClaimRow> rows = next->abandoned();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().key, 42);
    EXPECT_EQ(rows.front().value("DESCRICAO").toString(), "3 cheques");
}

// A row whose lock is free here but whose holder is a live program on another file (this
// database being a copy of the one it works on) is that program's still: neither taken
// nor handed to a mending.
TEST_F(ClaimTableTest, ARowOfAProgramAtWorkOnAnotherFileIsHeldNotLeft)
{
    {
        auto elsewhere = table();
        ASSERT_EQ(elsewhere->take({42}, what("3 cheques")).outcome, db::ClaimTable::Outcome::Taken);
        const QString mark = elsewhere->row(42)->value("MARCA_RESERVA").toString();
        QStringList parts = mark.split(QLatin1Char('|'));
        ASSERT_EQ(parts.size(), 4) << mark.toStdString();
        parts[3] = QString::number(parts[3].toULongLong() + 1);  // another inode: the live file, not this copy
        m_database.Execute(QStringLiteral("update QUIRA.CLAIMS set MARCA_RESERVA = '%1'").arg(parts.join(QLatin1Char('|'))));
        elsewhere->leave({42});
    }
    auto copy = table();
    const db::ClaimTable::Answer held = copy->take({42}, what("outros"));
    EXPECT_EQ(held.outcome, db::ClaimTable::Outcome::Held);
    EXPECT_EQ(held.row.value("DESCRICAO").toString(), "3 cheques");
    EXPECT_FALSE(copy->holds(42));
    EXPECT_TRUE(copy->abandoned().empty());
    EXPECT_FALSE(copy->holds(42));
}

TEST_F(ClaimTableTest, KindsSharingATableDoNotSeeEachOthersRows)
{
    auto cheques = table(kCheques, "C"), boletos = table(kBoletos, "B");
    ASSERT_EQ(cheques->take({5}, what("cheques")).outcome, db::ClaimTable::Outcome::Taken);
    EXPECT_EQ(boletos->take({5}, what("boletos")).outcome, db::ClaimTable::Outcome::Taken);
    cheques->leave({5});
    boletos->leave({5});
    const std::vector<db::ClaimRow> left = table(kBoletos, "B")->abandoned();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().value("DESCRICAO").toString(), "boletos");
}

} // namespace claim_table_test
