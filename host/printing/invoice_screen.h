#pragma once
// The ERP's invoice screen (TF_Nota_Faturada) reduced to a romaneio's invoices: the
// romaneio, its invoices in Q_Nota_Fiscal (several may be chosen), the members the
// duplicata printers use (NotaFaturadaHostForm), its printer RDPrintDup and
// "Duplicatas", which puts the chosen invoices in QUIRA.CLAUSULA_IN key 0 and their
// titles in key 2 and calls the library's duplicata entry.

#include "include/quirafin/nota_faturada.h"

#include "platform/db/query.h"
#include "platform/textprinter/text_printer.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QPushButton;
namespace db {
class TDataSource;
}
namespace vcl {
class TDBGrid;
}

namespace host {

using DuplicataEntry = void (*)(NotaFaturadaHostForm **);

class InvoiceScreen : public QDialog {
public:
    InvoiceScreen(DuplicataEntry entry, const QString &caption, QWidget *parent = nullptr);
    ~InvoiceScreen() override;

    // Shows the invoices of romaneio `sequencialRomaneio`; false when there is none.
    bool selectRomaneio(qint64 sequencialRomaneio);
    vcl::TDBGrid *grid() const { return m_grid; }
    QPushButton *duplicatasButton() const { return m_duplicatas; }
    NotaFaturadaHostForm &form() { return m_form; }
    textprinter::TTextPrinter &printer() { return m_rdPrintDup; }
    // The host's base text of the duplicata query (SQLDuplicata as the screen starts).
    static QString baseDuplicataSql();
    // The chosen invoices (the current one when none is chosen) into QUIRA.CLAUSULA_IN key
    // 0, their titles into key 2, as "Duplicatas" does before calling the library.
    void fillSelection();

private:
    void openInvoices();
    void duplicatas();

    DuplicataEntry m_entry;
    QComboBox *m_romaneios;
    vcl::TDBGrid *m_grid;
    QPushButton *m_duplicatas;
    db::TQuery m_notaFiscal{QStringLiteral("Host_Base")};
    db::TQuery m_impressaoDuplicata{QStringLiteral("Host_Base")};
    db::TQuery m_verificaMarchant{QStringLiteral("Host_Base")};
    db::TQuery m_duplicataMarchant{QStringLiteral("Host_Base")};
    db::TQuery m_tituloObservacao{QStringLiteral("Host_Base")};
    std::unique_ptr<db::TDataSource> m_source;
    textprinter::TTextPrinter m_rdPrintDup;
    NotaFaturadaHostForm m_form;
};

} // namespace host
