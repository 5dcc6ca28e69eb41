#pragma once
// TF_Titulo_Pagar_Ocorrencia: the whole observation of an occurrence, read-only.

#include "src/framework/single_form.h"

namespace vcl {
class TMemo;
}

namespace quira::payables {

class TF_Titulo_Pagar_Ocorrencia : public framework::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Ocorrencia(QWidget *parent = nullptr);
    vcl::TMemo *mObservacao;
};

} // namespace quira::payables
