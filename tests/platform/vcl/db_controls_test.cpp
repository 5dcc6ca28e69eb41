/*
 * Checks that bound controls, a grid and the table behind them stay in step. Records go from an
 * in-memory table through a data source to the controls. Typing takes the way back: it puts the
 * record in edit, and the text reaches the field when the focus leaves the box or the table posts.
 * The fixtures share one table and one source, so a move made in the grid also shows in the edit
 * boxes. Tests that type need the window in front and call settle() after moving the focus.
 */
#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

// A window of bound controls over two records, standing on the first: ALFA, active, type F, with a
// due date, and BETA, inactive, type J, without one. The two differ in every field, so a control
// that fails to follow a move shows the wrong value.
struct BoundScreen : ::testing::Test {
    void SetUp() override
    {
        table.AddFieldDef("CODIGO", db::ftInteger);
        table.AddFieldDef("NOME", db::ftString, 10);
        table.AddFieldDef("ATIVO", db::ftString, 1);
        table.AddFieldDef("TIPO", db::ftString, 1);
        table.AddFieldDef("VENCIMENTO", db::ftDate);
        table.Open();
        add(1, "ALFA", "1", "F", QDate(2026, 12, 14));
        add(2, "BETA", "0", "J", QDate());
        table.First();
        source.SetDataSet(&table);
        new QVBoxLayout(&window);
        nome = new TDBEdit("DBEdit1", &window);
        nome->bind(&source, "NOME");
        ativo = new TDBCheckBox("DBCheckBox1", "Ativo", &window);
        ativo->bind(&source, "ATIVO");
        tipo = new TDBRadioGroup("DBRadioGroup1", "Tipo", &window);
        tipo->setItems({"Física", "Jurídica"});
        // Values pairs with the items by position: F is Física at index 0, J is Jurídica at index
        // 1. The field stores the letter, not the caption.
        tipo->Values = QStringList{"F", "J"};
        tipo->bind(&source, "TIPO");
        vencimento = new TDBDateEdit("DBDateEdit1", &window);
        vencimento->bind(&source, "VENCIMENTO");
        // Not bound to anything; it is there to receive the focus when Tab leaves the date box.
        other = new TEdit("Edit1", &window);
        // A fatal failure in SetUp keeps the test body from running, so no keys are typed into a
        // window that never came to the front.
        ASSERT_TRUE(bringToFront(&window));
    }
    void add(int codigo, const char *nome, const char *ativo, const char *tipo, QDate venc)
    {
        table.Append();
        table.FieldByName("CODIGO")->SetAsInteger(codigo);
        table.FieldByName("NOME")->SetAsString(nome);
        table.FieldByName("ATIVO")->SetAsString(ativo);
        table.FieldByName("TIPO")->SetAsString(tipo);
        // An invalid date leaves the field unset, which is how BETA gets the empty date box.
        if (venc.isValid())
            table.FieldByName("VENCIMENTO")->SetAsDate(venc);
        table.Post();
    }
    // Members are destroyed in reverse order: the window goes first with its controls, then the
    // source, then the table. Moving the table below them would leave the controls outliving their
    // data.
    db::TMemTable table;
    db::TDataSource source;
    QWidget window;
    TDBEdit *nome = nullptr;
    TDBCheckBox *ativo = nullptr;
    TDBRadioGroup *tipo = nullptr;
    TDBDateEdit *vencimento = nullptr;
    TEdit *other = nullptr;
};

} // namespace

TEST_F(BoundScreen, ControlsShowTheCurrentRecordAndFollowScrolling)
{
    EXPECT_EQ(nome->text(), "ALFA");
    EXPECT_TRUE(ativo->isChecked());
    EXPECT_EQ(tipo->itemIndex(), 0);
    EXPECT_FALSE(vencimento->isEmpty());
    EXPECT_EQ(vencimento->date(), QDate(2026, 12, 14));
    // Only the table moves; the controls hear of it through the source.
    table.Next();
    EXPECT_EQ(nome->text(), "BETA");
    EXPECT_FALSE(ativo->isChecked());
    EXPECT_EQ(tipo->value(), "J");
    EXPECT_TRUE(vencimento->isEmpty());
}

