// "retorno itau ARQUIVO --processa" as stations run it: the demo's batch 1 sent by
// "remessa", Itaú's answer to that file (ten items paid, one refused) processed by two
// programs at once, twice in a row, and by a program killed at each moment it makes a
// write last on the disk. Every paid title is settled once, whatever happened.

#include "tests/returns/itau_return_file.h"
#include "tests/support/host_program.h"
#include "tests/support/test_paths.h"

#include "platform/rtl/text_file.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using quira::returns::test::ItauOutcome;
using quira::test::HostRun;

const QDate kPaidOn(2026, 12, 18);
const QString kSettled = QStringLiteral("Retorno processado: 10 pagamentos baixados, 1 recusado, que pode ir em novo lote.");

class ReturnProcessingProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const HostRun sent = host({"--database", m_base, "remessa", "itau", "--pagamento", "1"});
        ASSERT_EQ(sent.status, 0) << sent.err.toStdString();
        // Itaú pays every item of the file on the 18th but item 102, which it refuses.
        QMap<QString, ItauOutcome> outcomes;
        for (int item = 101; item <= 111; ++item)
            outcomes.insert(QString::number(item), item == 102 ? ItauOutcome{ItauOutcome::Rejected, {}, "AG"}
                                                               : ItauOutcome{ItauOutcome::Paid, kPaidOn, {}});
        rtl::writeTextLines(m_answer, quira::returns::test::itauReturnFrom(rtl::readTextLines(sent.out.trimmed().split(QLatin1Char('\n')).last()), outcomes));
    }

    HostRun host(const QStringList &arguments) { return quira::test::runHost(arguments, {}, m_settings); }
    QStringList processing(const QString &database) const
    {
        return {"--database", database, "retorno", "itau", m_answer, "--processa"};
    }

    // The demo database with batch 1 sent, copied for one try.
    QString copy(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(m_base, path));
        return path;
    }

    // Read as the next program reads it: a journal a killed one left is rolled back first.
    static QString value(const QString &database, const char *sql)
    {
        sqlite3 *handle = nullptr;
        QString result;
        if (sqlite3_open_v2(QFile::encodeName(database).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt *statement = nullptr;
            if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
                result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            sqlite3_finalize(statement);
        }
        sqlite3_close(handle);
        return result;
    }

    // What processing recorded of batch 1: its items' answers in their order, the titles
    // settled by the bank and their payments, each title's paid amount against its value.
    static QString recorded(const QString &database)
    {
        return value(database, "select group_concat(coalesce(RETORNO, '-'), '') from (select RETORNO from "
                               "\"QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO\" where SEQUENCIAL_PAGAMENTO = 1 and "
                               "SEQUENCIAL_ITEM_PAGAMENTO between 101 and 111 order by SEQUENCIAL_ITEM_PAGAMENTO)")
            + QLatin1Char(' ')
            + value(database, "select count(*) from \"QUIRA_FIN.PAGAMENTO_TITULO\" where SEQUENCIAL_PAGAMENTO_TITULO >= 1000000")
            + QLatin1Char(' ')
            + value(database, "select count(*) from \"QUIRA_FIN.TITULO_PAGAR\" where SEQUENCIAL_TITULO_PAGAR between 1 and 11"
                              " and DATA_BAIXA is not null and abs(VALOR_PAGO - VALOR) < 0.005");
    }

    QTemporaryDir m_dir;
    QString m_base = m_dir.filePath("demo.db");
    QString m_settings = m_dir.filePath("quirafin.ini");
    QString m_answer = m_dir.filePath("RETORNO.RET");
};

const QString kNothingRecorded = QStringLiteral("----------- 0 0");
const QString kAllRecorded = QStringLiteral("OROOOOOOOOO 10 10");

