#include "src/framework/detail_grid.h"

#include "platform/db/dataset.h"
#include "platform/db/mem_table.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/field_link.h"
#include "platform/vcl/walk.h"

namespace quira::framework {

TF_Detail_Grid::TF_Detail_Grid(QWidget *parent) : OkCancelaForm(parent, QStringLiteral("Inserir o nome"))
{
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, vcl::CloseAction &a) { FormClose(s, a); };
}

int TF_Detail_Grid::NovoRegistro(db::TDataSet *CurrentTable) { return run(CurrentTable, u'N'); }
int TF_Detail_Grid::AlteraRegistro(db::TDataSet *CurrentTable) { return run(CurrentTable, u'A'); }
int TF_Detail_Grid::ConsultaRegistro(db::TDataSet *CurrentTable) { return run(CurrentTable, u'C'); }

int TF_Detail_Grid::run(db::TDataSet *table, QChar op)
{
    operation = op;
    MainTable = table;
    const int result = ShowModal();
    leaveConsultMode();
    return result;
}

void TF_Detail_Grid::focusFirst()
{
    if (FirstTabField && FirstTabField->isEnabled())
        FirstTabField->setFocus();
}

void TF_Detail_Grid::FormActivate(QObject *)
{
    press_ok = false;
    if (!MainTable) {
        vcl::MessageDlg(QStringLiteral("Procedimento inválido de ativação do formulário."), vcl::MsgType::Error,
                        vcl::mbOK);
        // Only this dialog goes; the host carries on.
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
        return;
    }
    if (operation == u'A') {
        MainTable->Edit();
        focusFirst();
    } else if (operation == u'C') {
        enterConsultMode();
    } else if (operation == u'N') {
        MainTable->Append();
        focusFirst();
    }
}

void TF_Detail_Grid::enterConsultMode()
{
    // The controls placed on the screen itself are switched off, except the toolbar, so
    // that OK stays usable; every data-aware control becomes read-only.
    for (QWidget *w : vcl::focusableControls(this)) {
        QWidget *parent = w->parentWidget();
        if (parent != this && parent != Client)
            continue;
        w->setEnabled(false);
        m_disabled.emplace_back(w);
    }
    for (QWidget *w : findChildren<QWidget *>()) {
        auto *link = dynamic_cast<vcl::FieldLink *>(w);
        if (link && !link->linkReadOnly()) {
            link->setLinkReadOnly(true);
            m_readOnlyLinks.emplace_back(w);
        }
    }
    B_OK->setEnabled(true);
}

void TF_Detail_Grid::leaveConsultMode()
{
    for (auto &w : m_disabled)
        if (w)
            w->setEnabled(true);
    for (auto &w : m_readOnlyLinks)
        if (auto *link = dynamic_cast<vcl::FieldLink *>(w.data()))
            link->setLinkReadOnly(false);
    m_disabled.clear();
    m_readOnlyLinks.clear();
}

namespace {

// Re-reads the records from their source; a table in memory is its own source.
void refresh(db::TDataSet *ds)
{
    if (!dynamic_cast<db::TMemTable *>(ds))
        ds->Refresh();
}

} // namespace

void TF_Detail_Grid::B_OKClick(QObject *)
{
    if (!MainTable)
        return;
    if (operation == u'A') {
        MainTable->Post();
        press_ok = true;
        refresh(MainTable);
        Close();
    } else if (operation == u'C') {
        press_ok = true;
        Close();
    } else if (operation == u'N') {
        MainTable->Post();
        press_ok = true;
        refresh(MainTable);
        MainTable->Append();
        focusFirst();
    }
}

void TF_Detail_Grid::cancelPending()
{
    if (MainTable && (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert))
        MainTable->Cancel();
}

void TF_Detail_Grid::B_CancelaClick(QObject *)
{
    cancelPending();
    Close();
}

void TF_Detail_Grid::FormClose(QObject *, vcl::CloseAction &)
{
    // Whatever OK did not save is dropped, the fresh record after a saved one included,
    // so the caller never keeps a half-made record.
    cancelPending();
}

} // namespace quira::framework
