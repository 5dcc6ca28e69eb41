/*
 * Works the program's Qt screens from inside as a person would: it waits for windows, answers
 * message boxes, clicks, and types. Waiting and answering run on 20 ms timers, so they need a
 * running event loop and also work inside the loop of a modal dialog. Clicks and keys are sent
 * straight to the control and have been handled by the time the call returns. Living answerers
 * share one stack, and only the newest answers.
 */
#include "host/screen_driver.h"

#include "platform/vcl/dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTextStream>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <vector>

namespace host {

QWidget *shownWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Compares the exact class name in the meta-object. A class without Q_OBJECT reports its nearest
// base that has it, so host::ReturnScreen, as declared, would be found as "QDialog".
QWidget *shownWindowOfClass(const char *className)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && qstrcmp(w->metaObject()->className(), className) == 0)
            return w;
    return nullptr;
}

WhenShown::WhenShown(const QString &name, std::function<void(QWidget *)> step)
    : WhenShown([name] { return shownWindow(name); }, std::move(step))
{
}

// The step runs at most once. The timer's callback holds this object's address, so the object must
// stay where it is while it waits; destroying it ends the wait.
WhenShown::WhenShown(std::function<QWidget *()> find, std::function<void(QWidget *)> step)
    : m_timer(std::make_unique<QTimer>())
{
    m_timer->setInterval(20);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this, find, step] {
        QWidget *w = find();
        // Counts consecutive sightings and starts over on a miss: found, missing, found, found
        // gives 1, 0, 1, 2, and the step runs on the fourth poll.
        m_seen = w ? m_seen + 1 : 0;
        if (m_seen < 2)
            return;
        // Stopped before the step, which may open a modal dialog; its event loop would otherwise
        // keep firing this timer and run the step again.
        m_timer->stop();
        m_ran = true;
        QApplication::setActiveWindow(w);
        step(w);
    });
    m_timer->start();
}

WhenShown::~WhenShown() = default;

namespace {

QMessageBox *shownBox()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// The box's button giving `result`, else its safe answer's.
QAbstractButton *answerOf(QMessageBox *box, int result)
{
    const auto offering = [box](int wanted) -> QAbstractButton * {
        for (QAbstractButton *b : box->buttons())
            if (b->property("modalResult").toInt() == wanted)
                return b;
        return nullptr;
    };
    // A box that does not offer the wanted result gets OK, then No, then Cancel, whichever it has
    // first. Asked for Yes, a box with only OK is answered OK.
    for (const int r : {result, int(vcl::mrOk), int(vcl::mrNo), int(vcl::mrCancel)})
        if (QAbstractButton *b = offering(r))
            return b;
    // Null when the box has no buttons at all; the caller then rejects it.
    return box->buttons().value(0);
}

} // namespace

namespace {

std::vector<BoxAnswerer *> &answerers()
{
    static std::vector<BoxAnswerer *> stack;
    return stack;
}

} // namespace

BoxAnswerer::BoxAnswerer(std::function<int(const QString &text)> choose, bool echo) : m_timer(std::make_unique<QTimer>())
{
    vcl::setBoxesAnsweredOnScreen(true);
    answerers().push_back(this);
    m_timer->setInterval(20);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this, choose, echo] {
        // An answerer created while another lives takes over until it is destroyed, then the
        // earlier one resumes.
        if (answerers().back() != this)
            return;
        QMessageBox *box = shownBox();
        // A box is answered once it has shown on two polls running, as a screen is worked.
        const bool again = box && box == m_seen;
        m_seen = box;
        if (!again)
            return;
        // Forgotten before answering, so the next box must again show on two polls, even if it is
        // the same object shown anew.
        m_seen = nullptr;
        const bool problem = box->icon() == QMessageBox::Critical || box->icon() == QMessageBox::Warning;
        QAbstractButton *answer = answerOf(box, choose(box->text()));
        // Written before the click, which may close the box. Warnings and errors go to stderr, the
        // rest to stdout, and the button's caption is added only when there was a choice.
        if (echo) {
            QTextStream out(problem ? stderr : stdout);
            out << box->text();
            if (answer && box->buttons().size() > 1)
                out << u' ' << answer->text().remove(u'&');
            out << "\n";
            out.flush();
        }
        if (answer)
            answer->click();
        else
            box->reject();
    });
    m_timer->start();
}

