// "banco": the bank register on the host's demo database, for development until the
// payment-modality screen opens it from its "Cadastrar Bancos" button. The register runs
// inside quira-host itself, on its own "Data_Base" connection, with the shared search
// and exception dialogs the library's start-up would create.

#include "host/host_session.h"
#include "host/module_database.h"
#include "host/verb.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/vcl/dispatch.h"
#include "src/framework/entry_grid2.h"
#include "src/framework/erro.h"
#include "src/framework/filtro_global.h"
#include "src/framework/pesquisa_global.h"
#include "src/framework/pesquisa_global2.h"
#include "src/modality/banco.h"

#include <memory>

namespace {

using namespace quira::framework;

// The module's shared dialogs for the time the register is open.
class DialogosCompartilhados {
public:
    DialogosCompartilhados()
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
    ~DialogosCompartilhados()
    {
        setFiltroGlobal(nullptr);
        vcl::setApplicationExceptionHandler(nullptr);
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal2 = nullptr;
        F_PesquisaGlobal5 = nullptr;
        F_Erro = nullptr;
    }
    DialogosCompartilhados(const DialogosCompartilhados &) = delete;
    DialogosCompartilhados &operator=(const DialogosCompartilhados &) = delete;

private:
    std::unique_ptr<TF_PesquisaGlobal> m_pesquisa;
    std::unique_ptr<TF_PesquisaGlobal2> m_pesquisa2;
    std::unique_ptr<TF_PesquisaGlobal5> m_pesquisa5;
    std::unique_ptr<TF_Erro> m_erro;
};

int runBanco(const host::HostOptions &options, const QStringList &args)
{
    if (!args.isEmpty())
        return host::usage(QStringLiteral("uso: quira-host banco"));
    host::ModuleDatabase database(options);
    {
        DialogosCompartilhados dialogos;
        quira::modality::TF_Banco banco;
        banco.ShowModal();
    }
    return host::kVerbDone;
}

} // namespace

QUIRA_HOST_VERB("banco", "banco", "abre o cadastro de bancos sobre o banco de dados de demonstração", runBanco);
