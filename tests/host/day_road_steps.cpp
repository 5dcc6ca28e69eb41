/*
 * Plays a clerk's working day on the ERP's screens: a payable title is typed, approved by two
 * users, put in a day's batch, sent to the bank and answered by a return file. Screens reached
 * from the menu go through openFromMenu, whose callback does the clicks and copies what the labels
 * say into the caller's reference arguments. The title and batch numbers come in as arguments, so
 * the caller finds them between steps. An ASSERT inside a callback leaves only that callback, so
 * the caller learns of it through gtest's record of fatal failures, not through a return value.
 */
#include "tests/host/day_road_steps.h"

#include "host/screen_driver.h"
#include "tests/host/host_menu.h"
#include "tests/payables/host_screen_support.h"
#include "tests/returns/itau_return_file.h"
#include "tests/support/window_waits.h"

#include "platform/rtl/text_file.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace quira::test::day_road {

using namespace quira::test::host_screen;

void typeTitleDueToday(QWidget *list, const QString &number, bool &typed)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Registered before the click on B_Novo, so the handler is already waiting when the detail
    // window shows. It holds `typed` by reference, so the caller's flag must outlive the wait
    // below; number and date are copied.
    quandoAparecer("F_Titulo_Pagar_Detalhe", [&typed, number, today](QWidget *detail) {
        typed = true;
        digita(filho<QLineEdit>(detail, "DBEdit2"), QStringLiteral("500"));
        digita(filho<QLineEdit>(detail, "DBEdit1"), number);
        digita(filho<QDateEdit>(detail, "DBDateEdit2"), today);
        digita(filho<QDateEdit>(detail, "DBDateEdit3"), today);
        digita(filho<QLineEdit>(detail, "DBEdit7"), QStringLiteral("1.250,00"));
        tecla(detail, Qt::Key_Tab);
        QTest::mouseClick(filho<QToolButton>(detail, "B_Grava"), Qt::LeftButton);
    });
    QTest::mouseClick(filho<QToolButton>(list, "B_Novo"), Qt::LeftButton);
    // Both halves are needed: before the detail shows there is no such window either, and only
    // `typed` tells that moment from the one after saving. A detail that stays open fails here
    // after 60 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return typed && !janela("F_Titulo_Pagar_Detalhe"); }, 60000));
}

void chooseItauService(QWidget *screen, const QString &service)
{
    // The caption must equal `service` in full; with no match nothing is clicked and the earlier
    // choice stands.
    for (QRadioButton *button : filho<QWidget>(screen, "rgTipoServicoItau")->findChildren<QRadioButton *>())
        if (button->text() == service)
            QTest::mouseClick(button, Qt::LeftButton);
}

void stampAndApprove(host::MainWindow &window, host::HostSession &session, qint64 title, QStringList &approvals)
{
    // The order matters: QUIRA's stamp comes first, GERENTE's approval second, and `approvals`
    // gains one text for each in that order.
    for (const QString &user : {QStringLiteral("QUIRA"), QStringLiteral("GERENTE")}) {
        session.logIn(user);
        ASSERT_TRUE(openFromMenu(window, "M_Financeiro", "TF_Aprovacao_Titulo_Pagar", "TF_Aprovacao_Titulo_Pagar",
                                 [&](QDialog *screen) {
                                     clickRow(filho<QTableWidget>(screen, "G_Titulos"), title);
                                     QTest::mouseClick(filho<QPushButton>(screen, "B_Aprovar"), Qt::LeftButton);
                                     approvals << labelText(screen, "L_Resultado");
                                 }));
    }
    session.logIn(QStringLiteral("QUIRA"));
}

void makeDayBatch(host::MainWindow &window, qint64 title, QString &made)
{
    ASSERT_TRUE(openFromMenu(window, "M_Pagamentos", "TF_Pagamentos_Dia", "TF_Pagamentos_Dia", [&](QDialog *screen) {
        // If the account is not in the list the callback ends here, before a title is ticked, and
        // `made` keeps its earlier value.
        ASSERT_TRUE(host::chooseInList(filho<QComboBox>(screen, "CB_Conta"), kItauAccount));
        tickRow(filho<QTableWidget>(screen, "G_Titulos"), title);
        QTest::mouseClick(filho<QPushButton>(screen, "B_GerarLote"), Qt::LeftButton);
        made = labelText(screen, "L_Resultado");
    }));
}

void sendFromItau(host::MainWindow &window, qint64 batch, SentBatch &sent)
{
    ASSERT_TRUE(openFromMenu(window, "M_Pagamentos", "ex_gera_pagamento_eletronico_itau", "TF_Enviar_Pagamento_Banco",
                             [&](QDialog *screen) {
                                 auto *batches = filho<QComboBox>(screen, "CB_Pagamento");
                                 batches->setFocus();
                                 // Walks down by keys as a clerk would, and the count bounds the
                                 // walk, so a batch missing from the list ends the loop and fails
                                 // the assertion below instead of looping on.
                                 for (int i = 0; i < batches->count() && batches->currentData().toLongLong() != batch; ++i)
                                     QTest::keyClick(batches, Qt::Key_Down);
                                 ASSERT_EQ(batches->currentData().toLongLong(), batch);
                                 // Bank and totals are read before the click, so they describe the
                                 // batch as chosen; result and log are read after it, so they tell
                                 // of the run.
                                 sent.bank = labelText(screen, "L_Banco");
                                 sent.totals = labelText(screen, "L_Totais");
                                 QTest::mouseClick(filho<QPushButton>(screen, "B_Enviar"), Qt::LeftButton);
                                 sent.result = labelText(screen, "L_Resultado");
                                 auto *log = filho<QTableWidget>(screen, "G_Log");
                                 for (int row = 0; row < log->rowCount(); ++row)
                                     sent.log << log->item(row, 2)->text();
                             }));
}

void writeItauAnswerPayingItsItem(const QStringList &remittance, const QString &answer)
{
    using quira::returns::test::ItauOutcome;
    QMap<QString, ItauOutcome> outcomes;
    // Offsets count from zero: an item line has "3" at 7 and "A" at 13, and its key fills 73 to
    // 92, hence the minimum size of 93. The trimmed key is what the answer is matched by.
    for (const QString &line : remittance)
        if (line.size() >= 93 && line.mid(7, 1) == QLatin1String("3") && line.mid(13, 1) == QLatin1String("A"))
            outcomes.insert(line.mid(73, 20).trimmed(), {ItauOutcome::Paid, QDate::currentDate(), {}});
    // Checked before writing, so a remittance with no item, or with two different keys, leaves no
    // answer file. Lines that repeat one key count once, as the map keeps one entry for each.
    ASSERT_EQ(outcomes.size(), 1);
    rtl::writeTextLines(answer, quira::returns::test::itauReturnFrom(remittance, outcomes));
}

void typeReturnFile(QWidget *screen, const QString &answer)
{
    auto *edit = filho<QLineEdit>(screen, "Edit2");
    edit->setFocus();
    QTest::keyClicks(edit, answer);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace quira::test::day_road
