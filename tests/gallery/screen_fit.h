#pragma once
// Whether a screen fits a clerk's screen: set to the room the screen it opens on gives
// a window with its frame, every control it shows must lie within that room, or inside
// an area that scrolls to it. The gallery checks each screen it draws when
// QUIRA_GALERIA_VERIFICA is set, and tells each control out of reach.

#include <QString>
#include <QStringList>

class QWidget;

namespace host::gallery {

// The controls of `window` out of reach at that room, one line each; empty when all are
// reachable. The window is put back at its size afterwards.
QStringList unreachableControls(QWidget *window);
// When the check is asked for: prints "não cabe: NAME: ..." for each control out of
// reach and answers false; true otherwise.
bool checkFits(QWidget *window, const QString &name);

} // namespace host::gallery
