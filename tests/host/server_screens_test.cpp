// The day's road at a station whose database is on a server, through the host's screens
// by clicks and keys from its main window, as on a database file: a title typed in
// "Títulos a pagar" and given its Itaú credit row on the detail's modality tab, stamped
// and approved, made into the day's batch and sent in one file, Itaú's answer to that file
// processed in "Retornos", the Cobrança's titles sent to the bank, and an invoice's boletos
// printed; each step found recorded on the server by another connection.

#include "host/main_window.h"
#include "host/printing/boleto_print_dialog.h"
#include "host/screen_driver.h"
#include "tests/host/day_road_steps.h"
#include "tests/host/host_menu.h"
#include "tests/host/host_screen_test.h"
#include "tests/payables/host_screen_support.h"
#include "tests/support/db_fixture.h"
#include "tests/support/test_server.h"
#include "tests/support/window_waits.h"

#include "platform/db/database.h"
#include "platform/rtl/text_file.h"
#include "platform/textprinter/recording_output.h"
#include "platform/textprinter/setup_dialog.h"
#include "platform/vcl/answerer.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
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

class ServerScreens : public quira::test::HostScreenTest {
protected:
    void SetUp() override
    {
        QUIRA_NEEDS_TEST_SERVER();
        HostScreenTest::SetUp();
        // What the screens wrote, read back by a connection of its own, as another station
        // would read it.
        host::HostSession::openOnServer(m_reader, session.databasePath(), false);
    }
    void TearDown() override
    {
        m_reader.Close();
        HostScreenTest::TearDown();
    }
    QString databaseToOpen() override
    {
        m_server = std::make_unique<quira::test::ServerDatabase>(quira::test::ServerContents::Demo);
        return m_server->url(QStringLiteral("quira_estacao"));
    }
    QString stored(const QString &sql) { return quira::test::firstValue(m_reader, sql).toString(); }

    db::TDatabase m_reader{QStringLiteral("Leitor_Servidor")};
};

