/*
 * Keeps window geometry and sizes in an INI file through QSettings, and fits windows to the
 * screen. Writes go through keep, while reads open the file directly. availableRoom is the base of
 * the fitting: fittedToRoom takes a frame off it, keptWindowSize passes a stored size through
 * that, and centreOnParent clamps a position to it.
 */
#include "host/window_place.h"

#include "platform/rtl/installation_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace host {

namespace {

QString geometryKey(const QString &key) { return QStringLiteral("janelas/%1").arg(key); }
// The suffix lets one window keep both a geometry and a size under the same key.
QString sizeKey(const QString &key) { return QStringLiteral("janelas/%1_tamanho").arg(key); }

// The file holds the installation's secrets beside the windows' places.
void keep(const QString &key, const QVariant &value)
{
    rtl::KeepSettingsFilePrivate(installationSettingsFile());
    QSettings(installationSettingsFile(), QSettings::IniFormat).setValue(key, value);
}

} // namespace

QString installationSettingsFile()
{
    return rtl::InstallationSettingsFile();
}

bool restoreWindowGeometry(QWidget *window, const QString &key)
{
    const QByteArray kept = QSettings(installationSettingsFile(), QSettings::IniFormat)
                                .value(geometryKey(key))
                                .toByteArray();
    return !kept.isEmpty() && window->restoreGeometry(kept);
}

void keepWindowGeometry(const QWidget *window, const QString &key)
{
    keep(geometryKey(key), window->saveGeometry());
}

QSize keptWindowSize(const QWidget *window, const QString &key)
{
    const QSize kept = QSettings(installationSettingsFile(), QSettings::IniFormat).value(sizeKey(key)).toSize();
    if (!kept.isValid() || kept.isEmpty())
        return {};
    // The minimum is applied last, so it wins even when it is larger than the room.
    return fittedToRoom(window, kept).expandedTo(window->minimumSizeHint());
}

void keepWindowSize(const QWidget *window, const QString &key)
{
    keep(sizeKey(key), window->size());
}

QRect availableRoom(const QWidget *window)
{
    const QWidget *top = window->parentWidget() ? window->parentWidget()->window() : window;
    QScreen *screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

QSize fittedToRoom(const QWidget *window, QSize wanted)
{
    // Before a window is first shown its frame is unknown: room is left for a usual one.
    const QSize frame = window->isVisible() ? window->frameGeometry().size() - window->size() : QSize(16, 40);
    // With a room of 1280x800 and a window not yet visible, the limit is 1264x760.
    return wanted.boundedTo(availableRoom(window).size() - frame);
}

void centreOnParent(QWidget *window, const QWidget *parent)
{
    const QRect around = parent ? parent->window()->frameGeometry() : availableRoom(window);
    QRect frame = window->frameGeometry();
    frame.moveCenter(around.center());
    // A parent near the edge of the screen does not push the window off it.
    const QRect room = availableRoom(window);
    // QRect::right() is left + width - 1, hence the + 1: in a room 1280 wide starting at 0, a
    // frame of 400 goes no further than 880. The outer max wins for a frame wider than the room,
    // keeping its left edge visible.
    frame.moveLeft(std::max(room.left(), std::min(frame.left(), room.right() - frame.width() + 1)));
    frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() - frame.height() + 1)));
    window->move(frame.topLeft());
}

} // namespace host
