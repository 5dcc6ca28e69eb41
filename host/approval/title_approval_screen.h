#pragma once
// "Aprovação de Títulos a Pagar": the company's open titles not approved yet, with their
// state and who stamped them; the rows the clerk selects take their next step with
// "Aprovar" (stamped first where the company asks for more than one approval, the next
// step by another user). Shown "Aprovados e vistados", the titles approved or stamped
// go back to pending with "Desfaz aprovação", to be corrected and approved again. A user
// the database denies updates sees the lists and can neither approve nor undo.

#include "host/approval/title_approval.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace host {

class HostSession;

class TitleApprovalScreen : public QDialog {
public:
    explicit TitleApprovalScreen(HostSession &session, QWidget *parent = nullptr);

private:
    void listTitles();
    void enableButtons();
    bool approvedShown() const;
    std::vector<PendingTitle> chosenTitles() const;
    void approve();
    void undo();

    int m_company;
    int m_needed;
    bool m_denied;
    std::vector<PendingTitle> m_titles;
    QTableWidget *m_list;
    QLabel *m_rights;
    QRadioButton *m_pendingList;
    QRadioButton *m_approvedList;
    QPushButton *m_approve;
    QPushButton *m_undo;
    QLabel *m_result;
};

} // namespace host
