#pragma once
// A screen: a dialog with the platform's life cycle. Its events (show, activate, close
// query, close, key preview) are reassignable slots, run guarded. Closing asks the
// close query and the close event first; either can keep the screen open.
//
// Lifetime: a base never reaches from its destructor into what a derived class owns (it
// keeps weak handles); the handlers of a screen's controls go silent as the screen dies.

#include "platform/vcl/event.h"

#include <QDialog>
#include <functional>

class QAction;
class QKeyEvent;

namespace vcl {

enum class CloseAction { None, Hide, Free, Minimize };

class TForm : public QDialog {
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    NotifyEvent OnShow;
    NotifyEvent OnActivate;
    Event<QObject *, bool &> OnCloseQuery;
    Event<QObject *, CloseAction &> OnClose;
    // With keyPreview on, the screen sees every key of its controls first.
    KeyPressEvent OnKeyPress;
    KeyDownEvent OnKeyDown;
    bool keyPreview = false;

    // Shows the screen modally; the modal result it closed with. A screen that is
    // already visible cannot be made modal (vcl::Exception).
    int ShowModal();
    // Asks to close (close query, close event); true when the screen closed.
    bool Close();
    int ModalResult() const { return m_modalResult; }
    // Setting a result other than none on a modal screen closes it with that result.
    void setModalResult(int result);
    bool isModalShowing() const { return m_modalShowing; }

    // Adds an item to the screen's own pop-up menu, which a right click anywhere on the
    // screen shows (but on a control with a menu of its own), with an optional short-cut
    // valid on the whole screen; a separator after the items added so far.
    QAction *addMenuItem(const QString &name, const QString &caption, const QKeySequence &shortcut = {});
    QAction *addMenuSeparator(const QString &name = {});

    // Tests and the gallery: fn runs once the next screen (of any class) is showing, from
    // within its modal loop; calls queue up, one a screen. nullptr forgets the queue.
    static void whenNextShown(std::function<void(TForm *)> fn);

protected:
    // The first showing fits the screen into the room of the screen it opens on.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    bool previewKey(QObject *receiver, QKeyEvent *event);
    int m_modalResult = 0;
    bool m_modalShowing = false;
    bool m_closing = false;
};

} // namespace vcl
