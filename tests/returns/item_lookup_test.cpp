// The electronic-payment items a return's details ask for, read ahead in groups, answer
// each detail as the statement of one answers it: items found, confirmed ones passed
// over, numbers that are no item's, numbers that are no whole key, and failures.

#include "src/returns/database_item_lookup.h"
#include "tests/support/db_fixture.h"
#include "platform/db/errors.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

using quira::returns::DatabaseItemLookup;
using quira::returns::FoundItem;

namespace {

// One answer as a line: the item's title and modality, "nenhum", or the error's text.
QString answer(DatabaseItemLookup &lookup, double number)
{
    try {
        const std::optional<FoundItem> item = lookup.electronicItem(number);
        return item ? QStringLiteral("%1/%2").arg(item->numeroTitulo).arg(item->idTituloPagarModalidade)
                    : QStringLiteral("nenhum");
    } catch (const db::EDatabaseError &e) {
        return QStringLiteral("erro: ") + e.Message();
    }
}

QStringList answers(DatabaseItemLookup &lookup, const std::vector<double> &numbers)
{
    QStringList lines;
    for (const double number : numbers)
        lines << QString::number(number, 'g', 17) + QStringLiteral(": ") + answer(lookup, number);
    return lines;
}

// Items 1..450 but every seventh; every fifth confirmed, every eleventh returned otherwise.
QStringList items()
{
    return {"with recursive n(i) as (select 1 union all select i + 1 from n where i < 450) "
            "insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
            "SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) "
            "select i, 1, 1000 + i, case when i % 3 = 0 then null else 2000 + i end, "
            "case when i % 5 = 0 then 'O' when i % 11 = 0 then 'R' end from n where i % 7 <> 0"};
}

// The numbers a file's details could carry: more than two groups' worth, out of order,
// repeated, missing, and some no item key could be.
std::vector<double> asked()
{
    std::vector<double> numbers;
    for (int i = 460; i >= 1; --i)
        numbers.push_back(i);
    for (const double odd : {3.0, 3.0, 12.5, -4.0, 0.0, 1e19, 9007199254740993.0, 77.0})
        numbers.push_back(odd);
    return numbers;
}

} // namespace

TEST(ItemLookup, ItemsReadAheadAnswerAsEachAskedAlone)
{
    quira::test::DbFixture db(items());
    const std::vector<double> numbers = asked();
    DatabaseItemLookup alone;
    const QStringList expected = answers(alone, numbers);
    DatabaseItemLookup ahead;
    ahead.expectElectronicItems(numbers);
    EXPECT_EQ(answers(ahead, numbers).join('\n').toStdString(), expected.join('\n').toStdString());
    // Told only some numbers, it still answers the others.
    DatabaseItemLookup some;
    some.expectElectronicItems({10, 11, 12});
    EXPECT_EQ(answers(some, numbers).join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_TRUE(expected.contains("1: 1001/2001"));
    EXPECT_TRUE(expected.contains("3: 1003/0"));
    EXPECT_TRUE(expected.contains("5: nenhum"));   // confirmed
    EXPECT_TRUE(expected.contains("7: nenhum"));   // no such item
    EXPECT_TRUE(expected.contains("11: 1011/2011"));
}

TEST(ItemLookup, AFailedReadAheadLeavesEachDetailToMeetTheFailure)
{
    quira::test::DbFixture db(items());
    db.exec("drop table QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO");
    DatabaseItemLookup alone;
    const QString failure = answer(alone, 1);
    ASSERT_TRUE(failure.startsWith("erro: "));
    DatabaseItemLookup ahead;
    ahead.expectElectronicItems({1, 2, 3});
    EXPECT_EQ(answer(ahead, 1), failure);
    EXPECT_EQ(answer(ahead, 2), answer(alone, 2));
}

TEST(ItemLookup, ItemsReadAheadAreNotAskedAgain)
{
    quira::test::DbFixture db(items());
    DatabaseItemLookup ahead;
    ahead.expectElectronicItems({1, 2, 5, 7, 12.5});
    db.exec("drop table QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO");
    EXPECT_EQ(answers(ahead, {1, 2, 5, 7}).join(' ').toStdString(), "1: 1001/2001 2: 1002/2002 5: nenhum 7: nenhum");
    // Not a whole key: asked alone, of a table no longer there.
    EXPECT_TRUE(answer(ahead, 12.5).startsWith("erro: "));
    EXPECT_TRUE(answer(ahead, 3).startsWith("erro: "));
}
