#include "platform/vcl/screen_room.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace vcl {

namespace {

// The frame is the window manager's, unknown before the window is first shown: room is
// left for a usual one.
constexpr QSize kFrame(16, 40);

const char *const kFitted = "vcl_fittedToScreen";

QScrollArea *frameless(QWidget *parent, const QString &name)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

// Moves the dialog's layout, with what it lays out, onto a page of a scroll area that
// becomes the dialog's only content.
void scrollWholeContent(QWidget *dialog)
{
    auto *page = new QWidget;
    page->setObjectName(dialog->objectName() + QStringLiteral("_Conteudo"));
    // A layout set on another widget leaves its widget, its widgets going with it.
    page->setLayout(dialog->layout());
    QScrollArea *area = frameless(dialog, dialog->objectName() + QStringLiteral("_Rolagem"));
    area->setWidget(page);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    layout->activate();
    if (dialog->isVisible())
        area->show();
}

class WindowFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            // Pop-ups and tips place themselves.
            const Qt::WindowType type = window->windowType();
            if (type == Qt::Window || type == Qt::Dialog)
                fitToScreen(window);
        }
        return false;
    }
};

} // namespace

void fitToScreen(QWidget *window)
{
    // Once a window, whoever asks first: the fitter and a module screen's own showing
    // both ask as it first shows.
    if (window->property(kFitted).toBool())
        return;
    window->setProperty(kFitted, true);
    const QWidget *placed = window->parentWidget() ? window->parentWidget()->window() : window;
    QScreen *screen = placed->screen() ? placed->screen() : QGuiApplication::primaryScreen();
    if (!screen || window->isMaximized() || window->isFullScreen())
        return;
    const QSize room = screen->availableGeometry().size() - kFrame;
    // The least size its layout gave it as it showed: measuring the controls anew, before
    // the screen has filled them, would leave them that measure.
    const QSize least = window->minimumSize();
    // A main window lays out its bars round its centre, which is not moved.
    if (qobject_cast<QDialog *>(window) && window->layout()
        && (least.width() > room.width() || least.height() > room.height()))
        scrollWholeContent(window);
    const QSize fitted = window->size().boundedTo(room);
    if (fitted != window->size())
        window->resize(fitted);
}

void fitEveryWindowToScreen()
{
    // The fitter goes with its application: a later one gets one of its own.
    static QPointer<WindowFitter> fitter;
    if (fitter || !qApp)
        return;
    fitter = new WindowFitter(qApp);
    qApp->installEventFilter(fitter);
}

QScrollArea *scrollWhenCut(QWidget *content)
{
    QWidget *parent = content->parentWidget();
    QScrollArea *area = frameless(parent, content->objectName() + QStringLiteral("_Rolagem"));
    if (QLayout *layout = parent ? parent->layout() : nullptr)
        delete layout->replaceWidget(content, area);
    area->setWidget(content);
    return area;
}

} // namespace vcl
