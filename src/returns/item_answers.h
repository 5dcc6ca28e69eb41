#pragma once
// What the answers a file gives one item say, and which of them decides it. The one that
// decides does not depend on where each stands in the file: a return of the money
// outweighs the payment it returns, a payment whatever else the bank says of the item,
// and then what keeps the item from a new payment (a code to be checked, a block, a
// scheduling) outweighs a refusal, which frees it.

#include "src/returns/return_context.h"
#include "src/returns/return_row.h"

#include <QString>

namespace quira::returns {

struct Said {
    int line = 0;  // 1-based line of the file
    int rank = 0;
    QString situacao;   // as the grid shows it; empty for a row without a verdict
    bool scheduled = false;
    QString says;       // "paga em 17/12/2012 (00)", as the clerk is told it
    QString reference;  // the bank's reference of the sending, where the layout gives it
    QString paidOn;     // dd/mm/yyyy of a payment
    QString note;       // what the reader told of the answer (its AVISO), as a return's reason
    RowMark row = 0;
};

// What a row's answer says, from the row as a reader filled it.
Said saidOf(const ReturnRow &row, int line);

// How an answer stands beside the one that decides its item.
enum class Beside {
    Agrees,         // the same, or the course a payment takes (scheduled, then paid)
    Conflicts,      // the bank says opposite things: the clerk is to confirm
    SecondSending,  // a block or a scheduling of another sending of a paid item
    CameBack,       // the payment the deciding answer returns
};
Beside beside(const Said &deciding, const Said &other);

} // namespace quira::returns
