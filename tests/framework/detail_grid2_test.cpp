/*
 * Runs detail screens against a small in-memory database and checks what viewing, inserting,
 * changing and deleting do to the buttons, the query and the stored rows. Each test sets the
 * rights and the answers to message boxes first, hands the user's steps to whenNextShown, and then
 * calls the screen, which blocks until those steps close it. Edits wait in the query's cache until
 * a save applies them, so the tests look at both the query and the table. Transactions opened by a
 * caller must stay open.
 */
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dispatch.h"
#include "src/framework/detail_grid5.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QAction>
#include <algorithm>
#include <memory>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace quira::framework;

namespace {

// A detail screen as the module's screens build one: controls bound to the caller's
// data source.
template <class Base>
class TituloDetalhe : public Base {
public:
    explicit TituloDetalhe(db::TDataSource *source)
    {
        // Client is reached through this because the base class depends on the template parameter.
        new QVBoxLayout(this->Client);
        id = new vcl::TDBEdit("DBEdit1", this->Client);
        id->bind(source, "ID");
        nome = new vcl::TDBEdit("DBEdit2", this->Client);
        nome->bind(source, "NOME");
        // Not bound to the source: the tests read only its ReadOnly state.
        grid = new vcl::TDBGrid("DBGrid1", this->Client);
        this->FirstTabField = id;
    }
    vcl::TDBEdit *id;
    vcl::TDBEdit *nome;
    vcl::TDBGrid *grid;
};

// Three rows read by a query with cached updates. Members are destroyed in reverse order, so the
// query and its source go before the database.
struct DetailFixture : ::testing::Test {
    DetailFixture() : database("Data_Base")
    {
        database.Params.Add("PATH=:memory:");
        database.Open();
        database.Execute("create table T (ID integer primary key, NOME varchar(20) not null)");
        database.Execute("insert into T values (1, 'ALFA')");
        database.Execute("insert into T values (2, 'BETA')");
        database.Execute("insert into T values (3, 'GAMA')");
        // Makes the deletion of row 2 fail in the database itself, for the test of a failed
        // deletion.
        database.Execute("create trigger T_EM_USO before delete on T when old.ID = 2 "
                         "begin select raise(abort, 'Registro em uso'); end");
        // OLD_ID is the key as it was read, so the row is found even after ID has been edited.
        update.ModifySQL.Add("update T set NOME = :NOME where ID = :OLD_ID");
        update.InsertSQL.Add("insert into T (ID, NOME) values (:ID, :NOME)");
        update.DeleteSQL.Add("delete from T where ID = :OLD_ID");
        query.SetDatabaseName("Data_Base");
        query.SQL.Add("select ID, NOME from T order by ID");
        query.UpdateObject = &update;
        query.SetCachedUpdates(true);
        query.Open();
        source.SetDataSet(&query);
        setRights({});
    }
    // The rights source is set outside the fixture and would otherwise carry over to the next
    // test.
    ~DetailFixture() override { setDireitosSource(nullptr); }

