/*
 * Puts an Exit button and an Exit menu item on the global form and wires both, and the form's key
 * press, to handler methods. Esc triggers the menu item, which clicks the button, so both ways out
 * run B_SairClick.
 */
#include "src/framework/single_form.h"

#include "platform/vcl/control_events.h"
#include "src/framework/form_keys.h"

#include <QAction>
#include <QCoreApplication>

namespace quira::framework {

TF_Single_Form::TF_Single_Form(QWidget *parent) : TF_Single_Form(parent, false) {}

// User input is held back while pending events run at the end, because the descendant's
// constructor has not run yet.
TF_Single_Form::TF_Single_Form(QWidget *parent, bool look5)
    : TF_Global_Form(parent, look5), m_enterExempt(look5 ? ExemptGrid | ExemptMemo : ExemptGrid)
{
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    keyPreview = true;
    B_Sair = new vcl::TSpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                   look5 ? QStringLiteral("Fechar a tela") : QStringLiteral("Cerra la pantalla"),
                                   ToolBar1);
    Sair1 = addMenuItem(QStringLiteral("Sair1"), look5 ? QStringLiteral("&Sair") : QStringLiteral("&Salir"),
                        QKeySequence(Qt::Key_Escape));
    vcl::events(B_Sair).OnClick = [this](QObject *s) { B_SairClick(s); };
    vcl::events(Sair1).OnClick = [this](QObject *s) { Sair1Click(s); };
    OnKeyPress = [this](QObject *s, QChar &key) { FormKeyPress(s, key); };
    // Let the screen paint before the descendant's set-up asks the database.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_Single_Form::Sair1Click(QObject *) { B_Sair->click(); }

void TF_Single_Form::FormKeyPress(QObject *, QChar &key)
{
    // Enter is blanked only when handleEnter reports that it acted; otherwise the key goes on
    // unchanged.
    if (key == vcl::kKeyEnter && handleEnter(this, m_enterExempt))
        key = QChar();
}

// m_frame belongs to a base class, so it is already built when its separator is copied here.
TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : TF_Single_Form(parent, true), Panel_Separator_1(m_frame.Panel_Separator_1)
{
}

} // namespace quira::framework
