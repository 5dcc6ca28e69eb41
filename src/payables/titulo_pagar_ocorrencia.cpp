/*
 * Builds a small window whose layout holds one read-only memo; the memo starts empty, and its
 * public pointer lets the code that opens the window put the text in.
 */
#include "src/payables/titulo_pagar_ocorrencia.h"

#include "platform/vcl/controls.h"

#include <QVBoxLayout>

namespace quira::payables {

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(QWidget *parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Ocorrencia"));
    setWindowTitle(QStringLiteral("Observação"));
    auto *layout = new QVBoxLayout(Client);
    mObservacao = new vcl::TMemo(QStringLiteral("mObservacao"));
    mObservacao->setReadOnly(true);
    mObservacao->clear();
    layout->addWidget(mObservacao);
    resize(520, 320);
}

} // namespace quira::payables
