#pragma once
// The frame of the small OK/Cancel dialogs: a toolbar with "&OK" and "&Cancela" above
// the client area, keys previewed by the form, and Enter moving to the next control
// except in a data grid or a memo.

#include "src/framework/global_form.h"

namespace quira::framework {

class OkCancelaForm : public vcl::TForm {
    Q_OBJECT
public:
    vcl::TToolBar *ToolBar1;
    vcl::TPanel *Client;
    vcl::TSpeedButton *B_OK;
    vcl::TSpeedButton *B_Cancela;

    virtual void B_OKClick(QObject *sender) = 0;
    virtual void B_CancelaClick(QObject *sender) = 0;
    virtual void FormKeyPress(QObject *sender, QChar &key);

protected:
    OkCancelaForm(QWidget *parent, const QString &caption);

private:
    ToolBarFrame m_frame;
};

} // namespace quira::framework
