#pragma once
// Windows on small screens: a screen opens no taller or wider than the room its screen
// gives it with a window's frame round it, and a part that cannot shrink into that room
// scrolls to what lies past it.

class QScrollArea;
class QWidget;

namespace vcl {

// Cuts `window` down to the room of the screen it opens on, its frame included. A dialog
// whose layout cannot shrink into that room gets its whole content in a scroll area.
// Called as the window first shows, once its layout has set its least size; a window is
// fitted once, later calls leave it as it is.
void fitToScreen(QWidget *window);

// From now on every window of the application is fitted to its screen as it is first
// shown, whatever made it; calling it again changes nothing.
void fitEveryWindowToScreen();

// Puts `content` in a frameless scroll area in its place in its parent's layout: the
// content takes the area's whole room while it fits and scrolls once the window is
// smaller than it can shrink to.
QScrollArea *scrollWhenCut(QWidget *content);

} // namespace vcl
