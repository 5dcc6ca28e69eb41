// The return screen as a clerk uses it, from the main window's "Retornos" menu on a
// fresh demo database: Itaú's answer to the demo batch chosen with "..." (the file
// dialog answered by typing into it) or typed in the path box and read with Enter; the
// whole grid in view at the size the screen opens with, and the size the clerk gave it
// kept for the next time; Santander's answer to a demo batch that answers one item twice.

#include "host/host_session.h"
#include "host/main_window.h"
#include "host/payment/payment_sending.h"
#include "tests/host/host_screen_test.h"
#include "tests/returns/itau_return_file.h"
#include "tests/support/file_dialog_answer.h"
#include "tests/support/test_paths.h"
#include "tests/support/window_waits.h"

#include "platform/db/query.h"
#include "platform/rtl/text_file.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/dialogs.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

using quira::returns::test::ItauOutcome;
using quira::test::filho;
using quira::test::quandoAparecer;

class ReturnScreenTest : public quira::test::HostScreenTest {
protected:
    // Sends demo batch 1 to Itaú: the file's lines.
    QStringList sendDemoBatch()
    {
        host::PaymentSending sending(*host::findRemittanceEntry(QStringLiteral("itau")), 1);
        sending.dialog().OpenDialog1.Execute = nullptr;
        EXPECT_EQ(sending.selectBatch(1), host::PaymentSending::Selection::Selected);
        EXPECT_TRUE(sending.send(session.library()));
        return rtl::readTextLines(sending.writtenPath());
    }

    // Itaú's answer to `remittance`, every item with the outcome `kind`, as `name` in the
    // test's folder.
    QString itauAnswer(const QStringList &remittance, ItauOutcome::Kind kind, const QString &name)
    {
        QMap<QString, ItauOutcome> outcomes;
        for (int item = 101; item <= 111; ++item)
            outcomes.insert(QString::number(item), {kind, QDate(2026, 12, 18), QStringLiteral("AP")});
        const QString path = m_dir.filePath(name);
        rtl::writeTextLines(path, quira::returns::test::itauReturnFrom(remittance, outcomes));
        return path;
    }

    // Opens "Retorno de pagamentos - Itaú" with the mouse and runs `drive` on the screen
    // once it shows; the screen is left with Escape.
    void openItauReturn(host::MainWindow &window, const std::function<void(QDialog *)> &drive)
    {
        openReturn(window, QStringLiteral("ex_processar_retorno_itau"), drive);
    }
    void openReturn(host::MainWindow &window, const QString &action, const std::function<void(QDialog *)> &drive)
    {
        bool driven = false;
        quandoAparecer("F_Processar_Retorno", [&](QWidget *screen) {
            drive(static_cast<QDialog *>(screen));
            QTest::keyClick(screen, Qt::Key_Escape);
            driven = true;
        });
        QMenuBar *bar = window.menuBar();
        auto *menu = window.findChild<QMenu *>(QStringLiteral("M_Retornos"));
        auto *entry = window.findChild<QAction *>(action);
        ASSERT_TRUE(menu && entry);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        ASSERT_TRUE(QTest::qWaitFor([&driven] { return driven; }, 10000));
    }
};

int gridRows(QDialog *screen) { return filho<QTableView>(screen, "DBGrid1")->model()->rowCount(); }

// The values the grid shows in the column headed `name` (its caption as shown, a break
// where the header breaks it), row by row.
QStringList gridColumn(QDialog *screen, const QString &name)
{
    const QAbstractItemModel *model = filho<QTableView>(screen, "DBGrid1")->model();
    QStringList values;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal).toString() != name)
            continue;
        for (int row = 0; row < model->rowCount(); ++row)
            values << model->index(row, column).data().toString();
    }
    return values;
}

// Answers the next message box with its OK button once it shows, keeping its text: the
// library's own boxes are real ones.
void okNextBox(QString &text)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        text = box->text();
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    timer->start();
}

