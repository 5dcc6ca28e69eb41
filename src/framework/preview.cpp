#include "src/framework/preview.h"

#include "platform/report/preview_panel.h"
#include "platform/report/preview_viewer.h"
#include "platform/report/preview_window.h"
#include "platform/report/report.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/num_edit.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace quira::framework {

TF_Preview::TF_Preview(QWidget *parent) : vcl::TForm(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    NumEdit1 = new vcl::TNumEdit(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setAlignmentStyle(Qt::AlignHCenter);
    NumEdit1->setValue(1);
    m_panel = new report::PreviewPanel(this, NumEdit1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);

    ppViewer1 = m_panel->viewer();
    L_Status = m_panel->statusLabel();
    AdrockComboBox1 = m_panel->zoomList();
    B_Sair = m_panel->findChild<QToolButton *>(QStringLiteral("B_Sair"));
    B_Imprime = m_panel->findChild<QToolButton *>(QStringLiteral("B_Imprime"));

    connect(m_panel, &report::PreviewPanel::closeRequested, this, [this] { Close(); });
    connect(m_panel, &report::PreviewPanel::pageBoxFocused, this,
            [this] { vcl::guarded(NumEdit1, [this] { NumEdit1Enter(NumEdit1); }); });
    // A print that fails is told like any other error of the screen.
    m_panel->onPrintError = [this](std::exception_ptr error) { vcl::handleException(this, error); };
    OnShow = [this](QObject *s) { FormShow(s); };
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::Execute(report::Report &Report)
{
    m_panel->setReport(Report.prepare());
    report::fillAvailableScreen(this);
    setWindowState(windowState() | Qt::WindowMaximized);
    ShowModal();
}

void TF_Preview::FormShow(QObject *)
{
    Executed = false;
    m_panel->resetView();
}

void TF_Preview::NumEdit1Enter(QObject *)
{
    // Every page was generated when the report was bound, so the box can name any of
    // them; the report is never generated a second time for it.
    if (!Executed)
        Executed = true;
}

} // namespace quira::framework
