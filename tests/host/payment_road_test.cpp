// A payment's whole road in the ERP, by clicks and keys from the main window: a title
// typed in "Títulos a pagar" and given a credit row at Itaú, stamped by the clerk and
// approved by the manager in "Financeiro", made into the day's batch of the Itaú account and sent in "Pagamentos",
// and Itaú's answer to that file read in "Retornos", where the title shows paid.

#include "host/main_window.h"
#include "host/modality_screen.h"
#include "host/screen_driver.h"
#include "tests/host/host_menu.h"
#include "tests/host/host_screen_test.h"
#include "tests/payables/host_screen_support.h"
#include "tests/returns/itau_return_file.h"
#include "tests/support/db_fixture.h"
#include "tests/support/window_waits.h"

#include "platform/rtl/text_file.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using quira::returns::test::ItauOutcome;
using quira::test::filho;
using quira::test::janela;
using quira::test::labelText;
using quira::test::openFromMenu;
using quira::test::quandoAparecer;
using namespace quira::test::host_screen;

const QString kItauAccount = QStringLiteral("341 - BANCO ITAU SA · Ag. 0350-0 · C/C 12345-1 (Conta Movimento Itaú)");

class PaymentRoadTest : public quira::test::HostScreenTest {
protected:
    QVariant value(const QString &sql) { return quira::test::firstValue(session.database(), sql); }
};

// The grid's cell of the row under the column captioned `caption`.
QString returnCell(QTableView *grid, int row, const QString &caption)
{
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == caption)
            return grid->model()->index(row, c).data().toString();
    ADD_FAILURE() << "no column " << caption.toStdString();
    return {};
}

