/*
 * Turns a control's Qt signals, focus changes and key presses into VCL-style handler slots.
 * events() hangs one ControlEvents under a control, and findEvents finds it again by its object
 * name. When the exit handler of a control fails, the event filter sends the focus back, and
 * m_skipNextExit keeps the controls passed on the way from running exit checks of their own.
 * clearActiveControl and focusNextControl move the focus from code.
 */
#include "platform/vcl/control_events.h"

#include <vector>

#include "platform/vcl/dispatch.h"
#include "platform/vcl/walk.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace vcl {

namespace {

// Switching windows or opening a popup moves the focus although the user has not left the field,
// so enter and exit handlers must not run for it.
bool isUserFocusMove(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void refocus(QWidget *w)
{
    // The control may be deleted before the deferred call runs; the guarded pointer then turns
    // null and nothing is done.
    QPointer<QWidget> guard(w);
    auto restore = [guard] {
        if (!guard)
            return;
        guard->setFocus(Qt::OtherFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(guard.data()))
            line->selectAll();
    };
    restore();
    // The focus move that started this is still in progress; settle it afterwards too.
    QTimer::singleShot(0, guard, restore);
}

} // namespace

// The control becomes the QObject parent, so it owns this object and deletes it with itself.
ControlEvents::ControlEvents(QObject *control) : QObject(control), m_control(control)
{
    setObjectName(QStringLiteral("vcl_events"));
    control->installEventFilter(this);
    connectSignals();
}

void ControlEvents::connectSignals()
{
    if (auto *action = qobject_cast<QAction *>(m_control)) {
        connect(action, &QAction::triggered, this, [this] { click(); });
        return;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(m_control)) {
        // toggled also fires when code changes the state, so OnClick runs then too. Only one
        // signal is connected, because a user's click on a checkable button emits both.
        if (button->isCheckable())
            connect(button, &QAbstractButton::toggled, this, [this] { click(); });
        else
            connect(button, &QAbstractButton::clicked, this, [this] { click(); });
    }
    // textChanged fires for setText as well as for typing, so OnChange also runs when code fills
    // the field.
    if (auto *line = qobject_cast<QLineEdit *>(m_control))
        connect(line, &QLineEdit::textChanged, this, [this] {
            if (!m_disarmed)
                guarded(m_control, [this] { OnChange(m_control); });
        });
}

void ControlEvents::click()
{
    if (!m_disarmed)
        guarded(m_control, [this] { OnClick(m_control); });
}

void ControlEvents::disarm() { m_disarmed = true; }

// The search is recursive, so it reaches the slots of root itself and of everything below it.
void disarmEvents(QObject *root)
{
    for (ControlEvents *ev : root->findChildren<ControlEvents *>(QStringLiteral("vcl_events")))
        ev->disarm();
}

void ControlEvents::runExit()
{
    // clearActiveControl calls this without passing through the event filter, so the disarmed
    // state is checked here too.
    if (m_disarmed)
        return;
    // Runs first, so an exception raised here keeps OnExit from being called.
    if (beforeExit)
        beforeExit();
    OnExit(m_control);
}

bool ControlEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control || m_disarmed)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (isUserFocusMove(static_cast<QFocusEvent *>(event)->reason()))
            guarded(m_control, [this] { OnEnter(m_control); });
        break;
    case QEvent::FocusOut: {
        if (!isUserFocusMove(static_cast<QFocusEvent *>(event)->reason()))
            break;
        // The mark is read and cleared in one step, so it suppresses a single exit.
        if (std::exchange(m_skipNextExit, false))
            break;
        auto *w = static_cast<QWidget *>(m_control);
        // Read before the handler runs, so that a focus move made by the handler can be told from
        // the one already under way.
        QWidget *target = QApplication::focusWidget();
        if (!guarded(m_control, [this] { runExit(); })) {
            // The handler may have chosen where the focus goes; otherwise it stays here.
            QWidget *now = QApplication::focusWidget();
            if (now == target || now == nullptr || now == w) {
                // The control the focus was going to gives it back without an exit check
                // of its own: it was never entered.
                std::vector<ControlEvents *> skipped;
                // The slots may sit on a composite control around the target, so its parents are
                // marked too. The climb stops at this control or its window.
                for (QWidget *t = target; t && t != w && t != w->window(); t = t->parentWidget())
                    if (ControlEvents *ev = findEvents(t)) {
                        ev->m_skipNextExit = true;
                        skipped.push_back(ev);
                    }
                refocus(w);
                // Marks that the immediate focus move did not use up are removed, or they would
                // suppress a later, genuine exit.
                for (ControlEvents *ev : skipped)
                    ev->m_skipNextExit = false;
            }
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        guarded(m_control, [this] { OnDblClick(m_control); });
        break;
    case QEvent::KeyPress:
        // Returning true stops the key here, before the control itself sees it.
        return dispatchKey(m_control, *static_cast<QKeyEvent *>(event), OnKeyDown, OnKeyPress);
    default:
        break;
    }
    return false;
}

