// A batch whose paying account has no remittance parameters (no folder for its files):
// every writer validates its items, then stops with the folder's message, writes no
// file and records nothing.

#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/brasil_writer.h"
#include "src/remittance/cnab240/generic_writer.h"
#include "src/remittance/cnab240/hsbc_writer.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "src/remittance/cnab240/real_writer.h"
#include "src/remittance/cnab240/santander_writer.h"
#include "tests/remittance/bank_batch.h"
#include "tests/remittance/layout_batches.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"

#include <QDir>
#include <gtest/gtest.h>

namespace no_parameters_test {

using namespace quira::remittance;
using namespace quira::remittance::cnab240;
using namespace quira::remittance::testing;

namespace {

// A writer, the bank of its account, and a modality whose records it states.
struct EveryWriter {
    FileWriter writer;
    const char *modality;
    const OwnLayout *layout = nullptr;  // the banks' own layouts run on their batches
};

const EveryWriter kWriters[] = {
    {{"genérico", 756, GeraPagamentoEletronicoCNAB240}, "01"},
    {{"Bradesco CNAB 240", 237, GeraPagamentoEletronicoBradescoCNAB240}, "01"},
    {{"Banco do Brasil", 1, GeraPagamentoEletronicoBrasil}, "01"},
    {{"Itaú", 341, GeraPagamentoEletronicoItau}, "01"},
    {{"Santander", 33, GeraPagamentoEletronicoSantander}, "01"},
    {{"Real", 356, GeraPagamentoEletronicoReal}, "01"},
    {{"HSBC", 399, GeraPagamentoEletronicoHSBC}, "01"},
    {{kPagfor.name, 237, kPagfor.run}, "01", &kPagfor},
    {{kPagforV2.name, 237, kPagforV2.run}, "01", &kPagforV2},
    {{kUnibanco.name, 409, kUnibanco.run}, "01", &kUnibanco},
    {{kSafra.name, 422, kSafra.run}, "CC", &kSafra},
    {{kCitibank.name, 745, kCitibank.run}, "071", &kCitibank},
};

struct Outcome {
    QStringList log;
    QStringList shown;
    QStringList files;
    size_t sent = 0;
};

// A run of one item, with the account's parameters or without them.
Outcome run(const EveryWriter &w, bool parameters)
{
    auto fill = [&](FakeBatch &b) {
        if (!parameters)
            b.data.parameterRow.reset();
    };
    Outcome out;
    auto watch = [&](FakeBatch &b) {
        out.log = logRows(b);
        out.shown = b.messages.shown;
        out.files = QDir(b.dir.path()).entryList(QDir::Files);
        out.sent = b.data.sent.size();
    };
    if (w.layout) {
        LayoutBatch b(*w.layout);
        fill(b);
        b.item(QString::fromLatin1(w.modality), "100.00", 1);
        try {
            w.writer.run(b.env);
        } catch (const rtl::EAbort &) {
        }
        watch(b);
    } else {
        FakeBatch b(w.writer.bank);
        runWithAccount(w.writer, b, [&](FakeBatch &batch) {
            batch.title(QString::fromLatin1(w.modality), "100.00", 1);
            fill(batch);
        });
        watch(b);
    }
    return out;
}

} // namespace

TEST(NoParameters, EveryWriterStopsAtTheFolderWritingNothing)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    for (const EveryWriter &w : kWriters) {
        SCOPED_TRACE(w.writer.name);
        // With its parameters the item passes every test, its records measured and sent.
        const Outcome sound = run(w, true);
        EXPECT_EQ(sound.log, QStringList());
        EXPECT_EQ(sound.sent, 1u);
        const Outcome none = run(w, false);
        EXPECT_EQ(none.log, QStringList());
        EXPECT_EQ(none.shown, QStringList{"error: " + run_messages::semDiretorio});
        EXPECT_EQ(none.files, QStringList());
        EXPECT_EQ(none.sent, 0u);
    }
}

} // namespace no_parameters_test