    // A flag that is set takes a right away: {false, true, false} denies changing, {false, false,
    // true} denies deleting, and {} denies nothing.
    void setRights(Direitos d)
    {
        setDireitosSource([d] { return d; });
    }
    // Reads through a query of its own, so it sees what reached the table and not the edits cached
    // in the fixture's query.
    QVariant stored(const QString &sql)
    {
        db::TQuery q("Data_Base");
        q.SQL.Add(sql);
        q.Open();
        return q.Fields[0]->Value();
    }
    // Sends keys as a user would, so the control's own rules apply, which setting the field
    // directly would pass by. Selecting all first makes the new text replace the old.
    static void typeInto(vcl::TDBEdit *edit, const char *text)
    {
        QApplication::setActiveWindow(edit->window());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    db::TDatabase database;
    db::TUpdateSQL update;
    db::TQuery query;
    db::TDataSource source;
    vcl::Answerer answerer;
};

// A button class of a screen's own: the view-only set-up leaves it as it is.
class BotaoProprio : public vcl::TSpeedButton {
    Q_OBJECT
public:
    using vcl::TSpeedButton::TSpeedButton;
};

using Screen2 = TituloDetalhe<TF_DetailGrid2>;
using Screen5 = TituloDetalhe<TF_DetailGrid5>;

} // namespace

TEST_F(DetailFixture, ViewOnlyShowingDisablesSavingAndTheNextNewRecordGetsItBack)
{
    Screen2 screen(&source);
    setRights({false, true, false});
    for (int showing = 0; showing < 2; ++showing) {  // twice in a row: states must not stick
        // Given anew for each showing, and before AlteraRegistro, which returns only once the
        // screen has closed.
        vcl::TForm::whenNextShown([&](vcl::TForm *) {
            EXPECT_FALSE(screen.B_Grava->isEnabled());
            EXPECT_FALSE(screen.B_Novo->isEnabled());
            EXPECT_FALSE(screen.Grava1->isEnabled());
            EXPECT_FALSE(screen.Novo1->isEnabled());
            EXPECT_TRUE(screen.B_Sair->isEnabled());
            EXPECT_TRUE(screen.Sair1->isEnabled());
            EXPECT_TRUE(screen.grid->ReadOnly());
            // This typing must change nothing: no question on leaving, the query still browsing,
            // ALFA still stored.
            typeInto(screen.nome, "MUDOU");
            screen.B_Sair->click();
        });
        screen.AlteraRegistro(&query);
        EXPECT_EQ(answerer.count(), 0);  // closing asked nothing
        EXPECT_EQ(query.State(), db::dsBrowse);
    }
    EXPECT_EQ(stored("select NOME from T where ID = 1").toString(), "ALFA");

    setRights({});
    // Both start as the opposite of what is expected, so a callback that never runs fails the
    // test.
    bool saveEnabled = false, gridReadOnly = true;
    vcl::TForm::whenNextShown([&](vcl::TForm *f) {
        saveEnabled = screen.B_Grava->isEnabled() && screen.Novo1->isEnabled();
        gridReadOnly = screen.grid->ReadOnly();
        f->findChild<QAction *>("Sair1")->trigger();
    });
    screen.NovoRegistro(&query);
    EXPECT_TRUE(saveEnabled);
    EXPECT_FALSE(gridReadOnly);
}

// A consultation asked of a screen that is already showing cannot be shown: the caller
// hears why (its handler reports it), and the save and new buttons are given back as the
// consultation promises: enabled, or in the newer screen as they were.
template <class Screen>
void consultWhileShowing(Screen &screen, db::TQuery &query, bool saveEnabledAfter)
{
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        try {
            // Runs while AlteraRegistro is still showing the same screen; the failure after it is
            // reached only if nothing is thrown.
            screen.ConsultaRegistro(&query);
            ADD_FAILURE() << "the consultation did not report that it could not be shown";
        } catch (const vcl::Exception &error) {
            EXPECT_TRUE(error.message().contains("já está visível")) << error.message().toStdString();
        }
        EXPECT_EQ(screen.B_Grava->isEnabled(), saveEnabledAfter);
        EXPECT_EQ(screen.B_Novo->isEnabled(), saveEnabledAfter);
        EXPECT_EQ(screen.Grava1->isEnabled(), saveEnabledAfter);
        EXPECT_EQ(screen.Novo1->isEnabled(), saveEnabledAfter);
        screen.B_Sair->click();
    });
    screen.AlteraRegistro(&query);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(DetailFixture, AConsultationThatCannotBeShownTellsWhyAndGivesTheButtonsBack)
{
    Screen2 screen2(&source);
    consultWhileShowing(screen2, query, true);
    Screen5 screen5(&source);
    setRights({false, true, false});  // view-only: saving stays off
    consultWhileShowing(screen5, query, false);
}

TEST_F(DetailFixture, AFailedApplyRollsBackAndKeepsTheTypedValues)
{
    Screen2 screen(&source);
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        typeInto(screen.id, "9");  // NOME stays empty: the table refuses it
        screen.B_Grava->click();
        EXPECT_TRUE(screen.isVisible());
        EXPECT_FALSE(database.InTransaction());
        EXPECT_TRUE(query.State() == db::dsEdit || query.State() == db::dsInsert);
        EXPECT_EQ(query.FieldByName("ID")->AsInteger(), 9);
        // The answer must lie ready before Close asks its question. No drops the new record, so
        // table and query both end with three rows.
        answerer.reply(vcl::mrNo);
        screen.Close();
    });
    screen.NovoRegistro(&query);
    // The error of the refused save comes first and the closing question after it; stopping here
    // keeps boxes()[0] from being read when there is no box.
    ASSERT_GE(answerer.count(), 2);
    EXPECT_EQ(answerer.boxes()[0].type, vcl::MsgType::Error);
    EXPECT_EQ(answerer.last().text, "Dados alterados. Deseja gravar o registro?");
    EXPECT_EQ(stored("select count(*) from T").toInt(), 3);
    EXPECT_EQ(query.RecordCount(), 3);
}

