/*
 * Prepares fake batches for the CNAB 240 writer tests and runs a writer over them. The account
 * helpers write into the batch's parameter row, and the runners call the writer on the batch's
 * environment, turning an abort into an ordinary return so a test can look at what was left. Log
 * rows are copied out of the batch, so they outlive it.
 */
#include "tests/remittance/bank_batch.h"

#include "tests/remittance/cnab240_field_check.h"
#include "tests/remittance/demo_batch.h"

#include "platform/rtl/abort.h"

#include <QDir>

#include <gtest/gtest.h>

namespace quira::remittance::testing {

void santanderAccount(FakeBatch &b)
{
    b.data.parameterRow->values().insert({{"BANCO", "BANCO SANTANDER (BRASIL) S.A."},
                                          {"IDENTIFICACAO_EMPRESA", "000123456789"},
                                          {"CODIGO_CONVENIO_SANTANDER", "330350000123456789"}});
}

void hsbcAccount(FakeBatch &b)
{
    b.data.parameterRow->values().insert({{"BANCO", "HSBC Bank Brasil S.A."},
                                          {"IDENTIFICACAO_EMPRESA", "654321"},
                                          {"DIGITO_CONTA", "45"},
                                          {"NUMERO_CONTA_HSBC", "123454"},
                                          {"DIGITO_CONTA_HSBC", "5"}});
}

void hsbcItemColumns(FakeBatch &b)
{
    for (MapRow &row : b.data.items) {
        const QString account = row.text(QStringLiteral("CONTA_CORRENTE"));
        const QString digit = row.text(QStringLiteral("DIGITO_CONTA_CORRENTE")).trimmed();
        const bool two = digit.size() > 1;
        // With account 98765 and digit "12" the account becomes 987651 and the digit 2; with " 5 "
        // the account stays as it is and the digit is 5.
        row.values().insert({{"CONTA_CORRENTE_HSBC", two ? account + digit.left(digit.size() - 1) : account},
                             {"DIGITO_CONTA_CORRENTE_HSBC", two ? digit.right(1) : digit},
                             {"DATA_VENCIMENTO",
                              row.date(QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO")).toString(QStringLiteral("ddMMyyyy"))}});
    }
}

RunResult runWithAccount(const FileWriter &w, FakeBatch &b, const std::function<void(FakeBatch &)> &setUp)
{
    if (w.bank == 33)
        santanderAccount(b);
    if (w.bank == 399)
        hsbcAccount(b);
    // Runs after the account is filled, so a test can replace its values, and before the HSBC
    // columns, which are derived from the items added here.
    setUp(b);
    if (w.bank == 399)
        hsbcItemColumns(b);
    try {
        return w.run(b.env);
    } catch (const rtl::EAbort &) {
        return {};
    }
}

PixRun runPixBatch(const FileWriter &w, const std::function<void(FakeBatch &)> &fill)
{
    FakeBatch b(w.bank);
    b.data.paymentRow.values().insert("REMESSA_PIX", 1);
    fill(b);
    PixRun run;
    try {
        // No account is filled in here as runWithAccount does, so `fill` has to add one where the
        // writer needs it.
        const RunResult r = w.run(b.env);
        if (r.recorded) {
            run.records = readRecords(r.path);
            run.faults = cnab240FieldFaults(fileBytes(r.path), fieldRulesOf(w.bank));
        }
    } catch (const rtl::EAbort &) {
    }
    // An aborted run and an unrecorded one both arrive here without records.
    if (run.records.isEmpty()) {
        EXPECT_TRUE(QDir(b.dir.path()).entryList(QDir::Files).isEmpty());
    }
    run.log = logRows(b);
    return run;
}

QStringList logRows(const FakeBatch &b)
{
    QStringList out;
    for (const LogRow &r : b.data.log)
        out << r.mensagem;
    return out;
}

QStringList logOfItem(const FileWriter &w, const QString &modality, const QVariantMap &values,
                      const std::function<void(FakeBatch &)> &setUp)
{
    FakeBatch b(w.bank);
    runWithAccount(w, b, [&](FakeBatch &batch) {
        if (setUp)
            setUp(batch);
        // Inserted last, so `values` replaces whatever title() put under the same keys.
        batch.title(modality, "100.00", 1).values().insert(values);
    });
    return logRows(b);
}

} // namespace quira::remittance::testing
