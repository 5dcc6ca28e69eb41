#pragma once
// TF_Impressao_Cheque_Orvalen_Numero: asks the number the first copy of a copy run gets.

#include "src/framework/filter.h"

namespace vcl {
class TNumEdit;
}

namespace quira::printing {

class TF_Impressao_Cheque_Orvalen_Numero : public framework::TFilter {
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Orvalen_Numero(QWidget *parent = nullptr);

    vcl::TNumEdit *NumEdit_Copia;  // "Cópia"

    void B_OKClick(QObject *sender) override;
    void B_CancelaClick(QObject *sender) override;
};

} // namespace quira::printing
