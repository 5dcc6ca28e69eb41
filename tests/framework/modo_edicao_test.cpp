/*
 * Checks how a screen is switched between viewing and editing, by two routes that treat the same
 * controls differently. ModoEdicaoTela applies a numbered mode to a whole screen and
 * ModoEdicaoControle to one control, while HabilitaControles takes a plain on or off and goes into
 * every container. Most tests share a small tree of edits, buttons and panels, and look at
 * read-only state, enabled state and tab stops after each call. The last test binds an edit to a
 * table, to see that the chosen state outlives changes of the record.
 */
#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "src/framework/modo_edicao.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace quira::framework;
using namespace vcl;

namespace {

// A screen with one control of each kind, plus two panels that differ only in how many controls
// they hold: one in the first, two in the second. That difference decides whether ModoEdicaoTela
// goes inside. All controls are children of root, which deletes them, so the raw pointers need no
// cleanup.
struct Screen : ::testing::Test {
    Screen()
    {
        new QVBoxLayout(&root);
        edit = new TEdit("Edit1", &root);
        dbedit = new TDBEdit("DBEdit1", &root);
        mask = new TMaskEdit("MaskEdit1", &root);
        memo = new TMemo("Memo1", &root);
        button = new TButton("Button1", "OK", &root);
        check = new TCheckBox("CheckBox1", "x", &root);
        single = new TPanel("Panel1", &root);
        new QVBoxLayout(single);
        lonely = new TEdit("Edit2", single);
        pair = new TPanel("Panel2", &root);
        new QVBoxLayout(pair);
        inner = new TEdit("Edit3", pair);
        innerButton = new TButton("Button2", "x", pair);
    }
    QWidget root;
    TEdit *edit, *lonely, *inner;
    TDBEdit *dbedit;
    TMaskEdit *mask;
    TMemo *memo;
    TButton *button, *innerButton;
    TCheckBox *check;
    TPanel *single, *pair;
};

} // namespace

TEST_F(Screen, ViewModeMakesEditsReadOnlyWithoutTabStopMemosKeepIt)
{
    ModoEdicaoTela(&root, 0);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(dbedit->isReadOnly());
    EXPECT_FALSE(edit->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(memo->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_TRUE(inner->isReadOnly());          // a panel of two is entered
    EXPECT_FALSE(innerButton->isEnabled());
    EXPECT_FALSE(lonely->isReadOnly());        // a panel of one is not
    EXPECT_FALSE(mask->isReadOnly());          // not one of the switched classes
}

// Mode 0 comes first so that mode 2 has something to undo: the edits get back their tab stop and
// white background while buttons stay disabled. Only mode 1 enables the buttons too.
TEST_F(Screen, ModeTwoEditsButKeepsButtonsOff)
{
    ModoEdicaoTela(&root, 0);
    ModoEdicaoTela(&root, 2);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(edit->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_FALSE(button->isEnabled());
    ModoEdicaoTela(&root, 1);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(Screen, ViewModeLeavesADisabledControlDisabledEditModeEnablesIt)
{
    edit->setEnabled(false);
    // View mode only takes rights away: a control the screen had disabled for its own reasons is
    // not enabled by it. Edit mode does enable it, so that earlier disabling is lost.
    ModoEdicaoControle(edit, 0);
    EXPECT_FALSE(edit->isEnabled());
    ModoEdicaoControle(edit, true);
    EXPECT_TRUE(edit->isEnabled());
    // A mask edit is passed over here as well, even when it is handed in directly.
    ModoEdicaoControle(mask, false);
    EXPECT_FALSE(mask->isReadOnly());
}

// Unlike ModoEdicaoTela, this reaches the edit that is alone in its panel. It also disables the
// mask edit, which the other leaves untouched, and the memo, which the other makes read-only.
TEST_F(Screen, HabilitaControlesEntersEveryContainer)
{
    HabilitaControles(&root, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(lonely->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());            // edits become read-only, not disabled
    EXPECT_FALSE(mask->isEnabled());           // any other edit is disabled
    EXPECT_FALSE(memo->isEnabled());
    EXPECT_FALSE(innerButton->isEnabled());
    HabilitaControles(&root, true);
    EXPECT_FALSE(lonely->isReadOnly());
    EXPECT_TRUE(memo->isEnabled());
}

// A bound edit shows its data set again whenever the record moves or changes state: the
// read-only state the screen chose must survive that.
TEST(ModoEdicaoBound, AReadOnlyDataAwareEditStaysReadOnlyWhenItsRecordChangesState)
{
    db::TMemTable table;
    table.AddFieldDef("NOME", db::ftString, 20);
    table.Open();
    table.Append();
    table.FieldByName("NOME")->SetAsString("Um");
    table.Post();
    // Locals are destroyed in reverse order, so the controls go before the source, and the source
    // before the table.
    db::TDataSource source(&table);
    QWidget root;
    new QVBoxLayout(&root);
    auto *edit = new TDBEdit("DBEdit1", &root);
    auto *date = new TDBDateEdit("DBDateEdit1", &root);
    edit->bind(&source, "NOME");
    HabilitaControles(&root, false);
    // The date edit is not bound and gets its state through the other function, so both routes are
    // covered.
    ModoEdicaoControle(date, 0);
    // Edit and Post each change the data set's state and make the bound edit refresh itself, the
    // moment at which it could fall back to being editable.
    table.Edit();
    table.FieldByName("NOME")->SetAsString("Dois");
    table.Post();
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(date->isReadOnly());
    HabilitaControles(&root, true);
    // The opposite direction: once the screen allows editing, a record in edit state must leave
    // the edit writable.
    table.Edit();
    EXPECT_FALSE(edit->isReadOnly());
    // Leaves edit state before the locals are destroyed.
    table.Cancel();
}
