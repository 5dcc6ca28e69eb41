/*
 * Runs a modal screen that inserts, alters, consults or deletes one record of a query with cached
 * updates. The entry methods store the query in MainTable, put the record in the needed state and
 * show the screen; saving and deleting both go through aplicaEmTransacao, which ties the cached
 * changes to a database transaction. When the update right is missing, the first activation turns
 * the screen view-only and remembers the control states for a later showing to put back. The
 * m_look5 flag, fixed at construction, selects between two sets of texts, focus handling and
 * restore rules.
 */
#include "src/framework/detail_grid2.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/field_link.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/walk.h"
#include "src/common/rotinas_globais.h"
#include "src/framework/form_keys.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QScopeGuard>

namespace quira::framework {

namespace {

// The captions the language dispatcher switches (Portuguese, Spanish, English).
QString traduzido(const char *texto) { return QCoreApplication::translate("quirafin", texto); }

// A null data set counts as not editing, so callers may ask before a table is assigned.
bool editing(const db::TDataSet *ds)
{
    return ds && (ds->State() == db::dsEdit || ds->State() == db::dsInsert);
}

// Commits or rolls back only the transaction this save started, so a caller's own
// transaction stays the caller's.
class OwnTransaction {
public:
    // Nothing is ended on destruction, so each path has to reach commit() or rollback().
    explicit OwnTransaction(db::TDatabase &database) : m_db(database)
    {
        if (!m_db.InTransaction()) {
            m_db.StartTransaction();
            m_started = true;
        }
    }
    void commit()
    {
        if (m_started && m_db.InTransaction())
            m_db.Commit();
        // Cleared only after Commit has returned: if Commit throws, the flag is still set and the
        // rollback that follows takes effect.
        m_started = false;
    }
    void rollback()
    {
        if (m_started && m_db.InTransaction())
            m_db.Rollback();
        m_started = false;
    }

private:
    db::TDatabase &m_db;
    bool m_started = false;
};

} // namespace

TF_DetailGrid2::TF_DetailGrid2(QWidget *parent) : TF_DetailGrid2(parent, false) {}

TF_DetailGrid2::TF_DetailGrid2(QWidget *parent, bool look5) : TF_Global_Form(parent), m_look5(look5)
{
    keyPreview = true;
    B_Novo = new vcl::TSpeedButton(QStringLiteral("B_Novo"), traduzido("&Novo"),
                                   look5 ? QStringLiteral("Gravar e inserir um registro")
                                         : QStringLiteral("Grava e insere um novo registro"),
                                   ToolBar1);
    B_Grava = new vcl::TSpeedButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                                    look5 ? QStringLiteral("Gravar e fechar a tela") : QStringLiteral("Grava e fecha a tela"),
                                    ToolBar1);
    B_Sair = new vcl::TSpeedButton(QStringLiteral("B_Sair"), traduzido("&Sair"),
                                   look5 ? QStringLiteral("Fechar a janela") : QStringLiteral("Fechar a tela"), ToolBar1);
    Novo1 = addMenuItem(QStringLiteral("Novo1"), traduzido("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = addMenuItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    addMenuSeparator();
    Sair1 = addMenuItem(QStringLiteral("Sair1"), traduzido("&Sair"), QKeySequence(Qt::Key_Escape));
    // The detail-grid menu: its short-cuts belong to the descendant's grids.
    Adiciona1 = new QAction(traduzido("&Adiciona"), this);
    Adiciona1->setObjectName(QStringLiteral("Adiciona1"));
    Modifica1 = new QAction(QStringLiteral("&Modifica"), this);
    Modifica1->setObjectName(QStringLiteral("Modifica1"));
    Exclui1 = new QAction(traduzido("&Exclui"), this);
    Exclui1->setObjectName(QStringLiteral("Exclui1"));

    vcl::events(B_Novo).OnClick = [this](QObject *s) { B_NovoClick(s); };
    vcl::events(B_Grava).OnClick = [this](QObject *s) { B_GravaClick(s); };
    vcl::events(B_Sair).OnClick = [this](QObject *s) { B_SairClick(s); };
    // The menu items press the buttons instead of calling the handlers, so both ways run the same
    // OnClick.
    vcl::events(Novo1).OnClick = [this](QObject *) { B_Novo->click(); };
    vcl::events(Grava1).OnClick = [this](QObject *) { B_Grava->click(); };
    vcl::events(Sair1).OnClick = [this](QObject *) { B_Sair->click(); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, vcl::CloseAction &a) { FormClose(s, a); };
    OnKeyPress = [this](QObject *s, QChar &key) { FormKeyPress(s, key); };
    // aplicaEmTransacao calls OnCommit without testing it, so it starts as a handler that does
    // nothing.
    OnCommit = [](bool) {};
    OnCancel = [] {};
}

QString TF_DetailGrid2::perguntaExcluir() const { return QStringLiteral("Deseja excluir registro?"); }

QString TF_DetailGrid2::perguntaGravar() const { return QStringLiteral("Dados alterados. Deseja gravar o registro?"); }

void TF_DetailGrid2::lerDireitos()
{
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

// Undoes enterViewOnly. The stored class name selects the cast and must therefore match the exact
// class tested when the entry was made. Entries whose object is gone are skipped, and clearing the
// list makes a second call harmless.
void TF_DetailGrid2::restoreSavedObjects()
{
    reattachOnShow();
    for (const TSavedObject &saved : SavedObjects) {
        if (!saved.SavedObject)
            continue;
        if (saved.SavedClass == QLatin1String("TSpeedButton"))
            static_cast<QWidget *>(saved.SavedObject.data())->setEnabled(saved.Enabled);
        else if (saved.SavedClass == QLatin1String("TMenuItem"))
            static_cast<QAction *>(saved.SavedObject.data())->setEnabled(saved.Enabled);
        else if (saved.SavedClass == QLatin1String("TDBGrid"))
            static_cast<vcl::TDBGrid *>(saved.SavedObject.data())->setReadOnly(saved.ReadOnly);
    }
    SavedObjects.clear();
}

void TF_DetailGrid2::reattachOnShow()
{
    // The flag and not the saved handler tells whether OnShow was set aside, since the handler set
    // aside may itself have been empty.
    if (m_onShowDetached) {
        OnShow = m_savedOnShow;
        m_savedOnShow = nullptr;
        m_onShowDetached = false;
    }
}

void TF_DetailGrid2::cancelIfEditing()
{
    if (editing(MainTable))
        MainTable->Cancel();
}

int TF_DetailGrid2::NovoRegistro(db::TQuery *MTable)
{
    if (m_look5)
        MainTable = MTable;
    lerDireitos();
    // An earlier view-only showing may have left buttons disabled and grids read-only. The flags
    // cleared below keep FormActivate from locking the screen again for the new record.
    restoreSavedObjects();
    MainTable = MTable;
    SaveObjectsNow = SaveObjectsIns = SaveObjectsUpd = SaveObjectsDel = false;
    Novo();
    const int result = ShowModal();
    cancelIfEditing();
    return result;
}

int TF_DetailGrid2::AlteraRegistro(db::TQuery *MTable)
{
    MainTable = MTable;
    lerDireitos();
    reattachOnShow();
    // Only requests the view-only mode; FormActivate carries it out once the screen is showing.
    // The record is put in edit mode even then, and cancelIfEditing drops that edit after the
    // screen closes.
    SaveObjectsNow = NO_Update;
    if (m_look5) {
        SaveObjectsIns = NO_Insert;
        SaveObjectsUpd = NO_Update;
        SaveObjectsDel = NO_Delete;
    }
    Altera();
    const int result = ShowModal();
    cancelIfEditing();
    return result;
}

int TF_DetailGrid2::ConsultaRegistro(db::TQuery *MTable)
{
    MainTable = MTable;
    QWidget *buttons[] = {B_Grava, B_Novo};
    QAction *items[] = {Grava1, Novo1};
    const bool before[] = {B_Grava->isEnabled(), B_Novo->isEnabled(), Grava1->isEnabled(), Novo1->isEnabled()};
    for (auto *b : buttons)
        b->setEnabled(false);
    for (auto *i : items)
        i->setEnabled(false);
    // Also when the screen could not be shown: the caller's handler reports why.
    const auto restore = qScopeGuard([&] {
        B_Grava->setEnabled(m_look5 ? before[0] : true);
        B_Novo->setEnabled(m_look5 ? before[1] : true);
        Grava1->setEnabled(m_look5 ? before[2] : true);
        Novo1->setEnabled(m_look5 ? before[3] : true);
    });
    return ShowModal();
}

void TF_DetailGrid2::ExcluiRegistro(db::TQuery *MTable)
{
    if (vcl::MessageDlg(perguntaExcluir(), vcl::MsgType::Confirmation, vcl::mbYesNo) != vcl::mrYes)
        return;
    excluir(MTable);
}

// Deletes without asking, for callers that have already confirmed; the delete right is still
// checked. If the delete fails, Cancela discards the cached deletion.
void TF_DetailGrid2::excluir(db::TQuery *MTable)
{
    MainTable = MTable;
    lerDireitos();
    if (NO_Delete) {
        vcl::MessageBox(QStringLiteral("Usuário sem permissão para excluir registros."), vcl::kCaptionOpcaoNaoDisponivel,
                        vcl::MsgType::Warning, vcl::mbOK);
        return;
    }
    aplicaEmTransacao(true, [this] { MainTable->Delete(); }, [this] { Cancela(); });
}

// The order matters. The change enters the cache, ApplyUpdates sends it to the database, and
// OnCommit runs inside the transaction so that an exception from it still undoes everything. On
// failure the transaction is rolled back first, then desfaz repairs the data set, and the error
// goes on to the caller. MainTable must be set.
void TF_DetailGrid2::aplicaEmTransacao(bool exclusao, const std::function<void()> &altera,
                                       const std::function<void()> &desfaz)
{
    OwnTransaction transaction(MainTable->Database());
    try {
        altera();
        MainTable->ApplyUpdates();
        OnCommit(exclusao);
        transaction.commit();
    } catch (...) {
        transaction.rollback();
        desfaz();
        throw;
    }
    // The cache is cleared only after the commit; earlier, a failed commit would leave no pending
    // changes to try again.
    MainTable->CommitUpdates();
}

void TF_DetailGrid2::Novo() { MainTable->Append(); }

// Does nothing on a record already being inserted or edited. Grava relies on this when a save
// fails: an insert that was not posted stays an insert, and a posted record goes back to edit mode
// for correction.
void TF_DetailGrid2::Altera()
{
    if (!editing(MainTable))
        MainTable->Edit();
}

void TF_DetailGrid2::Grava()
{
    // With m_look5 the button handlers and FormClose have already run the exit rule before calling
    // here, so running it again would apply it twice.
    if (!m_look5)
        ExecutaOnExit();
    aplicaEmTransacao(
        false,
        [this] {
            if (editing(MainTable))
                MainTable->Post();
        },
        [this] { Altera(); });
}

void TF_DetailGrid2::Cancela() { MainTable->CancelUpdates(); }

// Makes the focused control finish its exit processing before a save, then gives it the focus
// back. Does nothing when the focus is outside this screen.
void TF_DetailGrid2::ExecutaOnExit()
{
    QWidget *active = QApplication::focusWidget();
    if (!active || !isAncestorOf(active))
        return;
    auto *edit = qobject_cast<vcl::TDBEdit *>(active);
    if (!edit) {
        if (m_look5) {
            vcl::clearActiveControl(this);
            if (active->isEnabled() && active->isVisible())
                active->setFocus();
        }
        return;
    }
    // Tool buttons take no focus: run the edit's exit rule once before the save, with
    // the text already in the field.
    auto &ev = vcl::events(edit);
    // The handler is taken out while the focus leaves, so the focus change cannot run it a second
    // time. It is put back on both the normal and the error path.
    auto saved = ev.OnExit.take();
    try {
        vcl::clearActiveControl(this);
        if (saved)
            saved(edit);
    } catch (...) {
        ev.OnExit = saved;
        // When the exit rule refuses the value, the user is returned to the field and the
        // exception stops the save.
        if (edit->isEnabled() && edit->isVisible())
            edit->setFocus();
        throw;
    }
    ev.OnExit = saved;
    if (edit->isEnabled() && edit->isVisible())
        edit->setFocus();
}

// Climbs from the focused widget through its parents, because the focus may sit on an inner part
// of a data-aware control. The first linked control found writes its text to the record; no exit
// handler is called here.
void TF_DetailGrid2::writePendingText()
{
    // What is typed in the focused box belongs to the record the question is about.
    for (QWidget *w = QApplication::focusWidget(); w && w != this; w = w->parentWidget())
        if (auto *link = dynamic_cast<vcl::FieldLink *>(w)) {
            link->UpdateRecord();
            return;
        }
}

bool TF_DetailGrid2::recordChanged() const { return common::RegistroAlterado(MainTable); }

void TF_DetailGrid2::FormShow(QObject *)
{
    if (!FirstTabField)
        return;
    if (m_look5) {
        if (FirstTabField->isEnabled() && FirstTabField->isVisible())
            FirstTabField->setFocus();
        return;
    }
    // An error raised while the focus moves must not keep the screen from opening, so it is
    // dropped here; with m_look5 it reaches the caller.
    try {
        if (FirstTabField->isEnabled() && FirstTabField->isVisible())
            FirstTabField->setFocus();
    } catch (...) {
    }
}

// Locks the exact button, action and grid classes, leaving derived classes alone, and spares
// B_Sair and Sair1 so the user can still leave. OnShow is set aside until reattachOnShow.
void TF_DetailGrid2::enterViewOnly()
{
    // A view-only showing right after another one: put the states back first, so they
    // are never saved as their disabled selves and the next new record finds them.
    restoreSavedObjects();
    m_savedOnShow = OnShow.take();
    m_onShowDetached = true;
    for (QObject *o : findChildren<QObject *>()) {
        if (vcl::isExactly<vcl::TSpeedButton>(o) && o != B_Sair) {
            auto *b = static_cast<QWidget *>(o);
            SavedObjects.push_back({o, QStringLiteral("TSpeedButton"), b->isEnabled(), false});
            b->setEnabled(false);
        } else if (vcl::isExactly<QAction>(o) && o != Sair1) {
            auto *item = static_cast<QAction *>(o);
            SavedObjects.push_back({o, QStringLiteral("TMenuItem"), item->isEnabled(), false});
            item->setEnabled(false);
            // Repeated for each action, because the pass that reaches one of these three has just
            // disabled it. With only the update right missing, Adiciona1 and Exclui1 end enabled
            // and Modifica1 disabled.
            if (m_look5) {
                Adiciona1->setEnabled(!SaveObjectsIns);
                Modifica1->setEnabled(!SaveObjectsUpd);
                Exclui1->setEnabled(!SaveObjectsDel);
            }
        } else if (vcl::isExactly<vcl::TDBGrid>(o)) {
            auto *grid = static_cast<vcl::TDBGrid *>(o);
            SavedObjects.push_back({o, QStringLiteral("TDBGrid"), true, grid->ReadOnly()});
            grid->setReadOnly(true);
        }
    }
    // FormActivate may run again while the screen is open; clearing the request makes the locking
    // happen once per showing.
    SaveObjectsNow = false;
    if (m_look5)
        SaveObjectsIns = SaveObjectsUpd = SaveObjectsDel = false;
}

void TF_DetailGrid2::FormActivate(QObject *)
{
    if (SaveObjectsNow)
        enterViewOnly();
}

void TF_DetailGrid2::FormClose(QObject *, vcl::CloseAction &action)
{
    if (!MainTable)
        return;
    // An unsaved new record is asked about whatever the update right says: the user
    // may insert without being allowed to alter.
    const bool inserting = MainTable->State() == db::dsInsert;
    if (NO_Update && !inserting)
        return;
    // Typed text has to reach the record before the tests below, or a change still in the focused
    // box would close without a question.
    if (m_look5 && editing(MainTable))
        ExecutaOnExit();
    else if (editing(MainTable))
        writePendingText();
    if (!MainTable->CachedUpdates())
        return;
    // AlteraRegistro puts the record in edit mode just by opening it, so the state alone does not
    // prove a change. Posted changes wait in the cache; the second test covers a record not yet
    // posted.
    if (!MainTable->UpdatesPending() && !recordChanged())
        return;
    const int answer = vcl::MessageDlg(perguntaGravar(), vcl::MsgType::Confirmation, vcl::mbYesNoCancel);
    if (answer == vcl::mrYes) {
        Grava();  // an error keeps the screen open
    } else if (answer == vcl::mrNo) {
        // The open record is cancelled first, then the changes already posted to the cache are
        // discarded.
        cancelIfEditing();
        Cancela();
    } else {
        action = vcl::CloseAction::None;
    }
}

void TF_DetailGrid2::FormKeyPress(QObject *, QChar &key)
{
    // Clearing the key marks it as used, so the focused control does not process the same Enter.
    if (key == vcl::kKeyEnter && handleEnter(this, ExemptGrid | ExemptMemo))
        key = QChar();
}

void TF_DetailGrid2::B_NovoClick(QObject *sender)
{
    if (m_look5)
        ExecutaOnExit();
    Grava();
    Novo();
    // Goes through the event, so a replaced OnShow also runs; by default it puts the focus on the
    // first field of the new record. A failed save throws before this and no record is appended.
    OnShow(sender);
}

void TF_DetailGrid2::B_GravaClick(QObject *)
{
    if (m_look5)
        ExecutaOnExit();
    // An exception here skips Close, so the screen stays open with the record available for
    // correction.
    Grava();
    Close();
}

} // namespace quira::framework
