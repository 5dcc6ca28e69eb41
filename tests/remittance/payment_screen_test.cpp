// The payment-sending screen as the ERP's user reaches it: from the main window's
// Pagamentos menu, with the library loaded on a fresh demo database, by clicks and keys.

#include "host/host_session.h"
#include "host/main_window.h"
#include "host/payment/payment_screen.h"
#include "host/payment/payment_sending.h"
#include "host/screen_driver.h"
#include "tests/host/host_menu.h"
#include "tests/support/host_program.h"
#include "tests/support/window_waits.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_server.h"

#include "platform/db/claim_locks.h"
#include "platform/db/database.h"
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
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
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
        m_session.openDatabase(quira::test::hostTestDatabase(m_dir.filePath(QStringLiteral("demo.db")), m_server));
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
    // The demo's database on the server, in the run there; before the session, so that
    // its connection closes before the database goes.
    std::unique_ptr<quira::test::ServerDatabase> m_server;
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

    // A statement of the database's owner, as another program changes what the module
    // works on (a trigger, here): on the server the station's user may not make one.
    void asOwner(const QString &sql)
    {
        if (!m_server) {
            m_session.database().Execute(sql);
            return;
        }
        db::TDatabase owner(QStringLiteral("Dono_Do_Banco"));
        owner.Params.SetValues(QStringLiteral("PATH"), m_server->url());
        owner.Open();
        owner.Execute(sql);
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

// Sent from another workstation while the list was shown: the clerk is told in which
// file, by which station and when, and the batch stays chosen, marked as sent, with
// nothing to send; the screen never moves on to another batch by itself.
TEST_F(PaymentScreenItems, ABatchSentElsewhereIsNotSentAgain)
{
    const QString reason = QStringLiteral("O pagamento 3 já foi enviado no arquivo /remessa/PG171200.REM pela estação "
                                          "caixa-2 (processo 4242) em 17/12/2026 10:30.");
    vcl::Answerer answerer;
    onSicoobBatch([&](QDialog *screen) {
        exec(QStringLiteral("update QUIRA_FIN.PAGAMENTO_ELETRONICO set SITUACAO = 'E', NOME_ARQUIVO = 'PG171200'"
                            " where SEQUENCIAL_PAGAMENTO = 3"));
        {
            db::TQuery q;
            q.SetDatabase(&m_session.database());
            q.SQL.SetText(QStringLiteral("insert into QUIRA_FIN.ENVIO_REMESSA_HISTORICO (SEQUENCIAL_PAGAMENTO, ENVIO,"
                                         " NOME_ARQUIVO, CAMINHO_ARQUIVO, USUARIO, ESTACAO, DATA) values (3, 1,"
                                         " 'PG171200', '/remessa/PG171200.REM', 'GERENTE', 'caixa-2 (processo 4242)',"
                                         " :data)"));
            q.ParamByName(QStringLiteral("data"))->SetValue(QDateTime(QDate(2026, 12, 17), QTime(10, 30)));
            q.ExecSQL();
        }
        answerer.clear();
        auto *send = screen->findChild<QPushButton *>(QStringLiteral("B_Enviar"));
        QTest::mouseClick(send, Qt::LeftButton);
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, reason);
        auto *batches = screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento"));
        EXPECT_EQ(batches->currentData().toInt(), 3);
        EXPECT_TRUE(batches->currentText().endsWith(" - enviado")) << batches->currentText().toStdString();
        EXPECT_EQ(text(screen, "L_Resultado"), reason);
        EXPECT_FALSE(send->isEnabled());
        EXPECT_FALSE(send->hasFocus());
        // Pressed again, it sends nothing.
        QTest::mouseClick(send, Qt::LeftButton);
        EXPECT_EQ(answerer.count(), 1);
        EXPECT_EQ(batches->currentData().toInt(), 3);
    });
    EXPECT_TRUE(QDir(host::HostSession::demoRemittanceFolder(m_session.databasePath())).entryList(QDir::Files).isEmpty());
    db::TQuery q;
    q.SetDatabase(&m_session.database());
    q.SQL.SetText(QStringLiteral("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 2"));
    q.Open();
    EXPECT_EQ(q.Fields[0]->AsString(), "A");
}

