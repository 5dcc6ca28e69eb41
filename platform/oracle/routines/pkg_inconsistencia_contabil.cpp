// The online accounting's inconsistency package. The server's accounting keeps the
// inconsistencies of a posting in the session while it runs; a failed posting rolls the
// table back, and grava_inconsistencia writes them again so that they can be read. The
// stand-in has no accounting of its own: whatever a posting left is already in
// QUIRA_FIS.INCONSISTENCIA_CONTABILIZACAO, so writing them again changes nothing.
// zera_inconsistencia forgets the session's list; the caller empties the table itself.

#include "platform/db/errors.h"
#include "platform/oracle/routines.h"
#include "platform/oracle/routines/standard_routines.h"

namespace ora::routines {

namespace {

void withoutArguments(const QVariantList &args, const char *name)
{
    if (!args.isEmpty())
        throw db::EDatabaseError(
            QStringLiteral("PLS-00306: número de argumentos errado na chamada a %1").arg(QLatin1String(name)));
}

} // namespace

void RegisterPkgInconsistenciaContabil()
{
    RegisterProcedure(QStringLiteral("QUIRA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"),
                      [](CallContext &, QVariantList &args) { withoutArguments(args, "GRAVA_INCONSISTENCIA"); });
    RegisterProcedure(QStringLiteral("QUIRA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"),
                      [](CallContext &, QVariantList &args) { withoutArguments(args, "ZERA_INCONSISTENCIA"); });
}

} // namespace ora::routines
