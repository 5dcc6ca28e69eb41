#pragma once
// What the gallery's pages share: one picture a screen, and the pages of each area.

class QDir;
class QString;
class QWidget;

namespace host::gallery {

// Shows the screen (at least 560 x 320), saves DIR/NAME.png and hides it again.
bool save(QWidget *w, const QDir &dir, const QString &name);

// The bank register's screens over the demo database.
bool bankScreens(const QDir &dir);

} // namespace host::gallery
