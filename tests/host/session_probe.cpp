// A second library on the host's connection, built from the same sources as the
// module's shared routines and carrying its own copy of the platform, as
// libquirafin.so does: what EmpresaAtual answers here is what it answers inside the
// module.

#include "platform/db/database.h"
#include "platform/oracle/oracle.h"
#include "src/common/rotinas_globais.h"

extern "C" __attribute__((visibility("default"))) int quira_probe_empresa_atual(void *handle)
{
    ora::Install();
    db::TDatabase database(QStringLiteral("Data_Base"));
    database.AdoptHandle(static_cast<sqlite3 *>(handle));
    const int company = quira::common::EmpresaAtual();
    database.DetachHandle();
    return company;
}
