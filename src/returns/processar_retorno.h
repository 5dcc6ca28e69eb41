#pragma once
// The ten return readers the exports forward to. Each reads the file named on the
// host's return screen into its result grid; none writes a table.

#include "include/quirafin/processar_retorno_host_form.h"

namespace quira::returns {

void ProcessarRetornoBrasil(ProcessarRetornoHostForm &form);
void ProcessarRetornoHSBC(ProcessarRetornoHostForm &form);
void ProcessarRetornoItau(ProcessarRetornoHostForm &form);
void ProcessarRetornoREAL(ProcessarRetornoHostForm &form);
void ProcessarRetornoSantander(ProcessarRetornoHostForm &form);
void ProcessarRetornoBradescoCNAB240(ProcessarRetornoHostForm &form);
void ProcessarRetornoCNAB240(ProcessarRetornoHostForm &form);
void ProcessarRetornoBradesco(ProcessarRetornoHostForm &form);
void ProcessarRetornoUnibanco(ProcessarRetornoHostForm &form);
void ProcessarRetornoSafra(ProcessarRetornoHostForm &form);

} // namespace quira::returns