TEST_F(BoundScreen, TypingPutsTheRecordInEditAndLeavingWritesTheField)
{
    nome->setFocus();
    settle();
    nome->selectAll();
    QTest::keyClicks(nome, "GAMA");
    EXPECT_EQ(table.State(), db::dsEdit);
    EXPECT_EQ(table.FieldByName("NOME")->AsString(), "ALFA");  // not yet: still typing
    // Leaving the box writes the field, while the record stays unposted until Post() below.
    QTest::keyClick(nome, Qt::Key_Tab);
    settle();
    EXPECT_EQ(table.FieldByName("NOME")->AsString(), "GAMA");
    table.Post();
    EXPECT_EQ(table.FieldByName("NOME")->AsString(), "GAMA");
}

TEST_F(BoundScreen, PostWritesTheTextOfTheControlStillBeingTyped)
{
    nome->setFocus();
    settle();
    nome->selectAll();
    QTest::keyClicks(nome, "DELTA");
    // The focus is still in the box, so no leaving has written the text. Post() itself has to
    // collect DELTA before it stores the record.
    table.Post();
    EXPECT_EQ(table.FieldByName("NOME")->AsString(), "DELTA");
}

TEST_F(BoundScreen, CheckBoxWritesItsValuesAndRadioGroupItsItemValue)
{
    // ALFA starts with "1", so one click unticks the box and writes "0". Unlike an edit box, it
    // writes at once, without waiting for the focus to leave.
    ativo->click();
    EXPECT_EQ(table.State(), db::dsEdit);
    EXPECT_EQ(table.FieldByName("ATIVO")->AsString(), "0");
    tipo->button(1)->click();
    EXPECT_EQ(table.FieldByName("TIPO")->AsString(), "J");
    tipo->setItemEnabled(0, false);
    EXPECT_FALSE(tipo->button(0)->isEnabled());
}

TEST_F(BoundScreen, FieldNameRegistryFindsTheBoundControl)
{
    // The lower-case name finds NOME, so the search ignores case; an unknown field gives null.
    EXPECT_EQ(FieldLink::findByField(&window, "nome")->control(), nome);
    EXPECT_EQ(FieldLink::findByField(&window, "TIPO")->control(), tipo);
    EXPECT_EQ(FieldLink::findByField(&window, "NADA"), nullptr);
}

TEST_F(BoundScreen, ReadOnlyLinkRefusesTypingWithABeep)
{
    nome->setLinkReadOnly(true);
    nome->setFocus();
    settle();
    QTest::keyClicks(nome, "X");
    // The refused key must not even put the record in edit, or a later Post or Cancel would have
    // something to act on.
    EXPECT_EQ(table.State(), db::dsBrowse);
    EXPECT_EQ(nome->text(), "ALFA");
}

TEST_F(BoundScreen, AValueTheFieldRefusesKeepsTheFocus)
{
    Answerer answerer;
    // The handler raises when Tab makes the box write its text. The message goes to the answerer
    // and the focus returns to the box, so the bad value cannot be left behind.
    table.FieldByName("NOME")->OnValidate = [](db::TField &, const QVariant &v) {
        if (v.toString() == "ERRO")
            throw std::runtime_error("Nome inválido");
    };
    nome->setFocus();
    settle();
    nome->selectAll();
    QTest::keyClicks(nome, "ERRO");
    QTest::keyClick(nome, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(nome->hasFocus());
    EXPECT_EQ(answerer.last().text, "Nome inválido");
}

namespace {

// Adds a grid on the same source as the edit controls. It shows two of the table's five fields.
struct GridScreen : BoundScreen {
    void SetUp() override
    {
        BoundScreen::SetUp();
        grid = new TDBGrid("DBGrid1", &window);
        grid->addColumn("CODIGO", "Código", 60, Qt::AlignRight);
        grid->addColumn("NOME", "Nome");
        grid->setDataSource(&source);
    }
    QString cell(int row, int column) const
    {
        return grid->model()->index(row, column).data().toString();
    }
    TDBGrid *grid = nullptr;
};

} // namespace

TEST_F(GridScreen, RowsColumnsTitlesAndFooterCount)
{
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Nome");
    EXPECT_EQ(cell(1, 1), "BETA");
    EXPECT_EQ(grid->columnWidth(0), 60);
    grid->setFooterCount("Total:");
    EXPECT_EQ(grid->footerText(), "Total:2");
    // Posting with the grid attached must add the row and recount the footer without a reload by
    // the caller.
    add(3, "GAMA", "1", "F", QDate());
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->footerText(), "Total:3");
}

