#pragma once
// Helpers to put a window in front on the offscreen platform, so focus moves as it
// does for a user.

#include <QApplication>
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
