#pragma once
// Where the host's windows open and what they keep between runs. Sizes and positions
// live in the [janelas] section of the installation's settings file, beside what the
// library keeps there, so one file holds a workstation's set-up.

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace host {

// $QUIRA_SETTINGS when set, else the user's QUIRA/quirafin.ini: the file the library
// reads its installation settings from. The host reaches the library only through its
// exports, so it finds the file by the same rule rather than by asking it.
QString installationSettingsFile();

// Puts `window` back where it was when it was last closed; false when nothing was kept.
bool restoreWindowGeometry(QWidget *window, const QString &key);
void keepWindowGeometry(const QWidget *window, const QString &key);

// The size `window` had when it was last closed, fitted to the screen it opens on;
// empty when nothing was kept.
QSize keptWindowSize(const QWidget *window, const QString &key);
void keepWindowSize(const QWidget *window, const QString &key);

// The room a window has on the screen `window` opens on.
QRect availableRoom(const QWidget *window);
// `wanted` cut down so that the window, with its frame, fits in that room.
QSize fittedToRoom(const QWidget *window, QSize wanted);

// Moves a top-level window so that its frame is centred on `parent`'s window, or on
// the screen when there is no parent, and stands inside the screen.
void centreOnParent(QWidget *window, const QWidget *parent);

} // namespace host
