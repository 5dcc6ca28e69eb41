/*
 * Builds the dialog that edits the list's current cheque: three boxes bound to the caller's data
 * source, so they show that source's current row with no copying in or out, and only the payee is
 * open to typing.
 */
#include "src/printing/cheques/impressao_cheque_modifica_orvalen.h"

#include "platform/vcl/db_controls.h"

#include <QFormLayout>

namespace quira::printing {

TF_Impressao_Cheque_Modifica_Orvalen::TF_Impressao_Cheque_Modifica_Orvalen(db::TDataSource *lista, QWidget *parent)
    : TF_Detail_Grid(parent)
{
    setObjectName(QStringLiteral("F_Impressao_Cheque_Modifica_Orvalen"));
    setWindowTitle(QStringLiteral("Modificar Cheque"));
    auto *campos = new QFormLayout(Client);
    DBEdit1 = new vcl::TDBEdit(QStringLiteral("DBEdit1"));
    DBEdit2 = new vcl::TDBEdit(QStringLiteral("DBEdit2"));
    DBEdit3 = new vcl::TDBEdit(QStringLiteral("DBEdit3"));
    DBEdit2->setMinimumWidth(320);
    campos->addRow(QStringLiteral("Nº"), DBEdit1);
    campos->addRow(QStringLiteral("Nominal"), DBEdit2);
    campos->addRow(QStringLiteral("Valor"), DBEdit3);
    DBEdit1->bind(lista, QStringLiteral("DOCUMENTO"));
    DBEdit2->bind(lista, QStringLiteral("NOMINAL"));
    DBEdit3->bind(lista, QStringLiteral("VALOR"));
    // Number and value are there for reference: the link refuses edits and Tab passes them by,
    // which leaves the payee as the first and only stop.
    for (vcl::TDBEdit *somenteLeitura : {DBEdit1, DBEdit3}) {
        somenteLeitura->setLinkReadOnly(true);
        somenteLeitura->setFocusPolicy(Qt::NoFocus);
    }
    FirstTabField = DBEdit2;
}

} // namespace quira::printing
