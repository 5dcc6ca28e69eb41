#pragma once
// Lifetime: a base never reaches from its destructor into what a derived class owns (it
// keeps weak handles); the handlers of a screen's controls go silent as the screen dies.
//
// Base screens with a toolbar at the top. Descendants add their tool buttons to
// ToolBar1 and their controls to Client (or to the form itself).

#include "platform/vcl/controls.h"
#include "platform/vcl/form.h"

#include <QVBoxLayout>

namespace quira::framework {

// The toolbar panel shared by every base: Panel_ToolBar on top holding Panel_TopToolBar,
// ToolBar1 and Bevel_Panel, with the client area below.
struct ToolBarFrame {
    explicit ToolBarFrame(vcl::TForm *form, bool separator = false);
    vcl::TPanel *Panel_ToolBar;
    vcl::TPanel *Panel_TopToolBar;
    vcl::TToolBar *ToolBar1;
    vcl::TPanel *Panel_Separator_1 = nullptr;
    vcl::TBevel *Bevel_Panel;
    vcl::TPanel *Client;
};

class TF_Global_Form : public vcl::TForm {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget *parent = nullptr);

    vcl::TPanel *Panel_ToolBar;
    vcl::TPanel *Panel_TopToolBar;
    vcl::TToolBar *ToolBar1;
    vcl::TBevel *Bevel_Panel;
    vcl::TPanel *Client;

    virtual void B_SairClick(QObject *sender);

protected:
    TF_Global_Form(QWidget *parent, bool separator);
    ToolBarFrame m_frame;
};

// The look-alike of the newer screens: a separator panel at the bottom of the toolbar.
class TF_Global_Form5 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);
    vcl::TPanel *Panel_Separator_1;
};

} // namespace quira::framework
