#pragma once
// What directs a title's money, kept for the remittance writers: the rows of the view
// QUIRA_FIN.V_DESTINO_PAGAMENTO copied into QUIRA_FIN.DESTINO_APROVADO. A writer sends an
// item only while what it would send is still what was kept. The approval keeps anew (an
// approval given again after an undo approves what the rows say then); a row entering a
// batch is kept only where nothing was, so that a title approved keeps what was approved.
// Runs on the caller's transaction of "Host_Base".

#include <QtGlobal>

namespace host {

enum class KeepWhen {
    Approved,    // every row of the title, what was kept before replaced
    Batched,     // the row, unless it was kept already
};

void keepDestination(qint64 title, KeepWhen when, qint64 modalityRow = 0);

} // namespace host
