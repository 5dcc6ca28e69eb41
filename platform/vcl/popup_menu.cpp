/*
 * Gives a control a menu made of its own actions, which Qt shows on a right click. One key filter
 * per control, installed with the first item or separator, looks up each key among those actions:
 * it claims a match at the ShortcutOverride stage and runs the item at the KeyPress that follows.
 */
#include "platform/vcl/popup_menu.h"

#include "platform/vcl/control_events.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace vcl {

namespace {

// Claims the short-cuts of the control's items while it has the focus and runs them.
class PopupKeys : public QObject {
public:
    // As a child of the control, the filter is deleted with it.
    explicit PopupKeys(QWidget *control) : QObject(control), m_control(control)
    {
        setObjectName(QStringLiteral("vcl_popup_keys"));
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_control)
            return false;
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        QAction *item = itemFor(*key);
        if (!item)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // Accepting makes Qt deliver the key as a plain KeyPress instead of trying the
            // window's short-cuts.
            event->accept();
            return true;
        }
        if (item->isEnabled())
            item->trigger();
        // A disabled item still swallows its key, so nothing else acts on it.
        return true;
    }

private:
    QAction *itemFor(const QKeyEvent &key) const
    {
        const QKeySequence pressed(key.keyCombination());
        for (QAction *a : m_control->actions())
            if (!a->shortcut().isEmpty() && a->shortcut().matches(pressed) == QKeySequence::ExactMatch)
                return a;
        return nullptr;
    }
    QWidget *m_control;
};

void ensurePopup(QWidget *control)
{
    control->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Direct children only: a nested control's filter serves that control alone.
    if (!control->findChild<QObject *>(QStringLiteral("vcl_popup_keys"), Qt::FindDirectChildrenOnly))
        new PopupKeys(control);
}

} // namespace

QAction *addPopupItem(QWidget *control, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    ensurePopup(control);
    auto *item = new QAction(caption, control);
    item->setObjectName(name);
    if (!shortcut.isEmpty()) {
        item->setShortcut(shortcut);
        // Keeps the short-cut from firing while another control has the focus.
        item->setShortcutContext(Qt::WidgetShortcut);
    }
    control->addAction(item);
    events(item);
    return item;
}

void addPopupSeparator(QWidget *control)
{
    ensurePopup(control);
    auto *separator = new QAction(control);
    separator->setSeparator(true);
    control->addAction(separator);
}

} // namespace vcl
