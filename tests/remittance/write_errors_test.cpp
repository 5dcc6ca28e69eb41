// An error while the records are written: the user sees its cause, no file is left for
// the bank, and the batch is not recorded as sent; for every CNAB 240 writer but HSBC's,
// whose run ends at once with the error, the file left in the folder as written.

#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/brasil_writer.h"
#include "src/remittance/cnab240/generic_writer.h"
#include "src/remittance/cnab240/hsbc_writer.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "src/remittance/cnab240/real_writer.h"
#include "src/remittance/cnab240/santander_writer.h"
#include "tests/remittance/bank_batch.h"
#include "tests/remittance/fake_environment.h"
#include "tests/remittance/file_size_limit.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace quira::remittance;
using namespace quira::remittance::cnab240;
using namespace quira::remittance::testing;

namespace {

struct Case {
    const char *name;
    int bank;
    RunResult (*run)(RunEnvironment &);
    const char *file = "/PG141200.REM";
};
const Case kWriters[] = {
    {"Itaú", 341, GeraPagamentoEletronicoItau},
    {"genérico", 756, GeraPagamentoEletronicoCNAB240},
    {"Bradesco", 237, GeraPagamentoEletronicoBradescoCNAB240},
    {"Banco do Brasil", 1, GeraPagamentoEletronicoBrasil},
    {"Santander", 33, GeraPagamentoEletronicoSantander, "/PG141200.TXT"},
    {"Real", 356, GeraPagamentoEletronicoReal},
};

// Two lots of credits: the first of purpose 20, the second of 30.
void twoLots(FakeBatch &b)
{
    b.title("01", "10.00", 1);
    b.title("01", "20.00", 2).values().insert("FINALIDADE_DOC", "30");
}

} // namespace

TEST(WriteErrors, ADatabaseErrorInTheMiddleOfTheFileIsShownAndLeavesNothing)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    for (const Case &w : kWriters) {
        FakeBatch b(w.bank);
        twoLots(b);
        b.data.lotItemsFail = 2;  // the second lot's items cannot be read
        EXPECT_THROW(w.run(b.env), rtl::EAbort) << w.name;
        EXPECT_TRUE(QDir(b.dir.path()).entryList(QDir::Files).isEmpty()) << w.name;
        ASSERT_EQ(b.messages.shown.size(), 1) << w.name;
        EXPECT_EQ(b.messages.shown[0], "error: Erro ao gravar o arquivo " + b.dir.path() + w.file
                                           + ": ORA-03113: end-of-file on communication channel\r"
                                             "O arquivo incompleto foi apagado e o pagamento não foi marcado como enviado.")
            << w.name;
        EXPECT_TRUE(b.data.sent.empty()) << w.name;
    }
}

TEST(WriteErrors, AFileThatCannotTakeItsLastRecordIsShownAndLeavesNothing)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    for (const Case &w : kWriters) {
        FakeBatch b(w.bank);
        twoLots(b);
        // Room for every record but the file trailer.
        const rlim_t room = 242 * 9;
        {
            FileSizeLimit limit(room);
            EXPECT_THROW(w.run(b.env), rtl::EAbort) << w.name;
        }
        EXPECT_TRUE(QDir(b.dir.path()).entryList(QDir::Files).isEmpty()) << w.name;
        ASSERT_EQ(b.messages.shown.size(), 1) << w.name;
        EXPECT_TRUE(b.messages.shown[0].startsWith("error: Erro ao gravar o arquivo " + b.dir.path() + w.file + ": "))
            << b.messages.shown[0].toStdString();
        EXPECT_TRUE(b.messages.shown[0].endsWith("O arquivo incompleto foi apagado e o pagamento não foi marcado como enviado."));
        EXPECT_TRUE(b.data.sent.empty()) << w.name;
    }
}

TEST(WriteErrors, AnErrorWhileTheHsbcFileIsWrittenEndsTheRunAndLeavesTheFileAsWritten)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    FakeBatch b(399);
    hsbcAccount(b);
    twoLots(b);
    hsbcItemColumns(b);
    b.data.lotItemsFail = 2;
    try {
        GeraPagamentoEletronicoHSBC(b.env);
        ADD_FAILURE() << "the run went on";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "ORA-03113: end-of-file on communication channel");
    }
    // File header, the first lot whole, the second lot's header.
    const QString path = b.dir.path() + "/PG141200.REM";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[5].startsWith("39900021C"));
    EXPECT_TRUE(b.messages.shown.isEmpty());
    EXPECT_TRUE(b.data.sent.empty());

    // Room for every record but the file trailer: the nine records written stay.
    FakeBatch full(399);
    hsbcAccount(full);
    twoLots(full);
    hsbcItemColumns(full);
    {
        FileSizeLimit limit(242 * 9);
        EXPECT_THROW(GeraPagamentoEletronicoHSBC(full.env), std::runtime_error);
    }
    EXPECT_EQ(QFileInfo(full.dir.path() + "/PG141200.REM").size(), 242 * 9);
    EXPECT_TRUE(full.data.sent.empty());
}
