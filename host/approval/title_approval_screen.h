#pragma once
// "Aprovação de Títulos a Pagar": the company's open titles not approved yet, with their
// state and who stamped them; the rows the clerk selects take their next step with
// "Aprovar" (stamped first where the company asks for more than one approval, the next
// step by another user). A user the database denies updates sees the list and cannot
// approve.

#include "host/approval/title_approval.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace host {

class HostSession;

class TitleApprovalScreen : public QDialog {
public:
    explicit TitleApprovalScreen(HostSession &session, QWidget *parent = nullptr);

private:
    void listTitles();
    void approve();

    int m_company;
    int m_needed;
    bool m_denied;
    std::vector<PendingTitle> m_titles;
    QTableWidget *m_list;
    QLabel *m_rights;
    QPushButton *m_approve;
    QLabel *m_result;
};

} // namespace host
