#pragma once
// A payment batch in a database of the schema, reached as the ERP reaches it: the host's
// payment-sending objects and queries on "Host_Base", and the module's connection
// "Data_Base" on the same engine. Used by the host-side tests and the benchmark.

#include "host/payment/payment_sending.h"
#include "src/remittance/remittance_run.h"
#include "tests/support/db_fixture.h"

#include <QTemporaryDir>

namespace quira::remittance::testing {

class SqliteBatch {
public:
    // Batch 77 of company 1, paid on 15/12/2026 from account 5 at `bank` (its register
    // row holding CNAB 240, versions and density), sent by the remittance entry of the
    // bank; `verb` names another entry, such as Bradesco's PAG-FOR ones, and the register
    // row then holds the layout that entry's file is checked against.
    explicit SqliteBatch(int bank = 341, const char *verb = nullptr);
    ~SqliteBatch();

    // `items` titles of supplier 500: credits ("01"), every seventh a TED ("41", or "03"
    // for Banco do Brasil and Santander), every eleventh a slip of another bank ("31"); in
    // the banks' own layouts, their codes of these three, with what each layout asks of
    // them.
    void addItems(int items);
    void exec(const QString &sql);
    QVariant value(const QString &sql);
    // One run of the export `writer` over the batch, its error log's report shown to
    // nobody; a refusal ends it silently.
    void send(RunResult (*writer)(RunEnvironment &));
    // The batch's error log, its rows joined by " | ".
    QString log();

    QTemporaryDir dir;
    test::DbFixture module;
    db::TDatabase host{QStringLiteral("Host_Base")};
    host::PaymentSending sending;
    PagamentoBancoHostForm &form;
    PagamentoBancoSenhaHostForm &dialog;

private:
    int m_bank;
    QString m_verb;
};

} // namespace quira::remittance::testing
