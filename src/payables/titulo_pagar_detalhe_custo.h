#pragma once
// TF_Titulo_Pagar_Detalhe_Custo: one row of a title's cost distribution (value, budget
// item or account, cost object, note and accounting history), edited on the detail
// screen's cost query. The rules that guard the row before it is written live with the
// detail screen's cost events (titulo_pagar_detalhe_custo_aba.cpp).

#include "src/framework/detail_grid2.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"

namespace vcl {
class TDBEdit;
class TDBMemo;
class TDBText;
class TLabel;
class TPanel;
class TSpeedButton;
} // namespace vcl

namespace quira::payables {

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Custo : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Custo(TF_Titulo_Pagar_Detalhe *detalhe);
    ~TF_Titulo_Pagar_Detalhe_Custo() override;

    int plano_contas_unificado = 0;

    vcl::TDBEdit *DBEdit1;                    // "Valor"
    vcl::TDBEdit *DBEdit2, *DescricaoObjeto;  // "Objeto Custo"
    vcl::TDBEdit *DBEdit3, *DescricaoEmpenho; // "Empenho" / "Conta Contábil"
    vcl::TSpeedButton *b_objeto, *b_empenho, *btn_historico;
    vcl::TLabel *Label3, *L_Conta_Contabil;
    vcl::TDBMemo *DBMemo1;
    vcl::TPanel *Panelhistorico;
    vcl::TDBEdit *DBEdit4, *DescricaoHistorico;
    vcl::TDBText *Distribuido;
    vcl::TLabel *ADistribuir;
    // The account of a budget item in the title's company (unified chart).
    db::TQuery Q_ContaContabil;

    void FormShow(QObject *sender) override;
    void FormClose(QObject *sender, vcl::CloseAction &action) override;
    void B_GravaClick(QObject *sender) override;
    void b_objetoClick(QObject *sender);
    void b_empenhoClick(QObject *sender);
    void btn_historicoClick(QObject *sender);
    void DBEdit2Exit(QObject *sender);
    void DBEdit3Exit(QObject *sender);
    void DBEdit4Exit(QObject *sender);
    void verifica_conta_contabil(double codigo_empenho);
    // The number of cost objects linked to the account last loaded, 0 when none.
    int objetosDaConta() const;
    void mostraADistribuir();

private:
    bool unificado() const { return plano_contas_unificado == 1; }
    db::TDataSet &linha() const;
    QVariant empresa() const;
    void preencheContaContabil();

    TF_Titulo_Pagar_Detalhe *m_detalhe;
};

} // namespace quira::payables
