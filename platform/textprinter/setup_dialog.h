#pragma once
// The text printer's set-up dialog: where the port's output goes and how many copies,
// "&OK" or "&Cancela". Tests replace it with a runner; a script run with nobody at the
// screen (vcl::isUnattended) answers OK without showing it.

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QSpinBox;
class QPushButton;

namespace textprinter {

struct SetupChoice {
    QString port;    // shown, not chosen
    QString target;  // "cups:FILA", "dispositivo:/dev/usb/lp0", "pasta:/tmp/x"
    int copies = 1;
};

class TextPrinterSetupDialog : public QDialog {
public:
    explicit TextPrinterSetupDialog(const SetupChoice &choice, QWidget *parent = nullptr);
    SetupChoice choice() const;

    QLineEdit *targetEdit() const { return m_target; }
    QSpinBox *copiesEdit() const { return m_copies; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void accept() override;

    QString m_port;
    QLabel *m_portLabel;
    QLineEdit *m_target;
    QSpinBox *m_copies;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

// True when confirmed; the choice then holds what the user set.
bool runSetupDialog(SetupChoice &choice, QWidget *parent = nullptr);

// Replaces the dialog (tests answer it without a screen); an empty one restores it.
using SetupRunner = std::function<bool(SetupChoice &choice, QWidget *parent)>;
void setSetupRunner(SetupRunner runner);

} // namespace textprinter
