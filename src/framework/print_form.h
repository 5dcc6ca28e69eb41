#pragma once
// Base print dialog: preview, print and exit on the toolbar, a printer dialog, and Enter
// to move to the next field. Descendants put their parameters in Client and override
// B_VisualizaClick and B_ImprimeClick; a click on either button while one of them is
// still running is dropped, so a report is never started twice at once.

#include "src/framework/global_form.h"

#include "platform/report/printing.h"

class QAction;

namespace quira::framework {

class TF_Print_Form : public vcl::TForm {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget *parent = nullptr);

    vcl::TToolBar *ToolBar1;
    vcl::TPanel *Client;
    vcl::TSpeedButton *B_Visualiza;
    vcl::TSpeedButton *B_Imprime;
    vcl::TSpeedButton *B_Sair;
    report::PrintDialog PrintDialog1;
    // Pop-up menu items; the base binds no action to them.
    QAction *Visualiza1;
    QAction *Imprime1;
    QAction *Sair1;

    virtual void B_ConfiguraClick(QObject *sender);
    virtual void B_SairClick(QObject *sender);
    virtual void FormCreate(QObject *sender);
    virtual void FormKeyPress(QObject *sender, QChar &key);
    virtual void FormShow(QObject *sender);
    virtual void B_VisualizaClick(QObject *sender);
    virtual void B_ImprimeClick(QObject *sender);

private:
    void VisualizaProtegido(QObject *sender);
    void ImprimeProtegido(QObject *sender);
    void runGuarded(const vcl::NotifyEvent &handler, QObject *sender);

    ToolBarFrame m_frame;
    bool BotaoClicado = false;
    vcl::NotifyEvent EventoVisualizaFilho;
    vcl::NotifyEvent EventoImprimeFilho;
};

} // namespace quira::framework
