// The cheque screen as the ERP reaches it: the host's main window with the loaded library,
// "Impressão" and "Impressão de cheques" by mouse, and the screen driven by keys inside
// its modal loop on the demo rows (a file, or a database of its own on the server in the
// run there).

#include "host/host_session.h"
#include "host/main_window.h"
#include "tests/support/host_program.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_server.h"
#include "tests/support/window_waits.h"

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
#include <memory>

namespace {

using quira::test::filho;
using quira::test::janela;
using quira::test::quandoAparecer;

// The demo database and the loaded library, as the host starts them.
class HostMenuCheques : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("QUIRA_SETTINGS", m_dir.filePath("quirafin.ini").toUtf8());
        m_session.openDatabase(quira::test::hostTestDatabase(m_dir.filePath("demo.db"), m_server));
        // As quira-host logs in: on a server the station's login works as the stand-in's account.
        m_session.logIn({});
        m_session.start(quira::test::binaryPath(u"src/libquirafin.so"), host::HostSession::defaultHandOver(1, 1));
    }
    void TearDown() override { m_session.stop(); }

    // "Impressão", "Impressão de cheques" clicked in the main window, `drive` given the
    // screen once it shows; true once the screen has been driven and has closed.
    bool openCheques(const std::function<void(QWidget *)> &drive)
    {
        host::MainWindow window(m_session);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        bool visto = false;
        quandoAparecer("F_Impressao_Cheque_Orvalen", [&](QWidget *tela) {
            visto = true;
            drive(tela);
        });
        QMenuBar *bar = window.menuBar();
        QMenu *menu = window.findChild<QMenu *>(QStringLiteral("M_Impressao"));
        if (!menu)
            return false;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
            return false;
        QAction *entrada = menu->findChild<QAction *>(QStringLiteral("ex_impressao_cheque_orvalen"));
        if (!entrada)
            return false;
        EXPECT_EQ(entrada->text(), QStringLiteral("Impressão de cheques"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entrada).center());
        return QTest::qWaitFor([&] { return visto && !janela("F_Impressao_Cheque_Orvalen"); }, 60000);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<quira::test::ServerDatabase> m_server;
    host::HostSession m_session;
};

TEST_F(HostMenuCheques, TheScreenFromTheImpressaoMenu)
{
    QString agencia, conta, inicial, nome;
    ASSERT_TRUE(openCheques([&](QWidget *tela) {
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
    }));
    EXPECT_EQ(agencia, "0350");
    EXPECT_EQ(conta, "12345");
    EXPECT_EQ(inicial, "42");
    EXPECT_EQ(nome, QStringLiteral("Conta Movimento Itaú"));
}

// The screen opens with the focus in "Banco", which shows 0: a click beside the zero and
// the bank's number typed give that bank, not the number with the zero after it.
TEST_F(HostMenuCheques, TheBankTypedAfterAClickReplacesTheZeroShown)
{
    QString digitado, nome;
    int avisos = -1;
    ASSERT_TRUE(openCheques([&](QWidget *tela) {
        auto *banco = filho<QLineEdit>(tela, "NumEdit_Banco");
        const int antes = vcl::problemsReported();
        QTest::mouseClick(banco, Qt::LeftButton, {}, QPoint(4, banco->height() / 2));
        QTest::keyClicks(banco, "341");
        digitado = banco->text();
        QTest::keyClick(banco, Qt::Key_Tab);
        nome = filho<QLineEdit>(tela, "Edit_NomeBanco")->text();
        avisos = vcl::problemsReported() - antes;
        QTest::mouseClick(filho<QToolButton>(tela, "B_Sair"), Qt::LeftButton);
    }));
    EXPECT_EQ(digitado, "341");
    EXPECT_EQ(nome, "BANCO ITAU SA");
    EXPECT_EQ(avisos, 0);
}

} // namespace
