#pragma once
// The event slots of one control (click, enter, exit, change, keys), kept beside any Qt
// widget or action. Handlers run guarded. An exit handler refuses by raising (usually
// the silent abort after its message): the focus then stays in the control, as the
// screens' field rules expect.
//
// Lifetime: handlers capture their screen or control; once that owner is being destroyed
// it disarms the slots, which then stay silent (a focus leaving a dying control runs none).

#include "platform/vcl/event.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace vcl {

class ControlEvents : public QObject {
    Q_OBJECT
public:
    explicit ControlEvents(QObject *control);

    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    NotifyEvent OnChange;
    KeyPressEvent OnKeyPress;
    KeyDownEvent OnKeyDown;

    // Runs before OnExit, inside the same check: data-aware controls write their text
    // into the field here, so a refused value keeps the focus too.
    std::function<void()> beforeExit;

    QObject *control() const { return m_control; }

    // The exit check, unguarded: raises when the control refuses to be left.
    void runExit();
    // Clicks the control: its click handler, guarded.
    void click();
    // From now on no handler runs (the owner they capture is going away).
    void disarm();
    bool disarmed() const { return m_disarmed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectSignals();
    QObject *m_control;
    bool m_skipNextExit = false;
    bool m_disarmed = false;
    friend void clearActiveControl(QWidget *form);
};

// The slots of a control, created on first use.
ControlEvents &events(QObject *control);
// The slots of a control when it has any, else nullptr.
ControlEvents *findEvents(QObject *control);

// A key event as the character the screens test (Enter \r, Esc, Backspace, Ctrl+C 3,
// Ctrl+V 22, Ctrl+X 24); a null character for keys without one.
QChar keyChar(const QKeyEvent &event);

// A key through the two key slots, guarded: OnKeyDown first (a code set to 0 consumes the
// key), then OnKeyPress with the key's character (a character set to null consumes it).
// True when the key was consumed.
bool dispatchKey(QObject *sender, const QKeyEvent &event, KeyDownEvent &onKeyDown, KeyPressEvent &onKeyPress);

// "Take the focus off the active control": runs the pending exit check of the focused
// control of the form (raising when it refuses; the focus then stays) and clears the
// focus. Saves and other toolbar actions call it first, since tool buttons take no focus.
void clearActiveControl(QWidget *form);

// Disarms the slots of every object below root (root's own slots are its children too).
void disarmEvents(QObject *root);

// Moves the focus to the next control in tab order within the window (wrapping round).
void focusNextControl(QWidget *form, bool forward = true);

// F3 in a code edit clicks its search button when that button is enabled and visible.
void bindSearchKey(QWidget *edit, QWidget *searchButton);

} // namespace vcl
