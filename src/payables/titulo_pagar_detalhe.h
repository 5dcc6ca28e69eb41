#pragma once
// TF_Titulo_Pagar_Detalhe: the edit screen of one payable title, on the list's query.
// Its header and "Documento" controls are bound to the list's data source, so it edits
// the list's current row in place; its own data sets are keyed by the title.
//
// The screen's code is spread by subject: its life cycle here; the header and each tab
// in a builder file of their own (titulo_pagar_detalhe_cabecalho.cpp,
// titulo_pagar_detalhe_aba_*.cpp); the field rules (titulo_pagar_detalhe_campos.cpp and
// titulo_pagar_detalhe_regras.cpp); the enabling of controls
// (titulo_pagar_detalhe_estados.cpp); money and the payment history
// (titulo_pagar_detalhe_moeda.cpp, titulo_pagar_detalhe_aba_historico.cpp); the read-only
// tabs (titulo_pagar_detalhe_abas_consulta.cpp).

#include "src/framework/detail_grid2.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/rtl/currency.h"
#include "platform/vcl/outliving_connections.h"

#include <QTabWidget>
#include <memory>

class QAction;
class QFrame;
class QGroupBox;

namespace vcl {
class TDBEdit;
class TDBText;
class TDBMemo;
class TDBDateEdit;
class TDBCalcEdit;
class TDBComboBox;
class TDBRadioGroup;
class TDBGrid;
class TLabel;
class TPanel;
class TSpeedButton;
class GridRow;
struct TColumn;
struct CellStyle;
} // namespace vcl

namespace report {
class Report;
}

namespace quira::common {
class TCheckCGC;
class TCheckCPF;
} // namespace quira::common

namespace quira::modality {
class TF_Titulo_Pagar_Detalhe_Modalidade;
}

namespace quira::payables {

class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe_Custo;
class TF_GerarParcelasContasPagar;
class TF_Titulo_Pagar_Detalhe_Ocorrencia;
class TF_Titulo_Pagar_Detalhe_Anexos;
struct LegendasResumo;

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

    // --- data sets, keyed by the title
    db::TQuery Q_Total;
    db::TDataSource DS_Total;
    db::TQuery Q_Baixa;
    db::TDataSource DS_Baixa;
    db::TQuery Q_ConfigQuira;
    db::TQuery Q_Resumo;
    db::TDataSource DS_Resumo;
    db::TQuery Q_Cotacao;
    db::TQuery Q_Custo_Titulo_Pagar;
    db::TDataSource DS_Custo_Titulo_Pagar;
    db::TQuery Q_HistoricoCancelamentoPagFor;
    db::TDataSource DS_HistoricoCancelamentoPagFor;
    db::TQuery Q_Parametros;
    db::TQuery Q_HistoricoAprovacao;
    db::TDataSource DS_HistoricoAprovacao;
    db::TQuery Q_NotaEntrada;
    db::TDataSource DS_NotaEntrada;
    db::TQuery Q_TipoBaixa;
    db::TDataSource DS_TipoBaixa;
    db::TQuery Q_ConversaoOrigem;
    db::TDataSource DS_ConversaoOrigem;
    db::TQuery Q_ConversaoDestino;
    db::TDataSource DS_ConversaoDestino;
    db::TQuery Q_TitulosAdiantamento;
    db::TDataSource DS_TitulosAdiantamento;
    db::TQuery Q_HistoricoCancelamento;
    db::TDataSource DS_HistoricoCancelamento;
    db::TQuery Q_ValorAtualizado;
    db::TQuery Q_Conversao;

