#pragma once
// A control's own pop-up menu. A right click shows its items; while the control has the
// focus, their short-cuts reach it before the screen's own (a screen's Insert may mean
// "new record" while the same key in a grid means "add a row"), as the platform's pop-up
// menus do. An item runs its click slot, events(item).OnClick, only when enabled.

#include <QKeySequence>
#include <QString>

class QAction;
class QWidget;

namespace vcl {

QAction *addPopupItem(QWidget *control, const QString &name, const QString &caption,
                      const QKeySequence &shortcut = {});
void addPopupSeparator(QWidget *control);

} // namespace vcl
