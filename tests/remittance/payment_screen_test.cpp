// The payment-sending screen as the ERP's user reaches it: from the main window's
// Pagamentos menu, with the library loaded on a fresh demo database, by clicks and keys.

#include "host/host_session.h"
#include "host/main_window.h"
#include "host/payment/payment_screen.h"
#include "host/payment/payment_sending.h"
#include "tests/host/host_menu.h"
#include "tests/support/window_waits.h"
#include "tests/support/test_paths.h"

#include "platform/db/field.h"
#include "platform/db/param.h"
#include "platform/db/query.h"
#include "platform/vcl/answerer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "test_payment_screen";
    static char *argv[] = {name, nullptr};
    if (!qApp)
        new QApplication(argc, argv);
}

QStringList itemsOf(QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i).section(QLatin1Char(' '), 0, 0);
    return out;
}

// Opens the menu entry `exportName` of Pagamentos with the mouse and runs `drive` on the
// screen it shows, once the screen is up; the screen is left with "Sair".
bool openFromMenu(host::MainWindow &window, const char *exportName, const std::function<void(QDialog *)> &drive)
{
    return quira::test::openFromMenu(window, "M_Pagamentos", exportName, "TF_Enviar_Pagamento_Banco", drive);
}

// Opens the entry, presses "Enviar" by the keyboard on the batch it proposes, and gives
// the batches listed before and after the sending.
bool sendByKeys(host::MainWindow &window, const char *exportName, QStringList &before, QStringList &after)
{
    return openFromMenu(window, exportName, [&](QDialog *screen) {
        auto *batches = screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento"));
        before = itemsOf(batches);
        auto *send = screen->findChild<QPushButton *>(QStringLiteral("B_Enviar"));
        send->setFocus();
        QTest::keyClick(send, Qt::Key_Space);
        after = itemsOf(batches);
    });
}

// The host with the library loaded on a fresh demo database of its own.
class PaymentScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        qputenv("QUIRA_SETTINGS", m_dir.filePath(QStringLiteral("quirafin.ini")).toUtf8());
        m_session.openDatabase(m_dir.filePath(QStringLiteral("demo.db")));
        m_session.start(quira::test::binaryPath(u"src/libquirafin.so"), host::HostSession::defaultHandOver(1, 1), 1);
    }
    void TearDown() override { m_session.stop(); }

    // The main window, shown, while `drive` uses it.
    void onMainWindow(const std::function<void(host::MainWindow &)> &drive)
    {
        host::MainWindow window(m_session);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        drive(window);
        window.hide();
    }

    // The batch is recorded as sent and its file, of that extension, is in the demo's folder.
    void expectSentTo(int batch, const char *extension)
    {
        db::TQuery q;
        q.SetDatabase(&m_session.database());
        q.SQL.SetText(QStringLiteral("select SITUACAO, NOME_ARQUIVO from QUIRA_FIN.PAGAMENTO_ELETRONICO"
                                     " where SEQUENCIAL_PAGAMENTO = %1").arg(batch));
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName(QStringLiteral("SITUACAO"))->AsString(), "E");
        const QString written = host::HostSession::demoRemittanceFolder(m_session.databasePath())
            + q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString() + QString::fromLatin1(extension);
        EXPECT_TRUE(QFile::exists(written)) << written.toStdString();
        q.Close();
    }

    QTemporaryDir m_dir;
    host::HostSession m_session;
};

} // namespace