TEST_F(ReturnProcessingProcesses, TheSameFileProcessedTwiceSettlesEachTitleOnce)
{
    const QString database = copy("twice.db");
    const HostRun first = host(processing(database));
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.trimmed().endsWith(kSettled)) << first.out.toStdString();
    EXPECT_EQ(recorded(database), kAllRecorded);
    // The title's payment history, as its detail prints it, holds the bank's payment.
    const QString pdf = m_dir.filePath("historico.pdf");
    const HostRun history = host({"--database", database, "historico", "1", pdf});
    EXPECT_EQ(history.out, pdf + "\n1 lançamento(s), 1 página(s)\n") << history.err.toStdString();
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished(60000);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char *expected : {"18/12/2026", "(PE) 101", "1.500,00"})
        EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected << " not in:\n" << printed.toStdString();
    // The paid items are found again as already confirmed, which the clerk is told of and
    // weighs at the screen: unattended, nothing is processed, and the refusal stands.
    const HostRun second = host(processing(database));
    EXPECT_EQ(second.status, 1);
    EXPECT_TRUE(second.out.contains(QStringLiteral("JÁ CONFIRMADO"))) << second.out.toStdString();
    EXPECT_TRUE(second.err.trimmed().endsWith(QStringLiteral("Nada foi gravado."))) << second.err.toStdString();
    EXPECT_EQ(recorded(database), kAllRecorded);
    // A batch the bank answered is not sent again.
    const HostRun again = host({"--database", database, "remessa", "itau", "--pagamento", "1"});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains("O banco já respondeu ao pagamento 1 (11 itens com o retorno processado): um lote que "
                                   "o banco respondeu não é enviado de novo."))
        << again.err.toStdString();
}

TEST_F(ReturnProcessingProcesses, TwoStationsProcessingAtOnceSettleEachTitleOnce)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const QString database = copy(QStringLiteral("at_once_%1.db").arg(round));
        auto a = quira::test::startHost(processing(database), m_settings);
        auto b = quira::test::startHost(processing(database), m_settings);
        const HostRun first = quira::test::finishedHost(*a);
        const HostRun second = quira::test::finishedHost(*b);
        EXPECT_EQ(recorded(database), kAllRecorded);
        // One settled the titles; the other found them settled, or none left to find.
        const int settling = int(first.out.contains(kSettled)) + int(second.out.contains(kSettled));
        EXPECT_EQ(settling, 1) << (first.out + first.err + second.out + second.err).toStdString();
        for (const HostRun &run : {first, second})
            if (!run.out.contains(kSettled)) {
                EXPECT_TRUE(run.out.contains(QStringLiteral("já foi processado")) || run.status == 1)
                    << (run.out + run.err).toStdString();
            }
    }
}

TEST_F(ReturnProcessingProcesses, AProcessingKilledAtAnySyncLeavesAllOrNothingRecorded)
{
    const QString syncKill = quira::test::binaryPath(u"tests/support/libquira_test_sync_kill.so");
    const QString counted = m_dir.filePath("syncs");
    const QString whole = copy("whole.db");
    auto counting = quira::test::startHost(processing(whole), m_settings,
                                           {"LD_PRELOAD=" + syncKill, "QUIRA_SYNC_COUNT=" + counted});
    ASSERT_EQ(quira::test::finishedHost(*counting).status, 0);
    const int syncs = int(QFileInfo(counted).size());
    ASSERT_GT(syncs, 0);
    for (int sync = 1; sync <= syncs; ++sync) {
        SCOPED_TRACE(QStringLiteral("morto na sincronização %1 de %2").arg(sync).arg(syncs).toStdString());
        const QString database = copy(QStringLiteral("killed_%1.db").arg(sync));
        auto killed = quira::test::startHost(processing(database), m_settings,
                                             {"LD_PRELOAD=" + syncKill, QStringLiteral("QUIRA_KILL_AT_SYNC=%1").arg(sync)});
        EXPECT_EQ(quira::test::finishedHost(*killed).status, -1);
        const QString left = recorded(database);
        EXPECT_TRUE(left == kNothingRecorded || left == kAllRecorded) << left.toStdString();
        // The next station finds the file whole or processed, and settles nothing twice.
        const HostRun next = host(processing(database));
        EXPECT_EQ(recorded(database), kAllRecorded) << (next.out + next.err).toStdString();
        EXPECT_EQ(value(database, "pragma integrity_check"), "ok");
    }
}

} // namespace
