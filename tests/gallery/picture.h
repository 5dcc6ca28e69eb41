#pragma once
// How the gallery draws a screen: the window as it stands, under a title bar with its
// caption, as a person sees it on the desktop (several dialogs differ only by their
// caption); a dialog drawn over the screen it is opened from; and the main window with a
// menu open, as a person finds its entries.

#include <QImage>

#include <functional>

class QDialog;
class QWidget;

namespace host {
class MainWindow;
}

namespace host::gallery {

// The widget's picture; a window with a caption gets its title bar above it.
QImage picture(QWidget *w);
// `client`, a picture of window `w` drawn otherwise, under the window's title bar.
QImage withTitleBar(QWidget *w, const QImage &client);
// `dialog` centred over `under`, with a frame and a shadow, as a modal dialog stands
// over the screen that opened it.
QImage over(const QImage &under, const QImage &dialog);
// The main window at a clerk's size with its menu `menuName` ("M_Retornos") open.
QImage mainWindowWithMenu(host::MainWindow &window, const char *menuName);

// Runs `fn` on the modal dialog once one is showing, from inside its modal loop.
void whenModal(const std::function<void(QDialog *)> &fn);

} // namespace host::gallery
