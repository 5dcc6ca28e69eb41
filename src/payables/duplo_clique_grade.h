#pragma once
// A double click on a data grid's row: the row under the pointer becomes the data set's
// current record first, then `duplo` runs with the column under the pointer (-1 off the
// cells). The view's own double-click signal comes only after a press on the same cell,
// which a double click that arrives alone never has.

#include "platform/vcl/dispatch.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QMouseEvent>
#include <functional>

namespace quira::payables {

class DuploCliqueGrade : public QObject {
public:
    DuploCliqueGrade(QAbstractItemView *grade, std::function<void(int coluna)> duplo)
        : QObject(grade), m_grade(grade), m_duplo(std::move(duplo))
    {
        grade->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        const QModelIndex celula = m_grade->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (celula.isValid() && celula.row() != m_grade->currentIndex().row())
            m_grade->setCurrentIndex(celula);
        vcl::guarded(m_grade, [&] { m_duplo(celula.column()); });
        return false;
    }

private:
    QAbstractItemView *m_grade;
    std::function<void(int)> m_duplo;
};

} // namespace quira::payables
