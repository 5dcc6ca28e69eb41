#pragma once
// The bank detail screen: the bank row of the register's list (code, name, web page,
// correspondent flag) with five tabs: remittance settings, the cheque form, the bank's
// bar-code types, its statement mappings and its financial products. The row is edited
// in place in the list's query and saved with it; the types, mappings and products are
// rows of their own, saved as they are changed.

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "src/framework/detail_grid2.h"

#include <QTabWidget>

namespace quira::modality {

class TF_TipoCodBar;
class TF_Banco_Detalhe_Extrato_Bancario;

class TF_Banco_Detalhe : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    // `banco`: the list's data source over its query, which the screen edits.
    TF_Banco_Detalhe(db::TDataSource *banco, QWidget *parent = nullptr);
    ~TF_Banco_Detalhe() override;

    db::TDataSource *DS_Banco;
    vcl::TDBEdit *DBEdit1, *DBEdit2, *DBEdit3;  // code, name, web page
    vcl::TDBCheckBox *DBCheckBox1;             // "Banco Correspondente"
    QTabWidget *PageControl1;
    QWidget *TabPagamento, *TabCheque, *TabTipoCodBar, *TabExtrato, *TabProdutos;

    // Tab "Pagamento Eletrônico".
    vcl::TDBEdit *edtRemessa, *edtRetorno, *edtCodigoISPB, *edtVersaoArquivo, *edtDensidade, *edtNumeroInicial,
        *edtVersaoLote;
    vcl::TDBComboBox *cbLeiaute;

    // Tab "Cheque": the drawing's buttons and the sheet's settings.
    QPushButton *b_valor, *b_extenso1, *b_extenso2, *b_nominal, *b_cidade, *btVencimento, *b_ano;
    vcl::TDBEdit *edtQuantidadeLinhas, *edtLargura, *edtDigitoImpressora, *edtQuantidadeCheques;

    // Tab "Tipos de Códigos de Barra".
    db::TUpdateSQL UpdateTipoCodBar;
    db::TQuery Q_TipoCodBar;
    db::TDataSource DS_TipoCodBar;
    vcl::TDBGrid *DBGrid1;
    vcl::TSpeedButton *bt_AdicionaTpCodBar, *bt_ModificaTpCodBar, *bt_ExcluirTpCodBar, *b_copiaTpCodBar;
    QAction *Adiciona2, *Modifica2, *Exclui2, *Cpia1;
    TF_TipoCodBar *F_TipoCodBar;

    // Tab "Extrato Bancário".
    db::TUpdateSQL UpdateHistConcBanco;
    db::TQuery Q_HistConcBanco;
    db::TDataSource DS_HistConcBanco;
    vcl::TDBGrid *DBGrid3;
    vcl::TSpeedButton *b_adiciona, *b_modifica, *b_exclui;
    QAction *MenuItem1, *MenuItem2, *MenuItem3;
    TF_Banco_Detalhe_Extrato_Bancario *F_Banco_Detalhe_Extrato_Bancario;

    // Tab "Produtos Financeiros".
    db::TUpdateSQL UpdateProdutoFinanceiro;
    db::TQuery Q_ProdutoFinanceiro;
    db::TDataSource DS_ProdutoFinanceiro;
    vcl::TDBGrid *DBGrid2;
    vcl::TSpeedButton *SpeedButton2, *SpeedButton4;  // "Adiciona", "Exclui"

    // True while the code, the name and the correspondent flag are locked by a boleto
    // homologation of one of the bank's accounts.
    bool bloqueadoPorHomologacao() const { return m_bloqueado; }

    void FormShow(QObject *sender) override;
    void DBEdit1Exit(QObject *sender);
    void edtCodigoISPBChange(QObject *sender);
    void edtCodigoISPBKeyPress(QObject *sender, QChar &key);

    void b_valorClick(QObject *sender);
    void b_extenso1Click(QObject *sender);
    void b_extenso2Click(QObject *sender);
    void b_nominalClick(QObject *sender);
    void b_cidadeClick(QObject *sender);
    void btVencimentoClick(QObject *sender);
    void b_anoClick(QObject *sender);

    void Q_TipoCodBarAfterInsert(db::TDataSet &dataSet);
    void Q_TipoCodBarBeforePost(db::TDataSet &dataSet);
    void bt_AdicionaTpCodBarClick(QObject *sender);
    void bt_ModificaTpCodBarClick(QObject *sender);
    void bt_ExcluirTpCodBarClick(QObject *sender);
    void b_copiaTpCodBarClick(QObject *sender);
    void DBGrid1DblClick(QObject *sender);

    void b_adicionaClick(QObject *sender);
    void b_modificaClick(QObject *sender);
    void b_excluiClick(QObject *sender);
    void DBGrid3DblClick(QObject *sender);
    void Q_HistConcBancoAfterInsert(db::TDataSet &dataSet);
    void Q_HistConcBancoBeforePost(db::TDataSet &dataSet);

    void SpeedButton2Click(QObject *sender);
    void SpeedButton4Click(QObject *sender);
    void Q_ProdutoFinanceiroAfterInsert(db::TDataSet &dataSet);
    void Q_ProdutoFinanceiroAfterPost(db::TDataSet &dataSet);
    void Q_ProdutoFinanceiroAfterDelete(db::TDataSet &dataSet);

private:
    QWidget *criaAbaPagamento();
    QWidget *criaAbaCheque();
    QWidget *criaAbaTipos();
    QWidget *criaAbaExtrato();
    QWidget *criaAbaProdutos();
    void preparaTipos();
    void preparaExtrato();
    void preparaProdutos();
    // What the tabs' buttons do first: a bank being edited is saved and stays in edit.
    void gravaEContinua();
    // The bank back in edit state when it is only being browsed.
    void voltaEdicao();
    void reabreDoBanco(db::TQuery &query);
    void aplicaBloqueio(bool bloqueado);
    bool temHomologacao() const;
    double codigoBanco() const;

    bool m_bloqueado = false;
};

} // namespace quira::modality
