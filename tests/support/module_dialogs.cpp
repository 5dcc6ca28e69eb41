/*
 * Creates the module's shared dialogs, points the global pointers at them and installs the
 * exception and filter handlers that screens rely on. The object owns the dialogs and the globals
 * only borrow them, so one object at a time should live: the end of any clears the globals for
 * all.
 */
#include "tests/support/module_dialogs.h"

#include "platform/vcl/dispatch.h"
#include "src/framework/erro.h"
#include "src/framework/filtro_global.h"
#include "src/framework/pesquisa_global.h"
#include "src/framework/pesquisa_global2.h"

namespace quira::test {

using namespace quira::framework;

ModuleDialogs::ModuleDialogs()
    : m_pesquisa(new TF_PesquisaGlobal), m_pesquisa2(new TF_PesquisaGlobal2), m_pesquisa5(new TF_PesquisaGlobal5),
      m_erro(new TF_Erro)
{
    F_PesquisaGlobal = m_pesquisa.get();
    F_PesquisaGlobal2 = m_pesquisa2.get();
    F_PesquisaGlobal5 = m_pesquisa5.get();
    F_Erro = m_erro.get();
    vcl::setApplicationExceptionHandler([](QObject *sender, const std::exception &e) {
        if (F_Erro)
            F_Erro->Translate(sender, e);
    });
    setFiltroGlobal(executaFiltroGlobal);
}

ModuleDialogs::~ModuleDialogs()
{
    // The handlers go before the pointers, and both before the members are destroyed after this
    // body, so no global outlives its dialog.
    setFiltroGlobal(nullptr);
    vcl::setApplicationExceptionHandler(nullptr);
    F_PesquisaGlobal = nullptr;
    F_PesquisaGlobal2 = nullptr;
    F_PesquisaGlobal5 = nullptr;
    F_Erro = nullptr;
}

} // namespace quira::test
