/*
 * Drives the host's real screens with simulated mouse and keyboard events and reads the outcome
 * back from grid models, widgets and the database. A modal window holds its opener inside its own
 * event loop, so responde and quandoModal are called before the action that opens it and poll from
 * a timer that keeps firing in that loop. Answers from responde stay in a shared list until
 * TearDown, which fails the test for those still waiting. SetUp opens the database, logs in and
 * starts the library, in that order.
 */
#include "tests/payables/host_screen_support.h"

#include "tests/support/host_program.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_server.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/vcl/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace quira::test::host_screen {

// The first match wins. A cell that holds no number reads as 0, so only a non-zero key identifies
// a title.
int linhaDe(QAbstractItemView *grid, int chave)
{
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 1).data(Qt::EditRole).toInt() == chave)
            return r;
    return -1;
}

// An invalid colour comes back both for a key that is not listed and for a row whose model sets no
// foreground.
QColor corDe(QAbstractItemView *grid, int chave)
{
    const int row = linhaDe(grid, chave);
    return row < 0 ? QColor() : grid->model()->index(row, 3).data(Qt::ForegroundRole).value<QColor>();
}

// Menu and entry are found by object name, not caption. A failed ASSERT leaves only this function,
// so the calling test runs on.
void clicaMenu(host::MainWindow &window, const char *menu, const char *entrada)
{
    QMenuBar *bar = window.menuBar();
    QMenu *m = window.findChild<QMenu *>(QLatin1String(menu));
    ASSERT_NE(m, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(m->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([m] { return m->isVisible(); }));
    QAction *action = m->findChild<QAction *>(QLatin1String(entrada));
    ASSERT_NE(action, nullptr);
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(action).center());
}

void tecla(QWidget *janela, int key, Qt::KeyboardModifiers modifiers)
{
    // A modal box or search that just closed may leave no window active (offscreen, no
    // window manager gives it back): the keys go to the window the user is in.
    if (QApplication::activeWindow() != janela->window()) {
        QApplication::setActiveWindow(janela->window());
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela->window()));
    }
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : janela, Qt::Key(key), modifiers);
}

void digita(QWidget *w, const QString &texto)
{
    w->setFocus();
    for (const QChar c : texto) {
        // The char overload serves ASCII only. A letter such as é (0xE9) goes as Key_unknown, with
        // the letter itself carried in the event's text.
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void digitaNaLista(QWidget *lista, const QString &texto)
{
    const int intervalo = QApplication::keyboardInputInterval();
    constexpr int kUmaBusca = 10 * 60 * 1000;
    // The interval belongs to the whole application, so the saved value is put back after the last
    // key. The constant is ten minutes in milliseconds.
    QApplication::setKeyboardInputInterval(kUmaBusca);
    lista->setFocus();
    QTest::keyClicks(lista, texto);
    QApplication::setKeyboardInputInterval(intervalo);
}

::testing::AssertionResult focoChegaEm(const char *nome)
{
    const auto onde = [] {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(nenhum)");
    };
    if (QTest::qWaitFor([&] { return onde() == QLatin1String(nome); }, 10000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the focus is in " << onde().toStdString() << ", not in " << nome;
}

namespace {

// The answers scripted by `responde` whose box has not shown yet, with what each expects.
QList<QPair<QPointer<QTimer>, QString>> &respostasPendentes()
{
    static QList<QPair<QPointer<QTimer>, QString>> pendentes;
    return pendentes;
}

} // namespace

// `contem` is checked after a box has been taken and does not choose between boxes: the first
// message box a poll finds gets this answer.
void responde(const QString &contem, const QString &botao, QStringList *respondidas)
{
    auto *timer = new QTimer;
    respostasPendentes().append({timer, contem});
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, contem, botao, respondidas] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa || !caixa->isVisible())
            return;
        // Stopped before the click, which may open another box whose event loop would let this
        // timer fire again. Deletion is deferred because the lambda is running from the timer's
        // own signal.
        timer->stop();
        timer->deleteLater();
        EXPECT_TRUE(caixa->text().contains(contem)) << caixa->text().toStdString();
        if (respondidas)
            *respondidas << caixa->text();
        for (QAbstractButton *b : caixa->buttons())
            if (b->text() == botao) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "the box has no button " << botao.toStdString();
        // The box is closed even without a matching button, or its modal loop would hold the test.
        caixa->reject();
    });
    timer->start();
}

void clicaAba(QWidget *pagina, const QString &aba)
{
    auto *abas = qobject_cast<QTabWidget *>(pagina);
    ASSERT_NE(abas, nullptr);
    QTabBar *barra = abas->tabBar();
    for (int i = 0; i < abas->count(); ++i)
        if (abas->tabText(i) == aba && abas->isTabVisible(i)) {
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
            return;
        }
    ADD_FAILURE() << "no visible tab " << aba.toStdString();
}

// The class name must match in full, namespace included; a derived class with its own name does
// not match. `fn` runs inside the window's modal loop. These timers are not in the list TearDown
// reads, so a test checks for itself that `fn` ran.
void quandoModal(const char *classe, std::function<void(QWidget *)> fn)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, classe, fn] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || QLatin1String(w->metaObject()->className()) != QLatin1String(classe))
            return;
        timer->stop();
        timer->deleteLater();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << classe;
        fn(w);
    });
    timer->start();
}

void HostScreen::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    qputenv("QUIRA_SETTINGS", m_dir.filePath("quirafin.ini").toUtf8());
    vcl::setBoxesAnsweredOnScreen(true);
    session.openDatabase(hostTestDatabase(m_dir.filePath("demo.db"), m_server));
    // As quira-host logs in: on a server the station's login works as the stand-in's account.
    session.logIn({});
    session.start(binaryPath(u"src/libquirafin.so"), host::HostSession::defaultHandOver(1, 1));
}

void HostScreen::TearDown()
{
    // An answer whose box never showed fails its own test and is not left to the next one.
    for (const auto &[timer, contem] : respostasPendentes())
        if (timer) {
            // A stopped timer that still exists was answered and only awaits its deferred
            // deletion. Deleting it here also drops the lambda, whose `respondidas` may point into
            // the finished test.
            if (timer->isActive())
                ADD_FAILURE() << "no box showed for the answer to \"" << contem.toStdString() << "\"";
            delete timer;
        }
    respostasPendentes().clear();
    session.stop();
    vcl::setBoxesAnsweredOnScreen(false);
}

// Reads the first column of the first row over the session's own connection; no row gives an
// invalid QVariant.
QVariant HostScreen::valor(const QString &sql)
{
    db::TQuery q;
    q.SetDatabase(&session.database());
    q.SQL.SetText(sql);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->Value();
}

} // namespace quira::test::host_screen