TEST_F(ReturnScreenTest, AFileChosenWithTheDialogOrTypedAndEnteredFillsTheGrid)
{
    const QStringList remittance = sendDemoBatch();
    ASSERT_FALSE(remittance.isEmpty());
    const QString paid = itauAnswer(remittance, ItauOutcome::Paid, QStringLiteral("PAGOS.RET"));
    const QString scheduled = itauAnswer(remittance, ItauOutcome::Scheduled, QStringLiteral("AGENDA.RET"));
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QString dialogTitle;
    openItauReturn(window, [&](QDialog *screen) {
        EXPECT_EQ(screen->windowTitle(), "Processar Retorno");
        EXPECT_EQ(screen->parentWidget(), &window);
        auto *edit = filho<QLineEdit>(screen, "Edit2");
        auto *verdict = filho<QLabel>(screen, "Label8");
        auto *process = filho<QToolButton>(screen, "b_processa");
        EXPECT_EQ(gridRows(screen), 0);

        // "...": the dialog, answered, reads the file at once.
        quira::test::answerFileDialog(paid, dialogTitle);
        QTest::mouseClick(filho<QToolButton>(screen, "B_Arquivo"), Qt::LeftButton);
        EXPECT_EQ(edit->text(), paid);
        EXPECT_EQ(gridRows(screen), 11);
        EXPECT_EQ(verdict->text(), "Confirmação de Pagamentos");
        EXPECT_TRUE(process->isEnabled());

        // Enter on a typed path reads that file: every item only scheduled.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, scheduled);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(gridRows(screen), 11);
        EXPECT_EQ(verdict->text(), "Confirmação de Agendamento");
        EXPECT_FALSE(process->isEnabled());
        EXPECT_TRUE(screen->isVisible());  // Enter reads; it does not close the screen
    });
    EXPECT_EQ(dialogTitle, "Arquivo de retorno");
}

// What a right click on the grid shows: its items in their groups, "Processa Retorno" off
// until a file the bank answered is read; picked with the mouse.
QStringList rightClickMenu(QTableView *grid, const QString &pick, bool *pickEnabled = nullptr)
{
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *a : menu->actions()) {
            shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (a->text() == pick && pickEnabled)
                *pickEnabled = a->isEnabled();
        }
        for (QAction *a : menu->actions())
            if (a->text() == pick && a->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        menu->close();  // an item that is off closes nothing
    });
    QWidget *cell = grid->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), cell->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(cell, &click);
    QApplication::processEvents();
    return shown;
}

TEST_F(ReturnScreenTest, TheGridHasItsOwnMenuEmptyOrFilled)
{
    const QString paid = itauAnswer(sendDemoBatch(), ItauOutcome::Paid, QStringLiteral("PAGOS.RET"));
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QStringList items = {"&Arquivo...", "&Processa Retorno", "-", "&Sair"};
    bool closed = false;
    openItauReturn(window, [&](QDialog *screen) {
        auto *grid = filho<QTableView>(screen, "DBGrid1");
        QString dialogTitle;
        quira::test::answerFileDialog(paid, dialogTitle);
        bool processOn = true;
        EXPECT_EQ(rightClickMenu(grid, "&Processa Retorno", &processOn), items);
        EXPECT_FALSE(processOn);
        EXPECT_EQ(rightClickMenu(grid, "&Arquivo..."), items);
        EXPECT_EQ(dialogTitle, "Arquivo de retorno");
        ASSERT_EQ(gridRows(screen), 11);

        vcl::Answerer answerer;
        EXPECT_EQ(rightClickMenu(grid, "&Processa Retorno", &processOn), items);
        EXPECT_TRUE(processOn);
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, "Retorno processado: 11 pagamentos baixados.");
        rightClickMenu(grid, "&Sair");
        closed = !screen->isVisible();
    });
    EXPECT_TRUE(closed);
}

