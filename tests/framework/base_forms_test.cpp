/*
 * Drives screens with key presses and clicks to check the older and newer base forms and the
 * filter dialog. A modal showing blocks its caller, so the steps to run inside it are handed to
 * whenNextShown beforehand. The two forms differ in their wording and in what Enter does inside a
 * memo.
 */
#include "platform/vcl/control_events.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"
#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "tests/framework/grid_table.h"
#include "src/framework/filter.h"
#include "src/framework/single_form.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QAction>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace quira::framework;

namespace {

template <class Form>
struct ScreenWithMemo {
    ScreenWithMemo()
    {
        new QVBoxLayout(form.Client);
        // Qt's tab order follows the order of creation, so Enter is expected to go from Edit1 to
        // Memo1 to Edit2.
        first = new vcl::TEdit("Edit1", form.Client);
        memo = new vcl::TMemo("Memo1", form.Client);
        last = new vcl::TEdit("Edit2", form.Client);
    }
    Form form;
    vcl::TEdit *first;
    vcl::TMemo *memo;
    vcl::TEdit *last;
};

} // namespace

TEST(SingleForm, LayoutCaptionsAndHints)
{
    TF_Single_Form old;
    TF_Single_Form5 newer;
    EXPECT_EQ(old.windowTitle(), "<Inserir um Título>");
    EXPECT_EQ(old.B_Sair->text(), "&Sair");
    EXPECT_EQ(old.B_Sair->toolTip(), "Cerra la pantalla");
    EXPECT_EQ(old.Sair1->text(), "&Salir");
    EXPECT_EQ(newer.B_Sair->toolTip(), "Fechar a tela");
    EXPECT_EQ(newer.Sair1->text(), "&Sair");
    EXPECT_NE(newer.findChild<QWidget *>("Panel_Separator_1"), nullptr);
    EXPECT_EQ(old.findChild<QWidget *>("Panel_Separator_1"), nullptr);
}

TEST(SingleForm, EnterMovesOnAlsoFromAMemo)
{
    ScreenWithMemo<TF_Single_Form> s;
    // hasFocus is true only in the active window, so the form must come to the front before the
    // focus is checked.
    ASSERT_TRUE(bringToFront(&s.form));
    s.first->setFocus();
    settle();
    QTest::keyClick(s.first, Qt::Key_Return);
    EXPECT_TRUE(s.memo->hasFocus());
    QTest::keyClick(s.memo, Qt::Key_Return);
    EXPECT_TRUE(s.last->hasFocus());
    // Enter moved the focus without leaving a line break behind.
    EXPECT_EQ(s.memo->toPlainText(), "");
}

TEST(SingleForm5, EnterInAMemoStartsANewLine)
{
    ScreenWithMemo<TF_Single_Form5> s;
    ASSERT_TRUE(bringToFront(&s.form));
    s.memo->setFocus();
    settle();
    QTest::keyClicks(s.memo, "a");
    QTest::keyClick(s.memo, Qt::Key_Return);
    QTest::keyClicks(s.memo, "b");
    EXPECT_TRUE(s.memo->hasFocus());
    EXPECT_EQ(s.memo->toPlainText(), "a\nb");
}

TEST(SingleForm, EnterInTheLastGridColumnGoesBackToTheFirst)
{
    // Declared first and so destroyed last: the form takes the grid with it before the source and
    // the table go.
    quira::test::GridTable table;
    db::TDataSource source(&table);
    TF_Single_Form form;
    new QVBoxLayout(form.Client);
    auto *grid = new vcl::TDBGrid("DBGrid1", form.Client);
    grid->setDataSource(&source);
    ASSERT_TRUE(bringToFront(&form));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), 0);
    EXPECT_TRUE(grid->hasFocus());
}

TEST(SingleForm, EscLeavesThroughTheExitButton)
{
    TF_Single_Form form;
    new QVBoxLayout(form.Client);
    new vcl::TEdit("Edit1", form.Client);
    int exits = 0;
    // The screen's own handler is kept and called from the counting one; without it the click
    // would only be counted, and ShowModal would not return.
    auto inherited = vcl::events(form.B_Sair).OnClick.handler();
    vcl::events(form.B_Sair).OnClick = [&](QObject *s) {
        ++exits;
        inherited(s);
    };
    vcl::TForm::whenNextShown([](vcl::TForm *f) {
        QApplication::setActiveWindow(f);
        QTest::keyClick(f->findChild<vcl::TEdit *>("Edit1"), Qt::Key_Escape);
    });
    EXPECT_EQ(form.ShowModal(), vcl::mrCancel);
    EXPECT_EQ(exits, 1);
}

TEST(Filter, OkAndCancelBothClose)
{
    for (const char *button : {"B_OK", "B_Cancela"}) {
        TFilter dialog;
        EXPECT_EQ(dialog.windowTitle(), "Filter");
        vcl::TForm::whenNextShown([button](vcl::TForm *f) { f->findChild<QToolButton *>(button)->click(); });
        // Returns only when the dialog closes, so a button that failed to close it would leave the
        // test hanging here.
        dialog.ShowModal();
        EXPECT_FALSE(dialog.isVisible()) << button;
    }
}
