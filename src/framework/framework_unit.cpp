// The framework's moments in the library's life (framework_unit.h): the search dialogs
// and the exception dialog live from start-up to LibExit, the list screens filter
// through the filter dialog, and DBSync makes the exception dialog the application's
// exception handler.

#include "platform/vcl/dispatch.h"
#include "src/framework/entry_grid2.h"
#include "src/framework/erro.h"
#include "src/framework/filtro_global.h"
#include "src/framework/pesquisa_global.h"
#include "src/framework/pesquisa_global2.h"
#include "src/framework/pesquisa_global5_report.h"
#include "src/framework/framework_unit.h"

#include <QCoreApplication>

namespace quira::framework {

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {

// Should the host's application go before LibExit, the report search goes first, while
// its widgets can still be freed.
void freeReportSearch() { delete F_PesquisaGlobal5Report; }

} // namespace

void createSingletons(const std::function<void(QObject *)> &adopt)
{
    adopt(F_PesquisaGlobal = new TF_PesquisaGlobal);
    adopt(F_PesquisaGlobal2 = new TF_PesquisaGlobal2);
    adopt(F_PesquisaGlobal5 = new TF_PesquisaGlobal5);
    adopt(F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report);
    qAddPostRoutine(freeReportSearch);
    // Whoever frees it, the global never outlives it and no routine of an unloaded
    // library is left behind.
    QObject::connect(F_PesquisaGlobal5Report, &QObject::destroyed, [] {
        F_PesquisaGlobal5Report = nullptr;
        qRemovePostRoutine(freeReportSearch);
    });
    adopt(F_Erro = new TF_Erro);
}

void installFilter() { setFiltroGlobal(executaFiltroGlobal); }
void removeFilter() { setFiltroGlobal(nullptr); }

std::function<void(const std::exception &)> installErrorDialog()
{
    auto translate = [](QObject *sender, const std::exception &e) {
        if (F_Erro)
            F_Erro->Translate(sender, e);
    };
    vcl::setApplicationExceptionHandler(translate);
    return [translate](const std::exception &e) { translate(nullptr, e); };
}

void freeSingletons()
{
    vcl::setApplicationExceptionHandler(nullptr);
    delete F_PesquisaGlobal;
    delete F_PesquisaGlobal2;
    delete F_PesquisaGlobal5;
    // Left to its owner it would go when the library is unloaded, which for a library the
    // loader keeps mapped is at the process's exit, after Qt's own state: freeing widgets
    // then crashes. It goes here with the other dialogs (its global follows it to null).
    delete F_PesquisaGlobal5Report;
    delete F_Erro;
    F_PesquisaGlobal = nullptr;
    F_PesquisaGlobal2 = nullptr;
    F_PesquisaGlobal5 = nullptr;
    F_Erro = nullptr;
}

} // namespace quira::framework
