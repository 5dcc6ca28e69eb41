#pragma once
// The hourglass cursor for the length of a scope; restored on every way out, errors
// included.

#include <QApplication>
#include <QCursor>

namespace vcl {

class HourGlass {
public:
    HourGlass() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~HourGlass() { QApplication::restoreOverrideCursor(); }
    HourGlass(const HourGlass &) = delete;
    HourGlass &operator=(const HourGlass &) = delete;

    static bool showing()
    {
        const QCursor *c = QApplication::overrideCursor();
        return c && c->shape() == Qt::WaitCursor;
    }
};

} // namespace vcl
