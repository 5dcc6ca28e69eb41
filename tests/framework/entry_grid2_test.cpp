/*
 * Tests the list screen's base class on a real query over an in-memory database: rights applied on
 * showing, sorting by title, refreshing one row, filtering, printing, closing and the context
 * menu. Two small screens derive from it, one with a parameterised query and one that can show a
 * query belonging to its caller. Rights, filter and listing are supplied through program-wide
 * hooks, so a test installs them before the action and they are reset afterwards to keep them from
 * reaching the next test.
 */
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/control_events.h"
#include "src/framework/entry_grid2.h"
#include "src/framework/rights.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace entry_grid2_test {

using namespace quira::framework;

namespace {

class Lista : public TF_EntryGrid2 {
public:
    Lista()
    {
        query.SetDatabaseName("Data_Base");
        // With MINIMO at 1 the condition admits the three rows. The parameter is there so that a
        // test can see its value survive the rewriting of the SQL.
        query.SQL.Add("select ID, NOME from T where ID >= :MINIMO");
        query.ParamByName("MINIMO")->SetAsInteger(1);
        source.SetDataSet(&query);
        new QVBoxLayout(Client);
        Grid = new vcl::TDBGrid("DBGrid1", Client);
        Grid->setDataSource(&source);
        Grid->OnTitleClick = [this](const vcl::TColumn &c) { OnCliqueTitulo(Grid, c); };
        MainTable = &query;
    }
    // The derived class's members are destroyed before the base class and its widgets. Detaching
    // the grid here keeps it from referring to a source that is already gone.
    ~Lista() override { Grid->setDataSource(nullptr); }
    db::TQuery query;
    db::TDataSource source;
};

// A list as the module's lists are built: the screen owns its data source and query
// (or shows its caller's query), and frees nothing by hand.
class ListaDona : public TF_EntryGrid2 {
public:
    explicit ListaDona(db::TQuery *doChamador)
    {
        query.SetDatabaseName("Data_Base");
        query.SQL.Add("select ID, NOME from T");
        // When the caller supplies a query, both the source and MainTable use it, and the screen's
        // own query is never opened.
        db::TQuery *lida = doChamador ? doChamador : &query;
        source.SetDataSet(lida);
        new QVBoxLayout(Client);
        Grid = new vcl::TDBGrid("DBGrid1", Client);
        Grid->setDataSource(&source);
        MainTable = lida;
    }
    // Unlike Lista, nothing is detached by hand. The query is destroyed first, then the source,
    // then the base with its grid, so the closing test also covers this order of destruction.
    db::TDataSource source;
    db::TQuery query;
};

struct ListFixture : ::testing::Test {
    ListFixture() : database("Data_Base")
    {
        database.Params.Add("PATH=:memory:");
        database.Open();
        database.Execute("create table T (ID integer primary key, NOME varchar(20))");
        // In ID order the names read B, A, C, which is neither ascending nor descending, so a sort
        // that did nothing would be noticed.
        database.Execute("insert into T values (1, 'B')");
        database.Execute("insert into T values (2, 'A')");
        database.Execute("insert into T values (3, 'C')");
    }
    ~ListFixture() override { setDireitosSource(nullptr); }
    void showWith(TF_EntryGrid2 &lista, Direitos d)
    {
        // The rights are read when the screen is shown, so the source has to be set before show().
        setDireitosSource([d] { return d; });
        lista.show();
    }
    QStringList names(db::TQuery &q)
    {
        QStringList out;
        // This moves the query's cursor and leaves it past the last row, so a test that depends on
        // the current row must not call it in between.
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName("NOME")->AsString();
        return out;
    }
    db::TDatabase database;
    vcl::Answerer answerer;
};

} // namespace

TEST_F(ListFixture, RightsSetTheButtonsWhenShown)
{
    Lista lista;
    // A true flag denies. With the three set, new, delete and print are disabled, while the alter
    // button stays enabled under a caption for viewing.
    showWith(lista, {true, true, true});
    EXPECT_FALSE(lista.B_Novo->isEnabled());
    EXPECT_FALSE(lista.Novo1->isEnabled());
    EXPECT_EQ(lista.B_Altera->text(), "&Visualiza");
    EXPECT_TRUE(lista.B_Altera->isEnabled());
    EXPECT_FALSE(lista.B_Exclui->isEnabled());
    EXPECT_FALSE(lista.B_Print->isEnabled());
    EXPECT_TRUE(lista.query.Active());
    // Rights are applied on showing, so the screen must be hidden and shown again before the empty
    // Direitos gives the buttons back.
    lista.hide();
    showWith(lista, {});
    EXPECT_EQ(lista.B_Altera->text(), "&Altera");
    EXPECT_TRUE(lista.B_Novo->isEnabled());
    EXPECT_EQ(lista.SQL_INICIAL_Filtro, lista.query.SQL.Text());
}

