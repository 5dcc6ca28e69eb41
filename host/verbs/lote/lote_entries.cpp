// The menu entries of the approval ("Financeiro") and of the day's payments into a batch
// ("Pagamentos"): screens of the ERP's own, which the library's writers and title screens
// then find the approvals and the batches of.

#include "host/approval/title_approval_screen.h"
#include "host/entry.h"
#include "host/host_session.h"
#include "host/payment/day_batch_screen.h"

namespace {

void openTitleApproval(host::HostSession &session, void *)
{
    host::TitleApprovalScreen screen(session, session.window());
    screen.exec();
}

void openDayBatch(host::HostSession &session, void *)
{
    host::DayBatchScreen screen(session, session.window());
    screen.exec();
}

} // namespace

QUIRA_HOST_SCREEN_ENTRY("TF_Aprovacao_Titulo_Pagar", host::Menu::Financeiro, QStringLiteral("Aprovação de títulos a pagar"),
                        openTitleApproval);
QUIRA_HOST_SCREEN_ENTRY("TF_Pagamentos_Dia", host::Menu::Pagamentos, QStringLiteral("Lote de pagamentos do dia"),
                        openDayBatch);
