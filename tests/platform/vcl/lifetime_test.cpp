#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form.h"
#include "platform/vcl/num_edit.h"
#include "platform/vcl/outliving_connections.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace vcl;

namespace {

// A screen as the module writes them: its control's exit handler calls into the screen.
class Tela : public TForm {
public:
    explicit Tela(int &saidas) : m_saidas(saidas)
    {
        new QVBoxLayout(this);
        for (const char *nome : {"Edit1", "Edit2"})
            events(new TEdit(QString::fromLatin1(nome), this)).OnExit = [this](QObject *) { contaSaida(); };
    }
    void contaSaida() { ++m_saidas; }

private:
    int &m_saidas;
};

// A screen that follows the application's focus changes, as the screens do whose radio
// group is entered and left as a whole; it drops that connection as its destructor
// begins.
class TelaQueSegueOFoco : public TForm {
public:
    explicit TelaQueSegueOFoco(int &mudancas) : m_mudancas(mudancas)
    {
        new QVBoxLayout(this);
        new TEdit(QStringLiteral("Edit1"), this);
        m_deFora.add(connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *) { conta(); }));
    }
    ~TelaQueSegueOFoco() override { m_deFora.drop(); }
    void conta() { ++m_mudancas; }

private:
    int &m_mudancas;
    OutlivingConnections m_deFora;
};

struct OneRecord : ::testing::Test {
    void SetUp() override
    {
        table.AddFieldDef(QStringLiteral("NOME"), db::ftString, 10);
        table.Open();
        table.Append();
        table.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("ALFA"));
        table.Post();
        source.SetDataSet(&table);
        new QVBoxLayout(&window);
        new TEdit(QStringLiteral("Outro"), &window);
        ASSERT_TRUE(bringToFront(&window));
    }
    // Gives w the focus, as a click would.
    static void focus(QWidget *w)
    {
        w->setFocus(Qt::MouseFocusReason);
        settle();
        ASSERT_TRUE(w->hasFocus());
    }
    QString nome() { return table.FieldByName(QStringLiteral("NOME"))->AsString(); }

    db::TMemTable table;
    db::TDataSource source;
    QWidget window;
};

} // namespace

// A screen closed and freed later with the focus still in one of its controls (no other
// window takes the focus back here).
TEST(ScreenLifetime, AScreenGoingAwayWithTheFocusInItRunsNoneOfItsHandlers)
{
    int saidas = 0;
    auto *tela = new Tela(saidas);
    TForm::whenNextShown([&](TForm *) {
        QApplication::setActiveWindow(tela);
        tela->setModalResult(mrOk);
    });
    tela->ShowModal();
    // Closed, the screen keeps the focus in its control until it is freed.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    ASSERT_TRUE(tela->isAncestorOf(QApplication::focusWidget()));
    delete tela;
    EXPECT_EQ(saidas, 0);
}

// The application outlives every screen: its focus changes, as the screen's controls go
// with the focus in one of them, reach none of the screen's handlers.
TEST(ScreenLifetime, AScreenGoingAwayWithTheFocusInItHearsNoFocusChangeOfItsEnd)
{
    int mudancas = 0;
    auto *tela = new TelaQueSegueOFoco(mudancas);
    ASSERT_TRUE(bringToFront(tela));
    tela->findChild<QWidget *>(QStringLiteral("Edit1"))->setFocus();
    settle();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    ASSERT_TRUE(tela->isAncestorOf(QApplication::focusWidget()));
    ASSERT_GT(mudancas, 0);  // it hears them while it lives
    const int antes = mudancas;
    delete tela;
    EXPECT_EQ(mudancas, antes);
}

// A control freed on its own while it has the focus: what it would write or check on
// leaving belongs to the part of it already gone.
TEST_F(OneRecord, AFocusedControlFreedOnItsOwnWritesAndChecksNothing)
{
    auto *edit = new TDBEdit(QStringLiteral("DBEdit1"), &window);
    edit->bind(&source, QStringLiteral("NOME"));
    focus(edit);
    QTest::keyClicks(edit, "X");
    ASSERT_EQ(table.State(), db::dsEdit);
    delete edit;
    EXPECT_EQ(nome(), "ALFA");
    table.Cancel();

    auto *valor = new TNumEdit(QStringLiteral("Valor"), &window);
    valor->MinValue = 1;
    valor->MaxValue = 10;
    int foraDaFaixa = 0;
    valor->OnOutOfRange = [&](QObject *) { ++foraDaFaixa; };
    focus(valor);
    valor->setValue(99);
    delete valor;
    EXPECT_EQ(foraDaFaixa, 0);
}

// A data source freed before the controls bound to it (a screen's members go before its
// widgets): the controls show nothing, and can be bound again.
TEST_F(OneRecord, ControlsOutliveTheirDataSourceAndCanBeBoundAgain)
{
    auto *edit = new TDBEdit(QStringLiteral("DBEdit1"), &window);
    auto *grid = new TDBGrid(QStringLiteral("DBGrid1"), &window);
    {
        db::TDataSource curta(&table);
        edit->bind(&curta, QStringLiteral("NOME"));
        grid->setDataSource(&curta);
        EXPECT_EQ(edit->text(), "ALFA");
    }
    EXPECT_EQ(edit->DataSource(), nullptr);
    EXPECT_EQ(edit->Field(), nullptr);
    EXPECT_EQ(grid->DataSource(), nullptr);

    edit->bind(&source, QStringLiteral("NOME"));
    grid->setDataSource(&source);
    EXPECT_EQ(edit->text(), "ALFA");
    EXPECT_EQ(grid->model()->rowCount(), 1);
    table.Edit();
    table.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("BETA"));
    EXPECT_EQ(edit->text(), "BETA");
    table.Cancel();
}
