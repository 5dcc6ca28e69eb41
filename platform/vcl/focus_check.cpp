/*
 * Puts a check in front of an edit box's exit handler by taking over its OnExit slot. A rejected
 * text is reported, selected and given the focus again, and the abort then keeps the saved handler
 * from running; an accepted text goes on to that handler.
 */
#include "platform/vcl/focus_check.h"

#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"

namespace vcl {

FocusCheck::FocusCheck(std::function<bool(const QString &)> isValid, QObject *parent)
    : QObject(parent), m_isValid(std::move(isValid))
{
}

FocusCheck::~FocusCheck() { setFocusControl(nullptr); }

void FocusCheck::setFocusControl(QLineEdit *edit)
{
    if (edit == m_edit)
        return;
    // The old box gets its handler back before m_savedExit is reused for the next box.
    if (m_edit)
        events(m_edit).OnExit = m_savedExit;
    m_savedExit = nullptr;
    m_edit = edit;
    if (!edit)
        return;
    auto &ev = events(edit);
    m_savedExit = ev.OnExit.handler();
    ev.OnExit = [this](QObject *sender) { verificaAoSair(sender); };
}

void FocusCheck::verificaAoSair(QObject *sender)
{
    if (!m_edit)
        return;
    if (!m_isValid(m_edit->text())) {
        if (OnError)
            OnError(m_edit);
        else
            Beep();
        m_edit->selectAll();
        m_edit->setFocus();
        rtl::Abort();
    }
    if (m_savedExit)
        m_savedExit(sender);
}

} // namespace vcl
