#pragma once
// Batches for the banks' own layouts, held in memory: the paying bank's register row
// holding the layout its file check reads, and items with the columns those files
// state besides the CNAB 240 ones.

#include "src/remittance/remittance_run.h"
#include "tests/remittance/fake_environment.h"

namespace quira::remittance::testing {

struct OwnLayout {
    const char *name;
    int bank;
    const char *layout;  // LEIAUTE_PAGFOR
    RunResult (*run)(RunEnvironment &);
};
extern const OwnLayout kPagfor, kPagforV2, kUnibanco, kSafra, kCitibank;

// Batch 77 of FakeBatch, paid on 15/12/2026 from an account of the layout's bank.
struct LayoutBatch : FakeBatch {
    explicit LayoutBatch(const OwnLayout &layout);
    // A title item of `modality` paying `amount`, its payee at Bradesco.
    MapRow &item(const QString &modality, const QString &amount, qint64 key);
};

// The run of a batch: its file's bytes (empty when none was written), the log rows and
// the boxes shown.
struct LayoutRun {
    bool recorded = false;
    QByteArray file;
    QStringList log;
    QStringList shown;
};
LayoutRun runLayout(const OwnLayout &layout, const std::function<void(LayoutBatch &)> &fill);

QByteArray bytesOf(const QString &path);

} // namespace quira::remittance::testing
