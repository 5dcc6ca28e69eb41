#include "platform/vcl/screen_room.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

namespace vcl {

void fitToScreen(QWidget *window)
{
    const QWidget *placed = window->parentWidget() ? window->parentWidget()->window() : window;
    QScreen *screen = placed->screen() ? placed->screen() : QGuiApplication::primaryScreen();
    if (!screen || window->isMaximized() || window->isFullScreen())
        return;
    // The frame is the window manager's, unknown before the window is first shown: room
    // is left for a usual one.
    constexpr QSize kFrame(16, 40);
    const QSize room = screen->availableGeometry().size() - kFrame;
    const QSize fitted = window->size().boundedTo(room);
    if (fitted != window->size())
        window->resize(fitted);
}

QScrollArea *scrollWhenCut(QWidget *content)
{
    QWidget *parent = content->parentWidget();
    auto *area = new QScrollArea(parent);
    area->setObjectName(content->objectName() + QStringLiteral("_Rolagem"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    if (QLayout *layout = parent ? parent->layout() : nullptr)
        delete layout->replaceWidget(content, area);
    area->setWidget(content);
    return area;
}

} // namespace vcl
