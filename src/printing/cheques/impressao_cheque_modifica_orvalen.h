#pragma once
// TF_Impressao_Cheque_Modifica_Orvalen: the payee of the list's current cheque, corrected
// in its work row only; the movement gets it when the cheque is printed.

#include "src/framework/detail_grid.h"

namespace db {
class TDataSource;
}

namespace vcl {
class TDBEdit;
}

namespace quira::printing {

class TF_Impressao_Cheque_Modifica_Orvalen : public framework::TF_Detail_Grid {
    Q_OBJECT
public:
    // `lista`: the screen's data source over its work view.
    TF_Impressao_Cheque_Modifica_Orvalen(db::TDataSource *lista, QWidget *parent);

    vcl::TDBEdit *DBEdit1;  // "Nº", read-only
    vcl::TDBEdit *DBEdit2;  // "Nominal"
    vcl::TDBEdit *DBEdit3;  // "Valor", read-only
};

} // namespace quira::printing
