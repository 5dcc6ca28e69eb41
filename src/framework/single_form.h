#pragma once
// Base screens with the Exit button, Esc to leave (through the Exit button) and Enter
// to move to the next control.

#include "src/framework/global_form.h"

class QAction;

namespace quira::framework {

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget *parent = nullptr);

    vcl::TSpeedButton *B_Sair;
    QAction *Sair1;

    virtual void Sair1Click(QObject *sender);
    virtual void FormKeyPress(QObject *sender, QChar &key);

protected:
    TF_Single_Form(QWidget *parent, bool look5);
    unsigned m_enterExempt;
};

class TF_Single_Form5 : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    vcl::TPanel *Panel_Separator_1;
};

} // namespace quira::framework
