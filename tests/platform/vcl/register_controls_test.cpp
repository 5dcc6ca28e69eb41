// Controls the bank register brought in: the bound spin edit, the letter case of an
// edit box, a control's own pop-up short-cuts, and the grid grouped by a field.

#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/form.h"
#include "platform/vcl/grouped_grid.h"
#include "platform/vcl/popup_menu.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QAction>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Three records in two TIPO groups, Barra with two rows and Linha with one. The window is declared
// last, so it is destroyed first and takes its child controls with it while the source and table
// they are bound to still exist.
struct Layout : ::testing::Test {
    void SetUp() override
    {
        table.AddFieldDef("TIPO", db::ftString, 20);
        table.AddFieldDef("ORDEM", db::ftInteger);
        table.AddFieldDef("NOME", db::ftString, 20);
        table.Open();
        for (const auto &[tipo, ordem, nome] : {std::tuple{"Barra", 1, "BANCO"}, std::tuple{"Barra", 2, "VALOR"},
                                                std::tuple{"Linha", 1, "NOSSO"}}) {
            table.Append();
            table.FieldByName("TIPO")->SetAsString(tipo);
            table.FieldByName("ORDEM")->SetAsInteger(ordem);
            table.FieldByName("NOME")->SetAsString(nome);
            table.Post();
        }
        // The last Append left NOSSO current; the tests count on starting at ORDEM 1, NOME BANCO.
        table.First();
        source.SetDataSet(&table);
        new QVBoxLayout(&window);
    }
    db::TMemTable table;
    db::TDataSource source;
    QWidget window;
};

} // namespace

TEST_F(Layout, ANumberTypedInTheSpinEditReachesTheFieldWhenTheBoxIsLeftTheArrowsAtOnce)
{
    auto *ordem = new TDBSpinEdit("SpinEdit1", &window);
    auto *outro = new TEdit("Edit1", &window);
    ordem->bind(&source, "ORDEM");
    ASSERT_TRUE(bringToFront(&window));
    ordem->setFocus();
    // Selected so that the keys replace the 1 on show instead of being added to it.
    ordem->selectAll();
    QTest::keyClicks(ordem, "12");
    // Typing puts the table in edit state, yet the field still holds 1: the number is written on
    // leaving the box.
    EXPECT_EQ(table.State(), db::dsEdit);
    EXPECT_EQ(table.FieldByName("ORDEM")->AsInteger(), 1);
    clearActiveControl(&window);
    EXPECT_EQ(table.FieldByName("ORDEM")->AsInteger(), 12);
    table.Cancel();
    EXPECT_EQ(ordem->value(), 1);
    ordem->setFocus();
    // Cancel has put the box back to 1, so one step up gives 2, expected in the field while the
    // box still has the focus.
    QTest::keyClick(ordem, Qt::Key_Up);
    EXPECT_EQ(table.FieldByName("ORDEM")->AsInteger(), 2);
    outro->setFocus();
}

TEST_F(Layout, AnEditBoxWithACharCaseChangesTheTypedLettersKeepingTheCursor)
{
    auto *nome = new TDBEdit("DBEdit1", &window);
    nome->bind(&source, "NOME");
    ASSERT_TRUE(bringToFront(&window));
    // Each row gives the whole text expected once " TarifA" is typed after the stored BANCO. The
    // lower-case row shows that the letters already in the box change too.
    const std::pair<TEditCharCase, const char *> casos[] = {
        {TEditCharCase::ecUpperCase, "BANCO TARIFA"}, {TEditCharCase::ecLowerCase, "banco tarifa"},
        {TEditCharCase::ecNormal, "BANCO TarifA"}};
    for (const auto &[caso, esperado] : casos) {
        nome->setCharCase(caso);
        nome->setFocus();
        nome->setCursorPosition(5);
        QTest::keyClicks(nome, " TarifA");
        EXPECT_EQ(nome->text(), QString::fromLatin1(esperado)) << int(caso);
        // Position 5 plus the seven typed characters gives 12.
        EXPECT_EQ(nome->cursorPosition(), 12);
        // Dropping the edit brings BANCO back, the text the next case starts from.
        table.Cancel();
        ASSERT_EQ(nome->text(), "BANCO");
    }
}

