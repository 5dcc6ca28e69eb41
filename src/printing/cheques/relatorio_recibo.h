#pragma once
// TF_Relatorio_Recibo (unit U_Relatorio_Recibo): the receipts print dialog of the cheque
// screen. "&Visualiza" and "&Imprime" both run B_ImprimeClick: the printer dialog, then
// the receipts of the rows selected in the screen's list, previewed or printed.

#include "src/framework/print_form.h"

namespace quira::printing {

class TF_Impressao_Cheque_Orvalen;

class TF_Relatorio_Recibo : public framework::TF_Print_Form {
    Q_OBJECT
public:
    TF_Relatorio_Recibo(TF_Impressao_Cheque_Orvalen &tela, QWidget *parent = nullptr);

    void B_VisualizaClick(QObject *sender) override;
    void B_ImprimeClick(QObject *sender) override;

private:
    TF_Impressao_Cheque_Orvalen &m_tela;
};

} // namespace quira::printing
