/*
 * Shows a company's payable titles in one of two lists, those awaiting approval or those approved
 * and stamped, and lets the user approve from the first and undo from the second. Filling the
 * table also fills `m_titles`, and a row's number is its index there, which is how a selection
 * becomes the titles passed on. Both actions ask the right again, work on the chosen titles, show
 * a result or a refusal, and then read the list anew. The selection and the list shown decide
 * which button can be pressed.
 */
#include "host/approval/title_approval_screen.h"

#include "host/approval/approval_undo.h"
#include "host/host_session.h"
#include "host/payment/screen_tables.h"

#include "platform/vcl/dialogs.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

namespace host {

namespace {

const QString kApprovalCaption = QStringLiteral("Aprovação de Títulos a Pagar");
// The order is that of the column numbers used when the rows are filled, and the last header,
// column 6, is renamed with the list shown.
const QStringList kApprovalColumns = {QStringLiteral("Chave"),      QStringLiteral("Número"),
                                      QStringLiteral("Fornecedor"), QStringLiteral("Vencimento"),
                                      QStringLiteral("Valor"),      QStringLiteral("Situação"),
                                      QStringLiteral("Vistado por")};
const QString kNoRight = QStringLiteral("O usuário não tem permissão para aprovar títulos.");
const QString kNoUndoRight = QStringLiteral("O usuário não tem permissão para desfazer aprovações.");
const QString kUndoQuestion = QStringLiteral(
    "Desfazer a aprovação de %1? O título volta a Pendente e precisa ser aprovado de novo para ser pago.");

// As the title list names the states.
QString stateText(const QString &state)
{
    if (state == QLatin1String("A"))
        return QStringLiteral("Aprovado");
    // Any state other than "A" and "V" reads as pending.
    return state == QLatin1String("V") ? QStringLiteral("Vistado") : QStringLiteral("Pendente");
}

QString titlesText(int n) { return n == 1 ? QStringLiteral("1 título") : QStringLiteral("%1 títulos").arg(n); }

// Two approved and one stamped give "2 títulos aprovados; 1 título vistado, à espera da
// aprovação.". A count of 0 leaves its part out.
QString doneText(const ApprovalDone &done)
{
    const auto titles = titlesText;
    QStringList parts;
    if (done.approved)
        parts << titles(done.approved) + (done.approved == 1 ? QStringLiteral(" aprovado") : QStringLiteral(" aprovados"));
    if (done.stamped)
        parts << titles(done.stamped) + (done.stamped == 1 ? QStringLiteral(" vistado") : QStringLiteral(" vistados"))
                     + QStringLiteral(", à espera da aprovação");
    return parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

} // namespace

// `m_needed` is worked out from `m_company`, so the class must declare `m_company` first: members
// are initialised in the order of declaration, not of this list.
TitleApprovalScreen::TitleApprovalScreen(HostSession &session, QWidget *parent)
    : QDialog(parent), m_company(session.currentCompany()), m_needed(approvalsNeeded(m_company)),
      m_denied(approvalDenied())
{
    setObjectName(QStringLiteral("TF_Aprovacao_Titulo_Pagar"));
    setWindowTitle(kApprovalCaption);
    auto *layout = new QVBoxLayout(this);
    auto *needed = new QLabel(m_needed == 1 ? QStringLiteral("Cada título é aprovado uma vez.")
                                            : QStringLiteral("Esta empresa pede %1 aprovações: o título é vistado antes de"
                                                             " aprovado, cada passo por outro usuário.")
                                                  .arg(m_needed),
                              this);
    needed->setObjectName(QStringLiteral("L_Aprovacoes"));
    layout->addWidget(needed);
    // The titles to approve, or those approved and stamped, whose approval may be undone.
    auto *shown = new QHBoxLayout;
    m_pendingList = new QRadioButton(QStringLiteral("&Pendentes"), this);
    m_pendingList->setObjectName(QStringLiteral("RB_Pendentes"));
    // Checked before the toggled signals are connected, so this does not start a listing while the
    // table does not exist yet.
    m_pendingList->setChecked(true);
    m_approvedList = new QRadioButton(QStringLiteral("Aprovados e &vistados"), this);
    m_approvedList->setObjectName(QStringLiteral("RB_Aprovados"));
    shown->addWidget(m_pendingList);
    shown->addWidget(m_approvedList);
    shown->addStretch(1);
    layout->addLayout(shown);
    m_list = listTable(this, "G_Titulos", kApprovalColumns);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(m_list, 1);
    m_rights = new QLabel(kNoRight, this);
    m_rights->setObjectName(QStringLiteral("L_SemPermissao"));
    // A user without the right still sees the titles; the label tells why the buttons stay
    // disabled.
    m_rights->setVisible(m_denied);
    layout->addWidget(m_rights);

    auto *buttons = new QHBoxLayout;
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("L_Resultado"));
    m_result->setWordWrap(true);
    buttons->addWidget(m_result, 1);
    m_approve = new QPushButton(QStringLiteral("&Aprovar"), this);
    m_approve->setObjectName(QStringLiteral("B_Aprovar"));
    buttons->addWidget(m_approve);
    m_undo = new QPushButton(QStringLiteral("&Desfaz aprovação"), this);
    m_undo->setObjectName(QStringLiteral("B_Desfaz"));
    buttons->addWidget(m_undo);
    auto *close = new QPushButton(QStringLiteral("Sair"), this);
    close->setObjectName(QStringLiteral("B_Sair"));
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(m_approve, &QPushButton::clicked, this, [this] { approve(); });
    connect(m_undo, &QPushButton::clicked, this, [this] { undo(); });
    for (QRadioButton *list : {m_pendingList, m_approvedList})
        connect(list, &QRadioButton::toggled, this, [this](bool on) {
            // A switch makes both buttons emit, one going off and one coming on. Acting only on
            // the latter reads the list once and clears the result of the list left behind.
            if (on) {
                m_result->clear();
                listTitles();
            }
        });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(820, 480);
    // The first filling comes before the selection is connected; it sets the buttons by itself at
    // its end.
    listTitles();
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { enableButtons(); });
}

