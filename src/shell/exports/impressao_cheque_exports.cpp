// ex_impressao_cheque_orvalen: the cheque printing screen, owned by the application,
// shown modally or without waiting. One screen is open at a time: while one shown without
// waiting is open, a second call brings it forward, since a new screen would empty its
// list (the connection's rows of the work table).

#include "include/quirafin/exports.h"
#include "src/printing/cheques/impressao_cheque_orvalen.h"
#include "src/shell/application.h"
#include "src/shell/export_guard.h"
#include "src/shell/mostra_formulario.h"

void ex_impressao_cheque_orvalen(void *, bool Modal)
{
    quira::shell::guardExport([Modal] {
        using quira::printing::F_Impressao_Cheque_Orvalen;
        using quira::printing::TF_Impressao_Cheque_Orvalen;
        if (F_Impressao_Cheque_Orvalen && F_Impressao_Cheque_Orvalen->isVisible()) {
            F_Impressao_Cheque_Orvalen->raise();
            F_Impressao_Cheque_Orvalen->activateWindow();
            return;
        }
        // A screen closed after showing without waiting is only hidden: it goes now.
        delete F_Impressao_Cheque_Orvalen;
        quira::shell::Application *app = quira::shell::Application::instance();
        QWidget *owner = app ? app->handle() : nullptr;
        auto *tela = new TF_Impressao_Cheque_Orvalen(owner);
        if (app)
            app->adopt(tela);
        F_Impressao_Cheque_Orvalen = tela;
        quira::shell::MostraFormulario(tela, Modal);
    });
}