// A file the bank's transfer program lost: the clerk finds the batch among the sent ones,
// is asked with the earlier file, station and time named whether the bank got it, told
// that it then pays twice, and a Yes sends it again in a new file beside the first, which
// keeps the batch's own number; the batch's history names both. A No, the answer Enter
// gives, sends nothing.
TEST_F(PaymentScreenItems, ABatchSentGoesAgainFromTheSentListAfterTheQuestion)
{
    QString first, second;
    QStringList questions, defaults;
    // The module's boxes, answered as the clerk would: the question as `yes` says.
    bool yes = false;
    const host::BoxAnswerer boxes(
        [&](const QString &text) {
            if (!text.contains(QStringLiteral("Deseja enviá-lo novamente")))
                return int(vcl::mrOk);
            questions << text;
            const auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            defaults << (box && box->defaultButton() ? box->defaultButton()->text().remove(u'&') : QString());
            return int(yes ? vcl::mrYes : vcl::mrNo);
        },
        false);
    onSicoobBatch([&](QDialog *screen) {
        auto *send = screen->findChild<QPushButton *>(QStringLiteral("B_Enviar"));
        auto *batches = screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento"));
        QTest::mouseClick(send, Qt::LeftButton);
        ASSERT_TRUE(text(screen, "L_Resultado").startsWith("Arquivo gerado: "));
        first = text(screen, "L_Resultado").mid(16);

        auto *sentList = screen->findChild<QRadioButton *>(QStringLiteral("RB_Enviados"));
        ASSERT_NE(sentList, nullptr);
        QTest::mouseClick(sentList, Qt::LeftButton);
        ASSERT_TRUE(sentList->isChecked());
        EXPECT_EQ(itemsOf(batches), QStringList{"3"});
        const QString where = QStringLiteral("O pagamento 3 já foi enviado no arquivo %1 pela estação %2 em ")
                                  .arg(first, db::ClaimLocks::thisStation());
        EXPECT_TRUE(text(screen, "L_Resultado").startsWith(where)) << text(screen, "L_Resultado").toStdString();
        EXPECT_TRUE(send->isEnabled());

        QTest::mouseClick(send, Qt::LeftButton);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_FALSE(send->isEnabled());
        EXPECT_EQ(QDir(QFileInfo(first).absolutePath()).entryList(QDir::Files).size(), 1);

        // Chosen again, and Yes.
        QTest::mouseClick(screen->findChild<QRadioButton *>(QStringLiteral("RB_Aprovados")), Qt::LeftButton);
        QTest::mouseClick(sentList, Qt::LeftButton);
        ASSERT_EQ(batches->currentData().toInt(), 3);
        EXPECT_TRUE(send->isEnabled());
        yes = true;
        QTest::mouseClick(send, Qt::LeftButton);
        ASSERT_EQ(questions.size(), 2);
        ASSERT_TRUE(text(screen, "L_Resultado").startsWith("Arquivo gerado: ")) << text(screen, "L_Resultado").toStdString();
        second = text(screen, "L_Resultado").mid(16);
        EXPECT_FALSE(send->isEnabled());
        EXPECT_EQ(batches->currentData().toInt(), 3);
    });
    ASSERT_EQ(questions.size(), 2);
    const QRegularExpression asked(
        QStringLiteral("^O pagamento 3 já foi enviado no arquivo %1 pela estação %2 em \\d\\d/\\d\\d/\\d{4} "
                       "\\d\\d:\\d\\d\\.[\r\n]O banco recebeu esse arquivo\\? Se recebeu, um novo arquivo faz o banco "
                       "pagar duas vezes os títulos do pagamento\\.[\r\n]Envie novamente só se tiver certeza de que o "
                       "banco não recebeu o arquivo anterior\\. Deseja enviá-lo novamente, num novo arquivo com o mesmo "
                       "número de remessa \\(30\\)\\?$")
            .arg(QRegularExpression::escape(first), QRegularExpression::escape(db::ClaimLocks::thisStation())));
    EXPECT_TRUE(asked.match(questions[0]).hasMatch()) << questions[0].toStdString();
    EXPECT_EQ(questions[1], questions[0]);
    EXPECT_EQ(defaults, QStringList({QStringLiteral("Não"), QStringLiteral("Não")}));
    EXPECT_NE(second, first);
    const QString folder = host::HostSession::demoRemittanceFolder(m_session.databasePath());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              QStringList({QFileInfo(first).fileName(), QFileInfo(second).fileName()}));
    // Both files carry the batch's number (30) where the bank reads the file's.
    for (const QString &path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(file.readLine().mid(157, 6), "000030") << path.toStdString();
    }
    db::TQuery q;
    q.SetDatabase(&m_session.database());
    q.SQL.SetText(QStringLiteral("select ENVIO, NOME_ARQUIVO, CAMINHO_ARQUIVO, ESTACAO from"
                                 " QUIRA_FIN.ENVIO_REMESSA_HISTORICO where SEQUENCIAL_PAGAMENTO = 3 order by ENVIO"));
    q.Open();
    QStringList history;
    for (; !q.Eof(); q.Next())
        history << QStringLiteral("%1 %2 %3 %4").arg(q.Fields[0]->AsString(), q.Fields[1]->AsString(),
                                                     q.Fields[2]->AsString(), q.Fields[3]->AsString());
    const QString station = db::ClaimLocks::thisStation();
    EXPECT_EQ(history, QStringList({QStringLiteral("1 %1 %2 %3").arg(QFileInfo(first).completeBaseName(), first, station),
                                    QStringLiteral("2 %1 %2 %3").arg(QFileInfo(second).completeBaseName(), second,
                                                                     station)}));
}