// Widths laid out for a smaller font: the titles and the row numbers are shown whole.
TEST_F(GridScreen, TitlesAndRowNumbersAreNotCut)
{
    // The first column asks for 20, too narrow for its title, and must be widened. The third sets
    // the last flag, which holds its 40 even though its title is longer.
    grid->setColumns({{"CODIGO", "Código do fornecedor", 20},
                      {"NOME", "Nome"},
                      {"ATIVO", "Situação do cadastro", 40, Qt::AlignLeft, true, false, true}});
    window.show();
    settle();
    QHeaderView *titles = grid->horizontalHeader();
    for (int column : {0, 1})
        EXPECT_GE(grid->columnWidth(column), titles->fontMetrics().horizontalAdvance(grid->Columns()[column].Title))
            << column;
    EXPECT_EQ(grid->columnWidth(2), 40);  // a width that stands whatever its title
    // Ten more records bring the total to 12, so the row numbers grow to two digits and their
    // header has to widen.
    for (int codigo = 3; codigo <= 12; ++codigo)
        add(codigo, "MAIS", "1", "F", QDate());
    settle();
    ASSERT_EQ(grid->model()->rowCount(), 12);
    EXPECT_GE(grid->verticalHeader()->width(), grid->verticalHeader()->fontMetrics().horizontalAdvance("12"));
}

TEST_F(GridScreen, CurrentRowFollowsTheDataSetAndTheDataSetFollowsTheGrid)
{
    int scrolls = 0;
    table.AfterScroll = [&](db::TDataSet &) { ++scrolls; };
    table.Last();
    EXPECT_EQ(grid->currentIndex().row(), 2 - 1);
    // Taken after Last(), so the scroll that call caused is left out of the count.
    const int before = scrolls;
    // The move starts in the grid this time. The table follows and tells the grid back, and that
    // echo must not scroll the table a second time.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    EXPECT_EQ(table.FieldByName("CODIGO")->AsInteger(), 1);
    EXPECT_EQ(nome->text(), "ALFA");
    EXPECT_EQ(scrolls, before + 1);  // the user's move, and only that one
}

TEST_F(GridScreen, ReadingTheRowsFiresNoScrollEvents)
{
    int scrolls = 0;
    table.AfterScroll = [&](db::TDataSet &) { ++scrolls; };
    // Reading the rows means walking the table, yet the walk must neither fire AfterScroll nor
    // leave the table on another record.
    grid->reload();
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(table.FieldByName("CODIGO")->AsInteger(), 1);
}

TEST_F(GridScreen, MultiSelectGivesBookmarksAndCellStylesAreAsked)
{
    grid->setMultiSelect(true);
    grid->selectAllRows();
    // The selection comes back as bookmarks, which the table can go to whatever its current record
    // is.
    const auto rows = grid->SelectedRows();
    ASSERT_EQ(rows.size(), 2u);
    table.GotoBookmark(rows[1]);
    EXPECT_EQ(table.FieldByName("NOME")->AsString(), "BETA");

    // ATIVO is not a column of this grid; the handler reads it from the whole record. Only BETA
    // has "0", so its cells turn red and ALFA's give no colour at all.
    grid->OnCellStyle = [](const GridRow &row, const TColumn &, CellStyle &style) {
        if (row.value("ATIVO").toString() == "0")
            style.text = Qt::red;
    };
    EXPECT_EQ(grid->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(grid->model()->index(0, 0).data(Qt::ForegroundRole).isValid());
}

TEST_F(GridScreen, ClickingRowsWithControlKeepsTheRowsChosenBefore)
{
    grid->setMultiSelect(true);
    // The clicks below aim at real cell positions, so the grid must be laid out and shown first.
    window.layout()->addWidget(grid);
    window.resize(400, 300);
    window.show();
    const auto click = [&](int row, Qt::KeyboardModifiers keys) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, grid->visualRect(grid->model()->index(row, 1)).center());
    };
    click(1, {});
    EXPECT_EQ(table.FieldByName("NOME")->AsString(), "BETA");
    click(0, Qt::ControlModifier);
    EXPECT_EQ(table.FieldByName("NOME")->AsString(), "ALFA");  // the record follows the click
    const auto rows = grid->SelectedRows();
    ASSERT_EQ(rows.size(), 2u);
    // BETA was clicked first and still comes second: the bookmarks follow the order of the rows,
    // not of the clicks.
    table.GotoBookmark(rows[1]);
    EXPECT_EQ(table.FieldByName("NOME")->AsString(), "BETA");
    EXPECT_EQ(grid->SelectedRows().size(), 2u);  // walking the records keeps the choice
    // A click without Control starts the choice afresh, leaving just this row.
    click(1, {});
    EXPECT_EQ(grid->SelectedRows().size(), 1u);
}

