#pragma once
// The CNAB 240 writers' batches of the tests: the paying account the Santander and HSBC
// files read, the columns of the host's items that only HSBC's file takes, and a run of a
// writer over a batch with its bank's account.

#include "src/remittance/remittance_run.h"
#include "tests/remittance/fake_environment.h"

#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace quira::remittance::testing {

// The Santander account: its agreement code and the company's identification at the bank.
void santanderAccount(FakeBatch &batch);
// The HSBC account, its number and digit in HSBC's form, the bank's name in the register.
void hsbcAccount(FakeBatch &batch);
// Every item's payee account in HSBC's form and its due date as "DDMMYYYY", as the
// host's items query derives them for an HSBC modality; call once the rows are complete.
void hsbcItemColumns(FakeBatch &batch);

// A writer as the tests name it in a failure, with its bank and its entry.
struct FileWriter {
    const char *name;
    int bank;
    RunResult (*run)(RunEnvironment &);
};
// A run of `w` over the batch `setUp` fills, with the bank's account; a run the writer
// abandons gives an empty result.
RunResult runWithAccount(const FileWriter &w, FakeBatch &batch, const std::function<void(FakeBatch &)> &setUp);
// A run of `w` over a Pix batch (REMESSA_PIX 1) that `fill` makes: the file's records and
// what the bank's field rules find in it when it was recorded, else no records (and no
// file left); the log either way.
struct PixRun {
    QStringList records;
    QStringList log;
    QStringList faults;
};
PixRun runPixBatch(const FileWriter &w, const std::function<void(FakeBatch &)> &fill);
// The log rows a run left, in their order.
QStringList logRows(const FakeBatch &batch);
// The log rows of a run of one item of `modality`, its row completed by `values`.
QStringList logOfItem(const FileWriter &w, const QString &modality, const QVariantMap &values,
                      const std::function<void(FakeBatch &)> &setUp = {});

} // namespace quira::remittance::testing
