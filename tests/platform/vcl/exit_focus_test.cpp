/*
 * Sends real keys to two edits in one window and checks when a box may be left. Leaving a box runs
 * its OnExit, and a handler that ends in an abort keeps the focus where it was. The same rule is
 * then tried with the active control cleared from code and with a text check bound in front of the
 * exit handler. After each Tab, settle() comes before the focus is checked. The F3 test covers a
 * key that clicks a button in place of moving the focus.
 */
#include "platform/rtl/abort.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/focus_check.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

// The window owns both edits. Each test starts with the focus already settled in first, so a
// handler set in the test counts just the exits that the test causes.
struct TwoEdits : ::testing::Test {
    void SetUp() override
    {
        new QVBoxLayout(&window);
        first = new TEdit("Edit1", &window);
        second = new TEdit("Edit2", &window);
        ASSERT_TRUE(bringToFront(&window));
        first->setFocus();
        settle();
        ASSERT_TRUE(first->hasFocus());
    }
    QWidget window;
    TEdit *first = nullptr;
    TEdit *second = nullptr;
};

} // namespace

TEST_F(TwoEdits, RefusingExitHandlerKeepsTheFocus)
{
    Answerer answerer;
    int exits = 0;
    events(first).OnExit = [&](QObject *) {
        ++exits;
        if (first->text().isEmpty()) {
            MessageBox("Informe o código.", kCaptionAdvertencia, MsgType::Warning, mbOK);
            rtl::Abort();
        }
    };
    QTest::keyClick(first, Qt::Key_Tab);
    settle();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(answerer.last().text, "Informe o código.");

    QTest::keyClicks(first, "12");
    QTest::keyClick(first, Qt::Key_Tab);
    settle();
    EXPECT_EQ(exits, 2);
    EXPECT_TRUE(second->hasFocus());
}

TEST_F(TwoEdits, TheControlTheFocusWasGoingToIsNotLeftWhenTheFirstRefuses)
{
    // Each refuses while the other is empty: the second was never entered, so it is not
    // checked, and the two never hand the focus back and forth.
    Answerer answerer;
    int exits[2] = {0, 0};
    auto refuses = [&](int i, TEdit *self, TEdit *other) {
        events(self).OnExit = [&exits, i, self, other](QObject *) {
            ++exits[i];
            // Both boxes are empty here, so either handler would refuse if it ran. The counts of 1
            // and 0 below therefore show that only the first one was asked.
            if (other->text().isEmpty() || self->text().isEmpty()) {
                MessageBox("Campo sem valor.", kCaptionAdvertencia, MsgType::Warning, mbOK);
                rtl::Abort();
            }
        };
    };
    refuses(0, first, second);
    refuses(1, second, first);
    QTest::keyClick(first, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(exits[0], 1);
    EXPECT_EQ(exits[1], 0);
    EXPECT_EQ(answerer.count(), 1);
}

TEST_F(TwoEdits, ClearingTheActiveControlRunsThePendingExitCheckOnce)
{
    int exits = 0;
    bool refuse = true;
    events(first).OnExit = [&](QObject *) {
        ++exits;
        if (refuse)
            rtl::Abort();
    };
    // Called from code, the refusal comes out as EAbort, so the caller's next steps do not run.
    // The second call is let through and leaves no widget with the focus. Two calls give exits 2:
    // losing the focus must not run the handler again.
    EXPECT_THROW(clearActiveControl(&window), rtl::EAbort);
    EXPECT_TRUE(first->hasFocus());
    refuse = false;
    clearActiveControl(&window);
    settle();
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST_F(TwoEdits, CheckBoundEditKeepsFocusOnARejectedTextAndRunsItsOwnExitOnlyWhenGood)
{
    int ownExits = 0;
    events(first).OnExit = [&](QObject *) { ++ownExits; };
    // Stand-in check: only this number is good.
    FocusCheck check([](const QString &t) { return t.isEmpty() || t == "111.111.111-11"; });
    QObject *errorSender = nullptr;
    check.OnError = [&](QObject *s) { errorSender = s; };
    // From here the check stands in front of the OnExit set above. A rejected text reaches OnError
    // and is selected whole, and ownExits stays 0 until a good text leaves the box.
    check.setFocusControl(first);

    QTest::keyClicks(first, "123.456.789-00");
    QTest::keyClick(first, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(errorSender, first);
    EXPECT_EQ(first->selectedText(), "123.456.789-00");
    EXPECT_EQ(ownExits, 0);

    first->setText("111.111.111-11");
    QTest::keyClick(first, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(ownExits, 1);

    // Binding another box gives the first its own exit handler back.
    check.setFocusControl(second);
    // The box second is empty, which the check accepts, so the focus can go back to first. There
    // "lixo" would be rejected if the check were still bound; ownExits going from 1 to 2 shows
    // that it is not.
    first->setFocus();
    settle();
    first->setText("lixo");
    QTest::keyClick(first, Qt::Key_Tab);
    settle();
    EXPECT_EQ(ownExits, 2);
}

TEST(FocusCheck, ForgetsADestroyedEdit)
{
    FocusCheck check([](const QString &) { return false; });
    auto *edit = new TEdit("Edit1");
    check.setFocusControl(edit);
    delete edit;
    EXPECT_EQ(check.FocusControl(), nullptr);
    check.setFocusControl(nullptr);  // nothing to give back, nothing to crash on
}

TEST_F(TwoEdits, F3ClicksTheSearchButtonOnlyWhenItIsEnabledAndVisible)
{
    auto *button = new TButton("B_Pesquisa", "...", &window);
    // A child added to a window that is already shown stays hidden until it is shown itself, and
    // F3 would then click nothing.
    button->show();
    int clicks = 0;
    events(button).OnClick = [&](QObject *) { ++clicks; };
    bindSearchKey(first, button);
    QTest::keyClick(first, Qt::Key_F3);
    EXPECT_EQ(clicks, 1);
    button->setEnabled(false);
    QTest::keyClick(first, Qt::Key_F3);
    // Enabled again before it is hidden, so that the last F3 is stopped by the hidden state alone.
    button->setEnabled(true);
    button->hide();
    QTest::keyClick(first, Qt::Key_F3);
    EXPECT_EQ(clicks, 1);
}