// The control must not be null: findEvents accepts that, but the constructor dereferences it.
ControlEvents &events(QObject *control)
{
    if (auto *existing = findEvents(control))
        return *existing;
    return *new ControlEvents(control);
}

ControlEvents *findEvents(QObject *control)
{
    if (!control)
        return nullptr;
    // Without the direct-children limit, a container lacking slots would return those of a control
    // nested in it.
    return control->findChild<ControlEvents *>(QStringLiteral("vcl_events"), Qt::FindDirectChildrenOnly);
}

QChar keyChar(const QKeyEvent &event)
{
    // Matched by key code before the Ctrl test, so Ctrl+Enter still gives the Enter character.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(kKeyEnter);
    case Qt::Key_Escape: return QChar(kKeyEsc);
    case Qt::Key_Backspace: return QChar(kKeyBackspace);
    default: break;
    }
    if (event.modifiers() & Qt::ControlModifier) {
        // Ctrl+A gives 1 and Ctrl+Z gives 26, the ASCII control codes. Other Ctrl combinations
        // give a null character, for which no OnKeyPress runs.
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
            return QChar(char16_t(event.key() - Qt::Key_A + 1));
        return QChar();
    }
    const QString text = event.text();
    return text.isEmpty() ? QChar() : text.at(0);
}

bool dispatchKey(QObject *sender, const QKeyEvent &event, KeyDownEvent &onKeyDown, KeyPressEvent &onKeyPress)
{
    bool consumed = false;
    guarded(sender, [&] {
        int code = event.key();
        onKeyDown(sender, code, event.modifiers());
        // A key-down handler swallows the key by setting its code to 0; OnKeyPress is then not
        // called.
        if (code == 0) {
            consumed = true;
            return;
        }
        QChar ch = keyChar(event);
        if (!ch.isNull() && onKeyPress) {
            onKeyPress(sender, ch);
            // A key-press handler swallows the character by setting it to null.
            consumed = ch.isNull();
        }
    });
    return consumed;
}

// Runs the exit check directly, so that a refusal reaches the caller as an exception, and then
// clears the focus with the filter's own exit muted so that the check does not run twice.
void clearActiveControl(QWidget *form)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !(focused == form || form->isAncestorOf(focused)))
        return;
    // The slots may sit on a composite control that holds the focused inner editor.
    for (QWidget *w = focused; w && w != form->parentWidget(); w = w->parentWidget()) {
        if (ControlEvents *ev = findEvents(w)) {
            ev->runExit();  // raises when refused: the focus stays
            ev->m_skipNextExit = true;
            break;
        }
    }
    focused->clearFocus();
    // Removes the mark if clearing the focus did not use it up, so that the next real exit is
    // checked.
    for (QWidget *w = focused; w; w = w->parentWidget())
        if (ControlEvents *ev = findEvents(w))
            ev->m_skipNextExit = false;
}

void focusNextControl(QWidget *form, bool forward)
{
    const std::vector<QWidget *> order = tabOrder(form->window());
    if (order.empty())
        return;
    QWidget *current = QApplication::focusWidget();
    auto it = std::find(order.begin(), order.end(), current);
    if (it == order.end()) {
        // Focus inside a composite control: find the control that holds it.
        for (QWidget *w = current; w && it == order.end(); w = w->parentWidget())
            it = std::find(order.begin(), order.end(), w);
    }
    // Stays 0 when the focus is on no control of the order, so either direction then starts at the
    // first one.
    std::size_t index = 0;
    if (it != order.end()) {
        const std::size_t at = std::size_t(it - order.begin());
        // Adding the size before subtracting keeps the unsigned value from wrapping: of 5
        // controls, going back from 0 gives (0 + 4) % 5 = 4.
        index = forward ? (at + 1) % order.size() : (at + order.size() - 1) % order.size();
    }
    // The Tab reasons count as user focus moves, so the exit and enter handlers run as they do for
    // the keyboard.
    order[index]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void bindSearchKey(QWidget *edit, QWidget *searchButton)
{
    QPointer<QWidget> button(searchButton);
    auto &ev = events(edit);
    // The handler already set is kept and runs first; if it sets the key to 0, the search button
    // is not clicked.
    auto previous = ev.OnKeyDown.handler();
    ev.OnKeyDown = [button, previous](QObject *sender, int &key, Qt::KeyboardModifiers mods) {
        if (previous)
            previous(sender, key, mods);
        if (key != Qt::Key_F3 || !button || !button->isEnabled() || !button->isVisible())
            return;
        if (auto *b = qobject_cast<QAbstractButton *>(button.data()))
            b->click();
        // Zero tells dispatchKey that the key is used up, so the edit does not receive F3.
        key = 0;
    };
}

} // namespace vcl
