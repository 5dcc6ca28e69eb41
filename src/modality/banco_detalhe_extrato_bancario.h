#pragma once
// One statement mapping of a bank: the description as the bank prints it on its
// statements, and the bank-history codes it stands for on credits and on debits, each
// checked against its kind of movement.

#include "platform/db/data_source.h"
#include "platform/vcl/db_controls.h"
#include "src/framework/detail_grid2.h"

namespace quira::modality {

class TF_Banco_Detalhe_Extrato_Bancario : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    // `mapeamentos`: the bank detail's data source over its statement mappings.
    TF_Banco_Detalhe_Extrato_Bancario(db::TDataSource *mapeamentos, QWidget *parent = nullptr);
    ~TF_Banco_Detalhe_Extrato_Bancario() override;

    vcl::TDBEdit *DBEdit1;          // "Descrição"
    vcl::TDBEdit *DBEdit2, *DBEdit3;  // credit and debit codes
    vcl::TDBEdit *DBText1, *DBText2;  // their descriptions
    vcl::TSpeedButton *b_banco, *b_bancoDeb;
    vcl::TDBCheckBox *DBCheckBox1;     // "Atualiza Extrato"
    vcl::TDBRadioGroup *DBRadioGroup1;  // "Forma Busca"

    void FormShow(QObject *sender) override;
    void B_NovoClick(QObject *sender) override;
    void b_bancoClick(QObject *sender);
    void b_bancoDebClick(QObject *sender);
    void DBEdit2Exit(QObject *sender);
    void DBEdit3Exit(QObject *sender);
    void DBEdit2KeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void DBEdit3KeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);

private:
    db::TDataSource *m_mapeamentos;
};

} // namespace quira::modality