TEST_F(PaymentScreen, FromTheMenuItListsItsBanksBatchesAndSendsOne)
{
    // The batches come newest first: the demo's two were made within the same moment or
    // one just after the other.
    QStringList before, after;
    onMainWindow([&before, &after](host::MainWindow &window) {
        // The generic entry lists the batches of Sicredi and Sicoob, and sends the second.
        ASSERT_TRUE(openFromMenu(window, "ex_gera_pagamento_eletronico_cnab240", [&](QDialog *screen) {
            auto *batches = screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento"));
            before = itemsOf(batches);
            batches->setFocus();
            QTest::keyClick(batches, Qt::Key_Down);
            QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("B_Enviar")), Qt::LeftButton);
            after = itemsOf(batches);
        }));
        QStringList listed = before;
        listed.sort();
        EXPECT_EQ(listed, (QStringList{"2", "3"}));
        // The batch sent stays listed, marked as sent.
        EXPECT_EQ(after, before);

        // Each bank's own entry lists its batches alone; Bradesco's by the layout of the
        // paying account: CNAB 240 as its register row names, PAG-FOR for account 4501.
        for (const auto &[entry, batches] :
             // Itaú and Bradesco hold their Pix in batches of their own (6, 7).
             {std::pair{"ex_gera_pagamento_eletronico_bradescocnab240", QStringList{"4", "6"}},
              std::pair{"ex_gera_pagamento_eletronico_brasil", QStringList{"5"}},
              std::pair{"ex_gera_pagamento_eletronico_itau", QStringList{"1", "7"}},
              std::pair{"ex_gera_pagamento_eletronico_bradesco", QStringList{"4501"}},
              std::pair{"ex_gera_pagamento_eletronico_bradesco_v2", QStringList{"4501"}},
              std::pair{"ex_gera_pagamento_eletronico_unibanco", QStringList{"4502"}},
              std::pair{"ex_gera_pagamento_eletronico_citibank", QStringList{"4504"}}}) {
            QStringList listed;
            EXPECT_TRUE(openFromMenu(window, entry, [&](QDialog *screen) {
                listed = itemsOf(screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento")));
            })) << entry;
            listed.sort();
            EXPECT_EQ(listed, batches) << entry;
        }
    });
    db::TQuery q;
    q.SetDatabase(&m_session.database());
    q.SQL.SetText(QStringLiteral("select SEQUENCIAL_PAGAMENTO, SITUACAO, NOME_ARQUIVO from QUIRA_FIN.PAGAMENTO_ELETRONICO"
                                 " where SITUACAO = 'E'"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    ASSERT_EQ(before.size(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->AsString(), before[1]);
    const QString written = host::HostSession::demoRemittanceFolder(m_session.databasePath())
        + q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString() + QStringLiteral(".REM");
    EXPECT_TRUE(QFile::exists(written)) << written.toStdString();
    q.Close();
}

TEST_F(PaymentScreen, TheSantanderEntrySendsItsBatchToATxtFile)
{
    onMainWindow([](host::MainWindow &window) {
        // Real and HSBC list their own batch.
        for (const auto &[entry, batch] : {std::pair{"ex_gera_pagamento_eletronico_real", "356"},
                                          std::pair{"ex_gera_pagamento_eletronico_hsbc", "399"}}) {
            QStringList listed;
            EXPECT_TRUE(openFromMenu(window, entry, [&](QDialog *screen) {
                listed = itemsOf(screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento")));
            })) << entry;
            EXPECT_EQ(listed, QStringList{QString::fromLatin1(batch)}) << entry;
        }

        QStringList before, after;
        ASSERT_TRUE(sendByKeys(window, "ex_gera_pagamento_eletronico_santander", before, after));
        EXPECT_EQ(before, QStringList{"33"});
        EXPECT_EQ(after, QStringList{"33"});
    });
    expectSentTo(33, ".TXT");
}

TEST_F(PaymentScreen, TheSafraEntrySendsItsBatchByKeys)
{
    QStringList before, after;
    onMainWindow([&before, &after](host::MainWindow &window) {
        ASSERT_TRUE(sendByKeys(window, "ex_gera_pagamento_eletronico_safra", before, after));
    });
    EXPECT_EQ(before, QStringList{"4503"});
    EXPECT_EQ(after, QStringList{"4503"});
    expectSentTo(4503, ".REM");
}

namespace {

// The screen with the folder opener recording what it is asked to open.
class PaymentScreenItems : public PaymentScreen {
protected:
    void SetUp() override
    {
        PaymentScreen::SetUp();
        m_previousOpener = host::PaymentScreen::setFolderOpener([this](const QString &folder) {
            opened << folder;
            return managerStarts;
        });
    }
    void TearDown() override
    {
        host::PaymentScreen::setFolderOpener(m_previousOpener);
        PaymentScreen::TearDown();
    }

    void exec(const QString &sql)
    {
        db::TQuery q;
        q.SetDatabase(&m_session.database());
        q.SQL.SetText(sql);
        q.ExecSQL();
    }

    // Opens the generic CNAB 240 entry and runs `drive` on the screen with Sicoob's
    // batch 3 chosen by key.
    void onSicoobBatch(const std::function<void(QDialog *)> &drive)
    {
        onMainWindow([&](host::MainWindow &window) {
            ASSERT_TRUE(openFromMenu(window, "ex_gera_pagamento_eletronico_cnab240", [&](QDialog *screen) {
                EXPECT_EQ(screen->parentWidget(), &window);
                auto *batches = screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento"));
                batches->setFocus();
                if (batches->currentData().toInt() != 3)
                    QTest::keyClick(batches, Qt::Key_Down);
                ASSERT_EQ(batches->currentData().toInt(), 3);
                drive(screen);
            }));
        });
    }

    QStringList opened;
    bool managerStarts = true;
    host::PaymentScreen::FolderOpener m_previousOpener;
};

QStringList column(QTableWidget *table, int col)
{
    QStringList out;
    for (int row = 0; row < table->rowCount(); ++row)
        out << (table->item(row, col) ? table->item(row, col)->text() : QString());
    out.sort();
    return out;
}

QString text(QDialog *screen, const char *label)
{
    return screen->findChild<QLabel *>(QLatin1String(label))->text();
}

TEST_F(PaymentScreenItems, TheBatchChosenShowsItsItemsCountAndTotalAndSendingShowsTheFile)
{
    QString path;
    onSicoobBatch([&](QDialog *screen) {
        // Sicoob's demo batch: a credit of 980,00, a DOC of 410,00, a slip of 450,00 and a
        // DARF of 75,50.
        auto *items = screen->findChild<QTableWidget *>(QStringLiteral("G_Itens"));
        EXPECT_EQ(text(screen, "L_Totais"), "4 itens · Total: R$ 1.915,50");
        EXPECT_EQ(column(items, 3), (QStringList{"410,00", "450,00", "75,50", "980,00"}));
        EXPECT_EQ(column(items, 1),
                  (QStringList{"01 - Crédito em conta", "03 - DOC", "16 - DARF", "30 - Boleto do Sicoob"}));
        EXPECT_EQ(column(items, 0), (QStringList{"Fornecedora Ação Ltda", "Fornecedora Ação Ltda",
                                                 "Fornecedora Ação Ltda", "José da Silva"}));
        auto *openFolder = screen->findChild<QPushButton *>(QStringLiteral("B_AbrirPasta"));
        EXPECT_FALSE(openFolder->isVisible());

        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("B_Enviar")), Qt::LeftButton);
        const QString result = text(screen, "L_Resultado");
        ASSERT_TRUE(result.startsWith("Arquivo gerado: ")) << result.toStdString();
        path = result.mid(16);
        EXPECT_TRUE(openFolder->isVisible());
        EXPECT_FALSE(screen->findChild<QTableWidget *>(QStringLiteral("G_Log"))->isVisible());
        QTest::mouseClick(openFolder, Qt::LeftButton);
    });
    EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(path.startsWith(host::HostSession::demoRemittanceFolder(m_session.databasePath())));
    EXPECT_EQ(opened, QStringList{QFileInfo(path).absolutePath()});
}

// A batch sent stays chosen, named as sent, with nothing more to send: a second press
// of "Enviar" cannot send the batch listed after it, and the file shown is the one of the
// batch chosen.
TEST_F(PaymentScreenItems, ABatchSentStaysChosenAndTheNextGoesOnlyOnceChosen)
{
    onSicoobBatch([&](QDialog *screen) {
        auto *batches = screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento"));
        auto *send = screen->findChild<QPushButton *>(QStringLiteral("B_Enviar"));
        EXPECT_EQ(text(screen, "L_Banco"),
                  "Banco: 756 - BANCO COOPERATIVO DO BRASIL SA · Ag. 3069-0 · C/C 98765-4 (Conta Movimento Sicoob)");
        QTest::mouseClick(send, Qt::LeftButton);
        ASSERT_EQ(batches->currentData().toInt(), 3);
        EXPECT_TRUE(batches->currentText().endsWith(" - enviado")) << batches->currentText().toStdString();
        EXPECT_FALSE(send->isEnabled());
        EXPECT_TRUE(text(screen, "L_Resultado").startsWith("Arquivo gerado: "));
        EXPECT_EQ(text(screen, "L_Totais"), "4 itens · Total: R$ 1.915,50");
        QTest::mouseClick(send, Qt::LeftButton);

        // Sicredi's batch, chosen, is shown without the other's file and can go.
        QTest::keyClick(batches, batches->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(batches->currentData().toInt(), 2);
        EXPECT_EQ(text(screen, "L_Resultado"), "");
        EXPECT_FALSE(screen->findChild<QPushButton *>(QStringLiteral("B_AbrirPasta"))->isVisible());
        EXPECT_TRUE(send->isEnabled());
        EXPECT_EQ(text(screen, "L_Banco"),
                  "Banco: 748 - BANCO COOPERATIVO SICREDI SA · Ag. 0101-1 · C/C 12345-6 (Conta Movimento Sicredi)");
    });
    db::TQuery q;
    q.SetDatabase(&m_session.database());
    q.SQL.SetText(QStringLiteral("select SEQUENCIAL_PAGAMENTO, SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO"
                                 " where SEQUENCIAL_PAGAMENTO in (2, 3) order by 1"));
    q.Open();
    QStringList situations;
    for (; !q.Eof(); q.Next())
        situations << q.Fields[0]->AsString() + q.Fields[1]->AsString();
    EXPECT_EQ(situations, (QStringList{"2A", "3E"}));
}

// Sent from another workstation while the list was shown: the clerk is told, and the
// list is read again.
TEST_F(PaymentScreenItems, ABatchSentElsewhereIsNotSentAgain)
{
    vcl::Answerer answerer;
    onSicoobBatch([&](QDialog *screen) {
        exec(QStringLiteral("update QUIRA_FIN.PAGAMENTO_ELETRONICO set SITUACAO = 'E' where SEQUENCIAL_PAGAMENTO = 3"));
        answerer.clear();
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("B_Enviar")), Qt::LeftButton);
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, "O pagamento 3 não está mais entre os aprovados para enviar.");
        EXPECT_EQ(itemsOf(screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento"))), QStringList{"2"});
        EXPECT_EQ(text(screen, "L_Resultado"), "");
    });
    EXPECT_TRUE(QDir(host::HostSession::demoRemittanceFolder(m_session.databasePath())).entryList(QDir::Files).isEmpty());
}

// A workstation where no file manager can be started: the clerk is told the folder.
TEST_F(PaymentScreenItems, OpenFolderNamesTheFolderWhenNoFileManagerStarts)
{
    managerStarts = false;
    QString path;
    vcl::Answerer answerer;
    onSicoobBatch([&](QDialog *screen) {
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("B_Enviar")), Qt::LeftButton);
        path = text(screen, "L_Resultado").mid(16);
        answerer.clear();
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("B_AbrirPasta")), Qt::LeftButton);
    });
    const QString folder = QFileInfo(path).absolutePath();
    EXPECT_EQ(opened, QStringList{folder});
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, "Não foi possível abrir um gerenciador de arquivos nesta estação.\r\n"
                                    "O arquivo de remessa está na pasta " + folder);
    EXPECT_EQ(answerer.last().type, vcl::MsgType::Information);
}