BoxAnswerer::~BoxAnswerer()
{
    // Removed by value, not popped, so answerers may be destroyed in any order.
    std::erase(answerers(), this);
    // Boxes are answered on screen while any answerer lives.
    vcl::setBoxesAnsweredOnScreen(!answerers().empty());
}

void clickInto(QWidget *control) { clickAt(control, control->rect().center()); }

// The point is in the control's own coordinates. The events go to this very widget, not to a child
// lying under the point.
void clickAt(QWidget *control, const QPoint &at)
{
    // A click the window system delivers gives the focus first; one sent by the program
    // does not, so it is given here, for the same reason and with the same exit checks.
    if (control->isEnabled() && (control->focusPolicy() & Qt::ClickFocus) && !control->hasFocus())
        control->setFocus(Qt::MouseFocusReason);
    const QPointF inside(at);
    const QPointF global = control->mapToGlobal(inside);
    QMouseEvent press(QEvent::MouseButtonPress, inside, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &release);
}

void clickTabOf(QWidget *page)
{
    for (QWidget *w = page->parentWidget(); w; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            // The page's direct parent is the tab widget's inner stack, hence the walk upwards.
            // Only the nearest tab widget is tried; if the page is not one of its own tabs, the
            // exception below is thrown.
            const int index = tabs->indexOf(page);
            if (index < 0)
                break;
            QTabBar *bar = tabs->tabBar();
            clickAt(bar, bar->tabRect(index).center());
            return;
        }
    throw std::runtime_error("A página " + page->objectName().toStdString() + " não está numa aba.");
}

bool clickTabCaptioned(QWidget *screen, const QString &caption)
{
    for (QTabBar *bar : screen->findChildren<QTabBar *>())
        if (bar->isVisible())
            for (int i = 0; i < bar->count(); ++i)
                if (bar->tabText(i) == caption && bar->isTabVisible(i)) {
                    clickAt(bar, bar->tabRect(i).center());
                    return true;
                }
    return false;
}

namespace {

void keyClick(QWidget *control, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(control, &release);
}

} // namespace

void pressKey(QWidget *control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    keyClick(control, key, modifiers, QString());
}

bool chooseInList(QWidget *list, const QString &text)
{
    auto *box = qobject_cast<QComboBox *>(list);
    // The whole text must match, including case. A widget that is not a combo box also ends as -1
    // and returns false.
    const int index = box ? box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) : -1;
    if (index < 0)
        return false;
    box->showPopup();
    QAbstractItemView *view = box->view();
    // The row is chosen in the open list and confirmed with Return, so the combo box reacts as to
    // a user's choice and not to a change made by code.
    view->setCurrentIndex(view->model()->index(index, box->modelColumn(), view->rootIndex()));
    pressKey(view, Qt::Key_Return);
    if (box->view()->isVisible())
        box->hidePopup();
    // The list's pop-up took the keyboard: the screen has it again once the pop-up's
    // closing has gone round, as for a person.
    QApplication::processEvents();
    QApplication::setActiveWindow(box->window());
    box->setFocus(Qt::PopupFocusReason);
    return true;
}

void typeInto(QWidget *box, const QString &text)
{
    clickInto(box);
    // Home, then Shift+End: what is there is selected and the first key typed replaces it.
    pressKey(box, Qt::Key_Home);
    pressKey(box, Qt::Key_End, Qt::ShiftModifier);
    for (const QChar ch : text) {
        const QChar upper = ch.toUpper();
        // Qt's key codes for ASCII characters equal the upper-case character: 'a' is sent as 0x41.
        // 'ç' becomes 'Ç', 0xC7, outside that range, and goes as an unknown key; the character
        // itself travels in the event's text.
        keyClick(box, upper.unicode() < 0x80 ? int(upper.unicode()) : int(Qt::Key_unknown), Qt::NoModifier, QString(ch));
    }
}

} // namespace host
