#pragma once
// Base OK/Cancel parameter dialog. Both buttons close it; a descendant that must tell
// them apart does so in its own handlers.

#include "src/framework/global_form.h"

namespace quira::framework {

class TFilter : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFilter(QWidget *parent = nullptr);

    vcl::TToolBar *ToolBar1;
    vcl::TPanel *Client;
    vcl::TSpeedButton *B_OK;
    vcl::TSpeedButton *B_Cancela;

    virtual void B_OKClick(QObject *sender);
    virtual void B_CancelaClick(QObject *sender);
    virtual void FormKeyPress(QObject *sender, QChar &key);

private:
    ToolBarFrame m_frame;
};

} // namespace quira::framework