// The file check rejects the file: it stays under a name no transfer program takes, the
// clerk is told where, and the batch's next run, once the fault is put right, leaves it
// as it was.
TEST_F(PaymentScreenItems, ARejectedFileStaysWhereTheClerkIsToldAndTheNextRunLeavesIt)
{
    // Another station changes the purpose of the credit's row while the file is written:
    // the lot the row was checked in has no item left, and the check finds the file one
    // item short.
    asOwner(QStringLiteral(
        "CREATE TRIGGER QUIRA_FIN.OUTRA_ESTACAO AFTER UPDATE OF CAMINHO_ARQUIVO ON QUIRA_FIN.ENVIO_REMESSA BEGIN"
        " UPDATE QUIRA_FIN.TITULO_PAGAR_MODALIDADE SET FINALIDADE_DOC = '99' WHERE ID_TITULO_PAGAR_MODALIDADE IN"
        " (SELECT M.ID_TITULO_PAGAR_MODALIDADE FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE M"
        " JOIN QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I ON I.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR"
        " WHERE I.SEQUENCIAL_PAGAMENTO = 3 AND M.MODALIDADE_PAGAMENTO = '01'); END"));
    QString purpose;
    {
        db::TQuery q;
        q.SetDatabase(&m_session.database());
        q.SQL.SetText(QStringLiteral("select M.FINALIDADE_DOC from QUIRA_FIN.TITULO_PAGAR_MODALIDADE M"
                                     " join QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                                     " on I.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR"
                                     " where I.SEQUENCIAL_PAGAMENTO = 3 and M.MODALIDADE_PAGAMENTO = '01'"));
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1);
        purpose = q.Fields[0]->AsString();
    }
    const QString folder = host::HostSession::demoRemittanceFolder(m_session.databasePath());
    const QString name = QStringLiteral("PG") + QDate::currentDate().toString(QStringLiteral("ddMM")) + QStringLiteral("00.REM");
    const QString rejected = folder + QStringLiteral(".%1.pagamento-3.recusado").arg(name);
    QStringList told;
    const host::BoxAnswerer boxes(
        [&](const QString &text) {
            told << text;
            return int(vcl::mrOk);
        },
        false);
    onSicoobBatch([&](QDialog *screen) {
        // No item is refused before the file is written: an error log shown would say why.
        const host::WhenShown noLog(QStringLiteral("TF_Preview"), [](QWidget *preview) {
            ADD_FAILURE() << "error log shown";
            preview->close();
        });
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("B_Enviar")), Qt::LeftButton);
        ASSERT_GE(told.size(), 2) << told.join('\n').toStdString();
        EXPECT_EQ(told.last(), QStringLiteral("O pagamento 3 não foi marcado como enviado e o arquivo não foi "
                                                    "entregue ao banco: o arquivo recusado ficou em %1.")
                                         .arg(rejected));
        EXPECT_EQ(text(screen, "L_Resultado"), "Arquivo de remessa do pagamento 3 não gerado.");
        EXPECT_FALSE(screen->findChild<QPushButton *>(QStringLiteral("B_Enviar"))->isEnabled());
    });
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList{QFileInfo(rejected).fileName()});
    QFile kept(rejected);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray bytes = kept.readAll();
    kept.close();
    EXPECT_TRUE(bytes.startsWith("756")) << bytes.left(40).toStdString();

    // The server names a trigger by its table, as Oracle does not.
    asOwner(m_server ? QStringLiteral("DROP TRIGGER OUTRA_ESTACAO ON QUIRA_FIN.ENVIO_REMESSA")
                     : QStringLiteral("DROP TRIGGER QUIRA_FIN.OUTRA_ESTACAO"));
    exec(QStringLiteral("update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set FINALIDADE_DOC = '%1' where FINALIDADE_DOC = '99'")
             .arg(purpose));
    onSicoobBatch([&](QDialog *screen) {
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("B_Enviar")), Qt::LeftButton);
        EXPECT_EQ(text(screen, "L_Resultado"), "Arquivo gerado: " + folder + name);
    });
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({QFileInfo(rejected).fileName(), name}));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), bytes);
}

