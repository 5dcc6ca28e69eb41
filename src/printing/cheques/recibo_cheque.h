#pragma once
// TF_Recibo_Cheque (unit U_Recibo_Cheque): one A4 receipt band a row of Q_Recibo, by which
// the payee acknowledges what the company paid with a cheque: the amounts, the amount in
// words, the titles paid, place and date, and the payee's signature block. A row stands
// for one cheque and one title description, its figures, words and titles those of the
// description's payments; a cheque paying no title gets one of its own.

#include "src/common/extenso.h"

#include "platform/db/query.h"
#include "platform/report/dataset_source.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report.h"

#include <QList>

class QPrinter;

namespace report {
class Label;
class Memo;
} // namespace report

namespace quira::printing {

class TF_Recibo_Cheque {
public:
    TF_Recibo_Cheque();
    TF_Recibo_Cheque(const TF_Recibo_Cheque &) = delete;
    TF_Recibo_Cheque &operator=(const TF_Recibo_Cheque &) = delete;

    report::Report Relatorio;
    db::TQuery Q_Recibo{QStringLiteral("Data_Base")};
    common::TExtenso Extenso1;
    report::Band *QRBand1;            // detail, 133.6 mm
    report::Label *QRLabelRecebemos;  // "Recebemos de " and the company
    report::Memo *QRRichTextExtenso;  // the amount in words
    report::Memo *QRMemoTitulos;      // "Referente a:" the titles, wrapped
    report::Label *QRLabelLocalData;

    // The receipts of the movements given, of the account, for the company's titles.
    void AbreRecibo(const QList<qint64> &movimentos, int empresa, int contaCorrente);

    void F_Recibo_ChequeBeforePrint(bool &PrintReport);
    void QRBand1BeforePrint(report::Band &band, bool &PrintBand);

    report::PreparedReport Prepara();
    void Preview(QWidget *parent = nullptr);
    void Print(QPrinter &printer);

private:
    report::DataSetSource m_fonte{Q_Recibo};
};

// "CURITIBA, 05 de MARÇO de 2024": the city in capitals, day and year as the date
// reads "dd/mm/yyyy", the month's name in capitals.
QString LocalDataRecibo(const QString &cidade, const QDate &data);

} // namespace quira::printing
