#pragma once
// Processing a payment return, as the ERP does once the clerk has checked the grid: each
// item the bank answered is recorded answered, a title the bank paid is settled with the
// bank's date and amount, one it refused is free for a new batch, and one whose money the
// bank sent back is reopened. The whole file is one transaction on the host's connection,
// and each item changes only from the state its answer finds it in, so a file processed
// twice, or by two stations at once, records each answer once.

#include <QString>

namespace db {
class TDataSet;
}

namespace host {

struct ReturnProcessing {
    int settled = 0;    // titles paid by the bank, settled now
    int refused = 0;    // refused: their titles may go into a new batch
    int returned = 0;   // paid, and the money sent back: their titles reopened
    int transfers = 0;  // transfers between the company's accounts, confirmed
    int pending = 0;    // scheduled, blocked, to be checked or without a verdict: nothing recorded
    int already = 0;    // answers recorded before, by this file or another: nothing recorded again
    QString failure;    // why nothing was recorded; empty when the transaction went through

    int recorded() const { return settled + refused + returned + transfers; }
    // "Retorno processado: 2 pagamento(s) baixado(s), 1 recusado(s) ...", or the failure.
    QString message() const;
};

// Processes the grid the return screen's reader filled. `scheduling` is the reader's kind
// of file: a confirmation of scheduling, whose "OK" says the bank took the item, not that
// it paid it.
ReturnProcessing processReturn(db::TDataSet &grid, bool scheduling);

class ReturnScreen;
// The screen's "Processa Retorno": its grid processed and the clerk told what was recorded.
// Once recorded, the button stays off until a file is read again.
void processOnScreen(ReturnScreen &screen);

} // namespace host