// The day's first name is another batch's file (sent today for another payment date): the
// batch takes the day's next free name, with no box and no file dialog.
TEST_F(PaymentScreenItems, ABatchOfAnotherDateTakesTheDaysNextFreeName)
{
    {
        db::TQuery q;
        q.SetDatabase(&m_session.database());
        q.SQL.SetText(QStringLiteral("update QUIRA_FIN.PAGAMENTO_ELETRONICO set DATA_PAGAMENTO = :dia"
                                     " where SEQUENCIAL_PAGAMENTO = 2"));
        q.ParamByName(QStringLiteral("dia"))->SetValue(QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)));
        q.ExecSQL();
    }
    // Any file dialog that shows is counted and cancelled.
    int dialogs = 0;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && dialog->isVisible()) {
                ++dialogs;
                dialog->reject();
            }
    });
    poll.start();
    const QString folder = host::HostSession::demoRemittanceFolder(m_session.databasePath());
    const QString first = QStringLiteral("PG") + QDate::currentDate().toString(QStringLiteral("ddMM")) + "00.REM";
    const QString next = QStringLiteral("PG") + QDate::currentDate().toString(QStringLiteral("ddMM")) + "01.REM";
    QStringList told;
    const host::BoxAnswerer boxes(
        [&](const QString &text) {
            told << text;
            return int(vcl::mrOk);
        },
        false);
    onSicoobBatch([&](QDialog *screen) {
        auto *send = screen->findChild<QPushButton *>(QStringLiteral("B_Enviar"));
        QTest::mouseClick(send, Qt::LeftButton);
        EXPECT_EQ(text(screen, "L_Resultado"), "Arquivo gerado: " + folder + first);
        auto *batches = screen->findChild<QComboBox *>(QStringLiteral("CB_Pagamento"));
        batches->setFocus();
        QTest::keyClick(batches, batches->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(batches->currentData().toInt(), 2);
        QTest::mouseClick(send, Qt::LeftButton);
        EXPECT_EQ(text(screen, "L_Resultado"), "Arquivo gerado: " + folder + next);
    });
    poll.stop();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(told, QStringList({QStringLiteral("Arquivo %1 gerado !").arg(folder + first),
                                 QStringLiteral("Arquivo %1 gerado !").arg(folder + next)}));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), QStringList({first, next}));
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

