#pragma once
// Copies one bar-code type with its whole layout to another bank (or to the same one):
// one database block, all or nothing.

#include "platform/vcl/controls.h"
#include "platform/vcl/num_edit.h"
#include "src/framework/filter.h"

namespace quira::modality {

class TF_Copia_Config_Boleto : public framework::TFilter {
    Q_OBJECT
public:
    explicit TF_Copia_Config_Boleto(QWidget *parent = nullptr);

    double codigoBancoOrigem = 0;
    double idTipoCodBarOrigem = 0;

    vcl::TLabel *lbBancoOrigem;   // code - name of the source bank
    vcl::TLabel *lbTipoCodBar;    // id - description of the type
    vcl::TNumEdit *edtBanco;      // "Banco Destino"
    vcl::TSpeedButton *b_banco;
    vcl::TLabel *lbBancoDestino;  // the destination's name

    void b_bancoClick(QObject *sender);
    void edtBancoExit(QObject *sender);
    void edtBancoKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void B_OKClick(QObject *sender) override;

private:
    void copia();
};

} // namespace quira::modality
