#pragma once
// The bank register: the list of banks with their own account, each opened in the bank
// detail screen for new, alter and delete, and printed as the grid's listing. The list
// query holds every column of the bank row, so the detail and its dialogs edit the bank
// in place and one save writes it.

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/vcl/db_grid.h"
#include "src/framework/entry_grid2.h"

namespace quira::modality {

class TF_Banco_Detalhe;

// The columns the register writes, in the order its statements list them.
const QStringList &ColunasGravadasBanco();

class TF_Banco : public framework::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Banco(QWidget *parent = nullptr);
    ~TF_Banco() override;

    db::TUpdateSQL UpdateSQL1;
    db::TQuery Q_Banco;
    db::TDataSource DS_Banco;
    vcl::TDBGrid *DBGrid1;
    TF_Banco_Detalhe *F_Banco_Detalhe;

    void B_NovoClick(QObject *sender);
    void B_AlteraClick(QObject *sender) override;
    void B_ExcluiClick(QObject *sender) override;
    void DBGrid1DblClick(QObject *sender);
    void Q_BancoAfterInsert(db::TDataSet &dataSet);
    void Q_BancoBeforePost(db::TDataSet &dataSet);
    void recusaIspbAguardado(db::TDataSet &dataSet);
};

} // namespace quira::modality