// Itaú confirms item 101 without the day it paid it: the item has no verdict, and its
// "Situação" says what the answer lacks where it stood empty; the others read "OK".
TEST_F(ReturnScreenTest, AnItemWithoutAVerdictSaysWhatTheAnswerLacks)
{
    const QStringList remittance = sendDemoBatch();
    QMap<QString, ItauOutcome> outcomes;
    for (int item = 101; item <= 111; ++item)
        outcomes.insert(QString::number(item), {ItauOutcome::Paid, item == 101 ? QDate() : QDate(2026, 12, 18), {}});
    const QString path = m_dir.filePath(QStringLiteral("SEMDATA.RET"));
    rtl::writeTextLines(path, quira::returns::test::itauReturnFrom(remittance, outcomes));
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    openItauReturn(window, [&](QDialog *screen) {
        auto *edit = filho<QLineEdit>(screen, "Edit2");
        edit->setFocus();
        QTest::keyClicks(edit, path);
        QTest::keyClick(edit, Qt::Key_Return);
        auto *grid = filho<QTableView>(screen, "DBGrid1");
        ASSERT_EQ(gridRows(screen), 11);
        QStringList verdicts, tips;
        for (int row = 0; row < gridRows(screen); ++row) {
            const QModelIndex cell = grid->model()->index(row, 1);
            verdicts << cell.data().toString();
            tips << cell.data(Qt::ToolTipRole).toString();
        }
        EXPECT_EQ(verdicts.count("OK"), 10);
        EXPECT_EQ(verdicts.count("SEM DATA DE PAGAMENTO"), 1) << verdicts.join(", ").toStdString();
        EXPECT_TRUE(tips.contains("O retorno não diz se o banco pagou, agendou ou recusou o item: sem data de "
                                  "pagamento. O item não é baixado."))
            << tips.join(" | ").toStdString();
    });
}

TEST_F(ReturnScreenTest, ItOpensShowingItsWholeGridAndThenAtTheSizeItWasGiven)
{
    const QString paid = itauAnswer(sendDemoBatch(), ItauOutcome::Paid, QStringLiteral("PAGOS.RET"));
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    openItauReturn(window, [&](QDialog *screen) {
        auto *grid = filho<QTableView>(screen, "DBGrid1");
        QHeaderView *header = grid->horizontalHeader();
        EXPECT_LE(header->length(), grid->viewport()->width());  // empty, it opens whole too
        auto *edit = filho<QLineEdit>(screen, "Edit2");
        edit->setFocus();
        QTest::keyClicks(edit, paid);
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_EQ(gridRows(screen), 11);
        QApplication::processEvents();

        EXPECT_TRUE(screen->screen()->availableGeometry().contains(screen->frameGeometry()))
            << screen->frameGeometry().width() << "x" << screen->frameGeometry().height();
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        for (int column = 0; column < header->count(); ++column) {
            SCOPED_TRACE(grid->model()->headerData(column, Qt::Horizontal).toString().toStdString());
            EXPECT_GE(header->sectionSize(column), static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(column));
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
        }
        EXPECT_LE(header->length(), grid->viewport()->width());
        screen->resize(1000, 560);
    });

    QSize reopened;
    openItauReturn(window, [&](QDialog *screen) { reopened = screen->size(); });
    EXPECT_EQ(reopened, QSize(1000, 560));
}

