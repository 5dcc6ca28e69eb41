#pragma once
// The ERP's approval of payable titles, as the module reads it back: a row of
// QUIRA_FIN.TITULO_PAGAR_APROVACAO for each step, by the database user at the server's
// time ("V" a stamp, "A" the approval), and the title's SITUACAO_APROVACAO ("V" Vistado,
// "A" Aprovado). A company whose finance parameters ask for more than one approval
// (QTDE_APROVACAO_FINANCEIRA) has its titles stamped until the last one approves them.
// Whether the user may approve is the database's answer to the rights query of the
// screen being opened: a denied update denies the approval.

#include "platform/rtl/currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace host {

struct PendingTitle {
    qint64 title = 0;
    QString number;
    QString supplier;
    QDate dueDate;
    rtl::Currency amount;
    QString state;  // "N" or "V"
    int stamps = 0;  // the "V" rows it has
    QString stampedBy;     // the user of the latest, empty when none
    QDateTime stampedAt;
};

// "QUIRA em 15/12/2026 10:30": who gave a step and when.
QString stampText(const QString &user, const QDateTime &when);

// The company's open titles not approved yet, pending or stamped, by due date.
std::vector<PendingTitle> pendingTitles(int company);

// The approvals the company's titles need, 1 at least.
int approvalsNeeded(int company);

// Whether the database denies the user updates in the screen being opened.
bool approvalDenied();

struct ApprovalDone {
    int approved = 0;
    int stamped = 0;
    QString refusal;  // why nothing was written; empty when all went through
};

// The next step of each title, all of them or none: a title approved, stamped, settled
// or gone since it was listed, or one the user gave a step already, refuses the lot.
ApprovalDone approveTitles(int company, const std::vector<PendingTitle> &titles);

} // namespace host
