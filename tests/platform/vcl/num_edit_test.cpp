#include "platform/vcl/control_events.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/num_edit.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

struct NumEditScreen : ::testing::Test {
    void SetUp() override
    {
        new QVBoxLayout(&window);
        box = new TNumEdit("NumEdit1", &window);
        other = new TEdit("Edit1", &window);
        ASSERT_TRUE(bringToFront(&window));
        box->setFocus();
        settle();
        ASSERT_TRUE(box->hasFocus());
    }
    // Puts a text in the box with the caret at pos and nothing selected.
    void start(const QString &text, int pos)
    {
        box->setText(text);
        box->deselect();
        box->setCursorPosition(pos);
    }
    QWidget window;
    TNumEdit *box = nullptr;
    TEdit *other = nullptr;
};

struct KeyCase {
    const char *text;
    int caret;
    char key;
    const char *expected;
    bool beeps;
};

} // namespace

TEST_F(NumEditScreen, KeyTable)
{
    const KeyCase cases[] = {
        {"1", 1, '.', "1,", false},          // full stop becomes the comma
        {"-5,00", 0, '7', "-5,00", true},    // nothing in front of the minus sign
        {"-5,00", 0, '-', "5,00", false},    // minus on a negative drops it
        {"5,00", 1, '-', "-5,00", false},    // minus on a positive adds it
        {"0,00", 1, '-', "0,00", false},     // zero keeps no sign
        {"1,25", 3, '9', "1,29", false},     // typing inside full decimals overwrites
        {"1,25", 4, '9', "1,25", true},      // at the end of full decimals: refused
        {"1,25", 0, ',', "1,25", false},     // second separator only moves the caret
        {"1234", 1, ',', "1,23", false},     // cut to the decimals before the separator
        {"12", 2, 'a', "12", true},          // letters are refused
        {"0", 0, '3', "3", false},           // the zero shown for nothing gives way
        {"0", 1, '3', "3", false},
        {"0,00", 0, '3', "3,00", false},
        {"0,00", 2, '3', "0,30", false},     // the decimals keep their zero
        {"10", 0, '3', "310", false},        // a zero among digits stays
    };
    for (const auto &c : cases) {
        start(c.text, c.caret);
        const int beeps = beepCount();
        QTest::keyClick(box, c.key);
        EXPECT_EQ(box->text(), c.expected) << c.text << " + " << c.key;
        EXPECT_EQ(beepCount() - beeps, c.beeps ? 1 : 0) << c.text << " + " << c.key;
    }
}

TEST_F(NumEditScreen, CaretMovesToAfterTheExistingSeparator)
{
    start("1,25", 0);
    QTest::keyClick(box, ',');
    EXPECT_EQ(box->cursorPosition(), 2);
}

TEST_F(NumEditScreen, NoSeparatorWithoutDecimals)
{
    box->setDecimals(0);
    start("12", 2);
    const int beeps = beepCount();
    QTest::keyClick(box, ',');
    EXPECT_EQ(box->text(), "12");
    EXPECT_EQ(beepCount() - beeps, 1);
}

TEST_F(NumEditScreen, OutOfRangeKeepsTheFocusSelectsAllAndSkipsTheExitEvent)
{
    box->MinValue = 1;
    box->MaxValue = 10;
    int exits = 0, outOfRange = 0;
    events(box).OnExit = [&](QObject *) { ++exits; };
    box->OnOutOfRange = [&](QObject *) { ++outOfRange; };
    box->setValue(11);
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(box->selectedText(), box->text());

    box->setValue(10);
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exits, 1);
}

TEST_F(NumEditScreen, WithoutRangeAnyValueLeaves)
{
    box->setValue(-99999);
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(NumEditScreen, UnfocusedShowsThousandsSeparatorsWithoutChangingTheText)
{
    box->setValue(1234567.5);
    EXPECT_EQ(box->text(), "1234567,50");
    other->setFocus();
    settle();
    EXPECT_EQ(box->displayText(), "1.234.567,50");
    EXPECT_EQ(box->text(), "1234567,50");
    box->setShowSeparator(false);
    EXPECT_EQ(box->displayText(), "1234567,50");
}

TEST(NumEditParse, ReadsDigitsAndTheFirstSeparator)
{
    EXPECT_DOUBLE_EQ(TNumEdit::parse("12a3"), 123);
    EXPECT_DOUBLE_EQ(TNumEdit::parse("-abc"), 0);
    EXPECT_DOUBLE_EQ(TNumEdit::parse("-1,5,7"), -1.57);
    EXPECT_DOUBLE_EQ(TNumEdit::parse("1.234,5"), 1234.5);
}
