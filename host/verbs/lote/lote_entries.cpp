// The menu entry of the approval ("Financeiro"): a screen of the ERP's own, whose approvals
// the library's writers and title screens then find.

#include "host/approval/title_approval_screen.h"
#include "host/entry.h"
#include "host/host_session.h"

namespace {

void openTitleApproval(host::HostSession &session, void *)
{
    host::TitleApprovalScreen screen(session, session.window());
    screen.exec();
}

const host::EntryRegistrar quiraTitleApprovalEntry(host::HostEntry{
    "TF_Aprovacao_Titulo_Pagar", host::Menu::Financeiro, QStringLiteral("Aprovação de títulos a pagar"),
    openTitleApproval, true});

} // namespace
