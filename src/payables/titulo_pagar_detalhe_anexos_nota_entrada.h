#pragma once
// TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada: the files of an incoming invoice and of
// the titles that pay it, read only; a click on a file name opens it.

#include "src/framework/single_form.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"

namespace vcl {
class TDBGrid;
}

namespace quira::payables {

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public framework::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget *parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() override;

    db::TQuery Q_NotaEntradaAnexos;
    db::TDataSource DS_NotaEntradaAnexos;
    vcl::TDBGrid *cxGridAnexos;

    // Opens the list for the invoice; false when it has no attachment.
    bool AbreAnexos(const QVariant &sequencialNotaEntrada);
    void NOME_ARQUIVOPropertiesStartClick();
};

} // namespace quira::payables
