#pragma once
// The ERP's invoice print dialog (TF_Nota_Faturada_Detalhe_Impressao) reduced to the
// boletos of one invoice: the invoice, "Número do primeiro boleto", the boleto data set
// Q_Impressao_Boleto over its open titles, with the bank number a title was already
// printed with, the dialog's text printer RDprint and "Imprime", which hands both to the
// library's boleto entry once the clerk agreed to number again titles printed before.

#include "include/quirafin/impressao_boleto.h"

#include "platform/db/query.h"
#include "platform/textprinter/text_printer.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace db {
class TDataSource;
}
namespace vcl {
class TDBGrid;
}

namespace host {

using BoletoEntry = void (*)(ImpressaoBoletoDataSet **, ImpressaoBoletoPrinter **);

class BoletoPrintDialog : public QDialog {
public:
    BoletoPrintDialog(BoletoEntry entry, const QString &caption, QWidget *parent = nullptr);
    ~BoletoPrintDialog() override;

    // Shows the titles of the invoice numbered `notaSaida`; false when there is none.
    bool selectInvoice(qint64 notaSaida);
    QLineEdit *firstNumberEdit() const { return m_primeiro; }
    QPushButton *printButton() const { return m_imprime; }
    textprinter::TTextPrinter &printer() { return m_rdprint; }
    db::TQuery &boletos() { return m_boletos; }
    // Why the last "Imprime" handed nothing to the entry; empty when it did.
    const QString &whyNotPrinted() const { return m_naoImpresso; }
    // Columns of Q_Impressao_Boleto, in order.
    static QStringList columnNames();

private:
    // With `numerosVistos` false the titles' bank numbers are left out of the data set.
    void openBoletos(bool numerosVistos = true);
    void imprime();
    // Whether the titles printed before with a bank number are to get new ones: asked,
    // when there are any.
    bool confirmaNovosNumeros();
    // Whether a print run holds a title of the invoice or left it when it was cut off.
    bool emImpressao();

    BoletoEntry m_entry;
    QString m_bank;  // whose form this dialog prints
    QString m_naoImpresso;
    QComboBox *m_notas;
    QLineEdit *m_primeiro;
    QPushButton *m_imprime;
    vcl::TDBGrid *m_grid;
    db::TQuery m_boletos{QStringLiteral("Host_Base")};
    std::unique_ptr<db::TDataSource> m_source;
    textprinter::TTextPrinter m_rdprint;
    ImpressaoBoletoDataSet m_dataSet;
    ImpressaoBoletoPrinter m_printer;
};

} // namespace host
