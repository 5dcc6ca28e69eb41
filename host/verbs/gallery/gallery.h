#pragma once
// The gallery's pages of each area, given the gallery's way of drawing a screen that is
// not modal (shown, drawn into DIR/NAME.png, hidden).

#include <QString>
#include <functional>

class QWidget;

namespace host::gallery {

using ShowScreen = std::function<void(QWidget *screen, const QString &name)>;

// The bank register's screens over the demo database.
void bankScreens(const ShowScreen &show);

} // namespace host::gallery
