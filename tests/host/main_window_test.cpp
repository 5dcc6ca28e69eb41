// The host's main window as a clerk first meets it: the company, language and database
// in its status line, every entry of the module in the ERP's menus (those the loaded
// library lacks shown but switched off), and the size and place it was left at.

#include "host/entry.h"
#include "host/host_session.h"
#include "host/main_window.h"
#include "tests/host/host_screen_test.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An entry of the ERP that no version of the library exports.
QUIRA_HOST_ENTRY("ex_entrada_que_nao_existe", host::Menu::Cobranca, "Entrada de outra versão",
                 [](host::HostSession &, void *) {});

using MainWindowTest = quira::test::HostScreenTest;

QString statusText(host::MainWindow &window, const char *name)
{
    auto *label = window.statusBar()->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("(ausente)");
}

TEST_F(MainWindowTest, TheStatusLineNamesTheCompanyTheLanguageAndTheDatabase)
{
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "QUIRA ERP");
    EXPECT_EQ(statusText(window, "L_Empresa"), "Empresa 1 - Quira Demonstração Comércio Ltda");
    EXPECT_EQ(statusText(window, "L_Idioma"), "Idioma: Português");
    EXPECT_EQ(statusText(window, "L_BancoDados"), "Banco de dados: " + session.databasePath());
    for (const char *name : {"L_Empresa", "L_Idioma", "L_BancoDados"})
        EXPECT_TRUE(window.statusBar()->findChild<QLabel *>(QLatin1String(name))->isVisible()) << name;
}

TEST_F(MainWindowTest, EveryMenuOfTheErpStandsAndAnEntryTheLibraryLacksIsSwitchedOff)
{
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStringList menus;
    for (QAction *action : window.menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, (QStringList{"&Financeiro", "&Pagamentos", "&Retornos", "&Impressão", "&Cobrança"}));

    auto *missing = window.findChild<QAction *>(QStringLiteral("ex_entrada_que_nao_existe"));
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->isEnabled());
    EXPECT_EQ(missing->statusTip(), "A biblioteca carregada não exporta ex_entrada_que_nao_existe.");

    // The library's entries stand enabled, each in its menu.
    auto *itau = window.findChild<QAction *>(QStringLiteral("ex_processar_retorno_itau"));
    ASSERT_NE(itau, nullptr);
    EXPECT_TRUE(itau->isEnabled());
    EXPECT_TRUE(window.findChild<QMenu *>(QStringLiteral("M_Retornos"))->actions().contains(itau));

    // A menu opened with the mouse shows the switched-off entry among the others.
    auto *cobranca = window.findChild<QMenu *>(QStringLiteral("M_Cobranca"));
    QMenuBar *bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(cobranca->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([cobranca] { return cobranca->isVisible(); }));
    EXPECT_TRUE(cobranca->actions().contains(missing));
    QTest::keyClick(cobranca, Qt::Key_Escape);
}

TEST_F(MainWindowTest, ItOpensWhereItWasLeft)
{
    QRect first;
    {
        host::MainWindow window(session);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The first run opens it inside the screen.
        EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()));
        window.setGeometry(120, 90, 760, 520);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.geometry() == QRect(120, 90, 760, 520); }));
        first = window.geometry();
        window.close();
    }
    host::MainWindow again(session);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.geometry(), first);
}

} // namespace
