#pragma once
// The host's invoice screen on the demo database, the current folder moved to a folder
// of the test (the duplicatas' text file lands there) and the ports sent to its spool.

#include "host/printing/invoice_screen.h"
#include "tests/printing/printing_fixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace quira::printing::test {

struct InvoiceFixture {
    explicit InvoiceFixture(host::DuplicataEntry entry = nullptr);
    ~InvoiceFixture();

    // Shows romaneio `romaneio` and chooses its invoices numbered `notas` (all when empty),
    // then fills the key lists as "Duplicatas" does.
    void choose(qint64 romaneio, std::initializer_list<qint64> notas = {});
    QString duplicataState(int title);
    QStringList spool() const;
    QString spoolFolder() const { return folder.filePath("spool"); }

    DemoDatabase db;
    QTemporaryDir folder;
    QString previousFolder = QDir::currentPath();
    host::InvoiceScreen screen;
    NotaFaturadaHostForm &form = screen.form();
};

} // namespace quira::printing::test
