/*
 * Drives the payable-title list through its own controls, found by name. The click on "B_Recibo"
 * sets off the rest, so both window handlers must exist before it.
 */
#include "host/verbs/recibo/receipt_run.h"

#include "host/screen_driver.h"
#include "host/title_list.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDateEdit>

namespace host {

ReceiptResult printReceipts(QWidget *list, const ReceiptRequest &request)
{
    searchEveryTitle(list);
    ReceiptResult result;
    result.failure = selectTitles(controlOf<QAbstractItemView>(list, "DBGrid1"), request.keys);
    if (!result.failure.isEmpty())
        return result;
    bool previewed = false;
    WhenShown dateDialog(QStringLiteral("F_Titulo_Pagar_DataPagamento"), [&request](QWidget *dialog) {
        if (request.day.isValid())
            controlOf<QDateEdit>(dialog, "data_pagamento")->setDate(request.day);
        controlOf<QAbstractButton>(dialog, "B_OK")->click();
    });
    WhenShown preview(QStringLiteral("F_Preview"), [&](QWidget *w) {
        previewed = true;
        result.pages = printPreviewToFile(w, request.pdf);
    });
    controlOf<QAbstractButton>(list, "B_Recibo")->click();
    // A preview without pages becomes a failure; if no preview came up, failure stays empty with
    // zero pages, which the caller must check.
    if (previewed && result.pages == 0)
        result.failure = QStringLiteral("Não há Dados para Imprimir! ");
    return result;
}

} // namespace host
