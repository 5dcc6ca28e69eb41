/*
 * Turns live widgets into images: a window is grabbed as it stands, then a title bar, a menu or
 * the screen behind it is painted around the grab. The functions that start from a widget finish
 * in withTitleBar, while over works only on finished images and so takes the results of the
 * others. Drawing can resize the window or run the event loop, so timers and handlers may fire in
 * the middle of it. FreshInstallation changes the working directory and environment of the whole
 * process, so nested ones must end in reverse order.
 */
#include "tests/gallery/picture.h"

#include "host/main_window.h"
#include "tests/gallery/gallery.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace host::gallery {

namespace {

constexpr int kShadow = 6;

// Both callers must measure with the bold font, or the room picture sets aside differs from the
// bar withTitleBar paints.
int titleBarHeight(const QFont &font) { return QFontMetrics(font).height() + 12; }

} // namespace

QImage picture(QWidget *w)
{
    // A window the window manager maximises fills the screen's room with its title bar:
    // its client is that room less the bar, whatever size the platform without a window
    // manager leaves it at.
    if (w->isWindow() && w->isMaximized() && !w->windowTitle().isEmpty() && w->screen()) {
        QFont font = w->font();
        font.setBold(true);
        const QSize whole = w->size();
        const QSize room = w->screen()->availableGeometry().size();
        // In a room 768 high, a bold font 16 high makes a bar of 28 and leaves the client 740, so
        // the finished picture is 768 high again.
        w->resize(room.width(), room.height() - titleBarHeight(font));
        QApplication::processEvents();
        const QImage image = withTitleBar(w, w->grab().toImage());
        w->resize(whole);
        return image;
    }
    return withTitleBar(w, w->grab().toImage());
}

QImage withTitleBar(QWidget *w, const QImage &client)
{
    // A window without a frame (the error box) has no title bar to draw either.
    const bool framed = w->isWindow() && !w->windowFlags().testFlag(Qt::FramelessWindowHint);
    const QString caption = framed ? w->windowTitle() : QString();
    if (caption.isEmpty())
        return client;
    QFont font = w->font();
    font.setBold(true);
    const int bar = titleBarHeight(font);
    QImage image(client.width(), client.height() + bar, QImage::Format_ARGB32_Premultiplied);
    image.fill(w->palette().color(QPalette::Window));
    QPainter painter(&image);
    const QColor title = w->palette().color(QPalette::Highlight).darker(140);
    painter.fillRect(0, 0, image.width(), bar, title);
    painter.setPen(w->palette().color(QPalette::HighlightedText));
    painter.setFont(font);
    painter.drawText(QRect(10, 0, image.width() - 20, bar), Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(caption, Qt::ElideRight, image.width() - 20));
    painter.drawImage(0, bar, client);
    painter.setPen(title);
    // A one-pixel outline reaches one pixel past its rectangle's size, so without the adjustment
    // the right and bottom edges would fall outside the image.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.end();
    return image;
}

QImage over(const QImage &under, const QImage &dialog)
{
    // Centring halves the spare width, hence twice the shadow: a dialog 400 wide over a screen 300
    // wide gives 412, with the dialog at 6 and its shadow ending exactly at 412.
    const int width = std::max(under.width(), dialog.width() + 2 * kShadow);
    const int height = std::max(under.height(), dialog.height() + 2 * kShadow);
    QImage both(width, height, QImage::Format_ARGB32_Premultiplied);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, under);
    // The screen behind stands dimmed, as it is while the modal dialog is open.
    painter.fillRect(under.rect(), QColor(0, 0, 0, 40));
    const QPoint at((width - dialog.width()) / 2, (height - dialog.height()) / 2);
    painter.fillRect(QRect(at + QPoint(kShadow, kShadow), dialog.size()), QColor(0, 0, 0, 70));
    painter.drawImage(at, dialog);
    painter.setPen(QColor(60, 60, 60));
    painter.drawRect(QRect(at, dialog.size()).adjusted(0, 0, -1, -1));
    painter.end();
    return both;
}

QImage mainWindowWithMenu(host::MainWindow &window, const char *menuName)
{
    // Drawn as it opens on a clerk's screen, whatever the size of the one drawn on.
    window.resize(1024, 700);
    window.show();
    settle();
    QImage picture = window.grab().toImage();
    auto *menu = window.findChild<QMenu *>(QLatin1String(menuName));
    if (!menu)
        return withTitleBar(&window, picture);
    const QRect title = window.menuBar()->actionGeometry(menu->menuAction());
    menu->popup(window.menuBar()->mapToGlobal(title.bottomLeft()));
    settle();
    QPainter painter(&picture);
    // The menu is a window of its own, absent from the grab above, so it is painted in at its
    // place; what hangs past the window's edge is cut off.
    painter.drawPixmap(window.mapFromGlobal(menu->pos()), menu->grab());
    painter.end();
    menu->hide();
    return withTitleBar(&window, picture);
}

FreshInstallation::FreshInstallation(const QString &folder, const QString &settingsFile)
    : m_settings(qgetenv("QUIRA_SETTINGS")), m_previous(QDir::currentPath())
{
    QDir::setCurrent(folder);
    qputenv("QUIRA_SETTINGS", settingsFile.toUtf8());
}

FreshInstallation::~FreshInstallation()
{
    QDir::setCurrent(m_previous);
    // An empty value and an unset variable read alike here, and both end as unset.
    if (m_settings.isEmpty())
        qunsetenv("QUIRA_SETTINGS");
    else
        qputenv("QUIRA_SETTINGS", m_settings);
}

void whenModal(const std::function<void(QDialog *)> &fn)
{
    // The timer fires inside the dialog's own loop, so this must be called before the dialog is
    // opened. Until a QDialog is modal it rearms itself. The function is copied, but what it
    // captures by reference must outlive the wait.
    QTimer::singleShot(0, [fn] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            fn(d);
        else
            whenModal(fn);
    });
}

} // namespace host::gallery
