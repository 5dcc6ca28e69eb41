/*
 * Joins each entry point to its reader: the host's form is wrapped in a HostReturnScreen, a
 * DatabaseItemLookup is made, and both are passed on. Seven entry points go through runCnab240 and
 * differ by their profile alone; the other three call a reader of their own layout.
 */
#include "src/returns/processar_retorno.h"

#include "platform/rtl/clock.h"
#include "src/returns/cnab240_reader.h"
#include "src/returns/database_item_lookup.h"
#include "src/returns/host_return_screen.h"
#include "src/returns/other_readers.h"

namespace quira::returns {

namespace {

void runCnab240(const Cnab240Profile &profile, ProcessarRetornoHostForm &form)
{
    // Screen and lookup live for one call and are destroyed with it, also when the reader throws.
    HostReturnScreen screen(form);
    DatabaseItemLookup lookup;
    readCnab240(profile, screen, lookup);
}

} // namespace

void ProcessarRetornoBrasil(ProcessarRetornoHostForm &form) { runCnab240(profileBrasil(), form); }
void ProcessarRetornoHSBC(ProcessarRetornoHostForm &form) { runCnab240(profileHsbc(), form); }
void ProcessarRetornoItau(ProcessarRetornoHostForm &form) { runCnab240(profileItau(), form); }
void ProcessarRetornoREAL(ProcessarRetornoHostForm &form) { runCnab240(profileReal(), form); }
void ProcessarRetornoSantander(ProcessarRetornoHostForm &form) { runCnab240(profileSantander(), form); }
void ProcessarRetornoBradescoCNAB240(ProcessarRetornoHostForm &form)
{
    runCnab240(profileBradescoCnab240(), form);
}
void ProcessarRetornoCNAB240(ProcessarRetornoHostForm &form) { runCnab240(profileCnab240(), form); }

// Takes the PAG-FOR layout; the same bank's CNAB 240 files have their own entry point, and neither
// falls back on the other.
void ProcessarRetornoBradesco(ProcessarRetornoHostForm &form)
{
    HostReturnScreen screen(form);
    DatabaseItemLookup lookup;
    readPagfor500(screen, lookup);
}

void ProcessarRetornoUnibanco(ProcessarRetornoHostForm &form)
{
    HostReturnScreen screen(form);
    DatabaseItemLookup lookup;
    readUnibanco(screen, lookup, rtl::Clock::workstationToday());
}

void ProcessarRetornoSafra(ProcessarRetornoHostForm &form)
{
    HostReturnScreen screen(form);
    DatabaseItemLookup lookup;
    readSafra(screen, lookup);
}

} // namespace quira::returns
