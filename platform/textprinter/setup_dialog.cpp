/*
 * Asks where a port's output goes and how many copies to print, and writes the answer into the
 * caller's choice. runSetupDialog tries three sources in order: an installed runner, an immediate
 * yes when nobody is at the screen, and last the modal dialog. The dialog starts from the values
 * it is given and stays open while the typed target does not parse.
 */
#include "platform/textprinter/setup_dialog.h"

#include "platform/textprinter/raw_sender.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/ok_cancel_row.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace textprinter {

namespace {

// The function-local static is built on first use, so a runner can be installed even while other
// files' statics are being initialised.
SetupRunner &runner()
{
    static SetupRunner instance;
    return instance;
}

} // namespace

TextPrinterSetupDialog::TextPrinterSetupDialog(const SetupChoice &choice, QWidget *parent)
    : QDialog(parent), m_port(choice.port)
{
    setObjectName(QStringLiteral("F_Setup_Impressora"));
    setWindowTitle(QStringLiteral("Configurar impressão"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_portLabel = new QLabel(choice.port, this);
    m_portLabel->setObjectName(QStringLiteral("L_Porta"));
    form->addRow(QStringLiteral("Porta"), m_portLabel);
    m_target = new QLineEdit(choice.target, this);
    m_target->setObjectName(QStringLiteral("E_Destino"));
    m_target->setToolTip(QStringLiteral("cups:FILA, dispositivo:CAMINHO ou pasta:PASTA"));
    m_target->setMinimumWidth(280);
    form->addRow(QStringLiteral("&Destino"), m_target);
    m_copies = new QSpinBox(this);
    m_copies->setObjectName(QStringLiteral("SE_Copias"));
    m_copies->setRange(1, 99);
    m_copies->setValue(std::max(1, choice.copies));
    form->addRow(QStringLiteral("Có&pias"), m_copies);
    layout->addLayout(form);
    const vcl::OkCancelRow row = vcl::addOkCancelRow(*this, *layout);
    m_ok = row.ok;
    m_cancel = row.cancel;
}

SetupChoice TextPrinterSetupDialog::choice() const
{
    return SetupChoice{m_port, m_target->text().trimmed(), m_copies->value()};
}

void TextPrinterSetupDialog::accept()
{
    // Returning without QDialog::accept keeps the dialog open with what was typed.
    if (!PortTarget::parse(m_target->text())) {
        vcl::MessageDlg(QStringLiteral("Destino inválido. Informe cups:FILA, dispositivo:CAMINHO ou pasta:PASTA."),
                        vcl::MsgType::Warning, vcl::mbOK);
        m_target->setFocus();
        return;
    }
    QDialog::accept();
}

bool runSetupDialog(SetupChoice &choice, QWidget *parent)
{
    if (runner())
        return runner()(choice, parent);
    // The choice is left as the caller filled it, so its current target and copies count as
    // confirmed.
    if (vcl::isUnattended())
        return true;
    TextPrinterSetupDialog dialog(choice, parent ? parent : QApplication::activeWindow());
    // The caller's choice is written only after acceptance, so a cancel leaves it unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.choice();
    return true;
}

void setSetupRunner(SetupRunner r) { runner() = std::move(r); }

} // namespace textprinter
