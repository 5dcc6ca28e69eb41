#pragma once
// The receipts of some titles as a clerk prints them from the payable-title list: every
// title searched, the titles named selected with the first one current, "Recibo"
// clicked, the day given in the date dialog when it asks (layouts C and D), and the
// preview's pages printed to a PDF file. Runs inside the list's modal loop.

#include <QDate>
#include <QList>
#include <QString>

class QWidget;

namespace host {

struct ReceiptRequest {
    QList<qlonglong> keys;  // the first one is the list's current row
    QDate day;              // the date dialog's day; its own proposal when invalid
    QString pdf;            // where the preview's pages go
};

struct ReceiptResult {
    QString failure;  // what the clerk would be told; empty when the pages were written
    int pages = 0;
};

ReceiptResult printReceipts(QWidget *list, const ReceiptRequest &request);

} // namespace host
