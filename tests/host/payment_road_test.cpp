// A payment's whole road in the ERP, by clicks and keys from the main window: a title
// typed in "Títulos a pagar" and given a credit row at Itaú, stamped by the clerk and
// approved by the manager in "Financeiro", made into the day's batch of the Itaú account and sent in "Pagamentos",
// and Itaú's answer to that file read in "Retornos", where the title shows paid.

#include "host/main_window.h"
#include "host/modality_screen.h"
#include "host/screen_driver.h"
#include "tests/host/day_road_steps.h"
#include "tests/host/host_menu.h"
#include "tests/host/host_screen_test.h"
#include "tests/payables/host_screen_support.h"
#include "tests/support/db_fixture.h"
#include "tests/support/window_waits.h"

#include "platform/rtl/text_file.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace quira::test;
using namespace quira::test::host_screen;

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

    // Typed as a clerk types it, due today.
    bool typed = false;
    quandoAparecer("F_Titulo_Pagar", [&](QWidget *list) {
        ASSERT_NO_FATAL_FAILURE(day_road::typeTitleDueToday(list, QStringLiteral("ESTRADA-1"), typed));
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
        day_road::chooseItauService(screen, QStringLiteral("Fornecedores"));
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
    ASSERT_NO_FATAL_FAILURE(day_road::stampAndApprove(window, session, title, approvals));
    EXPECT_EQ(approvals, (QStringList{"1 título vistado, à espera da aprovação.", "1 título aprovado."}));

    // The day's batch of the Itaú account, of this title alone.
    QString made;
    ASSERT_NO_FATAL_FAILURE(day_road::makeDayBatch(window, title, made));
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
    day_road::SentBatch sent;
    ASSERT_NO_FATAL_FAILURE(day_road::sendFromItau(window, batch, sent));
    QString sentTo = sent.result;
    for (const QString &line : sent.log)
        sentTo += QLatin1Char('\n') + line;
    EXPECT_EQ(sent.bank, QStringLiteral("Banco: ") + day_road::kItauAccount);
    EXPECT_EQ(sent.totals, "1 item · Total: R$ 1.250,00");
    ASSERT_TRUE(sentTo.startsWith(QStringLiteral("Arquivo gerado: "))) << sentTo.toStdString();
    EXPECT_EQ(value(QStringLiteral("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                        .arg(batch))
                  .toString(),
              "E");

    // Itaú pays every item of the file today; its answer read in "Retornos".
    const QString answer = m_dir.filePath(QStringLiteral("ESTRADA.RET"));
    ASSERT_NO_FATAL_FAILURE(day_road::writeItauAnswerPayingItsItem(rtl::readTextLines(sentTo.mid(16)), answer));
    QStringList read;
    ASSERT_TRUE(openFromMenu(window, "M_Retornos", "ex_processar_retorno_itau", "F_Processar_Retorno", [&](QDialog *screen) {
        day_road::typeReturnFile(screen, answer);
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
