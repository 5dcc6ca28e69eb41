// A date typed over the date a box holds, as a clerk types it after Ctrl+A: it replaces
// the date, with or without its separators, and no separator moves the focus out of the
// box, in the bound box and in the unbound one alike; a day its month has not is refused
// with the message of every value that is no date, and the box keeps the date it had.

#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "platform/vcl/answerer.h"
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

const QDate kStored(2026, 12, 14);

// A due date stored in a table, its bound box, and a box after it to take the focus.
struct BoundDate {
    explicit BoundDate(const char *boxName)
    {
        table.AddFieldDef("VENCIMENTO", db::ftDate);
        table.Open();
        table.Append();
        table.FieldByName("VENCIMENTO")->SetAsDate(kStored);
        table.Post();
        new QVBoxLayout(&window);
        box = new vcl::TDBDateEdit(boxName, &window);
        box->bind(&source, "VENCIMENTO");
        next = new vcl::TEdit("DBEdit4", &window);
    }
    db::TMemTable table;
    db::TDataSource source{&table};
    QWidget window;
    vcl::TDBDateEdit *box = nullptr;
    vcl::TEdit *next = nullptr;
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
    BoundDate bound("DBDateEdit3");
    ASSERT_TRUE(bringToFront(&bound.window));
    for (const TypedOver &c : kCases) {
        typeOver(bound.box, c, bound.next);
        EXPECT_EQ(bound.next->text(), "") << c.keys;
        EXPECT_EQ(bound.table.FieldByName("VENCIMENTO")->AsDate(), c.date) << c.keys;
        bound.table.Cancel();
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
        data->setDate(kStored);
        typeOver(data, c, next);
    }
}

} // namespace

namespace {

// Days the month has and days it has not, typed over the box's date.
struct Typed {
    const char *keys;
    QDate date;  // invalid: refused
    const char *refused;
};
const Typed kDays[] = {
    {"31022026", QDate(), "'31/02/2026' não é uma data válida"},
    {"29022028", QDate(2028, 2, 29), nullptr},
    {"29022027", QDate(), "'29/02/2027' não é uma data válida"},
    {"31042027", QDate(), "'31/04/2027' não é uma data válida"},
    {"31122026", QDate(2026, 12, 31), nullptr},
};

// Types the keys over the box's date and leaves it with Tab: a refused day keeps the
// focus in the box, which shows `kept` again.
void typeDay(QDateTimeEdit *box, const Typed &c, QWidget *next, QDate kept, vcl::Answerer &answerer)
{
    answerer.clear();
    box->setFocus();
    settle();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::fromLatin1(c.keys));
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    if (c.refused) {
        ASSERT_EQ(answerer.count(), 1) << c.keys;
        EXPECT_EQ(answerer.last().text, QString::fromUtf8(c.refused));
        EXPECT_EQ(QApplication::focusWidget(), box) << c.keys;
        EXPECT_EQ(box->date(), kept) << c.keys << " shows " << box->text().toStdString();
        EXPECT_EQ(box->text(), kept.toString("dd/MM/yyyy")) << c.keys;
        return;
    }
    EXPECT_EQ(answerer.count(), 0) << c.keys << ": " << (answerer.count() ? answerer.last().text.toStdString() : "");
    EXPECT_EQ(QApplication::focusWidget(), next) << c.keys;
    EXPECT_EQ(box->date(), c.date) << c.keys;
}

TEST(DateTyping, TheBoundBoxRefusesADayTheMonthHasNotAndTheFieldKeepsItsDate)
{
    vcl::Answerer answerer;
    BoundDate bound("DBDateEdit2");
    ASSERT_TRUE(bringToFront(&bound.window));
    for (const Typed &c : kDays) {
        typeDay(bound.box, c, bound.next, kStored, answerer);
        EXPECT_EQ(bound.table.FieldByName("VENCIMENTO")->AsDate(), c.refused ? kStored : c.date) << c.keys;
        bound.table.Cancel();
    }
}

TEST(DateTyping, TheUnboundBoxRefusesADayTheMonthHasNot)
{
    vcl::Answerer answerer;
    QWidget window;
    new QVBoxLayout(&window);
    auto *data = new vcl::TDateEdit("cxDateEdit1", &window);
    auto *next = new vcl::TEdit("Edit1", &window);
    ASSERT_TRUE(bringToFront(&window));
    for (const Typed &c : kDays) {
        data->setDate(kStored);
        typeDay(data, c, next, kStored, answerer);
    }
}

} // namespace