bool TitleApprovalScreen::approvedShown() const { return m_approvedList->isChecked(); }

void TitleApprovalScreen::enableButtons()
{
    // Without the right neither button is enabled, whatever is selected. With it, only the button
    // of the list shown can be.
    const bool picked = !m_denied && m_list->selectionModel()->hasSelection();
    m_approve->setEnabled(picked && !approvedShown());
    m_undo->setEnabled(picked && approvedShown());
}

void TitleApprovalScreen::listTitles()
{
    // The table must keep the order of this vector: a table sorted on its own would make a
    // selected row stand for another title.
    m_titles = approvedShown() ? approvedTitles(m_company) : pendingTitles(m_company);
    m_list->horizontalHeaderItem(6)->setText(approvedShown() ? QStringLiteral("Aprovado/vistado por")
                                                            : QStringLiteral("Vistado por"));
    // Cleared before the rows are replaced, so that a selection made on the old list does not pass
    // to whatever titles now stand in those rows.
    m_list->clearSelection();
    m_list->setRowCount(int(m_titles.size()));
    for (int row = 0; row < int(m_titles.size()); ++row) {
        const PendingTitle &t = m_titles[size_t(row)];
        putCell(m_list, row, 0, QString::number(t.title), Qt::AlignRight);
        putCell(m_list, row, 1, t.number);
        putCell(m_list, row, 2, t.supplier);
        putCell(m_list, row, 3, t.dueDate.toString(QStringLiteral("dd/MM/yyyy")));
        putCell(m_list, row, 4, moneyText(t.amount), Qt::AlignRight);
        putCell(m_list, row, 5, stateText(t.state));
        // Tested here because the text for an empty user would still hold " em " and look like a
        // step.
        putCell(m_list, row, 6, t.stampedBy.isEmpty() ? QString() : stampText(t.stampedBy, t.stampedAt));
    }
    fitColumns(m_list);
    m_undo->setVisible(approvedShown());
    m_approve->setVisible(!approvedShown());
    enableButtons();
}

