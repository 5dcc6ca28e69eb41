// The cheque screen as the ERP reaches it: the host's main window with the loaded library,
// "Impressão" and "Impressão de cheques" by mouse, and the screen driven by keys inside
// its modal loop on the demo rows.

#include "host/host_session.h"
#include "host/main_window.h"
#include "tests/support/window_waits.h"
#include "tests/support/test_paths.h"

#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

using quira::test::filho;
using quira::test::janela;
using quira::test::quandoAparecer;

TEST(HostMenuCheques, TheScreenFromTheImpressaoMenu)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("QUIRA_SETTINGS", dir.filePath("quirafin.ini").toUtf8());
    host::HostSession session;
    session.openDatabase(dir.filePath("demo.db"));
    session.start(quira::test::binaryPath(u"src/libquirafin.so"), host::HostSession::defaultHandOver(1, 1));
    {
        host::MainWindow window(session);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        bool visto = false;
        QString agencia, conta, inicial, nome;
        quandoAparecer("F_Impressao_Cheque_Orvalen", [&](QWidget *tela) {
            visto = true;
            EXPECT_EQ(tela->windowTitle(), QStringLiteral("Impressão dos Cheques"));
            auto *banco = filho<QLineEdit>(tela, "NumEdit_Banco");
            banco->setFocus();
            banco->selectAll();
            QTest::keyClicks(banco, "341");
            QTest::keyClick(banco, Qt::Key_Tab);
            agencia = filho<QLineEdit>(tela, "Edit1")->text();
            conta = filho<QLineEdit>(tela, "NumEdit_Conta")->text();
            inicial = filho<QLineEdit>(tela, "NumEdit_Inicial")->text();
            nome = filho<QLineEdit>(tela, "Edit_NomeConta")->text();
            QTest::mouseClick(filho<QToolButton>(tela, "B_Sair"), Qt::LeftButton);
        });
        QMenuBar *bar = window.menuBar();
        QMenu *menu = window.findChild<QMenu *>(QStringLiteral("M_Impressao"));
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QAction *entrada = menu->findChild<QAction *>(QStringLiteral("ex_impressao_cheque_orvalen"));
        ASSERT_NE(entrada, nullptr);
        EXPECT_EQ(entrada->text(), QStringLiteral("Impressão de cheques"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entrada).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return visto && !janela("F_Impressao_Cheque_Orvalen"); }, 60000));
        EXPECT_EQ(agencia, "0350");
        EXPECT_EQ(conta, "12345");
        EXPECT_EQ(inicial, "42");
        EXPECT_EQ(nome, QStringLiteral("Conta Movimento Itaú"));
    }
    session.stop();
}

// The screen opens with the focus in "Banco", which shows 0: a click beside the zero and
// the bank's number typed give that bank, not the number with the zero after it.
TEST(HostMenuCheques, TheBankTypedAfterAClickReplacesTheZeroShown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("QUIRA_SETTINGS", dir.filePath("quirafin.ini").toUtf8());
    host::HostSession session;
    session.openDatabase(dir.filePath("demo.db"));
    session.start(quira::test::binaryPath(u"src/libquirafin.so"), host::HostSession::defaultHandOver(1, 1));
    {
        host::MainWindow window(session);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        bool visto = false;
        QString digitado, nome;
        int avisos = -1;
        quandoAparecer("F_Impressao_Cheque_Orvalen", [&](QWidget *tela) {
            visto = true;
            auto *banco = filho<QLineEdit>(tela, "NumEdit_Banco");
            const int antes = vcl::problemsReported();
            QTest::mouseClick(banco, Qt::LeftButton, {}, QPoint(4, banco->height() / 2));
            QTest::keyClicks(banco, "341");
            digitado = banco->text();
            QTest::keyClick(banco, Qt::Key_Tab);
            nome = filho<QLineEdit>(tela, "Edit_NomeBanco")->text();
            avisos = vcl::problemsReported() - antes;
            QTest::mouseClick(filho<QToolButton>(tela, "B_Sair"), Qt::LeftButton);
        });
        QMenuBar *bar = window.menuBar();
        QMenu *menu = window.findChild<QMenu *>(QStringLiteral("M_Impressao"));
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QAction *entrada = menu->findChild<QAction *>(QStringLiteral("ex_impressao_cheque_orvalen"));
        ASSERT_NE(entrada, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entrada).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return visto && !janela("F_Impressao_Cheque_Orvalen"); }, 60000));
        EXPECT_EQ(digitado, "341");
        EXPECT_EQ(nome, "BANCO ITAU SA");
        EXPECT_EQ(avisos, 0);
    }
    session.stop();
}

} // namespace
