#pragma once
// One field of a bar-code type's layout: the column of the payment-modality row it fills
// and the stretch of the bar code or of the typed line that fills it.

#include "platform/db/data_source.h"
#include "platform/vcl/db_controls.h"
#include "src/framework/detail_grid2.h"

namespace quira::modality {

class TF_Config_Boleto : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    // `layout`: the type screen's data source over the type's layout rows.
    TF_Config_Boleto(db::TDataSource *layout, QWidget *parent = nullptr);
    ~TF_Config_Boleto() override;

    vcl::TDBEdit *DBEdit1;  // "Ordem"
    vcl::TDBEdit *DBEdit2;  // "Campo"
    vcl::TDBEdit *DBEdit3;  // "Descrição"
    vcl::TDBEdit *DBEdit4;  // "Posição"
    vcl::TDBEdit *DBEdit5;  // "Tamanho"
    vcl::TSpeedButton *B_Campo;
    vcl::TDBRadioGroup *DBRadioGroup1;  // " Tipo "

    void FormShow(QObject *sender) override;
    void DBEdit2Exit(QObject *sender);
    void B_CampoClick(QObject *sender);
    void DBEdit2KeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);

private:
    db::TDataSource *m_layout;
};

} // namespace quira::modality
