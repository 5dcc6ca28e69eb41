#pragma once
// One bar-code type of a bank: its name, whether it is the bank's default, and its
// layout, the fields cut from the bar code and from the typed line, grouped by kind.

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/grouped_grid.h"
#include "src/framework/detail_grid2.h"

namespace quira::modality {

class TF_Config_Boleto;

class TF_TipoCodBar : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    // `tipos`: the bank detail's data source over the bank's types.
    TF_TipoCodBar(db::TDataSource *tipos, QWidget *parent = nullptr);
    ~TF_TipoCodBar() override;

    vcl::TDBEdit *DBEdit1;          // the type's code
    vcl::TDBEdit *DBEdit2;          // "Descrição"
    vcl::TDBCheckBox *DBCheckBox1;  // "Padrão"
    db::TUpdateSQL UpdateConfigBoleto;
    db::TQuery Q_Config_Boleto;
    db::TDataSource DS_Config_Boleto;
    vcl::TDBGroupedGrid *cxGrid1;
    vcl::TSpeedButton *bt_Adiciona, *bt_Modifica, *bt_Exclui;
    TF_Config_Boleto *F_Config_Boleto;

    // Deletes the current type of `tipos` after the usual question; with `comCampos` its
    // layout rows go in the same transaction, and only if the type goes.
    void ExcluiTipo(db::TQuery *tipos, bool comCampos);

    void FormShow(QObject *sender) override;
    void ChamaCadastroConfigBoleto(QObject *sender);
    void Q_Config_BoletoAfterInsert(db::TDataSet &dataSet);
    void Q_Config_BoletoBeforePost(db::TDataSet &dataSet);

private:
    db::TDataSource *m_tipos;
    double m_tipoComCamposExcluidos = 0;
};

} // namespace quira::modality
