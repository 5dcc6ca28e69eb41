/*
 * Shows a screen either at once, leaving its ownership alone, or modally after comparing the
 * server and workstation clocks.
 */
#include "src/shell/mostra_formulario.h"

#include "src/common/rotinas_globais.h"

#include "platform/rtl/clock.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form.h"

#include <memory>

namespace quira::shell {

void MostraFormulario(vcl::TForm *Formulario, bool Modal)
{
    const QDateTime servidor = common::DataHoraServidor();
    const QDateTime local = rtl::Clock::workstationNow();
    if (!Modal) {
        Formulario->show();
        Formulario->raise();
        Formulario->activateWindow();
        return;
    }
    // Owns the screen from here, so the warning's early return and an exception from ShowModal
    // both free it.
    const std::unique_ptr<vcl::TForm> libera(Formulario);
    // Positive when the server is ahead; a difference of exactly three hours still passes.
    const qint64 diferenca = local.msecsTo(servidor);
    if (diferenca > kDiferencaMaximaRelogiosMs || diferenca < -kDiferencaMaximaRelogiosMs) {
        vcl::MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                        vcl::MsgType::Warning, vcl::mbOK);
        return;
    }
    Formulario->ShowModal();
}

} // namespace quira::shell