TEST_F(GridScreen, TitleClickNamesTheColumn)
{
    QString clicked;
    grid->OnTitleClick = [&](const TColumn &c) { clicked = c.FieldName; };
    // The header's signal is sent directly, with no mouse; section 1 is the second column, NOME.
    emit grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicked, "NOME");
}

TEST_F(GridScreen, ARecordBeingInsertedShowsAsARow)
{
    // The row is there before Post(), with no field filled in yet, and Cancel() takes it away.
    table.Append();
    EXPECT_EQ(grid->model()->rowCount(), 3);
    table.Cancel();
    EXPECT_EQ(grid->model()->rowCount(), 2);
}

TEST(SharedDataSet, GridsOnOneDataSetShowItsRowsWithoutRebuildingEachOther)
{
    db::TMemTable table;
    table.AddFieldDef("NOME", db::ftString, 10);
    table.Open();
    for (const char *nome : {"A", "B", "C"}) {
        table.Append();
        table.FieldByName("NOME")->SetAsString(nome);
        table.Post();
    }
    table.First();
    // Stands on B, in the middle, so that a grid which fails to put the record back after its walk
    // would be noticed.
    table.Next();
    db::TDataSource source(&table);
    std::vector<std::unique_ptr<TDBGrid>> grids;
    for (int i = 0; i < 6; ++i) {
        grids.push_back(std::make_unique<TDBGrid>());
        grids.back()->setDataSource(&source);
    }
    int changes = 0;
    // Subscribed after the grids are attached, so their first reading is not counted.
    source.Subscribe([&](db::TDataEvent e, db::TField *) { changes += e == db::TDataEvent::DataSetChange; });
    // A move told at once when the controls come back: the only news of it.
    table.DisableControls();
    // Goes from B to C while the controls are off, so nothing hears of it until they are enabled
    // again.
    table.Next();
    table.EnableControls();
    // Each grid's walk over the rows, which puts the current row back, is news to nobody.
    EXPECT_EQ(changes, 1);
    for (const auto &g : grids)
        EXPECT_EQ(g->model()->rowCount(), 3);
    // Six grids have read all the rows by now, and the table must still be on C.
    EXPECT_EQ(table.FieldByName("NOME")->AsString(), "C");
}

// An empty date box takes a date typed with or without its separators.
TEST_F(BoundScreen, ADateTypedIntoAnEmptyBoxReachesTheField)
{
    for (const char *typed : {"25/03/2027", "25032027"}) {
        // The last record is BETA, whose date is unset. Cancel() at the end of each round drops
        // the typed date, so the second round finds the box empty again.
        table.Last();
        ASSERT_TRUE(vencimento->isEmpty());
        vencimento->setFocus();
        settle();
        QTest::keyClicks(vencimento, typed);
        QTest::keyClick(vencimento, Qt::Key_Tab);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), other) << typed;  // Tab leaves the box
        EXPECT_EQ(table.FieldByName("VENCIMENTO")->AsDate(), QDate(2027, 3, 25)) << typed;
        table.Cancel();
    }
}

TEST(DBText, ShowsTheFieldThroughItsDisplayFormatAndTakesNoInput)
{
    db::TMemTable table;
    table.AddFieldDef("VALOR", db::ftFloat);
    table.Open();
    table.Append();
    table.FieldByName("VALOR")->SetAsFloat(1031);
    table.Post();
    // In the format the comma groups thousands and the point marks decimals; the text shown has
    // them the other way round, so 1031 becomes 1.031,00.
    table.FieldByName("VALOR")->DisplayFormat = "##,###,##0.00";
    db::TDataSource source(&table);
    QWidget window;
    new QVBoxLayout(&window);
    auto *valor = new TDBText("ValorLiquido", &window);
    valor->bind(&source, "VALOR");
    EXPECT_EQ(valor->text(), "1.031,00");
    table.Edit();
    // The text follows the field as soon as it is set, with the record still in edit and not
    // posted.
    table.FieldByName("VALOR")->SetAsFloat(1024.5);
    EXPECT_EQ(valor->text(), "1.024,50");
    QTest::keyClicks(valor, "9");
    EXPECT_DOUBLE_EQ(table.FieldByName("VALOR")->AsFloat(), 1024.5);
    table.Cancel();
}
