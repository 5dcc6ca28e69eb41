#include "host/screen_driver.h"

#include <QApplication>
#include <QTimer>

namespace host {

QWidget *shownWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

WhenShown::WhenShown(const QString &name, std::function<void(QWidget *)> step)
    : WhenShown([name] { return shownWindow(name); }, std::move(step))
{
}

WhenShown::WhenShown(std::function<QWidget *()> find, std::function<void(QWidget *)> step)
    : m_timer(std::make_unique<QTimer>())
{
    m_timer->setInterval(20);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this, find, step] {
        QWidget *w = find();
        m_seen = w ? m_seen + 1 : 0;
        if (m_seen < 2)
            return;
        m_timer->stop();
        m_ran = true;
        QApplication::setActiveWindow(w);
        step(w);
    });
    m_timer->start();
}

WhenShown::~WhenShown() = default;

} // namespace host
