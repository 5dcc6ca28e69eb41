/*
 * Carries one field's value between a control and a data source, in both directions. Data events
 * end in reload(), which has the control's refresh() show the field. A change by the user passes
 * prepareChange(), marks the link modified and reaches the field through UpdateRecord(), which
 * calls store(); leaving the control and the source's own UpdateRecord event take that last step
 * too. m_preparing and m_storing hold off events raised during those steps, which would otherwise
 * put the old value over the user's change.
 */
#include "platform/vcl/field_link.h"

#include "platform/db/data_source.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace vcl {

FieldLink::FieldLink(QWidget *self) : m_self(self)
{
    events(self).beforeExit = [this] { UpdateRecord(); };
}

FieldLink::~FieldLink()
{
    // The control's widget outlives this part of it and may still lose the focus.
    if (ControlEvents *ev = findEvents(m_self))
        ev->beforeExit = nullptr;
    unsubscribe();
}

void FieldLink::setDataSource(db::TDataSource *source)
{
    if (source == m_source.get())
        return;
    // This has to come before m_source changes, because unsubscribe() reaches the old source
    // through it.
    unsubscribe();
    m_source = source;
    subscribe();
    reload();
}

void FieldLink::setDataField(const QString &name)
{
    m_fieldName = name;
    reload();
}

void FieldLink::bind(db::TDataSource *source, const QString &field)
{
    // The name is set first, so that the single reload, here or in setDataSource(), already looks
    // up the new field.
    m_fieldName = field;
    if (source == m_source.get())
        reload();
    else
        setDataSource(source);
}

void FieldLink::subscribe()
{
    db::TDataSource *source = m_source.get();
    if (!source)
        return;
    m_subscription = source->Subscribe([this](db::TDataEvent event, db::TField *field) {
        if (m_preparing)
            return;
        switch (event) {
        case db::TDataEvent::FieldChange:
            // A change to another field, or one reported without a field, does not concern this
            // control. During the link's own store() the control already shows the new value.
            if (field && field == Field() && !m_storing)
                reload();
            break;
        case db::TDataEvent::UpdateRecord:
            UpdateRecord();
            break;
        default:
            reload();
            break;
        }
    });
}

void FieldLink::unsubscribe()
{
    // A source already gone took the listener with it.
    if (db::TDataSource *source = m_source.get(); source && m_subscription)
        source->Unsubscribe(m_subscription);
    m_subscription = 0;
}

db::TField *FieldLink::Field() const
{
    db::TDataSource *source = m_source.get();
    if (!source || !source->DataSet() || !source->DataSet()->Active() || m_fieldName.isEmpty())
        return nullptr;
    return source->DataSet()->FindField(m_fieldName);
}

void FieldLink::setLinkReadOnly(bool on)
{
    m_readOnly = on;
    applyReadOnly();
}

bool FieldLink::canEdit() const
{
    db::TField *f = Field();
    // A true result also means that the source and its data set exist, since Field() found a field
    // through them; prepareChange() relies on this.
    return f && !m_readOnly && !f->ReadOnly && f->DataSet()->CanModify();
}

void FieldLink::applyReadOnly() { setEditorReadOnly(m_readOnly); }

void FieldLink::reload()
{
    m_modified = false;
    refresh();
    applyReadOnly();
}

void FieldLink::UpdateRecord()
{
    if (!m_modified || !Field())
        return;
    m_storing = true;
    try {
        store();
    } catch (...) {
        // m_modified stays set when store() throws, so the text is still pending and the next exit
        // or post tries it again.
        m_storing = false;
        throw;
    }
    m_storing = false;
    m_modified = false;
}

void FieldLink::takeChoice()
{
    if (m_loading)
        return;
    if (!prepareChange()) {
        reload();
        return;
    }
    markModified();
    UpdateRecord();
}

bool FieldLink::prepareChange()
{
    if (!canEdit()) {
        Beep();
        return false;
    }
    db::TDataSource *source = m_source.get();
    db::TDataSet *ds = source->DataSet();
    if (ds->State() == db::dsEdit || ds->State() == db::dsInsert)
        return true;
    // The control already shows the user's change: it must not be reloaded from the
    // field while the data set enters edit state.
    m_preparing = true;
    bool ok = false;
    try {
        ok = source->Edit();
    } catch (...) {
        m_preparing = false;
        throw;
    }
    m_preparing = false;
    if (!ok)
        Beep();
    return ok;
}

bool FieldLink::prepareTyping(const QKeyEvent &event)
{
    const bool changes = !event.text().isEmpty() || event.key() == Qt::Key_Backspace
        || event.key() == Qt::Key_Delete || event.matches(QKeySequence::Paste)
        || event.matches(QKeySequence::Cut);
    // These keys carry a control character as their text and would pass for typing. They go
    // through without putting the data set into edit state, also on a read-only field.
    if (!changes || event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter
        || event.key() == Qt::Key_Escape || event.key() == Qt::Key_Tab)
        return true;
    if (event.matches(QKeySequence::Copy))
        return true;
    return prepareChange();
}

FieldLink *FieldLink::findByField(QWidget *root, const QString &fieldName)
{
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // FieldLink is no QWidget itself, so this cast goes across to the other base and finds
        // just the widgets that inherit both.
        auto *link = dynamic_cast<FieldLink *>(w);
        if (link && link->m_fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return link;
    }
    return nullptr;
}

} // namespace vcl
