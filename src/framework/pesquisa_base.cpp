/*
 * Runs a modal search: a query shown in a read-only grid, with buttons and shortcuts that end in
 * accept or refuse. Those two record the outcome in m_accepted and set the modal result, and
 * runModal then takes the value from the query's current record. The query has to stay open until
 * that value is read, and runModal closes it afterwards. Nothing here opens the query.
 */
#include "src/framework/pesquisa_base.h"

#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"

#include <QVBoxLayout>

namespace quira::framework {

PesquisaBase::PesquisaBase(QWidget *parent) : vcl::TForm(parent), Query(QStringLiteral("Data_Base"))
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(640, 420);
    Query.Name = QStringLiteral("Query");
    DataSource1.SetDataSet(&Query);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    Panel1 = new vcl::TPanel(QStringLiteral("Panel1"), this);
    m_panelLayout = new QVBoxLayout(Panel1);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent; Qt gives it one when it is added to a layout installed on a
    // widget.
    Word_Search = new vcl::TEdit(QStringLiteral("Word_Search"), nullptr);
    DBGrid1 = new vcl::TDBGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setDataSource(&DataSource1);
    ToolBar1 = new vcl::TToolBar(QStringLiteral("ToolBar1"), this);
    B_OK = new vcl::TSpeedButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {}, ToolBar1);
    B_Cancela = new vcl::TSpeedButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {}, ToolBar1);
    B_Tabela = new vcl::TSpeedButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), {}, ToolBar1);
    B_Tabela->hide();
    Pesquisar1 = new QAction(QStringLiteral("&Pesquisar"), DBGrid1);
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    Pesquisar1->setShortcutContext(Qt::WindowShortcut);
    OK1 = new QAction(QStringLiteral("OK"), DBGrid1);
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    // Return accepts only while the grid itself has the focus, so typing it in Word_Search does
    // not trigger this action. F3 and Escape apply to the whole window.
    OK1->setShortcutContext(Qt::WidgetShortcut);
    Cancela1 = new QAction(QStringLiteral("Cancela"), DBGrid1);
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    Cancela1->setShortcutContext(Qt::WindowShortcut);
    for (QAction *a : {Pesquisar1, OK1, Cancela1})
        DBGrid1->addAction(a);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(Pesquisar1);
    addAction(Cancela1);
    vcl::events(B_OK).OnClick = [this](QObject *) { accept(); };
    vcl::events(OK1).OnClick = [this](QObject *) { accept(); };
    vcl::events(B_Cancela).OnClick = [this](QObject *) { refuse(); };
    vcl::events(Cancela1).OnClick = [this](QObject *) { refuse(); };
    vcl::events(DBGrid1).OnDblClick = [this](QObject *) { gridDblClick(); };
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { vcl::guarded(this, [this] { gridDblClick(); }); });
}

// The grid is a child widget, deleted by the QWidget base after this class's members are gone.
// Detaching it first keeps it from reaching a destroyed DataSource1 or Query.
PesquisaBase::~PesquisaBase() { DBGrid1->setDataSource(nullptr); }

void PesquisaBase::accept()
{
    // With no record to hand back, OK does nothing and the dialog stays open.
    if (!Query.Active() || Query.IsEmpty())
        return;
    m_accepted = true;
    setModalResult(vcl::mrOk);
}

void PesquisaBase::refuse()
{
    m_accepted = false;
    setModalResult(vcl::mrCancel);
}

// resultField counts from 1: with 3 fields, 1 reads Fields[0] and 3 reads Fields[2], while 0 or 4
// gives an invalid QVariant even after OK. Cancelling gives an invalid QVariant too.
QVariant PesquisaBase::runModal(int resultField)
{
    // The same dialog can be run again, so the outcome of the previous run is cleared first.
    m_accepted = false;
    QVariant result;
    try {
        ShowModal();
        if (m_accepted && Query.Active() && resultField >= 1 && resultField <= Query.FieldCount())
            result = Query.Fields[resultField - 1]->Value();
    } catch (...) {
        // A failure in the dialog or in reading the value also closes the query, so the next run
        // does not start with it open; the exception then goes on to the caller.
        Query.Close();
        throw;
    }
    if (!m_accepted)
        result = QVariant();
    Query.Close();
    return result;
}

} // namespace quira::framework
