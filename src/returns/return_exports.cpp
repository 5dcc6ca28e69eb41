// The ten return-file entries of the export table: each hands the host's return screen
// to its reader. No exception leaves an entry: the silent abort ends quietly, anything
// else goes to the module's exception dialog.

#include "include/quirafin/exports.h"
#include "src/returns/processar_retorno.h"
#include "src/shell/export_guard.h"

#include <stdexcept>

namespace {

// The readers write into the grid and ask the locator query on every item: without them
// there is nothing to read into.
ProcessarRetornoHostForm &hostForm(ProcessarRetornoHostForm **form)
{
    if (!form || !*form || !(*form)->Q_Retorno || !(*form)->Q_LocalizaPagamento)
        throw std::invalid_argument("Objetos do processamento de retorno não informados.");
    return **form;
}

} // namespace

#define QUIRA_RETURN_EXPORT(exportName, reader)                                       \
    void exportName(ProcessarRetornoHostForm **form)                                  \
    {                                                                                  \
        quira::shell::guardExport([&] { quira::returns::reader(hostForm(form)); });    \
    }

QUIRA_RETURN_EXPORT(ex_processar_retorno_bradesco, ProcessarRetornoBradesco)
QUIRA_RETURN_EXPORT(ex_processar_retorno_bradescocnab240, ProcessarRetornoBradescoCNAB240)
QUIRA_RETURN_EXPORT(ex_processar_retorno_cnab240, ProcessarRetornoCNAB240)
QUIRA_RETURN_EXPORT(ex_processar_retorno_brasil, ProcessarRetornoBrasil)
QUIRA_RETURN_EXPORT(ex_processar_retorno_hsbc, ProcessarRetornoHSBC)
QUIRA_RETURN_EXPORT(ex_processar_retorno_itau, ProcessarRetornoItau)
QUIRA_RETURN_EXPORT(ex_processar_retorno_real, ProcessarRetornoREAL)
QUIRA_RETURN_EXPORT(ex_processar_retorno_unibanco, ProcessarRetornoUnibanco)
QUIRA_RETURN_EXPORT(ex_processar_retorno_santander, ProcessarRetornoSantander)
QUIRA_RETURN_EXPORT(ex_processar_retorno_safra, ProcessarRetornoSafra)
