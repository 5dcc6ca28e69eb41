#include "host/approval/title_approval_screen.h"

#include "host/host_session.h"
#include "host/payment/screen_tables.h"

#include "platform/vcl/dialogs.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

namespace host {

namespace {

const QString kApprovalCaption = QStringLiteral("Aprovação de Títulos a Pagar");
const QStringList kApprovalColumns = {QStringLiteral("Chave"),      QStringLiteral("Número"),
                                      QStringLiteral("Fornecedor"), QStringLiteral("Vencimento"),
                                      QStringLiteral("Valor"),      QStringLiteral("Situação"),
                                      QStringLiteral("Vistado por")};
const QString kNoRight = QStringLiteral("O usuário não tem permissão para aprovar títulos.");

// As the title list names the states.
QString stateText(const QString &state)
{
    return state == QLatin1String("V") ? QStringLiteral("Vistado") : QStringLiteral("Pendente");
}

QString doneText(const ApprovalDone &done)
{
    const auto titles = [](int n) { return n == 1 ? QStringLiteral("1 título") : QStringLiteral("%1 títulos").arg(n); };
    QStringList parts;
    if (done.approved)
        parts << titles(done.approved) + (done.approved == 1 ? QStringLiteral(" aprovado") : QStringLiteral(" aprovados"));
    if (done.stamped)
        parts << titles(done.stamped) + (done.stamped == 1 ? QStringLiteral(" vistado") : QStringLiteral(" vistados"))
                     + QStringLiteral(", à espera da aprovação");
    return parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

} // namespace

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
    m_list = listTable(this, "G_Titulos", kApprovalColumns);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(m_list, 1);
    m_rights = new QLabel(kNoRight, this);
    m_rights->setObjectName(QStringLiteral("L_SemPermissao"));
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
    auto *close = new QPushButton(QStringLiteral("Sair"), this);
    close->setObjectName(QStringLiteral("B_Sair"));
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(m_approve, &QPushButton::clicked, this, [this] { approve(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(820, 480);
    listTitles();
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_approve->setEnabled(!m_denied && m_list->selectionModel()->hasSelection()); });
}

void TitleApprovalScreen::listTitles()
{
    m_titles = pendingTitles(m_company);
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
        putCell(m_list, row, 6, t.stampedBy.isEmpty() ? QString() : stampText(t.stampedBy, t.stampedAt));
    }
    fitColumns(m_list);
    m_approve->setEnabled(false);
}

void TitleApprovalScreen::approve()
{
    // Asked again at the click: the database may have changed its answer since the showing.
    if (approvalDenied()) {
        vcl::MessageDlg(kNoRight, vcl::MsgType::Warning, vcl::mbOK);
        return;
    }
    std::set<int> rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows())
        rows.insert(index.row());
    std::vector<PendingTitle> chosen;
    for (const int row : rows)
        chosen.push_back(m_titles[size_t(row)]);
    if (chosen.empty())
        return;
    ApprovalDone done;
    try {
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
    listTitles();
}

} // namespace host
