/*
 * Builds the toolbar frame of the base screens and copies its widget pointers into the form's own
 * fields, so that screens reach them without going through the frame. The frame puts its layout on
 * the form, so the vcl::TForm base has to be built first. The separator is chosen by the protected
 * constructor's argument.
 */
#include "src/framework/global_form.h"

namespace quira::framework {

ToolBarFrame::ToolBarFrame(vcl::TForm *form, bool separator)
{
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel_ToolBar = new vcl::TPanel(QStringLiteral("Panel_ToolBar"), form);
    auto *bar = new QVBoxLayout(Panel_ToolBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    Panel_TopToolBar = new vcl::TPanel(QStringLiteral("Panel_TopToolBar"), Panel_ToolBar);
    Panel_TopToolBar->setFixedHeight(2);
    ToolBar1 = new vcl::TToolBar(QStringLiteral("ToolBar1"), Panel_ToolBar);
    // Without a separator, Panel_Separator_1 keeps the null of its declaration.
    if (separator) {
        Panel_Separator_1 = new vcl::TPanel(QStringLiteral("Panel_Separator_1"), Panel_ToolBar);
        Panel_Separator_1->setFixedHeight(2);
        Panel_Separator_1->setFrameShape(QFrame::HLine);
    }
    Bevel_Panel = new vcl::TBevel(QStringLiteral("Bevel_Panel"), Panel_ToolBar);
    Client = new vcl::TPanel(QStringLiteral("Client"), form);
    layout->setStretchFactor(Client, 1);
}

TF_Global_Form::TF_Global_Form(QWidget *parent) : TF_Global_Form(parent, false) {}

TF_Global_Form::TF_Global_Form(QWidget *parent, bool separator)
    : vcl::TForm(parent), m_frame(this, separator)
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    // These fields are declared before m_frame and would be initialized before it, so they are
    // filled here, once the frame exists.
    Panel_ToolBar = m_frame.Panel_ToolBar;
    Panel_TopToolBar = m_frame.Panel_TopToolBar;
    ToolBar1 = m_frame.ToolBar1;
    Bevel_Panel = m_frame.Bevel_Panel;
    Client = m_frame.Client;
}

void TF_Global_Form::B_SairClick(QObject *) { Close(); }

TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : TF_Global_Form(parent, true), Panel_Separator_1(m_frame.Panel_Separator_1)
{
}

} // namespace quira::framework
