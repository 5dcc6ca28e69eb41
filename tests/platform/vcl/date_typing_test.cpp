// A date typed over the date a box holds, as a clerk types it after Ctrl+A: it replaces
// the date, with or without its separators, and no separator moves the focus out of the
// box, in the bound box and in the unbound one alike.

#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct TypedOver {
    const char *keys;
    QDate date;
};
const TypedOver kCases[] = {
    {"20/01/2027", QDate(2027, 1, 20)},
    {"20012027", QDate(2027, 1, 20)},
    {"5/1/2027", QDate(2027, 1, 5)},
    // A separator typed at the year goes nowhere: the box keeps the focus.
    {"03/04/2028/", QDate(2028, 4, 3)},
};

// Selects the whole date with Ctrl+A and types the keys: the box must still have the
// focus. Tab then leaves it for `next`, with the typed date.
void typeOver(QDateTimeEdit *box, const TypedOver &c, QWidget *next)
{
    box->setFocus();
    settle();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::fromLatin1(c.keys));
    settle();
    EXPECT_EQ(QApplication::focusWidget(), box) << c.keys;
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), next) << c.keys;
    EXPECT_EQ(box->date(), c.date) << c.keys << " shows " << box->text().toStdString();
}

TEST(DateTyping, TheBoundBoxTakesADateTypedOverItsOwnAndKeepsTheFocus)
{
    db::TMemTable table;
    table.AddFieldDef("VENCIMENTO", db::ftDate);
    table.Open();
    table.Append();
    table.FieldByName("VENCIMENTO")->SetAsDate(QDate(2026, 12, 14));
    table.Post();
    db::TDataSource source(&table);
    QWidget window;
    new QVBoxLayout(&window);
    auto *vencimento = new vcl::TDBDateEdit("DBDateEdit3", &window);
    vencimento->bind(&source, "VENCIMENTO");
    auto *moeda = new vcl::TEdit("DBEdit4", &window);
    ASSERT_TRUE(bringToFront(&window));
    for (const TypedOver &c : kCases) {
        typeOver(vencimento, c, moeda);
        EXPECT_EQ(moeda->text(), "") << c.keys;
        EXPECT_EQ(table.FieldByName("VENCIMENTO")->AsDate(), c.date) << c.keys;
        table.Cancel();
    }
}

TEST(DateTyping, TheUnboundBoxTakesADateTypedOverItsOwnAndKeepsTheFocus)
{
    QWidget window;
    new QVBoxLayout(&window);
    auto *data = new vcl::TDateEdit("DateEdit1", &window);
    auto *next = new vcl::TEdit("Edit1", &window);
    ASSERT_TRUE(bringToFront(&window));
    for (const TypedOver &c : kCases) {
        data->setDate(QDate(2026, 12, 14));
        typeOver(data, c, next);
    }
}

} // namespace