TEST(PopupMenu, TheControlsShortcutWinsWhileItHasTheFocusAndADisabledItemDoesNothing)
{
    TForm form;
    new QVBoxLayout(&form);
    auto *grade = new TEdit("Grade", &form);
    auto *outro = new TEdit("Outro", &form);
    int daTela = 0, daGrade = 0;
    QAction *novo = form.addMenuItem("Novo1", "&Novo", QKeySequence(Qt::Key_Insert));
    events(novo).OnClick = [&](QObject *) { ++daTela; };
    // This action has the same key as the form's Novo1, so the two counters tell which of them a
    // press of Insert reached.
    QAction *adiciona = addPopupItem(grade, "Adiciona2", "Adiciona", QKeySequence(Qt::Key_Insert));
    events(adiciona).OnClick = [&](QObject *) { ++daGrade; };
    ASSERT_TRUE(bringToFront(&form));

    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Insert);
    EXPECT_EQ(daGrade, 1);
    EXPECT_EQ(daTela, 0);
    outro->setFocus();
    QTest::keyClick(outro, Qt::Key_Insert);
    EXPECT_EQ(daGrade, 1);
    EXPECT_EQ(daTela, 1);
    // A disabled pop-up item still takes the key: neither counter moves, so the press does not
    // fall through to the form's item.
    adiciona->setEnabled(false);
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Insert);
    EXPECT_EQ(daGrade, 1);
    EXPECT_EQ(daTela, 1);
    EXPECT_EQ(grade->actions().size(), 1);
}

TEST_F(Layout, TheGroupedGridGroupsInTheOrderOfFirstOccurrenceAndFollowsTheCurrentRecord)
{
    auto *grade = new TDBGroupedGrid("cxGrid1", &window);
    grade->setColumns({{"ORDEM", "Ordem"}, {"NOME", "Campo"}});
    grade->setGroupField("TIPO", "Tipo");
    grade->setDataSource(&source);
    // Stops the test here if a group is missing, because the lines below use the items of groups 0
    // and 1 directly.
    ASSERT_EQ(grade->groupCount(), 2);
    EXPECT_EQ(grade->groupText(0), "Barra");
    EXPECT_EQ(grade->topLevelItem(0)->text(0), "Tipo : Barra");
    // A row lists its cells in the order given to setColumns; the group's value appears in the
    // header instead.
    EXPECT_EQ(grade->groupRows(0), (std::vector<QStringList>{{"1", "BANCO"}, {"2", "VALOR"}}));
    EXPECT_EQ(grade->groupRows(1), (std::vector<QStringList>{{"1", "NOSSO"}}));
    EXPECT_TRUE(grade->groupExpanded(0) && grade->groupExpanded(1));

    // Choosing a row moves the data set; moving the data set selects the row.
    grade->setCurrentItem(grade->topLevelItem(1)->child(0));
    EXPECT_EQ(table.FieldByName("NOME")->AsString(), "NOSSO");
    table.First();
    EXPECT_EQ(grade->currentItem(), grade->topLevelItem(0)->child(0));

    // A group the user closed stays closed when the records change.
    grade->topLevelItem(1)->setExpanded(false);
    table.Append();
    table.FieldByName("TIPO")->SetAsString("Linha");
    table.FieldByName("ORDEM")->SetAsInteger(2);
    table.FieldByName("NOME")->SetAsString("LIVRE");
    table.Post();
    // The new record joins the existing Linha group, now two rows, which stays collapsed until
    // FullExpand opens it.
    EXPECT_EQ(grade->groupRows(1).size(), 2u);
    EXPECT_FALSE(grade->groupExpanded(1));
    grade->FullExpand();
    EXPECT_TRUE(grade->groupExpanded(1));
    grade->setDataSource(nullptr);
}