TEST_F(ListFixture, TitleClicksSortAscendingDescendingAscendingAndWrapOnce)
{
    Lista lista;
    showWith(lista, {});
    // Column 0 is ID and column 1 is NOME. The column is held by value, so it does not depend on
    // the grid's column list while the clicks rewrite and reopen the query.
    const vcl::TColumn nome = lista.Grid->Columns().at(1);
    lista.OnCliqueTitulo(lista.Grid, nome);
    EXPECT_EQ(names(lista.query), QStringList({"A", "B", "C"}));
    lista.OnCliqueTitulo(lista.Grid, nome);
    EXPECT_EQ(names(lista.query), QStringList({"C", "B", "A"}));
    lista.OnCliqueTitulo(lista.Grid, nome);
    EXPECT_EQ(names(lista.query), QStringList({"A", "B", "C"}));
    const QString text = lista.query.SQL.Text();
    // Three clicks have rewritten the SQL three times, yet there is one wrapper and one ORDER BY
    // marker: a later click replaces the ordering instead of nesting another select around it.
    EXPECT_EQ(text.count("SELECT * FROM ("), 1);
    EXPECT_EQ(text.count("/* Clausula ORDER BY */"), 1);
    EXPECT_TRUE(text.contains("ORDER BY \"NOME\" ASC /* ORDER ASC */"));
    EXPECT_EQ(lista.ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
    EXPECT_EQ(lista.query.ParamByName("MINIMO")->AsInteger(), 1);  // parameters survive
}

TEST_F(ListFixture, OneRowRefreshTakesTheStoredValuesWithoutAPendingChange)
{
    Lista lista;
    showWith(lista, {});
    lista.query.Locate("ID", 2);
    // The change goes straight to the database, so the open query still holds 'A' for this row
    // until it is refreshed.
    database.Execute("update T set NOME = 'NOVO' where ID = 2");
    lista.AtualizaValueFields("ID");
    EXPECT_EQ(lista.query.FieldByName("NOME")->AsString(), "NOVO");
    EXPECT_EQ(lista.query.State(), db::dsBrowse);
    // The new value must arrive as stored data. If it counted as an edit, a later save would write
    // it back.
    EXPECT_FALSE(lista.query.UpdatesPending());

    database.Execute("delete from T where ID = 2");
    // The row no longer exists, so the refresh finds nothing to copy and the last known values
    // stay on screen.
    lista.AtualizaValueFields("ID");
    EXPECT_EQ(lista.query.FieldByName("NOME")->AsString(), "NOVO");
}

TEST_F(ListFixture, FilterThatChangesNothingReopensNothingPrintingWithoutGridDoesNothing)
{
    Lista lista;
    showWith(lista, {});
    int reopened = 0;
    // Set after the first showing, so that opening is not counted.
    lista.query.AfterOpen = [&](db::TDataSet &) { ++reopened; };
    // The answer is the current SQL in capitals. A difference in letter case alone does not count
    // as a change, so the query stays open as it was.
    setFiltroGlobal([](const FiltroPedido &p) { return FiltroResposta{p.query->SQL.Text().toUpper(), {}, {}, {}, {}}; });
    lista.B_Filtro->click();
    EXPECT_EQ(reopened, 0);

    setFiltroGlobal([](const FiltroPedido &p) {
        // The initial SQL already has a where clause, so the condition is added with "and". Rows 1
        // to 3 less the one named A leave B and C, hence 2 names.
        return FiltroResposta{p.sqlInicial + " and NOME <> :N", {{"N", db::ftString, "A"}}, "NOME <> A", "\"ID\"", {}};
    });
    lista.B_Filtro->click();
    EXPECT_EQ(reopened, 1);
    EXPECT_EQ(names(lista.query).size(), 2);
    EXPECT_EQ(lista.ULTIMO_CRITERIO_Filtro, "NOME <> A");
    setFiltroGlobal(nullptr);

    int listings = 0;
    setListagemGrid([&](vcl::TDBGrid *, const QString &) { ++listings; });
    lista.Grid->setDataSource(nullptr);
    vcl::TDBGrid *grid = lista.Grid;
    lista.Grid = nullptr;
    lista.B_PrintClick(nullptr);
    EXPECT_EQ(listings, 0);
    // The pointer must be put back before the test ends, because Lista's destructor uses it.
    lista.Grid = grid;
    lista.B_PrintClick(nullptr);
    EXPECT_EQ(listings, 1);
    // The hook holds a reference to the local counter and must not outlive it.
    setListagemGrid(nullptr);
}

// Created, shown, filtered and destroyed: the query the screen opened is closed once more
// when it goes, unless it went first with the screen that owned it, or its caller took it
// back by emptying MainTable.
TEST_F(ListFixture, ClosingAListClosesTheQueryItOpenedWhileItIsStillItsOwn)
{
    struct Case {
        const char *whose;
        bool screenOwnsIt;
        bool takenBack;
        // Filtering reopens the query and accounts for the first closing. Destroying the screen
        // adds the second, unless MainTable was emptied before.
        int closings;
    };
    const Case cases[] = {
        {"the screen's own query", true, false, 2},
        {"the caller's query", false, false, 2},
        {"the caller's query taken back", false, true, 1},
    };
    setFiltroGlobal([](const FiltroPedido &p) { return FiltroResposta{p.sqlInicial + " where ID > 1", {}, "ID > 1", {}, {}}; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.whose);
        // Declared first, so it outlives the caller's query, whose closing still counts.
        int closings = 0;
        db::TQuery doChamador("Data_Base");
        doChamador.SQL.Add("select ID, NOME from T");
        auto lista = std::make_unique<ListaDona>(c.screenOwnsIt ? nullptr : &doChamador);
        lista->MainTable->AfterClose = [&closings](db::TDataSet &) { ++closings; };
        showWith(*lista, {});
        lista->B_Filtro->click();
        EXPECT_EQ(closings, 1);
        EXPECT_EQ(names(*lista->MainTable), QStringList({"A", "C"}));
        if (c.takenBack)
            lista->MainTable = nullptr;
        // Destroying the screen here, and not at the end of the loop body, lets the checks below
        // see the effect.
        lista.reset();
        EXPECT_EQ(closings, c.closings);
        // The caller's query ends open in the last case alone: in the first it was never opened,
        // in the second the screen closed it.
        EXPECT_EQ(doChamador.Active(), c.takenBack);
    }
    setFiltroGlobal(nullptr);
}

// A right click on the list shows the screen's own menu, its items in their groups; an
// item clicks its button, and one whose button the rights disabled does nothing.
TEST_F(ListFixture, ARightClickOnTheListShowsItsMenuWhoseItemsClickTheirButtons)
{
    Lista lista;
    int novos = 0;
    vcl::events(lista.B_Novo).OnClick = [&novos](QObject *) { ++novos; };
    showWith(lista, {false, false, true});
    QStringList mostrado;
    bool excluiHabilitado = true;
    // The menu runs its own event loop and holds up sendEvent below, so the inspection and the
    // click are scheduled beforehand and run inside that loop.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *a : menu->actions())
            mostrado << (a->isSeparator() ? QStringLiteral("-") : a->text());
        for (QAction *a : menu->actions())
            if (a->objectName() == "Exclui1")
                excluiHabilitado = a->isEnabled();
        QAction *novo = lista.Novo1;
        // actionGeometry is in the menu's own coordinates, as mouseClick expects. The click also
        // ends the menu, which lets sendEvent return.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(novo).center());
    });
    // A scroll area receives its mouse and menu events on the viewport, not on the outer widget.
    QWidget *celula = lista.Grid->viewport();
    QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(10, 10), celula->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(celula, &clique);
    settle();
    EXPECT_EQ(mostrado, QStringList({"&Novo", "&Altera", "&Exclui", "-", "&Filtro", "&Imprime", "-", "&Sair", "-",
                                     "Permissões"}));
    EXPECT_FALSE(excluiHabilitado);
    EXPECT_EQ(novos, 1);
}

} // namespace entry_grid2_test
