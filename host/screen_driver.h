#pragma once
// For verbs that run a screen the library opened in its own modal loop: the host finds
// the screen among the application's top-level windows by its component name, as the ERP
// reaches a screen it did not build, and works it from inside that loop.

#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class QTimer;

namespace host {

// The visible top-level window of that name; nullptr when none.
QWidget *shownWindow(const QString &name);
// The visible top-level window of that class ("quira::modality::TF_Banco"), for a screen
// that bears no name of its own; nullptr when none.
QWidget *shownWindowOfClass(const char *className);

// Runs `step` once, from inside the loop that shows the window, when it has shown on two
// polls running (a screen's showing may pass events round once itself). Stops polling
// when destroyed, so that a screen that never showed leaves nothing behind.
class WhenShown {
public:
    WhenShown(const QString &name, std::function<void(QWidget *)> step);
    // The same for the window `find` finds (a dialog of Qt's own, found by its class).
    WhenShown(std::function<QWidget *()> find, std::function<void(QWidget *)> step);
    ~WhenShown();
    WhenShown(const WhenShown &) = delete;
    WhenShown &operator=(const WhenShown &) = delete;

    bool ran() const { return m_ran; }

private:
    std::unique_ptr<QTimer> m_timer;
    int m_seen = 0;
    bool m_ran = false;
};

// While it lives, the library's message boxes show as windows, on the offscreen platform
// too, and are answered from here as a person answers them: each box's text goes to the
// standard output (an error's or a warning's to the standard error), followed by the
// button clicked when the box offers more than one. `choose` names, by the box's text,
// the answer wanted (vcl::mrYes...); a box that does not offer it takes its safe answer:
// OK, else No, else Cancel.
// The last one made answers while it lives; `echo` false answers without printing.
class BoxAnswerer {
public:
    explicit BoxAnswerer(std::function<int(const QString &text)> choose, bool echo = true);
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer &) = delete;
    BoxAnswerer &operator=(const BoxAnswerer &) = delete;

private:
    std::unique_ptr<QTimer> m_timer;
    QWidget *m_seen = nullptr;
};

// Input as a person gives it, through the application's event delivery so that the
// screen's own focus and key handling (its fields' exit checks among them) run: a click
// into a control, a key pressed on it, and a box's text replaced by typing.
void clickInto(QWidget *control);
void clickAt(QWidget *control, const QPoint &at);
// The page of a tab widget brought to the front by a click on its tab.
void clickTabOf(QWidget *page);
// The tab of that caption, on any tab bar the screen shows, clicked; false when none.
bool clickTabCaptioned(QWidget *screen, const QString &caption);
void pressKey(QWidget *control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void typeInto(QWidget *box, const QString &text);
// The item of that text picked from a drop-down list as a person picks it: the list
// opened, the item made current in it and Enter pressed. False when it has no such item.
bool chooseInList(QWidget *list, const QString &text);

// The screen's control of that name and class, or a std::runtime_error naming it: a
// screen without it is not the one this host was written against.
template <class T>
T *controlOf(QWidget *screen, const char *name)
{
    T *found = screen->findChild<T *>(QLatin1String(name));
    if (!found)
        throw std::runtime_error(std::string("A tela ") + screen->objectName().toStdString() + " não tem " + name + ".");
    return found;
}

} // namespace host
