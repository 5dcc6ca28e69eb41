/*
 * Drives the modal detail dialog over a small in-memory table and checks what inserting, altering
 * and consulting leave behind in the table and in the controls. A test with something to do on
 * screen queues a callback through whenNextShown and then calls the dialog's method, which returns
 * once the callback has closed the form. The order matters: the callback must be waiting before
 * the call, since nothing after it runs while the dialog is open.
 */
#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/db_controls.h"
#include "src/framework/detail_grid.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace quira::framework;

namespace {

struct SmallDialog : ::testing::Test {
    SmallDialog()
    {
        table.AddFieldDef("NOME", db::ftString, 20);
        table.Open();
        // Posting this row leaves the table browsing with one record, so the counts below include
        // ALFA.
        table.Append();
        table.FieldByName("NOME")->SetAsString("ALFA");
        table.Post();
        source.SetDataSet(&table);
        new QVBoxLayout(dialog.Client);
        nome = new vcl::TDBEdit("DBEdit1", dialog.Client);
        nome->bind(&source, "NOME");
        panel = new vcl::TPanel("Panel1", dialog.Client);
        new QVBoxLayout(panel);
        inPanel = new vcl::TEdit("Edit1", panel);
        dialog.FirstTabField = nome;
    }
    // Members are destroyed in reverse order, so the dialog and its bound edit go before the
    // source and the table they read.
    db::TMemTable table;
    db::TDataSource source;
    TF_Detail_Grid dialog;
    vcl::TDBEdit *nome;
    vcl::TPanel *panel;
    vcl::TEdit *inPanel;
};

void typeAndOk(vcl::TForm *f, const char *text)
{
    auto *edit = f->findChild<vcl::TDBEdit *>("DBEdit1");
    // Focus and typed keys need an active window, so this comes before setFocus.
    QApplication::setActiveWindow(f);
    edit->setFocus();
    QTest::keyClicks(edit, text);
    f->findChild<QToolButton *>("B_OK")->click();
}

} // namespace

TEST_F(SmallDialog, NewRecordsOkTwiceSavesTwoAndClosingDropsTheFreshThird)
{
    vcl::TForm::whenNextShown([](vcl::TForm *f) {
        QApplication::setActiveWindow(f);
        typeAndOk(f, "BETA");
        typeAndOk(f, "GAMA");
        // The second OK has already opened another insertion. Closing must cancel it, which leaves
        // ALFA plus the two saved names, 3 records.
        EXPECT_EQ(static_cast<TF_Detail_Grid *>(f)->mainTable()->State(), db::dsInsert);
        f->Close();
    });
    dialog.NovoRegistro(&table);
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(table.State(), db::dsBrowse);
    QStringList names;
    for (table.First(); !table.Eof(); table.Next())
        names << table.FieldByName("NOME")->AsString();
    EXPECT_EQ(names, QStringList({"ALFA", "BETA", "GAMA"}));
}

TEST_F(SmallDialog, ClosingAnAlterationWithoutOkCancelsIt)
{
    vcl::TForm::whenNextShown([](vcl::TForm *f) {
        auto *edit = f->findChild<vcl::TDBEdit *>("DBEdit1");
        // Selecting the text first makes ZETA replace ALFA instead of being added to it.
        edit->selectAll();
        QTest::keyClicks(edit, "ZETA");
        f->Close();
    });
    dialog.AlteraRegistro(&table);
    EXPECT_EQ(table.State(), db::dsBrowse);
    EXPECT_EQ(table.FieldByName("NOME")->AsString(), "ALFA");
}

TEST_F(SmallDialog, ConsultKeepsOkUsableAndEveryEditReadOnly)
{
    // Every flag starts at the opposite of its expected value, so the test also fails if the
    // callback never runs.
    bool okEnabled = false, editEnabled = true, readOnly = false, panelEditEnabled = false;
    vcl::TForm::whenNextShown([&](vcl::TForm *f) {
        auto *d = static_cast<TF_Detail_Grid *>(f);
        okEnabled = d->B_OK->isEnabled() && d->ToolBar1->isEnabled();
        editEnabled = nome->isEnabled();
        readOnly = nome->linkReadOnly();
        panelEditEnabled = inPanel->isEnabled();
        // In consultation OK has nothing to save and just closes the form.
        d->B_OK->click();
    });
    dialog.ConsultaRegistro(&table);
    EXPECT_TRUE(okEnabled);
    EXPECT_FALSE(editEnabled);
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(panelEditEnabled);  // controls inside panels keep their state
    EXPECT_FALSE(dialog.isVisible());
    // The next showing finds the controls as they were.
    EXPECT_TRUE(nome->isEnabled());
    EXPECT_FALSE(nome->linkReadOnly());
}

TEST_F(SmallDialog, WithoutADataSetItSaysSoAndClosesOnlyItself)
{
    vcl::Answerer answerer;
    // No callback is queued, because the dialog must close by itself after the message.
    dialog.NovoRegistro(nullptr);
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, "Procedimento inválido de ativação do formulário.");
    EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
    EXPECT_FALSE(dialog.isVisible());
}
