#pragma once
// For tests that drive a module screen from inside the modal loop that shows it: finding
// the window by its component name, running a step once it is showing and in front, and
// a child control by name (a missing one fails the test).

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace quira::test {

// The visible top-level window of that name; nullptr when none.
inline QWidget *janela(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

// Runs `fn` once the window is showing, from inside the modal loop that shows it: seen
// on two polls running, since a screen's showing may itself pass events round once.
inline void quandoAparecer(const char *name, std::function<void(QWidget *)> fn)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    auto vezes = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, fn, vezes] {
        QWidget *w = janela(name);
        *vezes = w ? *vezes + 1 : 0;
        if (*vezes >= 2) {
            timer->stop();
            timer->deleteLater();
            QApplication::setActiveWindow(w);
            EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << name;
            fn(w);
        }
    });
    timer->start();
}

template <class T>
T *filho(QWidget *w, const char *name)
{
    T *found = w->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace quira::test
