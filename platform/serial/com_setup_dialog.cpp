/*
 * Builds the settings form from a PortSettings and reads the choice back from its boxes. Except
 * for the port, which is free text, each item carries its value as item data, so labels can change
 * without touching settings(). The static run shows the form and writes to the caller's settings
 * only on acceptance.
 */
#include "platform/serial/com_setup_dialog.h"

#include "platform/vcl/ok_cancel_row.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace serial {

namespace {

const int kSpeeds[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200};

// The & in a label gives an Alt shortcut to the box, since addRow makes the box the label's buddy.
QComboBox *addBox(QWidget *owner, QFormLayout *form, const char *name, const QString &label)
{
    auto *box = new QComboBox(owner);
    box->setObjectName(QLatin1String(name));
    form->addRow(label, box);
    return box;
}

// Selects the item holding `value`, adding it when the list lacks it (a setting read
// elsewhere that the list does not offer still shows as it is).
void select(QComboBox *box, const QVariant &value, const QString &text)
{
    // The search goes by stored value, not by label: 9600 is found at index 6 of the speeds, while
    // 250000 is missing, so it is appended and selected.
    int at = box->findData(value);
    if (at < 0) {
        box->addItem(text, value);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
}

} // namespace

ComSetupDialog::ComSetupDialog(const PortSettings &settings, QWidget *parent)
    : QDialog(parent), m_initial(settings)
{
    setObjectName(QStringLiteral("F_Configura_Porta"));
    setWindowTitle(QStringLiteral("Configurações da porta serial"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_port = addBox(this, form, "CB_Porta", QStringLiteral("&Porta"));
    m_port->setEditable(true);
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        m_port->addItem(info.systemLocation());
    // Comes after the items, since the first item added to an empty box becomes current. On an
    // editable box this sets the text itself, so a port the system does not list still shows.
    m_port->setCurrentText(settings.port);
    m_speed = addBox(this, form, "CB_Velocidade", QStringLiteral("&Velocidade (bits por segundo)"));
    for (int speed : kSpeeds)
        m_speed->addItem(QString::number(speed), speed);
    select(m_speed, settings.baudRate, QString::number(settings.baudRate));
    m_dataBits = addBox(this, form, "CB_BitsDados", QStringLiteral("&Bits de dados"));
    for (int bits = 5; bits <= 8; ++bits)
        m_dataBits->addItem(QString::number(bits), bits);
    select(m_dataBits, settings.dataBits, QString::number(settings.dataBits));
    m_stopBits = addBox(this, form, "CB_BitsParada", QStringLiteral("Bits de pa&rada"));
    for (StopBits s : {StopBits::One, StopBits::Two})
        m_stopBits->addItem(stopBitsName(s), int(s));
    // Index 1 is Two by the order of the loop above. Calling select here would add an item for
    // OneAndHalf; instead it shows as one stop bit, and confirming then gives One.
    m_stopBits->setCurrentIndex(settings.stopBits == StopBits::Two ? 1 : 0);
    m_parity = addBox(this, form, "CB_Paridade", QStringLiteral("P&aridade"));
    for (Parity p : {Parity::None, Parity::Odd, Parity::Even, Parity::Mark, Parity::Space})
        m_parity->addItem(parityName(p), int(p));
    select(m_parity, int(settings.parity), parityName(settings.parity));
    m_flow = addBox(this, form, "CB_ControleFluxo", QStringLiteral("&Controle de fluxo"));
    for (FlowControl f : {FlowControl::None, FlowControl::Hardware, FlowControl::Software})
        m_flow->addItem(flowControlName(f), int(f));
    select(m_flow, int(settings.flowControl), flowControlName(settings.flowControl));
    layout->addLayout(form);
    const vcl::OkCancelRow row = vcl::addOkCancelRow(*this, *layout);
    m_ok = row.ok;
    m_cancel = row.cancel;
}

PortSettings ComSetupDialog::settings() const
{
    // Starting from the settings received lets a field that has no box pass through unchanged.
    PortSettings s = m_initial;
    // Blanks typed around the name would otherwise become part of the device path.
    s.port = m_port->currentText().trimmed();
    s.baudRate = m_speed->currentData().toInt();
    s.dataBits = m_dataBits->currentData().toInt();
    s.stopBits = StopBits(m_stopBits->currentData().toInt());
    s.parity = Parity(m_parity->currentData().toInt());
    s.flowControl = FlowControl(m_flow->currentData().toInt());
    return s;
}

bool ComSetupDialog::run(PortSettings &settings, QWidget *parent)
{
    ComSetupDialog dialog(settings, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.settings();
    return true;
}

} // namespace serial
