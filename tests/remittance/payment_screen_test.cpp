// The payment-sending screen as the ERP's user reaches it: from the main window's
// Pagamentos menu, with the library loaded on a fresh demo database, by clicks and keys.

#include "host/host_session.h"
#include "host/main_window.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "test_payment_screen";
    static char *argv[] = {name, nullptr};
    if (!qApp)
        new QApplication(argc, argv);
}

QStringList itemsOf(QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i).section(QLatin1Char(' '), 0, 0);
    return out;
}

// Opens the menu entry `exportName` of Pagamentos with the mouse and runs `drive` on the
// screen it shows, once the screen is up; the screen is left with "Sair".
bool openFromMenu(host::MainWindow &window, const char *exportName, const std::function<void(QDialog *)> &drive)
{
    QMenuBar *bar = window.menuBar();
    auto *menu = window.findChild<QMenu *>(QStringLiteral("M_Pagamentos"));
    auto *entry = window.findChild<QAction *>(QString::fromLatin1(exportName));
    if (!menu || !entry)
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        return false;
    bool driven = false;
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&driven, poll, drive] {
        auto *screen = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!screen || screen->objectName() != QLatin1String("TF_Enviar_Pagamento_Banco"))
            return;
        poll->stop();
        driven = true;
        drive(screen);
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("B_Sair")), Qt::LeftButton);
    });
    poll->start(10);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    const bool shown = QTest::qWaitFor([&driven] { return driven; }, 5000);
    delete poll;
    return shown;
}

// The host with the library loaded on a fresh demo database of its own.
class PaymentScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        qputenv("QUIRA_SETTINGS", m_dir.filePath(QStringLiteral("quirafin.ini")).toUtf8());
        m_session.openDatabase(m_dir.filePath(QStringLiteral("demo.db")));
        m_session.start(QStringLiteral(QUIRA_BINARY_DIR "/src/libquirafin.so"), host::HostSession::defaultHandOver(1, 1), 1);
    }
    void TearDown() override { m_session.stop(); }

    // The main window, shown, while `drive` uses it.
    void onMainWindow(const std::function<void(host::MainWindow &)> &drive)
    {
        host::MainWindow window(m_session);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        drive(window);
        window.hide();
    }

    QTemporaryDir m_dir;
    host::HostSession m_session;
};

} // namespace

TEST_F(PaymentScreen, FromTheMenuItListsItsBanksBatchesAndSendsOne)
{
    // The batches come newest first: the demo's two were made within the same moment or
    // one just after the other.
    QStringList before, after;
    onMainWindow([&before, &after](host::MainWindow &window) {
        // The generic entry lists the batches of Sicredi and Sicoob, and sends the second.
        ASSERT_TRUE(openFromMenu(window, "ex_gera_pagamento_eletronico_cnab240", [&](QDialog *screen) {
            auto *batches = screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento"));
            before = itemsOf(batches);
            batches->setFocus();
            QTest::keyClick(batches, Qt::Key_Down);
            QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("B_Enviar")), Qt::LeftButton);
            after = itemsOf(batches);
        }));
        QStringList listed = before;
        listed.sort();
        EXPECT_EQ(listed, (QStringList{"2", "3"}));
        EXPECT_EQ(after, before.mid(0, 1));

        // Each bank's own entry lists its batch alone.
        for (const auto &[entry, batch] : {std::pair{"ex_gera_pagamento_eletronico_bradescocnab240", "4"},
                                          std::pair{"ex_gera_pagamento_eletronico_brasil", "5"},
                                          std::pair{"ex_gera_pagamento_eletronico_itau", "1"}}) {
            QStringList listed;
            EXPECT_TRUE(openFromMenu(window, entry, [&](QDialog *screen) {
                listed = itemsOf(screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento")));
            })) << entry;
            EXPECT_EQ(listed, QStringList{QString::fromLatin1(batch)}) << entry;
        }
    });
    db::TQuery q;
    q.SetDatabase(&m_session.database());
    q.SQL.SetText(QStringLiteral("select SEQUENCIAL_PAGAMENTO, SITUACAO, NOME_ARQUIVO from QUIRA_FIN.PAGAMENTO_ELETRONICO"
                                 " where SITUACAO = 'E'"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    ASSERT_EQ(before.size(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->AsString(), before[1]);
    const QString written = host::HostSession::demoRemittanceFolder(m_session.databasePath())
        + q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString() + QStringLiteral(".REM");
    EXPECT_TRUE(QFile::exists(written)) << written.toStdString();
    q.Close();
}

TEST_F(PaymentScreen, TheSantanderEntrySendsItsBatchToATxtFile)
{
    onMainWindow([](host::MainWindow &window) {
        // Real and HSBC list their own batch.
        for (const auto &[entry, batch] : {std::pair{"ex_gera_pagamento_eletronico_real", "356"},
                                          std::pair{"ex_gera_pagamento_eletronico_hsbc", "399"}}) {
            QStringList listed;
            EXPECT_TRUE(openFromMenu(window, entry, [&](QDialog *screen) {
                listed = itemsOf(screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento")));
            })) << entry;
            EXPECT_EQ(listed, QStringList{QString::fromLatin1(batch)}) << entry;
        }

        QStringList before, after;
        ASSERT_TRUE(openFromMenu(window, "ex_gera_pagamento_eletronico_santander", [&](QDialog *screen) {
            auto *batches = screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento"));
            before = itemsOf(batches);
            auto *send = screen->findChild<QPushButton *>(QStringLiteral("B_Enviar"));
            send->setFocus();
            QTest::keyClick(send, Qt::Key_Space);
            after = itemsOf(batches);
        }));
        EXPECT_EQ(before, QStringList{"33"});
        EXPECT_EQ(after, QStringList());
    });
    db::TQuery q;
    q.SetDatabase(&m_session.database());
    q.SQL.SetText(QStringLiteral("select SITUACAO, NOME_ARQUIVO from QUIRA_FIN.PAGAMENTO_ELETRONICO"
                                 " where SEQUENCIAL_PAGAMENTO = 33"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("SITUACAO"))->AsString(), "E");
    const QString written = host::HostSession::demoRemittanceFolder(m_session.databasePath())
        + q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString() + QStringLiteral(".TXT");
    EXPECT_TRUE(QFile::exists(written)) << written.toStdString();
    q.Close();
}
