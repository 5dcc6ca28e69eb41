#pragma once
// TF_Titulo_Pagar_Detalhe: the edit screen of one payable title, on the list's query.
// Its header and "Documento" controls are bound to the list's data source, so it edits
// the list's current row in place; its own data sets are keyed by the title. The tabs
// after "Documento" are the places the cost, modality, occurrence and attachment
// screens fill.

#include "src/framework/detail_grid2.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"

#include <QTabWidget>

namespace vcl {
class TDBEdit;
class TDBMemo;
class TDBDateEdit;
class TDBCalcEdit;
class TDBComboBox;
class TDBRadioGroup;
class TLabel;
class TPanel;
class TSpeedButton;
} // namespace vcl

namespace quira::payables {

class TF_Titulo_Pagar_Detalhe : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    // `fonte` is the list's DS_TituloPagar; it must outlive the screen.
    explicit TF_Titulo_Pagar_Detalhe(db::TDataSource *fonte, QWidget *parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe() override;

    int oldOrigem = -1;
    QString sql_baixa;
    int gerou_parcela = 0;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;
    // Set by the list before each showing: true, the record may be changed.
    bool AtivaOuDesativa = true;

    db::TQuery Q_Total;
    db::TQuery Q_Custo_Titulo_Pagar;
    db::TDataSource DS_Custo_Titulo_Pagar;

    // Header (Panel1).
    vcl::TPanel *Panel1;
    vcl::TDBEdit *DBText1, *DBEdit13, *DBEdit20, *DBEdit15, *DBEdit1, *DBEdit2, *DBEdit18, *dbdtDocumento;
    vcl::TDBEdit *RazaoSocialLocal, *RazaoSocialEmpresa, *DescricaoEspecie, *RazaoSocialFornecedor, *CgcFornecedor;
    vcl::TSpeedButton *B_Local, *b_Empresa, *B_Especie, *b_Fornecedor, *B_Contrato, *b_Matricula;
    vcl::TLabel *Label32, *Label40, *lblDocumento, *LabelOrdemVenda;
    vcl::TDBRadioGroup *RG_Origem;
    vcl::TSpeedButton *b_parcela;

    // "Documento" and the other tabs.
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *tbFavorecido, *TabSheet4, *TabSheet3, *TabSheet5, *tabAnexos, *TabSheet6,
        *TabSheet7, *tbs_Conversao, *tabTitulosAdiantamento, *tbHistoricoCancelamentoBaixa, *tbsHistoricoAprovacao;
    vcl::TLabel *Label6;
    vcl::TDBDateEdit *DBDateEdit1, *DBDateEdit2, *DBDateEdit3, *DBDateEdit4;
    vcl::TDBEdit *DBEdit4, *DescricaoIndice, *DBEdit7, *dbMultaPerc, *DBEdit8, *dbMoraPerc, *DBEdit9, *DBEdit12,
        *dbEdtTaxaBoleto, *DBEdit16, *DBEdit10, *NomeBanco, *DBEdit11, *DBEdit14, *Abatimento, *ValorAtualizado,
        *CotacaoDia, *DataFechamentoCambio, *ValorFechamentoCambio;
    vcl::TSpeedButton *b_indice, *b_Banco;
    vcl::TDBCalcEdit *AdrockDBCalcEdit4;
    vcl::TDBComboBox *DBComboBox1;
    vcl::TPanel *pnlFechamentoCambio;
    QTabWidget *pgcObservacao;
    vcl::TDBMemo *edmObservacao, *edmObservacaoPagEletronico;

    // Cost distribution from the title's incoming invoice, and the origin options of a
    // manual title: filled by the screens that own those rules.
    void GeraCustoTituloPagar();
    void desabilita_origem_avulso();

    void FormShow(QObject *sender) override;
    void FormClose(QObject *sender, vcl::CloseAction &action) override;

    // The origin item of a letter, -1 when the group has none.
    int posicaoOrigem(const QString &letra) const;
    void setOrigemHabilitada(const QString &letra, bool on);
    void DBEdit2Exit(QObject *sender);

private:
    void montaCabecalho(db::TDataSource *fonte);
    void montaDocumento(db::TDataSource *fonte);
    void montaOrigens();
    void reabreDadosDoTitulo();
    void ajustaDataEmissao();
    db::TDataSource *m_fonte;
    db::TUpdateSQL m_updCusto;
};

} // namespace quira::payables