    // --- header (Panel1) and tool bar
    vcl::TPanel *Panel1;
    vcl::TDBEdit *DBText1, *DBEdit13, *DBEdit20, *DBEdit15, *DBEdit1, *DBEdit2, *DBEdit18, *dbdtDocumento;
    vcl::TDBEdit *RazaoSocialLocal, *RazaoSocialEmpresa, *DescricaoEspecie, *RazaoSocialFornecedor, *CgcFornecedor;
    vcl::TSpeedButton *B_Local, *b_Empresa, *B_Especie, *b_Fornecedor, *B_Contrato, *b_Matricula;
    vcl::TLabel *Label32, *Label40, *lblDocumento;
    vcl::TDBRadioGroup *RG_Origem;
    vcl::TSpeedButton *b_parcela;
    QFrame *ToolButton1;

    // --- the page control and its tabs, in their order
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *tbFavorecido, *TabSheet4, *TabSheet3, *TabSheet5, *tabAnexos, *TabSheet6,
        *TabSheet7, *tbs_Conversao, *tabTitulosAdiantamento, *tbHistoricoCancelamentoBaixa, *tbsHistoricoAprovacao;

    // --- "Documento"
    vcl::TLabel *Label6, *lblCotacaoDia;
    vcl::TDBDateEdit *DBDateEdit1, *DBDateEdit2, *DBDateEdit3, *DBDateEdit4;
    vcl::TDBEdit *DBEdit4, *DescricaoIndice, *DBEdit7, *dbMultaPerc, *DBEdit8, *dbMoraPerc, *DBEdit9, *DBEdit12,
        *dbEdtTaxaBoleto, *DBEdit16, *DBEdit10, *NomeBanco, *DBEdit11, *DBEdit14;
    vcl::TDBText *Abatimento, *ValorAtualizado, *ValorLiquido, *CotacaoDia;
    vcl::TSpeedButton *b_indice, *b_Banco;
    vcl::TDBCalcEdit *AdrockDBCalcEdit4;
    vcl::TDBComboBox *DBComboBox1;
    vcl::TPanel *pnlFechamentoCambio;
    vcl::TDBDateEdit *DataFechamentoCambio;
    vcl::TDBEdit *ValorFechamentoCambio;
    vcl::TPanel *pnlOrdemVenda;
    vcl::TDBEdit *edtOrdemExp;
    vcl::TSpeedButton *btnOrdemVenda;
    vcl::TLabel *lblOrdemVenda;
    QTabWidget *pgcObservacao;
    vcl::TDBMemo *edmObservacao, *edmObservacaoPagEletronico;

    // --- the tabs the cost distribution, modality, occurrence and attachment screens fill
    vcl::TDBGrid *DBGrid2;
    vcl::TPanel *Panel12;
    vcl::TSpeedButton *b_adiciona, *b_modifica, *b_exclui;
    vcl::TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3;
    vcl::TSpeedButton *b_add_ocorrencia, *b_del_ocorrencia;
    vcl::TDBGrid *cxGridAnexos;

    // --- "Histórico Pagamento"
    vcl::TDBGrid *DBGrid1;
    vcl::TPanel *Panel3, *pLegenda, *pMoedaNacional, *pCotacao, *pMoedaEstrangeira;
    vcl::TLabel *lbMoedaNacional, *lbMoedaEstrangeira, *LbNacional, *LbEstrangeira1, *LbEstrangeira2;
    // The summary's rows, top to bottom: caption, national, rate and foreign values.
    static constexpr int kLinhasResumo = 6;
    static constexpr int kLinhaEmAberto = 5;
    struct LinhaResumo {
        vcl::TLabel *rotulo = nullptr;
        QWidget *nacional = nullptr;
        QWidget *cotacao = nullptr;
        QWidget *estrangeira = nullptr;
    };
    LinhaResumo linhasResumo[kLinhasResumo];
    vcl::TDBText *EmAbertoHistorico, *EmAbertoTitulo;
    vcl::TSpeedButton *b_imprimir;
    QAction *Imprime1;

