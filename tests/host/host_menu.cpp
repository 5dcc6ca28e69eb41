/*
 * Drives the host's screens with simulated mouse and keyboard input, so that a test goes through
 * the events a clerk's clicks would raise. One function opens a menu entry and hands the modal
 * dialog to the caller's callback; the rest read labels and lists or click in them. List rows are
 * found by the number in column 0, looked up again at each click, so a re-sorted list does no
 * harm.
 */
#include "tests/host/host_menu.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace quira::test {

bool openFromMenu(host::MainWindow &window, const char *menu, const char *entry, const char *screen,
                  const std::function<void(QDialog *)> &drive)
{
    QMenuBar *bar = window.menuBar();
    auto *opened = window.findChild<QMenu *>(QLatin1String(menu));
    auto *action = window.findChild<QAction *>(QLatin1String(entry));
    if (!opened || !action)
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(opened->menuAction()).center());
    if (!QTest::qWaitFor([opened] { return opened->isVisible(); }))
        return false;
    bool driven = false;
    QTimer poll;
    // The entry's click may not return until the dialog closes, so the work is done from this
    // timer, which keeps firing inside the dialog's own event loop; it must be started before the
    // click.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!shown || (screen && shown->objectName() != QLatin1String(screen)) || !shown->isVisible())
            return;
        // Stopped before `drive`, which may process events itself: a further tick would run it a
        // second time on the same dialog.
        poll.stop();
        driven = true;
        drive(shown);
        if (shown->isVisible())
            QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("B_Sair")), Qt::LeftButton);
    });
    poll.start(10);
    QTest::mouseClick(opened, Qt::LeftButton, {}, opened->actionGeometry(action).center());
    return QTest::qWaitFor([&driven] { return driven; }, 10000);
}

QString labelText(QWidget *screen, const char *name)
{
    auto *label = screen->findChild<QLabel *>(QLatin1String(name));
    EXPECT_NE(label, nullptr) << name;
    return label ? label->text() : QString();
}

int rowWithKey(QTableWidget *list, qint64 key)
{
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->item(row, 0) && list->item(row, 0)->text().toLongLong() == key)
            return row;
    return -1;
}

QList<qint64> keysOf(QTableWidget *list)
{
    QList<qint64> keys;
    // Unlike in rowWithKey, each row must have an item in column 0; text that is not a number
    // reads as 0.
    for (int row = 0; row < list->rowCount(); ++row)
        keys << list->item(row, 0)->text().toLongLong();
    return keys;
}

namespace {

void clickCell(QTableWidget *list, qint64 key, int column, Qt::KeyboardModifiers modifiers)
{
    const int row = rowWithKey(list, key);
    ASSERT_GE(row, 0) << "no row " << key;
    // The click is given in viewport coordinates, so a row scrolled out of view would be missed.
    list->scrollToItem(list->item(row, column));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row, column)).center());
}

} // namespace

void clickRow(QTableWidget *list, qint64 key, Qt::KeyboardModifiers modifiers) { clickCell(list, key, 1, modifiers); }

void tickRow(QTableWidget *list, qint64 key)
{
    // The box stands at the left of the key's cell: its middle is the cell's, not the box's.
    clickCell(list, key, 0, Qt::NoModifier);
    QTest::keyClick(list, Qt::Key_Space);
}

} // namespace quira::test
