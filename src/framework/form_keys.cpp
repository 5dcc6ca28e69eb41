/*
 * Decides what Enter does on a screen from the control that has the focus and the exemption bits
 * the screen passes. An exempt grid gets its current column moved and an exempt memo is left
 * alone; both report false. Otherwise the focus moves on through the form's controls and the
 * result is true.
 */
#include "src/framework/form_keys.h"

#include "platform/vcl/control_events.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace quira::framework {

namespace {

// The control holding the focus; for an editor opened inside a grid, the grid.
QWidget *activeControl()
{
    QWidget *w = QApplication::focusWidget();
    for (QWidget *p = w; p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView *>(p))
            return p;
    return w;
}

} // namespace

bool isDataGrid(const QWidget *w) { return qobject_cast<const QAbstractItemView *>(w) != nullptr; }

bool isMemo(const QWidget *w)
{
    return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

void moveGridColumn(QWidget *grid)
{
    auto *view = qobject_cast<QAbstractItemView *>(grid);
    if (!view || !view->model())
        return;
    const int columns = view->model()->columnCount();
    // The column count is the divisor of the modulo below, so zero has to leave here.
    if (columns == 0)
        return;
    QModelIndex current = view->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // With 3 columns, column 1 leads to (1 + 1) % 3 = 2 and column 2 back to 0.
    const int column = current.isValid() ? (current.column() + 1) % columns : 0;
    view->setCurrentIndex(view->model()->index(row, column));
}

bool handleEnter(QWidget *form, unsigned exempt)
{
    QWidget *active = activeControl();
    if (active && isDataGrid(active) && (exempt & ExemptGrid)) {
        moveGridColumn(active);
        return false;
    }
    if (active && isMemo(active) && (exempt & ExemptMemo))
        return false;
    vcl::focusNextControl(form);
    return true;
}

} // namespace quira::framework