    // --- "Nota Entrada" / "Compensação"
    vcl::TPanel *p_Total;
    QGroupBox *gbNotaEntrada, *gbTipoBaixa;
    vcl::TDBGrid *dbgNotaEntrada, *dbgTipoBaixa;
    vcl::TSpeedButton *SpeedButton6;
    vcl::TSpeedButton *B_AnexosNotaEntrada;  // " &Anexos"
    QAction *Vencimentos1;
    // --- the other read-only tabs
    vcl::TDBGrid *dbgCancelamentoPagFor, *dbg_Origem, *dbg_Destino, *dbgTitulosAdiantamento,
        *dbgHistoricoCancelamento, *dbgHistoricoAprovacao;
    vcl::TLabel *lblTotalPago;

    // --- life cycle
    void FormCreate();
    void FormShow(QObject *sender) override;
    void FormClose(QObject *sender, vcl::CloseAction &action) override;
    void FormDestroy();
    void B_NovoClick(QObject *sender) override;
    void B_GravaClick(QObject *sender) override;
    void b_parcelaClick(QObject *sender);
    void PageControl1Change();
    // The base's save, with the invoice unlinking the user confirmed inside its commit.
    void Grava() override;
    // Post, apply and commit the cache without a transaction of its own, and back to edit.
    void Gravar(db::TDataSet &dataSet);

    // --- field rules of the header and "Documento"
    void DBEdit20Exit(QObject *sender);
    void DBEdit13Exit(QObject *sender);
    void DBEdit15Exit(QObject *sender);
    void DBEdit2Exit(QObject *sender);
    void DBEdit10Exit(QObject *sender);
    void DBEdit4Exit(QObject *sender);
    void DBDateEdit2Exit(QObject *sender);
    void dbMultaPercExit(QObject *sender);
    void DBEdit8Exit(QObject *sender);
    void dbMoraPercExit(QObject *sender);
    void DBEdit9Exit(QObject *sender);
    void DBEdit12Exit(QObject *sender);
    void DBEdit16Exit(QObject *sender);
    void AdrockDBCalcEdit4Exit(QObject *sender);
    void b_EmpresaClick(QObject *sender);
    void B_LocalClick(QObject *sender);
    void B_EspecieClick(QObject *sender);
    void b_FornecedorClick(QObject *sender);
    void b_BancoClick(QObject *sender);
    void b_indiceClick(QObject *sender);
    void RG_OrigemChange();
    void RG_OrigemClick();
    void SugereEmpresaLocal();
    // Raises "Empresa não permitida!" (focus back to sender) for a company the user may not see.
    void VerificaEmpresaPermitida(int Codigo, QObject *Sender);
    void AtivaDesativaControle();

    void DBEdit1Exit(QObject *sender);
    void B_ContratoClick(QObject *sender);
    void DBEdit18Exit(QObject *sender);
    void b_MatriculaClick(QObject *sender);
    void RG_OrigemEnter();
    void RG_OrigemExit();
    void DBEdit7Exit(QObject *sender);
    void Q_CotacaoBeforeOpen(db::TDataSet &dataSet);
    void Q_CotacaoAfterOpen(db::TDataSet &dataSet);
    void DBComboBox1Exit(QObject *sender);
    void DBDateEdit3Exit(QObject *sender);
    void dbEdtTaxaBoletoExit(QObject *sender);
    void edtOrdemExpExit(QObject *sender);
    void btnOrdemVendaClick(QObject *sender);
    void desabilita_origem_avulso();
    void habilita_origem_previsao();
    void AjustaDataEmissao();
    void MostraPainelOrdemVenda();

    // --- money and the payment history
    rtl::Currency ValorLiquidoCalculado() const;
    void Calcula_Valor_Liquido();
    QString CifraIndice(double codigo) const;
    double CotacaoIndiceHoje(double codigo) const;
    // The sum of the history's gross amounts that no payment-modality row covers; leaves
    // the history open on the filtered text (the caller restores it).
    rtl::Currency TotalPagoSemModalidade();
    void AtualizaFechamentoCambio();
    void Q_BaixaAfterOpen(db::TDataSet &dataSet);
    void Q_ResumoAfterOpen(db::TDataSet &dataSet);
    void AjustaPaineisMoeda(bool estrangeira);
    void b_imprimirClick(QObject *sender);
    // The payment history report over the screen's data sets as they stand.
    std::unique_ptr<report::Report> RB_Relatorio();

