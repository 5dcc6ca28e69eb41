/*
 * Prepares the invoice screen for a test and puts the process back afterwards. The constructor
 * redirects the current folder and the PRN and LPT1 ports, choose() turns invoice numbers into
 * selected grid rows by walking the query, and the other methods read back what a run left in the
 * database and the spool.
 */
#include "tests/printing/invoice_fixture.h"

#include "platform/db/field.h"
#include "platform/textprinter/raw_sender.h"
#include "platform/vcl/db_grid.h"

namespace quira::printing::test {

InvoiceFixture::InvoiceFixture(host::DuplicataEntry entry) : screen(entry, QStringLiteral("Notas Faturadas"))
{
    // previousFolder was read when the members were initialised, before this body, so it still
    // names the old folder.
    QDir::setCurrent(folder.path());
    textprinter::setPortTargets({{"PRN", "pasta:" + spoolFolder()}, {"LPT1", "pasta:" + spoolFolder()}});
}

InvoiceFixture::~InvoiceFixture()
{
    // Runs before the members are destroyed, so the process has left the folder when QTemporaryDir
    // removes it.
    QDir::setCurrent(previousFolder);
    textprinter::setPortTargets({});
}

void InvoiceFixture::choose(qint64 romaneio, std::initializer_list<qint64> notas)
{
    screen.selectRomaneio(romaneio);
    db::TQuery &q = *form.Q_Nota_Fiscal;
    vcl::TDBGrid &grid = *screen.grid();
    grid.clearSelectedRows();
    if (notas.size() == 0) {
        grid.selectAllRows();
    } else {
        // RecNo counts from one and model rows from zero, so record 3 gives row 2; a number not
        // found adds no row.
        std::vector<int> rows;
        for (q.First(); !q.Eof(); q.Next())
            for (qint64 n : notas)
                if (q.FieldByName("NOTA_SAIDA")->AsLargeInt() == n)
                    rows.push_back(q.RecNo() - 1);
        q.First();
        for (int row : rows)
            grid.selectionModel()->select(grid.model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    screen.fillSelection();
}

QString InvoiceFixture::duplicataState(int title)
{
    return db.value(QString("select SITUACAO_DUPLICATA from QUIRA_FIN.TITULO_RECEBER where SEQUENCIAL_TITULO_RECEBER = %1")
                        .arg(title))
        .toString();
}

QStringList InvoiceFixture::spool() const { return QDir(spoolFolder()).entryList(QDir::Files, QDir::Name); }

} // namespace quira::printing::test