TEST_F(PaymentRoadTest, ATitleTypedTodayIsApprovedBatchedSentAndShownPaidByItausAnswer)
{
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

    // Typed as a clerk types it, due today.
    bool typed = false;
    quandoAparecer("F_Titulo_Pagar", [&](QWidget *list) {
        quandoAparecer("F_Titulo_Pagar_Detalhe", [&](QWidget *detail) {
            typed = true;
            digita(filho<QLineEdit>(detail, "DBEdit2"), QStringLiteral("500"));
            digita(filho<QLineEdit>(detail, "DBEdit1"), QStringLiteral("ESTRADA-1"));
            digita(filho<QDateEdit>(detail, "DBDateEdit2"), today);
            digita(filho<QDateEdit>(detail, "DBDateEdit3"), today);
            digita(filho<QLineEdit>(detail, "DBEdit7"), QStringLiteral("1.250,00"));
            tecla(detail, Qt::Key_Tab);
            QTest::mouseClick(filho<QToolButton>(detail, "B_Grava"), Qt::LeftButton);
        });
        QTest::mouseClick(filho<QToolButton>(list, "B_Novo"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return typed && !janela("F_Titulo_Pagar_Detalhe"); }, 60000));
        QTest::mouseClick(filho<QToolButton>(list, "B_Sair"), Qt::LeftButton);
    });
    clicaMenu(window, "M_Financeiro", "ex_titulo_pagar");
    ASSERT_TRUE(QTest::qWaitFor([&] { return typed && !janela("F_Titulo_Pagar"); }, 90000));
    const qint64 title =
        value(QStringLiteral("select SEQUENCIAL_TITULO_PAGAR from QUIRA_FIN.TITULO_PAGAR where NUMERO_TITULO = 'ESTRADA-1'"))
            .toLongLong();
    ASSERT_GT(title, 0);

    // Its row at Itaú: a credit to the supplier's account there, for the whole of it.
    const QString failure = host::openModalityScreen(session, title, 0, [](QWidget *screen) {
        auto *bank = filho<QLineEdit>(screen, "DBEdit2");
        QTest::mouseClick(bank, Qt::LeftButton);
        QTest::keyClicks(bank, "341");
        QTest::keyClick(bank, Qt::Key_Tab);
        // Itaú wants the kind of service the credit pays.
        for (QRadioButton *service : filho<QWidget>(screen, "rgTipoServicoItau")->findChildren<QRadioButton *>())
            if (service->text() == QLatin1String("Fornecedores"))
                QTest::mouseClick(service, Qt::LeftButton);
        QTest::mouseClick(filho<QToolButton>(screen, "B_Grava"), Qt::LeftButton);
        if (screen->isVisible())
            QTest::mouseClick(filho<QToolButton>(screen, "B_Sair"), Qt::LeftButton);
    });
    ASSERT_EQ(failure, QString());
    ASSERT_EQ(value(QStringLiteral("select count(*) from QUIRA_FIN.TITULO_PAGAR_MODALIDADE where SEQUENCIAL_TITULO_PAGAR = %1"
                                   " and CODIGO_BANCO_MODALIDADE = 341 and MODALIDADE_PAGAMENTO = '01' and FINALIDADE_DOC = '20'"
                                   " and VALOR = 1250")
                        .arg(title))
                  .toInt(),
              1);

    // Company 1 asks for two approvals: the clerk's click stamps, the manager's approves.
    QStringList approvals;
    for (const QString &user : {QStringLiteral("QUIRA"), QStringLiteral("GERENTE")}) {
        session.logIn(user);
        ASSERT_TRUE(openFromMenu(window, "M_Financeiro", "TF_Aprovacao_Titulo_Pagar", "TF_Aprovacao_Titulo_Pagar",
                                 [&](QDialog *screen) {
                                     quira::test::clickRow(filho<QTableWidget>(screen, "G_Titulos"), title);
                                     QTest::mouseClick(filho<QPushButton>(screen, "B_Aprovar"), Qt::LeftButton);
                                     approvals << labelText(screen, "L_Resultado");
                                 }));
    }
    session.logIn(QStringLiteral("QUIRA"));
    EXPECT_EQ(approvals, (QStringList{"1 título vistado, à espera da aprovação.", "1 título aprovado."}));

    // The day's batch of the Itaú account, of this title alone.
    QString made;
    ASSERT_TRUE(openFromMenu(window, "M_Pagamentos", "TF_Pagamentos_Dia", "TF_Pagamentos_Dia", [&](QDialog *screen) {
        ASSERT_TRUE(host::chooseInList(filho<QComboBox>(screen, "CB_Conta"), kItauAccount));
        quira::test::tickRow(filho<QTableWidget>(screen, "G_Titulos"), title);
        QTest::mouseClick(filho<QPushButton>(screen, "B_GerarLote"), Qt::LeftButton);
        made = labelText(screen, "L_Resultado");
    }));
    const qint64 batch =
        value(QStringLiteral("select SEQUENCIAL_PAGAMENTO from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO"
                             " where SEQUENCIAL_TITULO_PAGAR = %1")
                  .arg(title))
            .toLongLong();
    EXPECT_EQ(made, QStringLiteral("Lote %1 gerado: 1 título, R$ 1.250,00. Envie-o em Pagamentos.").arg(batch));

    // Sent from Itaú's entry: the batch chosen shows its bank, its one item and the file.
    // A run stopped on its error log shows the log's preview: closed, so that the test
    // fails on what the log says instead of waiting on it.
    QTimer previewCloser;
    QObject::connect(&previewCloser, &QTimer::timeout, [] {
        if (QWidget *preview = janela("TF_Preview"))
            preview->close();
    });
    previewCloser.start(50);
    QString sentTo, bankShown, totals;
    ASSERT_TRUE(openFromMenu(window, "M_Pagamentos", "ex_gera_pagamento_eletronico_itau", "TF_Enviar_Pagamento_Banco",
                             [&](QDialog *screen) {
                                 auto *batches = filho<QComboBox>(screen, "CB_Pagamento");
                                 batches->setFocus();
                                 for (int i = 0; i < batches->count() && batches->currentData().toLongLong() != batch; ++i)
                                     QTest::keyClick(batches, Qt::Key_Down);
                                 ASSERT_EQ(batches->currentData().toLongLong(), batch);
                                 bankShown = labelText(screen, "L_Banco");
                                 totals = labelText(screen, "L_Totais");
                                 QTest::mouseClick(filho<QPushButton>(screen, "B_Enviar"), Qt::LeftButton);
                                 sentTo = labelText(screen, "L_Resultado");
                                 auto *log = filho<QTableWidget>(screen, "G_Log");
                                 for (int row = 0; row < log->rowCount(); ++row)
                                     sentTo += QLatin1Char('\n') + log->item(row, 2)->text();
                             }));
    EXPECT_EQ(bankShown, QStringLiteral("Banco: ") + kItauAccount);
    EXPECT_EQ(totals, "1 item · Total: R$ 1.250,00");
    ASSERT_TRUE(sentTo.startsWith(QStringLiteral("Arquivo gerado: "))) << sentTo.toStdString();
    EXPECT_EQ(value(QStringLiteral("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                        .arg(batch))
                  .toString(),
              "E");

    // Itaú pays every item of the file today; its answer read in "Retornos".
    const QStringList remittance = rtl::readTextLines(sentTo.mid(16));
    QMap<QString, ItauOutcome> outcomes;
    for (const QString &line : remittance)
        if (line.size() >= 93 && line.mid(7, 1) == QLatin1String("3") && line.mid(13, 1) == QLatin1String("A"))
            outcomes.insert(line.mid(73, 20).trimmed(), {ItauOutcome::Paid, QDate::currentDate(), {}});
    ASSERT_EQ(outcomes.size(), 1);
    const QString answer = m_dir.filePath(QStringLiteral("ESTRADA.RET"));
    rtl::writeTextLines(answer, quira::returns::test::itauReturnFrom(remittance, outcomes));
    QStringList read;
    ASSERT_TRUE(openFromMenu(window, "M_Retornos", "ex_processar_retorno_itau", "F_Processar_Retorno", [&](QDialog *screen) {
        auto *edit = filho<QLineEdit>(screen, "Edit2");
        edit->setFocus();
        QTest::keyClicks(edit, answer);
        QTest::keyClick(edit, Qt::Key_Return);
        auto *grid = filho<QTableView>(screen, "DBGrid1");
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            read << QStringList{returnCell(grid, row, QStringLiteral("Título")),
                                returnCell(grid, row, QStringLiteral("Situação")),
                                returnCell(grid, row, QStringLiteral("Valor\npago"))}
                        .join(QLatin1Char(' '));
        QTest::keyClick(screen, Qt::Key_Escape);
    }));
    // The bank's answer names the title by its key.
    EXPECT_EQ(read, QStringList{QStringLiteral("%1 OK 1.250,00").arg(title)});
}

} // namespace
