#pragma once
// Undoing a payable title's approval or stamp, for a title whose destination must be
// corrected after it was approved (a wrong account, a payment the bank refused): the
// title goes back to "Pendente" and its history gets a row of type "D", by the database
// user at the server's time. The steps given before it no longer count: the title is
// stamped and approved again as any title is, by any user. A title with an item in a
// batch the bank has not answered keeps its approval: that batch pays what was approved,
// and the approval is undone once the bank answers or the item is taken out of it.

#include "host/approval/title_approval.h"

#include <QString>
#include <vector>

namespace host {

// The company's open titles approved or stamped ("A" or "V"), by due date; `stampedBy`
// and `stampedAt` name their latest step.
std::vector<PendingTitle> approvedTitles(int company);

struct UndoDone {
    int undone = 0;
    QString refusal;  // why nothing was written; empty when all went through
};

// Every title back to pending, or none: a title another station changed since it was
// listed, or one a batch holds unanswered, refuses the lot.
UndoDone undoApprovals(int company, const std::vector<PendingTitle> &titles);

} // namespace host
