#include "tests/gallery/screen_fit.h"

#include "host/window_place.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>
#include <QTextStream>

namespace host::gallery {

namespace {

// What a person clicks or reads a value from.
bool isControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTabBar *>(w)
           || (qobject_cast<const QLabel *>(w) && !static_cast<const QLabel *>(w)->text().isEmpty());
}

// A control inside a scroll area's viewport is brought into view by scrolling it.
bool scrollsIntoView(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
            area && area->viewport() == p && !qobject_cast<const QAbstractItemView *>(area))
            return true;
    return false;
}

// The part of the control its parents leave in view, in the window's coordinates.
QRect shownPart(const QWidget *w, const QWidget *window)
{
    QRect shown(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        shown &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return shown & window->rect();
}

QString describe(const QWidget *w)
{
    QString text;
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    else if (const auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    text.remove(u'&');
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                   : w->objectName();
    return text.isEmpty() ? name : QStringLiteral("%1 \"%2\"").arg(name, text.simplified().left(40));
}

} // namespace

QStringList unreachableControls(QWidget *window)
{
    const QSize before = window->size();
    // The room a window has with a usual frame round it, whether or not the platform
    // draws one.
    constexpr QSize kFrame(16, 40);
    const QSize room = window->size().boundedTo(availableRoom(window).size() - kFrame);
    window->resize(room);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QStringList out;
    // A window that cannot shrink to the room keeps its minimum: what lies past the room
    // is off the screen.
    const QRect inRoom = QRect(QPoint(0, 0), room) & window->rect();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!isControl(w) || !w->isVisibleTo(window) || w->window() != window)
            continue;
        if (scrollsIntoView(w, window))
            continue;
        if (shownPart(w, window).intersected(inRoom).isEmpty())
            out << QStringLiteral("%1 fora da área de %2x%3").arg(describe(w)).arg(room.width()).arg(room.height());
    }
    window->resize(before);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return out;
}

bool checkFits(QWidget *window, const QString &name)
{
    if (qEnvironmentVariableIsEmpty("QUIRA_GALERIA_VERIFICA"))
        return true;
    const QStringList unreachable = unreachableControls(window);
    QTextStream out(stdout);
    for (const QString &line : unreachable)
        out << "não cabe: " << name << ": " << line << "\n";
    return unreachable.isEmpty();
}

} // namespace host::gallery