    // --- the read-only tabs
    void Q_TotalAfterOpen(db::TDataSet &dataSet);
    void Q_NotaEntradaBeforeOpen(db::TDataSet &dataSet);
    void Q_NotaEntradaAfterOpen(db::TDataSet &dataSet);
    void Q_TipoBaixaAfterOpen(db::TDataSet &dataSet);
    void Q_ConversaoOrigemAfterOpen(db::TDataSet &dataSet);
    void Q_ConversaoDestinoAfterOpen(db::TDataSet &dataSet);
    void Q_TitulosAdiantamentoAfterOpen(db::TDataSet &dataSet);
    void Q_HistoricoCancelamentoAfterOpen(db::TDataSet &dataSet);
    void Q_ParametrosBeforeOpen(db::TDataSet &dataSet);
    void SpeedButton6Click(QObject *sender);
    void B_AnexosNotaEntradaClick(QObject *sender);
    void Q_NotaEntradaAfterScroll(db::TDataSet &dataSet);

    // --- "Distribuição Financeira" (titulo_pagar_detalhe_custo_aba.cpp)
    db::TQuery Q_Total_Custo;
    db::TDataSource DS_Total_Custo;
    vcl::TDBText *ValorTituloCusto, *DistribuidoCusto;
    vcl::TLabel *ADistribuirCusto;
    vcl::TEdit *Edit2;
    vcl::TSpeedButton *SpeedButton4, *SpeedButton5;
    vcl::TLabel *Label44;
    TF_Titulo_Pagar_Detalhe_Custo *F_Titulo_Pagar_Detalhe_Custo = nullptr;
    TF_GerarParcelasContasPagar *F_GerarParcelasContasPagar = nullptr;
    // Acao: 0 add, 1 modify, 2 delete; false after the refusal was shown.
    bool VerificaPermissaoDistribuicao(int Acao);
    void b_adicionaClick(QObject *sender);
    void b_modificaClick(QObject *sender);
    void b_excluiClick(QObject *sender);
    void Q_Custo_Titulo_PagarAfterInsert(db::TDataSet &dataSet);
    void Q_Custo_Titulo_PagarBeforePost(db::TDataSet &dataSet);
    void Q_Custo_Titulo_PagarAfterPost(db::TDataSet &dataSet);
    void Q_Custo_Titulo_PagarBeforeDelete(db::TDataSet &dataSet);
    void Q_Total_CustoAfterOpen(db::TDataSet &dataSet);
    void SpeedButton4Click(QObject *sender);
    void SpeedButton5Click(QObject *sender);
    void ReabreTotalCusto();
    // What is left to distribute: A_DISTRIBUIR, or the whole value without cost rows.
    rtl::Currency ValorADistribuir() const;
    // True when the title's invoice fixes its distribution (rows come from the invoice).
    bool CustoTravadoPelaNota() const;
    // --- "Ocorrências" (titulo_pagar_detalhe_ocorrencia_aba.cpp)
    db::TQuery Q_HistoricoOcorrencia;
    db::TDataSource DS_HistoricoOcorrencia;
    db::TUpdateSQL Upd_HistoricoOcorrencia;
    vcl::TDBGrid *DBGrid4;
    TF_Titulo_Pagar_Detalhe_Ocorrencia *F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
    void b_add_ocorrenciaClick(QObject *sender);
    void b_del_ocorrenciaClick(QObject *sender);
    void DBGrid4CellClick(int coluna);
    void Q_HistoricoOcorrenciaAfterInsert(db::TDataSet &dataSet);
    void Q_HistoricoOcorrenciaBeforePost(db::TDataSet &dataSet);
    void Q_HistoricoOcorrenciaAfterPost(db::TDataSet &dataSet);
    void Q_HistoricoOcorrenciaBeforeDelete(db::TDataSet &dataSet);
    // The title read again from the table (an occurrence may have changed it), its
    // values the record's stored ones; the identity controls locked.
    void RecarregaTitulo();

