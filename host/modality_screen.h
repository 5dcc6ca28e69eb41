#pragma once
// The payment-modality screen of a payable title as the ERP reaches it: the library's
// title list (ex_titulo_pagar), the title opened in its detail by "Altera", the tab
// "Modalidade Pagamento", and "Adiciona" for a new row (the detail saves the title
// first, as it does for a clerk) or "Modifica" with the stored row current. Whoever
// works the screen does so in `work`, inside its loop, and closes it; the detail is then
// left without saving and the list closed.

#include <QString>
#include <functional>

class QWidget;

namespace host {

class HostSession;

// `linha` 0 for a new row. Empty when the screen showed, else what went wrong, in the
// clerk's words ("Título 12 não encontrado.").
QString openModalityScreen(HostSession &session, qlonglong titulo, qlonglong linha,
                           const std::function<void(QWidget *screen)> &work);

// The same for a screen only read from: it is left without saving once `work` is done
// or has thrown.
QString openModalityScreenUnsaved(HostSession &session, qlonglong titulo, qlonglong linha,
                                  const std::function<void(QWidget *screen)> &work);

// The screen's page of that paying bank, its code typed into the bank edit and left.
void choosePayingBank(QWidget *screen, int bank);

} // namespace host
