#pragma once
// The bank register (TF_Banco) as the ERP reaches it: the library's title list
// (ex_titulo_pagar), the first title with a stored payment-modality row opened in its
// detail, that row's modality screen, and its "Cadastrar Bancos" button. Whoever works
// the register does so in `work`, inside its loop; once it is closed the modality screen
// and the detail are left without saving and the list is closed.

#include <QString>
#include <functional>

class QWidget;

namespace host {

class HostSession;

// Empty when the register showed, else what went wrong, in the clerk's words.
QString openBankRegister(HostSession &session, const std::function<void(QWidget *bankRegister)> &work);

} // namespace host