    // --- "Anexos" (titulo_pagar_detalhe_anexos_aba.cpp)
    db::TQuery Q_TituloPagarAnexos;
    db::TDataSource DS_TituloPagarAnexos;
    db::TUpdateSQL UPD_TituloPagarAnexos;
    vcl::TSpeedButton *B_AdicionaAnexos, *B_ModificaAnexos, *B_ExcluiAnexos;
    QAction *AdicionaAnexo1, *ModificaAnexo1, *ExcluiAnexo1;
    TF_Titulo_Pagar_Detalhe_Anexos *F_Titulo_Pagar_Detalhe_Anexos = nullptr;
    void tabAnexosShow();
    void B_AdicionaAnexosClick(QObject *sender);
    void B_ModificaAnexosClick(QObject *sender);
    void B_ExcluiAnexosClick(QObject *sender);
    void Q_TituloPagarAnexosAfterInsert(db::TDataSet &dataSet);
    void Q_TituloPagarAnexosBeforePost(db::TDataSet &dataSet);
    // Opens the current attachment: a copy in the user's folder, handed to the opener.
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick();
    // A double click on the files' grid or on either grid of "Nota Entrada": "&Modifica".
    void cxGridAnexosDBTVDblClick(QObject *sender);

    // Cost distribution from the title's incoming invoice, and its check against the
    // title's value (false after the refusal was shown).
    void GeraCustoTituloPagar();
    bool Verifica_Rateio();

    // --- "Modalidade Pagamento" and "Favorecido" (titulo_pagar_modalidade*.cpp and the two
    // tabs' builders): the title's payment-modality rows, whose data-set events carry the
    // rules of a row whichever screen posts it, and the payee.
    db::TQuery Q_Titulo_Modalidade;
    db::TUpdateSQL Upd_Titulo_Modalidade;
    db::TDataSource DS_Titulo_Modalidade;
    db::TQuery Q_Total_Modalidade;
    db::TQuery Q_Aux;
    common::TCheckCGC *CheckCGC1;
    common::TCheckCPF *CheckCPF1;
    vcl::TDBGrid *DBGrid3;
    vcl::TLabel *lblValorCarteira;
    vcl::TLabel *ValorCarteira;
    QAction *MenuItem1, *MenuItem2, *MenuItem3;
    vcl::TDBEdit *edtFavorecido;
    vcl::TSpeedButton *btnFavorecido;
    vcl::TLabel *lblCNPJ;
    vcl::TDBText *RazaoFavorecido, *CgcFavorecido, *BancoFavorecido, *AgenciaFavorecido, *ContaFavorecido;
    // The modality screen this screen owns (also F_Titulo_Pagar_Detalhe_Modalidade).
    modality::TF_Titulo_Pagar_Detalhe_Modalidade *modalidadeTela() const { return m_modalidade.get(); }

    void Q_Titulo_ModalidadeAfterOpen(db::TDataSet &dataSet);
    void Q_Titulo_ModalidadeAfterInsert(db::TDataSet &dataSet);
    void Q_Titulo_ModalidadeBeforePost(db::TDataSet &dataSet);
    void ValidaCnpjCpfFavorecido();
    void SpeedButton1Click(QObject *sender);
    void SpeedButton2Click(QObject *sender);
    void SpeedButton3Click(QObject *sender);
    void btnFavorecidoClick(QObject *sender);
    void edtFavorecidoExit(QObject *sender);
    // The label and the tax-id mask of the payee's person type.
    void MostraTipoFavorecido(const QString &tipo);

