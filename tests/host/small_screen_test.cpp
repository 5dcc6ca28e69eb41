// On a small screen of 1024 by 600: a title's detail and its payment-modality screen,
// reached as the modalidade verb reaches them, and every window the main window's menus
// open, each opens within the room the screen has, and the controls at their bottom and
// their right are reached by scrolling.

#include "host/main_window.h"
#include "host/modality_screen.h"
#include "tests/host/demo_library.h"
#include "tests/host/host_menu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using SmallScreen = quira::test::DemoLibrary;

// The room a window has on the screen beside its frame.
QSize roomOnTheScreen()
{
    constexpr QSize kFrame(16, 40);
    return QGuiApplication::primaryScreen()->availableGeometry().size() - kFrame;
}

// Whether the top left and the bottom right of `control` can each be brought within its
// window: every area that scrolls around it scrolled to that point, the point stands
// within every widget around it and within the part of the window the screen shows.
bool reachable(QWidget *control)
{
    QWidget *window = control->window();
    const QRect shown = QRect(QPoint(0, 0), window->size().boundedTo(roomOnTheScreen()));
    for (const QPoint &p : {QPoint(1, 1), QPoint(control->width() - 2, control->height() - 2)}) {
        QApplication::processEvents();
        for (QWidget *w = control->parentWidget(); w && w != window; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w); area && area->widget()) {
                const QPoint at = control->mapTo(area->widget(), p);
                area->ensureVisible(at.x(), at.y(), 2, 2);
            }
        QApplication::processEvents();
        for (QWidget *w = control->parentWidget(); w && w != window; w = w->parentWidget())
            if (!w->rect().contains(control->mapTo(w, p)))
                return false;
        if (!shown.contains(control->mapTo(window, p)))
            return false;
    }
    return true;
}

// The size of `window` as it opened, and whether it is within the room of the screen.
std::string opened(const QWidget *window)
{
    const QSize room = roomOnTheScreen();
    return window->objectName().toStdString() + " " + std::to_string(window->width()) + "x" +
           std::to_string(window->height()) +
           (window->width() <= room.width() && window->height() <= room.height() ? " cabe" : " não cabe");
}

TEST_F(SmallScreen, TheDetailAndTheModalityOpenWithinTheScreenAndScrollToTheirBottom)
{
    std::string modalidade, detalhe;
    bool qrCode = false, abas = false, saida = false;
    const QString falha = host::openModalityScreenUnsaved(session, 60, 0, [&](QWidget *tela) {
        modalidade = opened(tela->window());
        host::choosePayingBank(tela, 341);
        // "PIX QR-CODE" picked from the list of Itaú's kinds of payment, by its arrow key.
        if (auto *formas = tela->findChild<QComboBox *>("dbFormaLancamentoItau")) {
            QTest::mouseClick(formas, Qt::LeftButton);
            QApplication::processEvents();
            if (QWidget *lista = QApplication::activePopupWidget())
                QTest::keyClick(lista, Qt::Key_Escape);
            for (int i = 0; i < formas->count() && formas->currentText() != QLatin1String("PIX QR-CODE"); ++i)
                QTest::keyClick(formas, Qt::Key_Down);
            QTest::keyClick(formas, Qt::Key_Tab);
        }
        if (QWidget *campo = tela->findChild<QWidget *>("memoQRCode"))
            qrCode = campo->isVisibleTo(tela->window()) && reachable(campo);
        if (auto *sair = tela->findChild<QToolButton *>("B_Sair"))
            saida = reachable(sair);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String("F_Titulo_Pagar_Detalhe")) {
                detalhe = opened(w);
                if (auto *paginas = w->findChild<QTabWidget *>("PageControl1"))
                    abas = reachable(paginas);
            }
    });
    EXPECT_EQ(falha, QString());
    EXPECT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 600));
    EXPECT_TRUE(modalidade.ends_with(" cabe") && !modalidade.ends_with("não cabe")) << modalidade;
    EXPECT_TRUE(detalhe.ends_with(" cabe") && !detalhe.ends_with("não cabe")) << detalhe;
    EXPECT_TRUE(qrCode) << "the Pix QR-CODE field at the bottom of Itaú's page";
    EXPECT_TRUE(saida) << "the modality's tool bar";
    EXPECT_TRUE(abas) << "the bottom of the detail's tabs";
}

// What a clerk clicks, types in or reads a value from.
bool isControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w)
           || (qobject_cast<const QLabel *>(w) && !static_cast<const QLabel *>(w)->text().isEmpty());
}

// The control of `window` that stands farthest down and to the right as it is laid out.
QWidget *bottomRightControl(QWidget *window)
{
    QWidget *found = nullptr;
    int farthest = -1;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!isControl(w) || !w->isVisibleTo(window) || w->window() != window)
            continue;
        const QPoint corner = w->mapTo(window, QPoint(w->width(), w->height()));
        if (corner.x() + corner.y() > farthest) {
            farthest = corner.x() + corner.y();
            found = w;
        }
    }
    return found;
}

// The window as it opened: its size within the room or not, and its bottom-right control
// out of reach or not.
std::string onTheScreen(QWidget *window)
{
    QWidget *control = bottomRightControl(window);
    std::string seen = opened(window);
    if (!control || !reachable(control))
        seen += ", " + (control ? control->objectName().toStdString() : std::string("nenhum controle")) + " fora do alcance";
    return seen;
}

// Every entry of every menu clicked as a clerk clicks it, the main window itself first.
TEST_F(SmallScreen, EveryWindowOfTheMenusOpensWithinTheScreenAndReachesItsBottomRight)
{
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::vector<std::string> cut;
    const auto check = [&cut](QWidget *shown) {
        const std::string seen = onTheScreen(shown);
        if (!seen.ends_with(" cabe"))
            cut.push_back(seen);
    };
    check(&window);
    int visited = 0;
    for (QAction *title : window.menuBar()->actions())
        for (QAction *entry : title->menu()->actions()) {
            if (entry->isSeparator() || !entry->isEnabled() || entry->objectName() == QLatin1String("B_Sair"))
                continue;
            const QByteArray menu = title->menu()->objectName().toLatin1(), name = entry->objectName().toLatin1();
            EXPECT_TRUE(quira::test::openFromMenu(window, menu, name, nullptr, [&](QDialog *screen) {
                check(screen);
                screen->reject();
            })) << name.constData();
            ++visited;
        }
    EXPECT_GE(visited, 30);
    EXPECT_EQ(cut, std::vector<std::string>());
}

} // namespace