// A batch whose account has no remittance parameters says so when it is chosen, and
// cannot be sent until they are there.
TEST_F(PaymentScreenItems, ABatchWhoseAccountHasNoParametersSaysWhyItCannotBeSent)
{
    exec(QStringLiteral("delete from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO where SEQUENCIAL_CONTA_CORRENTE = 11"));
    onSicoobBatch([&](QDialog *screen) {
        auto *why = screen->findChild<QLabel *>(QStringLiteral("L_SemParametros"));
        auto *send = screen->findChild<QPushButton *>(QStringLiteral("B_Enviar"));
        EXPECT_TRUE(why->isVisible());
        EXPECT_EQ(why->text(), "A conta corrente deste pagamento não tem os parâmetros de pagamento eletrônico (o "
                               "diretório do arquivo de remessa): cadastre-os para enviá-lo.");
        EXPECT_FALSE(send->isEnabled());
        // Its items are still shown.
        EXPECT_EQ(text(screen, "L_Totais"), "4 itens · Total: R$ 1.915,50");
        // Sicredi's batch 2, whose account has them, can be sent.
        auto *batches = screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento"));
        QTest::keyClick(batches, batches->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(batches->currentData().toInt(), 2);
        EXPECT_FALSE(why->isVisible());
        EXPECT_TRUE(send->isEnabled());
    });
    db::TQuery q;
    q.SetDatabase(&m_session.database());
    q.SQL.SetText(QStringLiteral("select count(*) from QUIRA_FIN.PAGAMENTO_ELETRONICO where SITUACAO = 'E'"));
    q.Open();
    EXPECT_EQ(q.Fields[0]->AsInteger(), 0);
}

TEST_F(PaymentScreenItems, ARunStoppedByTheErrorLogShowsTheLog)
{
    exec(QStringLiteral("update QUIRA_FIN.TITULO_PAGAR set DATA_BAIXA = SYSDATE where SEQUENCIAL_TITULO_PAGAR = 302"));
    bool previewSeen = false;
    onSicoobBatch([&](QDialog *screen) {
        quira::test::quandoAparecer("TF_Preview", [&](QWidget *preview) {
            previewSeen = true;
            preview->close();
        });
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("B_Enviar")), Qt::LeftButton);
        EXPECT_EQ(text(screen, "L_Resultado"),
                  "Arquivo de remessa do pagamento 3 não gerado: 1 inconsistência(s) no lote.");
        auto *log = screen->findChild<QTableWidget *>(QStringLiteral("G_Log"));
        EXPECT_TRUE(log->isVisible());
        ASSERT_EQ(log->rowCount(), 1);
        EXPECT_EQ(log->item(0, 0)->text(), "1302");
        EXPECT_EQ(log->item(0, 2)->text(), "Título já está liquidado!");
        EXPECT_FALSE(screen->findChild<QPushButton *>(QStringLiteral("B_AbrirPasta"))->isVisible());
        // The batch stays among the approved, ready once the title is put right.
        QStringList listed = itemsOf(screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento")));
        listed.sort();
        EXPECT_EQ(listed, (QStringList{"2", "3"}));
    });
    EXPECT_TRUE(previewSeen);
    EXPECT_TRUE(opened.isEmpty());
}