std::vector<PendingTitle> TitleApprovalScreen::chosenTitles() const
{
    // The set keeps each row once and in ascending order, so the titles are handled in the order
    // of the list, not in that of the clicks.
    std::set<int> rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows())
        rows.insert(index.row());
    // These are copies carrying the state and stamps as listed, which the writing compares with
    // the database.
    std::vector<PendingTitle> chosen;
    for (const int row : rows)
        chosen.push_back(m_titles[size_t(row)]);
    return chosen;
}

void TitleApprovalScreen::approve()
{
    // Asked again at the click: the database may have changed its answer since the showing.
    if (approvalDenied()) {
        vcl::MessageDlg(kNoRight, vcl::MsgType::Warning, vcl::mbOK);
        return;
    }
    const std::vector<PendingTitle> chosen = chosenTitles();
    if (chosen.empty())
        return;
    ApprovalDone done;
    try {
        // If this throws, `done` keeps its zero counts and only the refusal is filled in, so the
        // code below needs no separate path for a database error.
        done = approveTitles(m_company, chosen);
    } catch (const std::exception &error) {
        // The transaction went back whole: no title keeps half of its step.
        done.refusal = QStringLiteral("O banco de dados recusou a gravação da aprovação (%1). Nenhum título foi aprovado.")
                           .arg(causeOf(error));
    }
    if (!done.refusal.isEmpty()) {
        m_result->clear();
        vcl::MessageDlg(done.refusal, vcl::MsgType::Warning, vcl::mbOK);
    } else {
        m_result->setText(doneText(done));
    }
    // Read again after a refusal too: the rows shown may be out of date, and another try must
    // start from the present states.
    listTitles();
}

void TitleApprovalScreen::undo()
{
    // Undoing asks the same right as approving, with a message of its own.
    if (approvalDenied()) {
        vcl::MessageDlg(kNoUndoRight, vcl::MsgType::Warning, vcl::mbOK);
        return;
    }
    const std::vector<PendingTitle> chosen = chosenTitles();
    if (chosen.empty())
        return;
    // A single title is named by its key, as in "título 100001"; several are only counted, as in
    // "3 títulos".
    const QString which = chosen.size() == 1 ? QStringLiteral("título %1").arg(chosen.front().title)
                                             : titlesText(int(chosen.size()));
    // Undone, the title waits for a new approval: a click by mistake is not taken.
    if (vcl::MessageBox(kUndoQuestion.arg(which), vcl::kCaptionConfirmacao, vcl::MsgType::Confirmation, vcl::mbYesNo,
                        vcl::mbNo)
        != vcl::mrYes)
        return;
    UndoDone done;
    try {
        // The question may have stayed open for a while, so the titles can have changed since they
        // were chosen; the undo checks each one's state itself.
        done = undoApprovals(m_company, chosen);
    } catch (const std::exception &error) {
        done.refusal = QStringLiteral("O banco de dados recusou a gravação (%1). Nenhuma aprovação foi desfeita.")
                           .arg(causeOf(error));
    }
    if (!done.refusal.isEmpty()) {
        m_result->clear();
        vcl::MessageDlg(done.refusal, vcl::MsgType::Warning, vcl::mbOK);
    } else {
        m_result->setText(QStringLiteral("Aprovação desfeita: %1 de volta a Pendente.").arg(titlesText(done.undone)));
    }
    // Titles gone back to pending leave this list here and are found in the other one.
    listTitles();
}

} // namespace host
