#pragma once
// TF_Titulo_Pagar_Vencimentos_Notas_Entrada ("Vencimentos da Nota de Entrada"): the
// payable titles of one incoming invoice, read only, in emission and due-date order.

#include "src/framework/single_form.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"

namespace vcl {
class TDBGrid;
}

namespace quira::payables {

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public framework::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget *parent = nullptr);
    ~TF_Titulo_Pagar_Vencimentos_Notas_Entrada() override;

    int pb_Sequencial_Nota_Entrada = 0;

    db::TQuery Q_VencimentosNotaEntrada;
    db::TDataSource DS_VencimentosNotaEntrada;
    vcl::TDBGrid *DBGrid1;

    void FormShow(QObject *sender);
    void Q_VencimentosNotaEntradaBeforeOpen(db::TDataSet &dataSet);
    void Q_VencimentosNotaEntradaAfterOpen(db::TDataSet &dataSet);
};

} // namespace quira::payables