// Santander answers an item first with a refusal and further down with its payment: the
// clerk sees both answers in the grid, the refusal without a verdict and saying it was
// answered again, is warned with both lines, and "Processa Retorno" asks before it goes
// on: a No stops it.
TEST_F(ReturnScreenTest, AnItemAnsweredTwiceIsDecidedByItsPaymentAndTheClerkConfirms)
{
    {
        db::TQuery q;
        q.SetDatabase(&session.database());
        q.SQL.SetText(QStringLiteral("UPDATE QUIRA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E', NOME_ARQUIVO = "
                                     "'PG100301.REM' WHERE SEQUENCIAL_PAGAMENTO = 33"));
        q.ExecSQL();
    }
    const QString answer = quira::test::fixturePath(u"returns/retorno_033_cnab240_duas_respostas.ret");
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The library's boxes show, to be answered by the mouse.
    vcl::setBoxesAnsweredOnScreen(true);
    QString told;
    openReturn(window, QStringLiteral("ex_processar_retorno_santander"), [&](QDialog *screen) {
        auto *edit = filho<QLineEdit>(screen, "Edit2");
        okNextBox(told);
        edit->setFocus();
        QTest::keyClicks(edit, answer);
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_EQ(gridRows(screen), 3);
        EXPECT_EQ(gridColumn(screen, "Nº\npagto."), QStringList({"3301", "3303", "3303"}));
        EXPECT_EQ(gridColumn(screen, "IR1"), QStringList({"00", "01", "00"}));
        EXPECT_EQ(gridColumn(screen, "Situação"), QStringList({"OK", "RESPONDIDO DE NOVO", "OK"}));
        const QAbstractItemModel *model = filho<QTableView>(screen, "DBGrid1")->model();
        EXPECT_EQ(model->index(1, 1).data(Qt::ToolTipRole).toString(),
                  "O banco respondeu mais de uma vez por este item: outra resposta decide a sua situação.");
        const QString both = "o item 3303: a linha 7 diz recusada (01), a linha 9 diz paga em 11/03/2026 (00): vale "
                             "a linha 9";
        EXPECT_EQ(model->index(2, 1).data(Qt::ToolTipRole).toString(), both);
        EXPECT_EQ(filho<QLabel>(screen, "Label8")->text(), "Confirmação de Pagamentos");
        auto *process = filho<QToolButton>(screen, "b_processa");
        ASSERT_TRUE(process->isEnabled());
        vcl::setBoxesAnsweredOnScreen(false);
        vcl::Answerer answerer;
        answerer.reply(vcl::mrNo);
        QTest::mouseClick(process, Qt::LeftButton);
        ASSERT_EQ(answerer.count(), 1);  // the confirmation, and nothing after its No
        EXPECT_EQ(answerer.last().text, "O banco disse destes itens o que pede conferência antes de processar o "
                                        "retorno:\nNº 3 (pagamento 3303): " + both
                                            + "\n\nProcessar o retorno assim mesmo?");
        answerer.reply(vcl::mrYes);
        QTest::mouseClick(process, Qt::LeftButton);
        EXPECT_GE(answerer.count(), 2);  // confirmed: processing goes on
    });
    vcl::setBoxesAnsweredOnScreen(false);
    EXPECT_TRUE(told.contains("o item 3303: a linha 7 diz recusada (01), a linha 9 diz paga em 11/03/2026 (00)"))
        << told.toStdString();
    EXPECT_FALSE(told.contains("arquivo completo")) << told.toStdString();
}

// The clerk picks the remittance itself in place of the bank's answer: refused, with
// nothing to process. The bank's answer read, "Processa Retorno" says what it recorded,
// and "Sair" closes the screen.
TEST_F(ReturnScreenTest, ARemittanceIsRefusedTheAnswerIsProcessedAndSairCloses)
{
    const QStringList remittance = sendDemoBatch();
    const QString sent = m_dir.filePath(QStringLiteral("REMESSA.REM"));
    rtl::writeTextLines(sent, remittance);
    const QString paid = itauAnswer(remittance, ItauOutcome::Paid, QStringLiteral("PAGOS.RET"));
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The library's boxes show, to be answered by the mouse.
    vcl::setBoxesAnsweredOnScreen(true);
    bool closed = false;
    openItauReturn(window, [&](QDialog *screen) {
        auto *edit = filho<QLineEdit>(screen, "Edit2");
        auto *process = filho<QToolButton>(screen, "b_processa");
        QString refusal;
        okNextBox(refusal);
        edit->setFocus();
        QTest::keyClicks(edit, sent);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(refusal, "Atenção! Não pode ser processado no Retorno um arquivo de Remessa!");
        EXPECT_EQ(gridRows(screen), 0);
        EXPECT_FALSE(process->isEnabled());

        edit->selectAll();
        QTest::keyClicks(edit, paid);
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_EQ(gridRows(screen), 11);
        ASSERT_TRUE(process->isEnabled());
        vcl::Answerer answerer;
        QTest::mouseClick(process, Qt::LeftButton);
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, "Retorno processado: 11 pagamentos baixados.");
        EXPECT_EQ(gridRows(screen), 11);

        auto *sair = filho<QToolButton>(screen, "B_Sair");
        EXPECT_EQ(sair->text(), "&Sair");
        QTest::mouseClick(sair, Qt::LeftButton);
        closed = !screen->isVisible();
    });
    vcl::setBoxesAnsweredOnScreen(false);
    EXPECT_TRUE(closed);
}

} // namespace
