#include "platform/vcl/form.h"

#include "platform/vcl/screen_room.h"

#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <deque>

namespace vcl {

namespace {

std::deque<std::function<void(TForm *)>> &shownQueue()
{
    static std::deque<std::function<void(TForm *)>> queue;
    return queue;
}

} // namespace

TForm::TForm(QWidget *parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

TForm::~TForm()
{
    qApp->removeEventFilter(this);
    // The descendant's part is gone already; the focus leaving a control as the widgets
    // go must not run handlers that capture it.
    disarmEvents(this);
}

int TForm::ShowModal()
{
    // A second modal loop over a screen already showing would end the first one's state
    // from under it.
    if (isVisible())
        throw Exception(QStringLiteral("Não é possível tornar modal uma janela que já está visível (%1).")
                            .arg(objectName().isEmpty() ? windowTitle() : objectName()));
    m_modalResult = mrNone;
    m_modalShowing = true;
    exec();
    m_modalShowing = false;
    return m_modalResult;
}

void TForm::setModalResult(int result)
{
    m_modalResult = result;
    if (result != mrNone && isVisible())
        done(result);
}

bool TForm::Close()
{
    if (!isVisible())
        return true;
    done(m_modalResult != mrNone ? m_modalResult : int(mrCancel));
    return !isVisible();
}

void TForm::done(int result)
{
    if (m_closing)
        return;
    m_closing = true;
    bool canClose = true;
    if (!guarded(this, [&] { OnCloseQuery(this, canClose); }))
        canClose = false;
    CloseAction action = CloseAction::Hide;
    if (canClose && !guarded(this, [&] { OnClose(this, action); }))
        action = CloseAction::None;
    m_closing = false;
    if (!canClose || action == CloseAction::None) {
        m_modalResult = mrNone;
        return;
    }
    m_modalResult = result == QDialog::Rejected ? int(mrCancel) : result;
    QDialog::done(m_modalResult);
}

QAction *TForm::addMenuItem(const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    auto *item = new QAction(caption, this);
    item->setObjectName(name);
    if (!shortcut.isEmpty()) {
        item->setShortcut(shortcut);
        item->setShortcutContext(Qt::WindowShortcut);
    }
    addAction(item);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    events(item);  // the item's click slot exists from the start
    return item;
}

QAction *TForm::addMenuSeparator(const QString &name)
{
    auto *separator = new QAction(this);
    separator->setObjectName(name);
    separator->setSeparator(true);
    addAction(separator);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    return separator;
}

void TForm::whenNextShown(std::function<void(TForm *)> fn)
{
    if (!fn) {
        shownQueue().clear();
        return;
    }
    shownQueue().push_back(std::move(fn));
}

void TForm::showEvent(QShowEvent *event)
{
    // Laid out as it first shows, before the window system shows it (once: later showings
    // keep the size the clerk gave it).
    fitToScreen(this);
    QDialog::showEvent(event);
    qApp->installEventFilter(this);
    guarded(this, [this] { OnShow(this); });
    guarded(this, [this] { OnActivate(this); });
    if (!shownQueue().empty()) {
        auto fn = std::move(shownQueue().front());
        shownQueue().pop_front();
        QPointer<TForm> self(this);
        QTimer::singleShot(0, this, [self, fn] {
            if (self)
                fn(self);
        });
    }
}

void TForm::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    event->ignore();
    Close();
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    // Enter and Esc belong to the screen's own key handling, never to a default button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !keyPreview)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != this)
        return false;
    // A key left unhandled by the focused control travels up to its parents: preview it
    // once, where it started.
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused != w && w->isAncestorOf(focused))
        return false;
    return previewKey(watched, static_cast<QKeyEvent *>(event));
}

bool TForm::previewKey(QObject *, QKeyEvent *event) { return dispatchKey(this, *event, OnKeyDown, OnKeyPress); }

} // namespace vcl