    // The origin item of a letter, -1 when the group has none.
    int posicaoOrigem(const QString &letra) const;
    void setOrigemHabilitada(const QString &letra, bool on);
    // The list that owns the screen (null when it stands alone).
    TF_Titulo_Pagar *lista() const;
    // True while the user's Yes to dropping the title's invoices waits for the next save.
    bool desvinculaNotasPendente() const { return m_notasADesvincular != 0; }
    // What the summary shows since the last showing.
    const LegendasResumo &legendasResumo() const { return *m_legendas; }

private:
    void montaCabecalho(db::TDataSource *fonte);
    void montaBarra();
    void montaDocumento(db::TDataSource *fonte);
    void montaAbaCusto();
    void ligaCusto();
    void mostraAbaCusto();
    void ligaOcorrencias();
    void ligaAnexos();
    void montaAbaFavorecido();
    void montaAbaModalidade();
    void montaAbaHistorico(db::TDataSource *fonte);
    void montaAbaOcorrencias();
    void montaAbaAnexos();
    void montaAbasConsulta();
    void montaOrigens();
    void ligaCampos();
    void ligaConsultas();
    QWidget *novaAba(const char *name, const char *caption);
    void setAbaVisivel(QWidget *aba, bool visivel);

    // The key of the list's current title (Null without one).
    QVariant chave() const;
    db::TField *campo(const char *nome) const;
    bool editando() const;
    void editaSeNecessario();
    // Closes the query, gives it the key under `parametro` and opens it again.
    void reabrePorChave(db::TQuery &query, const char *parametro);

    // Showing, by steps.
    void abreDadosDaAba();
    void estadosPrimeiraParte();
    void estadosSegundaParte();
    void estadoPorAprovacao();
    void regraEmpresaPorReplicacao();
    void congelaTituloDeTributo();
    void descongelaTituloDeTributo();
    void abreConversao();
    void abreTitulosAdiantamento();
    void reabreHistorico();
    void calculaLegendasResumo();
    void aplicaLegendasResumo();
    void atualizaPaineisMoeda();
    void atualizaCotacaoDia(bool recalcula);
    // Closing.
    bool prazoMinimoRecusa(const QVariant &chaveMostrada);
    void atualizaListaAposParcelas();
    void restauraControles();
    void descartaDesvinculoNotas();
    void desvinculaNotas();
    // Fine and daily interest from their percentages.
    void recalculaPercentuais();
    void pesquisaCodigo(QWidget *edit, const char *campo, const QVariant &valor, void (TF_Titulo_Pagar_Detalhe::*exit)(QObject *));
    void corDaReceita(const vcl::GridRow &row, const vcl::TColumn &column, vcl::CellStyle &style) const;
    void corDaConversao(const vcl::GridRow &row, vcl::CellStyle &style) const;
    // The instalment dialog; the key of the first new title, 0 when none.
    double geraParcelas();

    void montaModalidades();
    void abreModalidades();
    // The part of the title's rows still open: launched less rejected, less paid.
    rtl::Currency abertoModalidades();
    // True when this showing may write the title.
    bool podeGravarTitulo() const;
    std::unique_ptr<modality::TF_Titulo_Pagar_Detalhe_Modalidade> m_modalidade;
    db::TDataSource *m_fonte;
    db::TUpdateSQL m_updCusto;
    std::unique_ptr<LegendasResumo> m_legendas;
    // The title whose invoice links the user agreed to drop at its next save.
    double m_notasADesvincular = 0;
    // What the tax-title showing made read-only or disabled, to be given back at closing.
    struct Congelado {
        QPointer<QWidget> controle;
        bool somenteLeitura;
        bool habilitado;
    };
    std::vector<Congelado> m_congelados;
    // To the application's focus changes: dropped as the screen's destructor begins.
    vcl::OutlivingConnections m_ligacoesDeFora;
};

} // namespace quira::payables
