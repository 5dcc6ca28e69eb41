#pragma once
// How the gallery draws a screen: the window as it stands, under a title bar with its
// caption, as a person sees it on the desktop (several dialogs differ only by their
// caption); a dialog drawn over the screen it is opened from; and the main window with a
// menu open, as a person finds its entries.

#include <QByteArray>
#include <QImage>
#include <QString>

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

// The host's screens open as on a fresh installation in `folder`: the settings file
// `settingsFile` (named from the folder, so that a screen that shows its name shows the
// same on every run) and the folder as the current one, where the screens name their
// files from; both as they were once it goes.
class FreshInstallation {
public:
    FreshInstallation(const QString &folder, const QString &settingsFile);
    ~FreshInstallation();
    FreshInstallation(const FreshInstallation &) = delete;
    FreshInstallation &operator=(const FreshInstallation &) = delete;

private:
    QByteArray m_settings;
    QString m_previous;
};

// Runs `fn` on the modal dialog once one is showing, from inside its modal loop.
void whenModal(const std::function<void(QDialog *)> &fn);

} // namespace host::gallery
