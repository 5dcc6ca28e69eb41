// ex_titulo_pagar: the payable-title list, modal, owned by the application while it is
// shown and freed afterwards, also when showing it failed.

#include "include/quirafin/exports.h"
#include "src/payables/titulo_pagar.h"
#include "src/shell/application.h"
#include "src/shell/export_guard.h"

#include <memory>

void ex_titulo_pagar(void *, bool)
{
    quira::shell::guardExport([] {
        using quira::payables::F_Titulo_Pagar;
        using quira::payables::TF_Titulo_Pagar;
        quira::shell::Application *app = quira::shell::Application::instance();
        QWidget *owner = app ? app->handle() : nullptr;
        std::unique_ptr<TF_Titulo_Pagar> list(new TF_Titulo_Pagar(owner));
        F_Titulo_Pagar = list.get();
        struct Libera {
            std::unique_ptr<TF_Titulo_Pagar> &list;
            ~Libera()
            {
                F_Titulo_Pagar = nullptr;
                list.reset();
            }
        } libera{list};
        list->ShowModal();
    });
}
