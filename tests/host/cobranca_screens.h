#pragma once
// For the tests of the "Cobrança" menu: the host on a fresh demo database at the demo's
// moment, its main window shown, and a screen of the menu opened with the mouse and
// worked from inside its modal loop.

#include "host/main_window.h"
#include "tests/host/host_screen_test.h"
#include "tests/support/window_waits.h"

#include "platform/db/field.h"
#include "platform/db/param.h"
#include "platform/db/query.h"
#include "platform/rtl/clock.h"

#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

// Texts as text in the failures' messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace quira::test {

// The day the demo's receivables are seen on: before every due date.
inline QDateTime demoMoment()
{
    return QDateTime(QDate(2026, 12, 15), QTime(10, 0));
}

class CobrancaTest : public HostScreenTest {
protected:
    void SetUp() override
    {
        HostScreenTest::SetUp();
        window = std::make_unique<host::MainWindow>(session);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        HostScreenTest::TearDown();
    }

    QString settingsFile() const { return m_dir.filePath(QStringLiteral("quirafin.ini")); }

    // Opens the menu's entry `action` with the mouse and runs `drive` on its screen,
    // which is then closed with its "Sair". False when the entry or the screen did not come.
    bool fromMenu(const char *action, const char *screen, const std::function<void(QDialog *)> &drive)
    {
        QMenuBar *bar = window->menuBar();
        auto *menu = window->findChild<QMenu *>(QStringLiteral("M_Cobranca"));
        auto *entry = window->findChild<QAction *>(QLatin1String(action));
        if (!menu || !entry || !entry->isEnabled())
            return false;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
            return false;
        bool driven = false;
        quandoAparecer(screen, [&driven, drive](QWidget *w) {
            driven = true;
            auto *dialog = qobject_cast<QDialog *>(w);
            drive(dialog);
            if (auto *exit = w->findChild<QAbstractButton *>(QStringLiteral("B_Sair")))
                QTest::mouseClick(exit, Qt::LeftButton);
            else
                dialog->reject();
        });
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        return QTest::qWaitFor([&driven] { return driven; }, 10000) && !janela(screen);
    }

    // A receivable's column as the database holds it.
    QString stored(qint64 key, const char *column)
    {
        db::TQuery q;
        q.SetDatabase(&session.database());
        q.SQL.SetText(QStringLiteral("select %1 from QUIRA_FIN.TITULO_RECEBER where SEQUENCIAL_TITULO_RECEBER = %2")
                          .arg(QLatin1String(column))
                          .arg(key));
        q.Open();
        return q.FieldByName(QLatin1String(column))->AsString();
    }

    rtl::FixedClock clock{demoMoment()};
    std::unique_ptr<host::MainWindow> window;
};

// The list's row of the title numbered `number` ("140-1"); -1 when it is not listed.
inline int rowOf(QTableWidget *titles, const QString &number)
{
    for (int row = 0; row < titles->rowCount(); ++row)
        if (titles->item(row, 0)->text() == number)
            return row;
    return -1;
}

// Brings the cursor to title `number` with the keys: to the list's top, then down.
inline void goTo(QTableWidget *titles, const QString &number)
{
    const int row = rowOf(titles, number);
    ASSERT_GE(row, 0) << number.toStdString();
    titles->setFocus();
    QTest::keyClick(titles, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(titles, Qt::Key_Down);
    ASSERT_EQ(titles->currentRow(), row) << number.toStdString();
}

// Marks the titles numbered `numbers` as a clerk does: the cursor on each, the space bar.
inline void mark(QTableWidget *titles, const QStringList &numbers)
{
    for (const QString &n : numbers) {
        goTo(titles, n);
        QTest::keyClick(titles, Qt::Key_Space);
    }
}

// A file's bytes; none when it cannot be read.
inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Clicks the screen's button `name`.
inline void click(QWidget *screen, const char *name)
{
    auto *button = screen->findChild<QAbstractButton *>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace quira::test
