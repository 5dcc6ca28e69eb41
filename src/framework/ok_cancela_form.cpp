/*
 * Builds the frame of the OK/Cancel dialogs and routes its buttons and previewed keys to virtual
 * methods, so that a derived dialog supplies the actions. The lambdas put off those calls until an
 * event arrives, when the derived object and its overrides exist.
 */
#include "src/framework/ok_cancela_form.h"

#include "platform/vcl/control_events.h"
#include "src/framework/form_keys.h"

namespace quira::framework {

OkCancelaForm::OkCancelaForm(QWidget *parent, const QString &caption) : vcl::TForm(parent), m_frame(this)
{
    setWindowTitle(caption);
    keyPreview = true;
    ToolBar1 = m_frame.ToolBar1;
    Client = m_frame.Client;
    B_OK = new vcl::TSpeedButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {}, ToolBar1);
    B_Cancela = new vcl::TSpeedButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {}, ToolBar1);
    vcl::events(B_OK).OnClick = [this](QObject *s) { B_OKClick(s); };
    vcl::events(B_Cancela).OnClick = [this](QObject *s) { B_CancelaClick(s); };
    OnKeyPress = [this](QObject *s, QChar &key) { FormKeyPress(s, key); };
}

void OkCancelaForm::FormKeyPress(QObject *, QChar &key)
{
    // A null character marks Enter as used; when handleEnter returns false, the key stays as it
    // was.
    if (key == vcl::kKeyEnter && handleEnter(this, ExemptGrid | ExemptMemo))
        key = QChar();
}

} // namespace quira::framework