TEST_F(DetailFixture, ClosingQuestionCancelKeepsTheScreenYesSaves)
{
    Screen2 screen(&source);
    query.Locate("ID", 3);
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        typeInto(screen.nome, "OMEGA");
        // An answer is laid ready before each attempt to leave. Cancel keeps the screen and the
        // typed text, so the second attempt asks again and Yes saves OMEGA.
        answerer.reply(vcl::mrCancel);
        screen.Sair1->trigger();
        EXPECT_TRUE(screen.isVisible());
        answerer.reply(vcl::mrYes);
        screen.Sair1->trigger();
    });
    screen.AlteraRegistro(&query);
    ASSERT_EQ(answerer.count(), 2);
    EXPECT_EQ(answerer.last().caption, vcl::defaultCaption(vcl::MsgType::Confirmation));
    EXPECT_EQ(answerer.last().buttons, vcl::mbYesNoCancel);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(stored("select NOME from T where ID = 3").toString(), "OMEGA");
    EXPECT_FALSE(query.UpdatesPending());
}

TEST_F(DetailFixture, ANewRecordIsAskedAboutEvenWithoutTheUpdateRight)
{
    Screen2 screen(&source);
    // Changing is denied, but a new record is not a change to an old one: the question is still
    // asked, and Yes inserts it.
    setRights({false, true, false});
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        typeInto(screen.id, "7");
        typeInto(screen.nome, "NOVO");
        answerer.reply(vcl::mrYes);
        screen.B_Sair->click();
    });
    screen.NovoRegistro(&query);
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(stored("select NOME from T where ID = 7").toString(), "NOVO");
}

TEST_F(DetailFixture, AFailedDeletionBringsTheRecordBack)
{
    Screen2 screen(&source);
    query.Locate("ID", 2);
    answerer.reply(vcl::mrYes);
    // The trigger's error must reach the caller with the transaction ended and the cached deletion
    // undone, so that row 2 is in the query again and nothing is pending.
    EXPECT_THROW(screen.ExcluiRegistro(&query), std::exception);
    EXPECT_EQ(answerer.boxes()[0].text, "Deseja excluir registro?");
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_TRUE(query.Locate("ID", 2));
    EXPECT_FALSE(query.UpdatesPending());
}

TEST_F(DetailFixture, DeletionHonoursTheDeleteRightAndTheAnswer)
{
    Screen2 screen(&source);
    answerer.reply(vcl::mrNo);
    screen.ExcluiRegistro(&query);
    EXPECT_EQ(query.RecordCount(), 3);

    setRights({false, false, true});
    // Yes lies ready, so only the missing right can keep the row.
    answerer.reply(vcl::mrYes);
    screen.ExcluiRegistro(&query);
    EXPECT_EQ(answerer.last().caption, ".:: Opção Não Disponível ::.");
    EXPECT_EQ(stored("select count(*) from T").toInt(), 3);

    setRights({});
    answerer.reply(vcl::mrYes);
    screen.ExcluiRegistro(&query);
    EXPECT_EQ(stored("select count(*) from T").toInt(), 2);
}

TEST_F(DetailFixture, SaveLeavesACallersTransactionToTheCaller)
{
    Screen2 screen(&source);
    database.StartTransaction();
    query.Edit();
    query.FieldByName("NOME")->SetAsString("DENTRO");
    // Set by hand because Grava is called here without a showing.
    screen.MainTable = &query;
    // Applies the edit inside the open transaction and must neither commit nor roll back; the
    // caller's Rollback can then still bring ALFA back.
    screen.Grava();
    EXPECT_TRUE(database.InTransaction());
    database.Rollback();
    EXPECT_EQ(stored("select NOME from T where ID = 1").toString(), "ALFA");
}

TEST_F(DetailFixture, NewerScreenDeletesOnTheCallersAnswer)
{
    Screen5 screen(&source);
    // The answer comes as an argument, so no box is shown. The plain number 6 in the next call
    // works as a yes.
    screen.ExcluiRegistro(&query, false, vcl::mrNo);
    EXPECT_EQ(stored("select count(*) from T").toInt(), 3);
    screen.ExcluiRegistro(&query, false, 6);
    EXPECT_EQ(answerer.count(), 0);
    EXPECT_EQ(stored("select count(*) from T").toInt(), 2);
}

