#pragma once
// One item's deciding answer recorded, inside the caller's transaction. Each answer moves
// its item only from the states it may find it in, so the same answer recorded again
// changes nothing: paid ("O") from unanswered or refused; refused ("R") from unanswered;
// sent back ("D") from paid, its payment taken back, or from unanswered. A title whose
// items are refused or sent back may go into a new batch.

#include "host/returns/return_answers.h"

namespace host {

enum class Recorded {
    Settled,   // a title's item paid: the title paid
    Refused,   // refused: its title may go into a new batch
    Returned,  // the money sent back: its title payable again
    Transfer,  // a transfer between the company's accounts confirmed
    Nothing,   // scheduled, blocked, to be checked, or no item of a batch sent
    Already,   // the item had taken this answer, or one it stands against, before
};

Recorded recordAnswer(const ItemAnswer &answer);

} // namespace host