// The row of the title list whose key is `key`, double-clicked.
void openRow(QAbstractItemView *grid, int key)
{
    const int row = linhaDe(grid, key);
    ASSERT_GE(row, 0) << key;
    const QRect cell = grid->visualRect(grid->model()->index(row, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The title typed as a clerk types it, due today; then opened again from the list, its
// credit row at Itaú added on the modality tab for the whole of it.
qint64 typeTitleWithItsModality(host::MainWindow &window, const std::function<QString(const QString &)> &stored)
{
    qint64 title = 0;
    bool typed = false, rowSaved = false;
    quandoAparecer("F_Titulo_Pagar", [&](QWidget *list) {
        ASSERT_NO_FATAL_FAILURE(day_road::typeTitleDueToday(list, QStringLiteral("SERVIDOR-1"), typed));
        title = stored(QStringLiteral("select SEQUENCIAL_TITULO_PAGAR from QUIRA_FIN.TITULO_PAGAR where NUMERO_TITULO = 'SERVIDOR-1'"))
                    .toLongLong();
        ASSERT_GT(title, 0);

        auto *grid = filho<QAbstractItemView>(list, "DBGrid1");
        tecla(list, Qt::Key_F9);
        quandoAparecer("F_Titulo_Pagar_Detalhe", [&](QWidget *detail) {
            clicaAba(filho<QWidget>(detail, "PageControl1"), QStringLiteral("Modalidade Pagamento"));
            quandoModal("quira::modality::TF_Titulo_Pagar_Detalhe_Modalidade", [&](QWidget *screen) {
                auto *bank = filho<QLineEdit>(screen, "DBEdit2");
                digita(bank, QStringLiteral("341"));
                tecla(screen, Qt::Key_Tab);
                // Itaú wants the kind of service the credit pays.
                day_road::chooseItauService(screen, QStringLiteral("Fornecedores"));
                QTest::mouseClick(filho<QToolButton>(screen, "B_Grava"), Qt::LeftButton);
                rowSaved = !screen->isVisible();
            });
            QTest::mouseClick(filho<QToolButton>(detail, "SpeedButton1"), Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return rowSaved; }, 30000));
            QTest::mouseClick(filho<QToolButton>(detail, "B_Sair"), Qt::LeftButton);
        });
        openRow(grid, int(title));
        ASSERT_TRUE(QTest::qWaitFor([&] { return rowSaved && !janela("F_Titulo_Pagar_Detalhe"); }, 60000));
        QTest::mouseClick(filho<QToolButton>(list, "B_Sair"), Qt::LeftButton);
    });
    clicaMenu(window, "M_Financeiro", "ex_titulo_pagar");
    EXPECT_TRUE(QTest::qWaitFor([&] { return typed && !janela("F_Titulo_Pagar"); }, 120000));
    return title;
}

TEST_F(ServerScreens, TheDaysRoadThroughTheScreensIsRecordedOnTheServer)
{
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_NE(session.database().Server(), nullptr);

    const qint64 title = typeTitleWithItsModality(window, [this](const QString &sql) { return stored(sql); });
    ASSERT_GT(title, 0);
    EXPECT_EQ(stored(QStringLiteral("select CODIGO_BANCO_MODALIDADE || '/' || MODALIDADE_PAGAMENTO || '/' || VALOR"
                                    " from QUIRA_FIN.TITULO_PAGAR_MODALIDADE where SEQUENCIAL_TITULO_PAGAR = %1")
                         .arg(title)),
              "341/01/1250");

    // Company 1 asks for two approvals: the clerk's click stamps, the manager's approves.
    QStringList approvals;
    ASSERT_NO_FATAL_FAILURE(day_road::stampAndApprove(window, session, title, approvals));
    EXPECT_EQ(approvals, (QStringList{"1 título vistado, à espera da aprovação.", "1 título aprovado."}));
    EXPECT_EQ(stored(QStringLiteral("select SITUACAO_APROVACAO from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = %1")
                         .arg(title)),
              "A");

    // "Lote de pagamentos do dia" of the Itaú account, of this title alone.
    QString made;
    ASSERT_NO_FATAL_FAILURE(day_road::makeDayBatch(window, title, made));
    const qint64 batch = stored(QStringLiteral("select SEQUENCIAL_PAGAMENTO from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO"
                                               " where SEQUENCIAL_TITULO_PAGAR = %1")
                                    .arg(title))
                             .toLongLong();
    ASSERT_GT(batch, 0);
    EXPECT_EQ(made, QStringLiteral("Lote %1 gerado: 1 título, R$ 1.250,00. Envie-o em Pagamentos.").arg(batch));

    // Sent from Itaú's "Enviar": one file, and the batch known sent.
    day_road::SentBatch sent;
    ASSERT_NO_FATAL_FAILURE(day_road::sendFromItau(window, batch, sent));
    const QString sentTo = sent.result;
    ASSERT_TRUE(sentTo.startsWith(QStringLiteral("Arquivo gerado: "))) << sentTo.toStdString();
    const QString file = sentTo.mid(16);
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(stored(QStringLiteral("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                         .arg(batch)),
              "E");

    // Itaú pays the file's item today; its answer read and processed in "Retornos".
    const QString answer = m_dir.filePath(QStringLiteral("SERVIDOR.RET"));
    ASSERT_NO_FATAL_FAILURE(day_road::writeItauAnswerPayingItsItem(rtl::readTextLines(file), answer));
    QString processed;
    ASSERT_TRUE(openFromMenu(window, "M_Retornos", "ex_processar_retorno_itau", "F_Processar_Retorno", [&](QDialog *screen) {
        vcl::Answerer answerer;
        day_road::typeReturnFile(screen, answer);
        EXPECT_EQ(filho<QTableView>(screen, "DBGrid1")->model()->rowCount(), 1);
        QTest::mouseClick(filho<QToolButton>(screen, "b_processa"), Qt::LeftButton);
        processed = answerer.count() ? answerer.last().text : QString();
        QTest::mouseClick(filho<QToolButton>(screen, "B_Sair"), Qt::LeftButton);
    }));
    EXPECT_TRUE(processed.startsWith(QStringLiteral("Retorno processado: 1 pagamento baixado"))) << processed.toStdString();
    EXPECT_EQ(stored(QStringLiteral("select RETORNO from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO where SEQUENCIAL_TITULO_PAGAR = %1")
                         .arg(title)),
              "O");
    EXPECT_EQ(stored(QStringLiteral("select to_char(DATA_BAIXA, 'DD/MM/YYYY') || ' ' || VALOR_PAGO from QUIRA_FIN.TITULO_PAGAR"
                                    " where SEQUENCIAL_TITULO_PAGAR = %1")
                         .arg(title)),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 1250"));

    // Cobrança: Itaú's two receivables marked with the space bar and sent to the bank.
    QString remitted;
    ASSERT_TRUE(openFromMenu(window, "M_Cobranca", "F_Cobranca", "F_Cobranca", [&](QDialog *screen) {
        auto *titles = filho<QTableWidget>(screen, "G_Titulos");
        for (const QString &number : {QStringLiteral("140-1"), QStringLiteral("140-2")}) {
            int row = -1;
            for (int r = 0; r < titles->rowCount(); ++r)
                if (titles->item(r, 0)->text() == number)
                    row = r;
            ASSERT_GE(row, 0) << number.toStdString();
            titles->setFocus();
            titles->setCurrentCell(row, 0);
            QTest::keyClick(titles, Qt::Key_Space);
        }
        QTest::mouseClick(filho<QAbstractButton>(screen, "B_Remessa"), Qt::LeftButton);
        remitted = labelText(screen, "L_Resultado");
        screen->reject();
    }));
    ASSERT_TRUE(remitted.startsWith(QStringLiteral("Remessa gravada: "))) << remitted.toStdString();
    const QString collectionFile = remitted.mid(17).section(QStringLiteral(" ("), 0, 0);
    EXPECT_TRUE(QFileInfo::exists(collectionFile)) << collectionFile.toStdString();
    EXPECT_EQ(stored(QStringLiteral("select count(*) from QUIRA_FIN.TITULO_RECEBER where NOME_ARQUIVO_COBRANCA = '%1'")
                         .arg(collectionFile)),
              "2");

    // Impressão: invoice 124's boletos on Bradesco's forms, numbered from 1500.
    textprinter::setSetupRunner([](textprinter::SetupChoice &, QWidget *) { return true; });
    auto recording = std::make_shared<textprinter::RecordingOutput>();
    ASSERT_TRUE(openFromMenu(window, "M_Impressao", "ex_imprime_boletos_nota_saida_bradesco",
                             "F_Nota_Faturada_Detalhe_Impressao", [&](QDialog *screen) {
                                 auto *dialog = static_cast<host::BoletoPrintDialog *>(screen);
                                 dialog->printer().setOutput(recording);
                                 auto *invoices = filho<QComboBox>(screen, "CB_Nota");
                                 invoices->setFocus();
                                 QTest::keyClick(invoices, Qt::Key_Down);  // invoice 124
                                 QTest::keyClicks(dialog->firstNumberEdit(), "1500");
                                 QTest::mouseClick(dialog->printButton(), Qt::LeftButton);
                                 screen->reject();
                             }));
    textprinter::setSetupRunner(nullptr);
    ASSERT_EQ(recording->documents().size(), 1u);
    EXPECT_EQ(recording->last().pages.size(), 2u);
    EXPECT_EQ(quira::test::rowsOf(m_reader, QStringLiteral("select NUMERO_TITULO_BANCO from QUIRA_FIN.TITULO_RECEBER"
                                                           " where NUMERO_TITULO_BANCO in ('1500', '1501')"
                                                           " order by NUMERO_TITULO_BANCO")),
              (QStringList{"1500", "1501"}));
}

} // namespace