TEST_F(DetailFixture, NewerScreenRunsThePendingExitRuleBeforeTheClosingQuestion)
{
    Screen5 screen(&source);
    int exits = 0;
    // A click made in code does not move the focus, so NOME has not been left when the exit button
    // acts. Its handler must run at that point, and only once.
    vcl::events(screen.nome).OnExit = [&](QObject *) { ++exits; };
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        QApplication::setActiveWindow(&screen);
        typeInto(screen.nome, "TROCA");
        answerer.reply(vcl::mrNo);
        screen.B_Sair->click();
    });
    screen.AlteraRegistro(&query);
    EXPECT_EQ(exits, 1);
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, "Dados alterados. Deseja gravar o registro?");
    EXPECT_EQ(query.FieldByName("NOME")->AsString(), "ALFA");
}

TEST_F(DetailFixture, DeletionLeavesACallersTransactionToTheCaller)
{
    Screen2 screen(&source);
    database.StartTransaction();
    answerer.reply(vcl::mrYes);
    // The deletion is applied without a commit, so the caller's Rollback brings the row back.
    screen.ExcluiRegistro(&query);
    EXPECT_TRUE(database.InTransaction());
    database.Rollback();
    EXPECT_EQ(stored("select count(*) from T").toInt(), 3);
}

TEST_F(DetailFixture, ViewOnlySavesEveryButtonHoweverManyAndLeavesDerivedClassesAlone)
{
    Screen2 screen(&source);
    std::vector<vcl::TSpeedButton *> extra;
    // So many buttons show that the remembered states are not held to a small fixed number.
    for (int i = 0; i < 600; ++i)
        extra.push_back(new vcl::TSpeedButton(QString("B_Extra%1").arg(i), "x", {}, screen.ToolBar1));
    extra[10]->setEnabled(false);
    // Sits on the same toolbar as the others, so only its class sets it apart.
    auto *proprio = new BotaoProprio("B_Proprio", "p", {}, screen.ToolBar1);
    const auto enabled = [&] {
        return int(std::count_if(extra.begin(), extra.end(), [](QWidget *b) { return b->isEnabled(); }));
    };
    setRights({false, true, false});
    // No count can be -1, so a callback that never runs fails the test.
    int enabledWhileViewing = -1;
    bool proprioWhileViewing = false;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        enabledWhileViewing = enabled();
        proprioWhileViewing = proprio->isEnabled();
        screen.B_Sair->click();
    });
    screen.AlteraRegistro(&query);
    EXPECT_EQ(enabledWhileViewing, 0);
    EXPECT_TRUE(proprioWhileViewing);

    setRights({});
    int enabledForNew = -1;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        enabledForNew = enabled();
        screen.B_Sair->click();
    });
    screen.NovoRegistro(&query);
    EXPECT_EQ(enabledForNew, 599);  // the one disabled before stays disabled
    EXPECT_FALSE(extra[10]->isEnabled());
}

namespace {

// A detail screen of bound boxes only, so that the focus rests in one of them when the
// screen closes, and is still there when the list frees the screen later.
class SoCampos : public TF_DetailGrid2 {
public:
    explicit SoCampos(db::TDataSource *source)
    {
        new QVBoxLayout(Client);
        nome = new vcl::TDBEdit("DBEdit1", Client);
        nome->bind(source, "NOME");
        id = new vcl::TDBEdit("DBEdit2", Client);
        id->bind(source, "ID");
        FirstTabField = nome;
    }
    vcl::TDBEdit *nome;
    vcl::TDBEdit *id;
};

} // namespace

TEST_F(DetailFixture, FreeingTheScreenWhileABoundControlHasTheFocusLeavesTheRecordAlone)
{
    // Held by pointer so that the screen can be freed while the query and its source live on.
    auto screen = std::make_unique<SoCampos>(&source);
    setRights({false, true, false});
    for (int showing = 0; showing < 2; ++showing) {  // the list shows it for one record, then another
        vcl::TForm::whenNextShown([&](vcl::TForm *) {
            typeInto(screen->nome, "MUDOU");
            screen->B_Sair->click();
        });
        screen->AlteraRegistro(&query);
    }
    // Confirms the premise: with the focus outside a bound control, freeing the screen would prove
    // nothing.
    ASSERT_NE(dynamic_cast<vcl::FieldLink *>(QApplication::focusWidget()), nullptr);
    // The focused box is destroyed here, and a bound control that loses the focus may write its
    // text to the field; MUDOU must not reach the record.
    screen.reset();
    EXPECT_EQ(query.State(), db::dsBrowse);
    EXPECT_EQ(query.FieldByName("NOME")->AsString(), "ALFA");
}

#include "detail_grid2_test.moc"
