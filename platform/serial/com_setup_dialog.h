#pragma once
// The port's settings dialog: port name (the ports the system lists, or any typed
// path), speed, data bits, stop bits, parity and flow control; "&OK" or "&Cancela".
// It offers only what a Linux port can take, so it has no 1.5 stop bits.

#include "platform/serial/com_port.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace serial {

class ComSetupDialog : public QDialog {
public:
    explicit ComSetupDialog(const PortSettings &settings, QWidget *parent = nullptr);
    // What the dialog shows now.
    PortSettings settings() const;

    // Shown modally; true when confirmed, `settings` then holds the choice.
    static bool run(PortSettings &settings, QWidget *parent = nullptr);

    QComboBox *portBox() const { return m_port; }
    QComboBox *speedBox() const { return m_speed; }
    QComboBox *dataBitsBox() const { return m_dataBits; }
    QComboBox *stopBitsBox() const { return m_stopBits; }
    QComboBox *parityBox() const { return m_parity; }
    QComboBox *flowBox() const { return m_flow; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    PortSettings m_initial;
    QComboBox *m_port;
    QComboBox *m_speed;
    QComboBox *m_dataBits;
    QComboBox *m_stopBits;
    QComboBox *m_parity;
    QComboBox *m_flow;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace serial
