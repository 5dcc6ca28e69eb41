#pragma once
// CPF and CNPJ checks bound to an edit box: the box keeps the focus while it holds a
// number whose check digits are wrong (an empty number is accepted).
//
//   CheckCPFEdit cpf(this);
//   cpf.setFocusControl(DBEdit_CPF);
//   cpf.OnError = [](QObject *) { MessageDlg("CPF inválido.", ...); };

#include "platform/vcl/focus_check.h"

namespace quira::framework {

class CheckCPFEdit : public vcl::FocusCheck {
    Q_OBJECT
public:
    explicit CheckCPFEdit(QObject *parent = nullptr);
};

class CheckCGCEdit : public vcl::FocusCheck {
    Q_OBJECT
public:
    explicit CheckCGCEdit(QObject *parent = nullptr);
};

} // namespace quira::framework