// The day's file is there already: the module asks for another name, and the user picks
// another folder and extension. The screen names the file written, where it was written.
TEST_F(PaymentScreenItems, AFileChosenInTheDialogIsTheOneTheScreenShows)
{
    // The name the module gives the file: the day's counter of the batch's payment date.
    QString counter;
    {
        db::TQuery q;
        q.SetDatabase(&m_session.database());
        q.SQL.SetText(QStringLiteral("select DATA_PAGAMENTO from QUIRA_FIN.PAGAMENTO_ELETRONICO"
                                     " where SEQUENCIAL_PAGAMENTO = 3"));
        q.Open();
        const QDate paid = q.FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDate();
        q.Close();
        q.SQL.SetText(host::payment_sql::remessa);
        q.ParamByName(QStringLiteral("data"))->SetValue(QDateTime(paid, QTime(0, 0)));
        q.Open();
        counter = q.FieldByName(QStringLiteral("REMESSA"))->AsString();
        q.Close();
    }
    const QString folder = host::HostSession::demoRemittanceFolder(m_session.databasePath());
    const QString taken = folder + QStringLiteral("PG%1%2.REM")
                                       .arg(QDate::currentDate().toString(QStringLiteral("ddMM")))
                                       .arg(counter.rightJustified(2, u'0'));
    {
        QFile existing(taken);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly)) << taken.toStdString();
    }
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("outra"))));
    // The dialog, once it shows, is given the other folder's file whole.
    QString path, title, suggested;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            answer.stop();
            title = dialog->windowTitle();
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                suggested = name->text();
            dialog->selectFile(m_dir.filePath(QStringLiteral("outra/lote-sicoob.txt")));
            static_cast<QDialog *>(dialog)->accept();
            return;
        }
    });
    answer.start();
    onSicoobBatch([&](QDialog *screen) {
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("B_Enviar")), Qt::LeftButton);
        const QString result = text(screen, "L_Resultado");
        ASSERT_TRUE(result.startsWith("Arquivo gerado: ")) << result.toStdString();
        path = result.mid(16);
    });
    EXPECT_EQ(title, "Arquivo de remessa");
    EXPECT_EQ(suggested, QFileInfo(taken).fileName());
    EXPECT_EQ(path, m_dir.filePath(QStringLiteral("outra/LOTE-SICOOB.TXT")));
    EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_EQ(QFileInfo(taken).size(), 0);  // the file that was there is left alone
    db::TQuery q;
    q.SetDatabase(&m_session.database());
    q.SQL.SetText(QStringLiteral("select NOME_ARQUIVO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 3"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString(), "LOTE-SICOOB");
    q.Close();
}

} // namespace

