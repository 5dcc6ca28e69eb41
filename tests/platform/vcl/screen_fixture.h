#pragma once
// Helpers to put a window in front on the offscreen platform, so focus moves as it
// does for a user.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

inline bool bringToFront(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Types into a control as a user does: the window in front, the control focused, its
// text selected and replaced (an empty text deletes it).
inline void typeIntoControl(QWidget *control, const QString &text)
{
    bringToFront(control->window());
    control->setFocus();
    settle();
    if (auto *line = qobject_cast<QLineEdit *>(control))
        line->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        spin->selectAll();
    if (text.isEmpty())
        QTest::keyClick(control, Qt::Key_Delete);
    else
        QTest::keyClicks(control, text);
}

// Tab out of the focused control.
inline void tabOut()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
}
