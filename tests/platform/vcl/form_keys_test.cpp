/*
 * Checks how keys, close handlers and modal results move or close a form, and that the wait cursor
 * goes away after a failure. ShowModal does not return until the form closes, so the modal tests
 * hand their next step to whenNextShown beforehand and it runs while the form is up.
 */
#include "platform/vcl/control_events.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form.h"
#include "platform/vcl/hourglass.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QAction>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vcl;

TEST(Form, KeyPreviewSeesEnterFirstAndCanMoveToTheNextControl)
{
    TForm form;
    new QVBoxLayout(&form);
    auto *a = new TEdit("Edit1", &form);
    auto *b = new TEdit("Edit2", &form);
    form.keyPreview = true;
    // The key comes by reference: clearing it marks the Enter as used up, once it has moved the
    // focus.
    form.OnKeyPress = [&](QObject *, QChar &key) {
        if (key == kKeyEnter) {
            key = QChar();
            focusNextControl(&form);
        }
    };
    ASSERT_TRUE(bringToFront(&form));
    a->setFocus();
    settle();
    QTest::keyClick(a, Qt::Key_Return);
    settle();
    EXPECT_TRUE(b->hasFocus());
    QTest::keyClick(b, Qt::Key_Return);  // wraps round
    settle();
    EXPECT_TRUE(a->hasFocus());
}

TEST(Form, ModalScreenClosesThroughItsEscMenuItemAndReportsTheResult)
{
    TForm form;
    new QVBoxLayout(&form);
    new TEdit("Edit1", &form);
    QAction *sair = form.addMenuItem("Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
    events(sair).OnClick = [&](QObject *) { form.Close(); };
    bool shown = false;
    form.OnShow = [&](QObject *) { shown = true; };
    // Escape goes to the edit and has to reach the menu item as a shortcut, which needs the form
    // to be the active window. Close() sets no result of its own here, and ShowModal then reports
    // mrCancel.
    TForm::whenNextShown([](TForm *f) {
        QApplication::setActiveWindow(f);
        QTest::keyClick(f->findChild<TEdit *>("Edit1"), Qt::Key_Escape);
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_TRUE(shown);
}

TEST(Form, CloseQueryAndCloseEventCanKeepTheScreenOpen)
{
    TForm form;
    int asked = 0;
    // Three closes, three outcomes: at asked 1 the query refuses, at asked 2 the query agrees but
    // OnClose answers None, and at asked 3 both let the form close.
    form.OnCloseQuery = [&](QObject *, bool &canClose) { canClose = ++asked > 1; };
    form.OnClose = [&](QObject *, CloseAction &action) {
        if (asked == 2)
            action = CloseAction::None;
    };
    form.show();
    EXPECT_FALSE(form.Close());
    EXPECT_FALSE(form.Close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Close());
    EXPECT_FALSE(form.isVisible());
}

TEST(Form, SettingTheModalResultClosesTheModalScreen)
{
    TForm form;
    TForm::whenNextShown([](TForm *f) { f->setModalResult(mrOk); });
    EXPECT_EQ(form.ShowModal(), mrOk);
}

TEST(HourGlass, RestoresTheCursorAlsoWhenTheActionFails)
{
    try {
        // The destructor of wait restores the cursor as the exception leaves the block, before the
        // catch is entered.
        HourGlass wait;
        EXPECT_TRUE(HourGlass::showing());
        throw std::runtime_error("x");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(HourGlass::showing());
}
