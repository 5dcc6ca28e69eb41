// DBSync and LibExit: the module's life, as the host drives it.

#include "include/quirafin/exports.h"
#include "src/shell/export_guard.h"
#include "src/shell/life_cycle.h"

using quira::shell::guardExport;

void DBSync(void *, void *handle, void *)
{
    guardExport([&] { quira::shell::DBSync(handle); });
}

void LibExit(void)
{
    guardExport([] { quira::shell::LibExit(); });
}
