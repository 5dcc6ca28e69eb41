// An error while the records are written: the user sees its cause, no file is left for
// the bank, and the batch is not recorded as sent; for every CNAB 240 writer.

#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/brasil_writer.h"
#include "src/remittance/cnab240/generic_writer.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "tests/remittance/fake_environment.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"

#include <QDir>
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
};
const Case kWriters[] = {
    {"Itaú", 341, GeraPagamentoEletronicoItau},
    {"genérico", 756, GeraPagamentoEletronicoCNAB240},
    {"Bradesco", 237, GeraPagamentoEletronicoBradescoCNAB240},
    {"Banco do Brasil", 1, GeraPagamentoEletronicoBrasil},
};

// Two lots of credits: the first of purpose 20, the second of 30.
void twoLots(FakeBatch &b)
{
    b.title("01", "10.00", 1);
    b.title("01", "20.00", 2).values().insert("FINALIDADE_DOC", "30");
}

// A limit on the size of the files this process writes, lifted again at the end.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit m_saved{};
};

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
        EXPECT_EQ(b.messages.shown[0], "error: Erro ao gravar o arquivo " + b.dir.path()
                                           + "/PG141200.REM: ORA-03113: end-of-file on communication channel\r"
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
        EXPECT_TRUE(b.messages.shown[0].startsWith("error: Erro ao gravar o arquivo " + b.dir.path() + "/PG141200.REM: "))
            << b.messages.shown[0].toStdString();
        EXPECT_TRUE(b.messages.shown[0].endsWith("O arquivo incompleto foi apagado e o pagamento não foi marcado como enviado."));
        EXPECT_TRUE(b.data.sent.empty()) << w.name;
    }
}
