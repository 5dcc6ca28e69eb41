/*
 * Builds a one-field modal dialog whose buttons only set the modal result; the number stays in
 * NumEdit_Copia for the caller to read.
 */
#include "src/printing/cheques/impressao_cheque_orvalen_numero.h"

#include "platform/vcl/controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/num_edit.h"

#include <QFormLayout>

namespace quira::printing {

TF_Impressao_Cheque_Orvalen_Numero::TF_Impressao_Cheque_Orvalen_Numero(QWidget *parent) : TFilter(parent)
{
    setObjectName(QStringLiteral("F_Impressao_Cheque_Orvalen_Numero"));
    setWindowTitle(QStringLiteral("Informe o número da cópia cheque..."));
    resize(320, 110);
    auto *form = new QFormLayout(Client);
    NumEdit_Copia = new vcl::TNumEdit(QStringLiteral("NumEdit_Copia"));
    NumEdit_Copia->setDecimals(0);
    // Cheque numbers are identifiers, so 1234 shows without digit grouping.
    NumEdit_Copia->setShowSeparator(false);
    NumEdit_Copia->setMaximumWidth(100);
    NumEdit_Copia->setValue(0);
    // The field was created without a parent; adding it to the layout makes Client its owner.
    form->addRow(QStringLiteral("Cópia"), NumEdit_Copia);
}

// The field isn't examined here: OK on an untouched dialog yields mrOk with 0.
void TF_Impressao_Cheque_Orvalen_Numero::B_OKClick(QObject *) { setModalResult(vcl::mrOk); }

void TF_Impressao_Cheque_Orvalen_Numero::B_CancelaClick(QObject *) { setModalResult(vcl::mrCancel); }

} // namespace quira::printing
