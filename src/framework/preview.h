#pragma once
// The report preview window: the pages of a report with paging, a page-number box, zoom
// and printing, shown modally. The caller creates it with itself as owner, calls
// Execute and frees it afterwards; the window lives for one Execute.

#include "platform/vcl/form.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace report {
class PreviewPanel;
class PreviewViewer;
class Report;
} // namespace report

namespace vcl {
class TNumEdit;
}

namespace quira::framework {

class TF_Preview : public vcl::TForm {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *parent = nullptr);
    ~TF_Preview() override;

    report::PreviewViewer *ppViewer1;
    QLabel *L_Status;
    QToolButton *B_Sair;
    QToolButton *B_Imprime;
    vcl::TNumEdit *NumEdit1;
    QComboBox *AdrockComboBox1;
    // The report has been generated for the page box.
    bool Executed = false;

    // Generates `Report` and shows its pages, modally; returns when the window closes.
    // What the generation raises reaches the caller before any window shows.
    void Execute(report::Report &Report);

    report::PreviewPanel *panel() const { return m_panel; }

    virtual void FormShow(QObject *sender);
    virtual void NumEdit1Enter(QObject *sender);

private:
    report::PreviewPanel *m_panel;
};

} // namespace quira::framework