// The day's names are all taken: the module asks for another name, and the user picks
// another folder and extension. The dialog takes no name a file has: it says so and stays
// open, never offering to replace the file. The screen names the file written, where it
// was written.
TEST_F(PaymentScreenItems, AFileChosenInTheDialogIsTheOneTheScreenShows)
{
    // Another batch of the same payment date sent in the day's 98th file: the counter's
    // name is the day's last, and it is there.
    exec(QStringLiteral("update QUIRA_FIN.PAGAMENTO_ELETRONICO set NOME_ARQUIVO = 'PG010198'"
                        " where SEQUENCIAL_PAGAMENTO = 2"));
    const QString folder = host::HostSession::demoRemittanceFolder(m_session.databasePath());
    const QString taken =
        folder + QStringLiteral("PG%1%2.REM").arg(QDate::currentDate().toString(QStringLiteral("ddMM")), "99");
    {
        QFile existing(taken);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly)) << taken.toStdString();
    }
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("outra"))));
    // The dialog, once it shows, is given the taken file, then the other folder's file
    // whole; a question of its own is counted and answered No.
    QString path, title, suggested;
    int shown = 0, questions = 0;
    QPointer<QFileDialog> seen;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            for (QMessageBox *box : dialog->findChildren<QMessageBox *>())
                if (box->isVisible()) {
                    ++questions;
                    box->reject();
                    return;
                }
            if (dialog != seen) {
                seen = dialog;
                ++shown;
                title = dialog->windowTitle();
                if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    suggested = name->text();
                dialog->selectFile(taken);
                static_cast<QDialog *>(dialog)->accept();
                return;
            }
            answer.stop();
            // Typed whole into the name box, which kept the focus the refusal gave back.
            const QString other = m_dir.filePath(QStringLiteral("outra/lote-sicoob.txt"));
            dialog->selectFile(other);
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(other);
            static_cast<QDialog *>(dialog)->accept();
            return;
        }
    });
    answer.start();
    // The dialog's own word is the host's; the module's boxes are answered OK.
    vcl::Answerer answerer;
    QStringList told;
    const host::BoxAnswerer boxes(
        [&](const QString &text) {
            told << text;
            return int(vcl::mrOk);
        },
        false);
    onSicoobBatch([&](QDialog *screen) {
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("B_Enviar")), Qt::LeftButton);
        const QString result = text(screen, "L_Resultado");
        ASSERT_TRUE(result.startsWith("Arquivo gerado: ")) << result.toStdString();
        path = result.mid(16);
    });
    answer.stop();
    EXPECT_EQ(title, "Arquivo de remessa");
    EXPECT_EQ(suggested, QFileInfo(taken).fileName());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(questions, 0);
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told[0].startsWith("O contador de arquivos de remessa dos pagamentos de ")) << told[0].toStdString();
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().type, vcl::MsgType::Warning);
    EXPECT_EQ(answerer.last().text,
              QStringLiteral("O arquivo %1 já existe no diretório! Por favor, digite outro nome!").arg(taken));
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

