// The ten return-file entries: each hands the host's return screen to its reader.

#include "include/quirafin/exports.h"
#include "src/returns/processar_retorno.h"
#include "src/shell/export_guard.h"

using quira::shell::guardExport;
namespace returns = quira::returns;

#define QUIRA_RETURN_EXPORT(exportName, reader)                                       \
    void exportName(ProcessarRetornoHostForm **form)                                  \
    {                                                                                  \
        guardExport([&] { returns::reader(**form); });                                 \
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
