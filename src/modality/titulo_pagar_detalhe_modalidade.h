#pragma once
// TF_Titulo_Pagar_Detalhe_Modalidade: how the bank is to pay a title, one payment
// instruction at a time. It edits the current row of the title detail's modality query
// (its MainTable, handed over by NovoRegistro and AlteraRegistro), so the row stays in
// that query's cache until the save applies it. The paying bank chooses one of fourteen
// bank pages; each page's sub-pages group the fields of one kind of payment. The row's
// title is read from the data set the screen is given (the title list's query).
//
// The controls carry the component names of the original screen; tests and the other
// screens reach them through controle().

#include "src/framework/detail_grid2.h"
#include "src/modality/leiaute_codbar.h"
#include "src/modality/leitor_codbar.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/vcl/outliving_connections.h"

#include <QHash>
#include <memory>

class QComboBox;

namespace vcl {
class TDBEdit;
class TDBText;
class TPageControl;
class TTabSheet;
class TPanel;
} // namespace vcl

namespace quira::modality {

namespace construcao {
struct Fontes;
}
struct PaginaBoleto;
struct PaginaContasTributos;
struct BancoCredito;
struct CodigoPagamentoInss;
struct EntradaDecisao;
struct EstadoPagina;
struct Chamada;
struct PosicaoLista;
struct PaginaConsulta;

class TF_Titulo_Pagar_Detalhe_Modalidade : public framework::TF_DetailGrid2, private TelaLeitorCodBar {
    Q_OBJECT
public:
    // `tituloAtual` holds the current payable title; it must outlive the screen.
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(db::TDataSet *tituloAtual, QWidget *parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    // --- state of the screen
    QString SQL_TipoDocUnb;
    QString SQL_FilialCitiBank;
    QString SQL_Boleto;
    // The modality the last per-bank clean-up handled; emptied when a bank page is chosen.
    QString V_ModalidadePagamento;
    // The paying bank's remittance layout: "CNAB 240" takes Bradesco's CNAB 240 page.
    QString leiaute_pagfor;
    // The supplier bank whose default bar-code type was looked up last.
    double NovoCodBanco = 0;

    db::TDataSet *TituloAtual;
    db::TDataSource DS_TituloAtual;
    db::TDataSource DS_Titulo_Modalidade;

    // --- lookups, reopened for the paying bank by AbreConsultasBanco
    db::TQuery Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto;
    db::TDataSource DS_ModalidadePagFor, DS_FinalidadeDocPagto, DS_CompTipoServicoPagto, DS_FinalidadeTedPagto;
    db::TQuery Q_EmpresaLocal;
    // The bar-code layout grid under each boleto page's bar-code edit.
    TGradeCamposBoleto Q_Grid;
    db::TDataSource DS_Grid;

    // --- toolbar and top panel
    vcl::TSpeedButton *B_AtualizaCadForn, *B_Leitor;
    vcl::TDBEdit *DBEdit2;
    vcl::TSpeedButton *SpeedButton6, *SpeedButton7;
    vcl::TDBText *DBText2;
    vcl::TPageControl *PageControl1;
    vcl::TTabSheet *TabBradesco, *TabBradescoCNAB240, *TabHSBC, *TabBrasil, *TabReal, *TabUnibanco, *TabCitibank,
        *TabItau, *TabSantander, *TbSSicoob, *tabSofisa, *tabBanrisul, *tabSafra, *TabSicredi;

    // The control of that component name (nullptr when there is none or it is another class).
    template <class T = QWidget>
    T *controle(const QString &nome) const
    {
        return qobject_cast<T *>(m_controles.value(nome));
    }
    // The reader's port and packet splitter.
    LeitorCodBar &Leitor() { return *m_leitor; }

    // --- life cycle and the paying bank
    void FormCreate();
    void FormShow(QObject *sender) override;
    void FormKeyPress(QObject *sender, QChar &key) override;
    void MostraTabBanco();
    void DBEdit2Exit(QObject *sender);
    void DBEdit2KeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void SpeedButton6Click(QObject *sender);
    void Grava() override;
    void B_GravaClick(QObject *sender) override;
    // F3 clicks `botao` when it is enabled and visible.
    void PesquisaPorF3(QObject *sender, int &key, QWidget *botao);
    void AbreCadastroBanco();
    void AbreConsultasBanco();
    void B_AtualizaCadFornClick(QObject *sender);
    // The row's bank account into the supplier's register, at once.
    void AtualizaContaFornecedor();
    void B_LeitorClick(QObject *sender);
    // (Re)opens the serial reader with the station's stored settings.
    void AbreLeitorCodBar();

    // What the pages show for the row's modality, and the launch lists that choose it;
    // run where the screen's steps call them, filled by their own rules.
    void MostraTabModalidade();
    void AplicaFormaLancamentoBB();
    void PreparaPaginasLancamento();
    // The pages whose set-up and clean-up follow the bank's own lookups.
    void MostraTabModalidadeBanrisul();
    void LimpaCamposModalidadeBanrisul();
    void MostraTabModalidadeSafra();
    void LimpaCamposModalidadeSafra();
    void MostraTabModalidadeSofisa();
    void LimpaCamposModalidadeSofisa();
    void MostraTabModalidadeSicoob();
    void LimpaCamposModalidadeSicoob();
    void ConfiguraPaginaSicredi();
    void LimpaModalidadeSicredi();
    // The launch lists of Bradesco PAGFOR, HSBC and Banco do Brasil.
    void DBComboBox1Change(QObject *sender);
    void DBComboBox2Change(QObject *sender);
    void dbFormaLancamentoChange(QObject *sender);
    // The Bradesco PAGFOR DOC/TED sub-page.
    void AdrockRadioGroup2Click(QObject *sender);
    void AdrockRadioGroup2Exit(QObject *sender);
    void AdrockRadioGroup3Exit(QObject *sender);
    void AdrockDBDateTimeEdit4Exit(QObject *sender);
    void DBEdit32Exit(QObject *sender);
    // The position lists of Real, Unibanco, Citibank, Itaú, Santander and Bradesco CNAB 240,
    // by the list's component name; the lookup lists; the FGTS boxes; the bank pages.
    void ListaPosicaoChange(const char *lista);
    void ListaConsultaChange(QComboBox *lista);
    void CaixaFgtsChange(QObject *sender);
    void PageControl1Change(QObject *sender);

    // --- bar codes and their layouts
    void SetarCodBarraBoleto();
    void SetaValorCampoBoleto(bool todosCampos);
    void CarregaCamposBoleto();
    void AplicaLayoutContasTributos(const QString &Tipo);

    // --- the supplier bank, by the edit's component name (exit, search, F3)
    void SaidaBancoFornecedor(const QString &edit);
    void PesquisaBancoFornecedor(const QString &edit);
    // The exits the launch lists and the page set-ups run.
    void edBancoExit(QObject *sender);
    void DBEdit13Exit(QObject *sender);
    void DBEdit6Exit(QObject *sender);
    void DBEdit19Exit(QObject *sender);
    void DBEdit156Exit(QObject *sender);
    void edtBanrisulBancoFornecedorExit(QObject *sender);
    void edtSafraBancoFornecedorExit(QObject *sender);
    void edtSofisaBancoFornecedorExit(QObject *sender);
    void edtBanrisulBancoFornecedorTTExit(QObject *sender);
    void edtSafraBancoFornecedorTTExit(QObject *sender);
    void edtSofisaBancoFornecedorTTExit(QObject *sender);
    void DBEdtCodBancoFornSicoobExit(QObject *sender);
    void AplicaBancoFornecedorTituloSicredi(QWidget *BankEdit, QWidget *TypeEdit, QWidget *TypeLabel, QWidget *BankLabel);
    void ValidaBancoFornecedorContaSicredi(QWidget *Edit);
    void PesquisaBancoTituloSicredi(QWidget *Edit);
    void PesquisaBancoCreditoSicredi(QWidget *Edit);
    // The bar-code type of a boleto page, by its type edit's component name.
    void SaidaTipoCodBar(const QString &edit);
    void PesquisaTipoCodBar(const QString &edit);
    void AplicaTipoCodBarSicredi(QWidget *Edit, QWidget *Label);
    void PesquisaTipoCodBarSicredi(QWidget *Edit);

    // --- tax payment codes and the Citibank branch
    void SaidaCodigoPagamentoInss(const QString &edit);
    void PesquisaCodigoPagamentoInss(const QString &edit);
    void ValidaCodigoPagamentoInssSicredi();
    void PesquisaCodigoPagamentoInssSicredi(QWidget *Edit);
    void psqCodPagGPSUnbClick(QObject *sender);
    void psqTipoDocUnbClick(QObject *sender);
    void psqFilialCitiBankClick(QObject *sender);
    void dbeFilialCitiBankExit(QObject *sender);

    // --- field defaults
    void AdrockDBRadioGroup6Exit(QObject *sender);
    void DBEdit5Exit(QObject *sender);
    void DBEdit4Exit(QObject *sender);
    void EdtSicrediFavorecidoExit(QObject *sender);
    void cxDBRadioGroup10Exit(QObject *sender);
    void DBM_chave_pixExit(QObject *sender);

    // --- Pix keys on the Itaú, Bradesco CNAB 240, Sofisa and Banrisul pages, and the
    // Banrisul clearing chamber that opens its Pix panel
    void cxTipoChavePropertiesChange(QObject *sender);
    void cxDBRG_tipo_chave_pixPropertiesChange(QObject *sender);
    void ckb_Sofisa_tipo_chave_pixPropertiesChange(QObject *sender);
    void ckb_Barisul_tipo_chave_pixPropertiesChange(QObject *sender);
    void memoChaveKeyPress(QObject *sender, QChar &key);
    void memoChaveExit(QObject *sender);
    void DBM_chave_pixKeyPress(QObject *sender, QChar &key);
    void edt_Sofisa_chave_pixKeyPress(QObject *sender, QChar &key);
    void edt_Sofisa_chave_pixExit(QObject *sender);
    void edt_Banrisul_chave_pixKeyPress(QObject *sender, QChar &key);
    void edt_Banrisul_chave_pixExit(QObject *sender);
    void rgpBanrisulCamaraCompensacaoClick(QObject *sender);
    void ckb_Banrisul_tipo_chave_pixClick(QObject *sender);

    // The shown page's value edit and modality list, for the title detail's row checks
    // (nullptr without a shown page).
    QWidget *EditValorDaPagina() const;
    QWidget *ListaModalidadeDaPagina() const;
    // The page of the paying bank by the bank register's rule (nullptr for none).
    vcl::TTabSheet *PaginaDoBanco(int banco, const QString &leiaute) const;

private:
    // A stored row as the screen left it once shown: what the showing itself cleared or
    // completed is not the clerk's change, and leaving asks nothing for it.
    bool recordChanged() const override;
    QHash<QString, QString> m_linhaMostrada;
    // The builders of the pages, one per bank.
    construcao::Fontes fontes();
    void montaTopo();
    void montaBradesco();
    void montaBradescoCnab240();
    void montaHsbc();
    void montaBrasil();
    void montaReal();
    void montaUnibanco();
    void montaCitibank();
    void montaItau();
    void montaSantander();
    void montaSicoob();
    void montaSofisa();
    void montaBanrisul();
    void montaSafra();
    void montaSicredi();
    void indexaControles();
    void ligaBancoFornecedor();
    void ligaCodigosTributo();
    void ligaPadroesCampos();
    void ligaCodigoBarras();
    void ligaLeitor();

    // --- helpers of the row and the title
    db::TField *campo(const QString &nome) const;
    db::TField *campoTitulo(const QString &nome) const;
    QVariant valorTitulo(const QString &nome) const;
    bool emEdicao() const;
    bool inserindo() const;
    int bancoModalidade() const;

    // --- what the pages show for the modality
    EntradaDecisao entradaDecisao() const;
    void aplicaEstadoPagina(const EstadoPagina &estado);
    void executa(const Chamada &c);

    // --- the launch lists
    void ligaListasLancamento();
    void alinhaFormaLancamentoAoCodigo(const char *lista);
    void ligaListasPosicao();
    void protegeCaixasFgtsDeLinhaVista();
    void aberturaPosicao(unsigned passos, const char *finalidade, const QString &codigo);
    void efeitosPosicao(const PosicaoLista &p, const char *abaPix);
    void fechoPosicao(int fecho, const QString &codigo, bool aceitaObservacao);
    void limpaCamposGps();
    // --- the Sicredi page's set-up and clean-up
    void preparaCreditoSicredi(const QString &codigo);
    void preparaBoletoSicredi();
    void preparaTributoSicredi(const QString &codigo);
    void limpaBoletoSicredi(bool tipo);
    // --- end of the Sicredi page
    void restauraBancoSantander(const QString &codigo);
    void escolhaPix(bool chave, bool itau);
    void atualizaChaveFornecedor();
    // Refuses, in the approval's words, a value of `colunas` the screen shows over what the
    // row holds when the title's approval holds the row's destination: true when refused.
    bool recusaDestinoNaoGuardado(const QStringList &colunas);

    // --- the pages fed by the bank's lookups: set-up and clean-up, by the bank's table row
    void preparaPaginaConsulta(const PaginaConsulta &p);
    void liberaContaConsulta(const PaginaConsulta &p);
    void preparaCreditoBanrisul(const PaginaConsulta &p);
    void preparaCreditoSafra(const PaginaConsulta &p);
    void preparaCreditoCamara(const PaginaConsulta &p);
    void preparaTributoConsulta(const PaginaConsulta &p);
    void preparaPixSofisa(const PaginaConsulta &p);
    void limpaPaginaConsulta(const PaginaConsulta &p);
    void limpaCreditoConsulta(const PaginaConsulta &p);
    void limpaPixBanrisul();
    void limpaTributoConsulta(const PaginaConsulta &p);
    void limpaCampos(const char *nomes);
    void limpaCodigoBarrasERotulos(int banco, bool codigo, bool rotulos);
    // --- Pix keys: the kind radio and key memo of one page
    void ligaChavesPix();
    void mudaTipoChave(const char *radio, const char *memo, bool limpaChave);
    void teclaChave(const char *radio, const char *memo, QChar &key);
    void saidaChave(const char *radio, const char *memo);
    // The supplier's key and its kind where the row has none, the key in its kind's form.
    void preencheChaveDoCadastro();
    void aoSairDoGrupo(const QString &nome, void (TF_Titulo_Pagar_Detalhe_Modalidade::*saida)(QObject *));
    void aplicaEntradaPagfor(std::ptrdiff_t posicao, bool escolhida);
    void aplicaEntradaHsbc(std::ptrdiff_t posicao, bool escolhida);
    // `estado`: 0 left as it is, 1 editable, 2 read-only.
    void poeEstadoEdicao(const QString &nome, int estado);
    void forcaBancoFornecedor(int banco);
    // The row's field, when the row has it.
    void poeCampo(const char *nome, const QVariant &valor);
    // The person type a payee takes when nothing chose one: that of the row's document
    // ("J" for the 14 digits of a CNPJ), a person ("F") without one.
    QString tipoPessoaPadrao() const;

    // --- showing
    void liberaTravasFavorecido();
    void travaFavorecido();
    void preencheContaDoCadastro();
    void limpaContaDoPix();
    void limpaEditsCodigoBarras();

    // --- supplier bank (its table row)
    void saidaCredito(const BancoCredito &b);
    void saidaBoleto(const PaginaBoleto &p);
    void pesquisaBanco(QWidget *edit, bool credito);
    bool teclaF3Banco(QObject *sender, int key);
    // --- bar codes
    const PaginaBoleto *paginaBoletoAtual() const;
    const PaginaContasTributos *paginaContasAtual() const;
    void saidaCodigoBoleto(const PaginaBoleto &p);
    void enterCodigoBoleto(const PaginaBoleto &p);
    void limpaCodigoBoleto(const PaginaBoleto &p);
    // The code of the page's edit, as its digits.
    QString codigoDoEdit(const PaginaBoleto &p) const;
    // A code typed before the page had its bank and bar-code type is cut once it has.
    void cortaCodigoPendente(const PaginaBoleto &p);
    // A row whose boleto bank it was given without leaving the bank's edit takes that
    // bank's default bar-code type, as the edit would have given it.
    void tipoPadraoSemSaidaDoBanco();
    // A slip's code names the bank that issued it: the page's bank box takes it when
    // empty, and when it names another bank the clerk is told and the code's bank, with
    // its default bar-code type, takes its place, so that the code is cut by the layout
    // of its own bank.
    void bancoDoCodigo(const QString &codigo, TipoLeiaute tipo);
    // The slip's code cut into the row, as CODIGO_BARRA_BOLETO and, for a typed line,
    // LINHA_DIGITAVEL_BOLETO.
    void guardaCodigoBoleto(const QString &codigo);
    // A stored row shows the bar code it holds in its page's edit.
    void mostraCodigoGuardado();
    void cliqueLeiauteBoleto(const PaginaBoleto &p);
    void saidaTipo(const PaginaBoleto &p);
    void pesquisaTipo(const PaginaBoleto &p);
    void ajustaContasTributos(const PaginaContasTributos &p, const QString &Tipo);
    void saidaCodigoContas(const PaginaContasTributos &p);
    void aplicaCodigoContas(const PaginaContasTributos &p, const QString &codigo);
    void saidaBlocoContas(const PaginaContasTributos &p, QWidget *bloco);
    void limpaCodigoContas(const PaginaContasTributos &p);
    void limpaLinhaContas(const PaginaContasTributos &p);
    void protegeEditsDeLinhaVista();
    TipoLeiaute tipoLeiaute(const QString &radio) const;
    // --- a row that says one thing
    // Before the post: a value to pay, the Pix key by its kind, a slip's code cut and of
    // the bank named.
    void verificaLinhaParaGravar();
    void verificaValorDaLinha();
    void verificaChaveDaLinha();
    void verificaBoletoDaLinha();
    // The kind of service the page of the row's bank shows a box for, filled.
    void verificaTipoServicoDaLinha();
    // A DARF's period of assessment in its exercise, where the page shows it.
    void verificaPeriodoDaLinha();
    QWidget *caixaTipoServicoVisivel() const;
    // A modality chosen over one that showed the boleto sub-page, and not showing it,
    // drops the slip's parts.
    void esqueceBoletoDeOutraModalidade();
    // The names beside the boleto pages' bank and bar-code type, of the row shown.
    void mostraNomesDaLinha();
    // --- tax codes
    void saidaCodigoInss(const CodigoPagamentoInss &c);
    void pesquisaCodigoInss(const CodigoPagamentoInss &c);

    // --- what the reader needs of the screen
    bool Visivel() const override;
    bool TemRegistro() const override;
    QVariant BancoModalidade() const override;
    QString Modalidade() const override;
    QString LeiautePagfor() const override;
    void PoeCodigo(const QString &nomeEdit, const QString &codigo) override;

    QHash<QString, QWidget *> m_controles;
    std::unique_ptr<LeitorCodBar> m_leitor;
    // While the grid is being filled or written back its moves write nothing.
    bool m_carregandoGrade = false;
    // The code last cut into the row and the bar-code type it was cut by.
    QPair<QString, QString> m_ultimoCorte;
    // The modality the pages were last decided for, and whether it showed the paying
    // bank's boleto sub-page.
    QString m_modalidadeMostrada;
    bool m_boletoNaModalidade = false;
    // The payee locks of the last showing, undone by the next one.
    std::vector<QPointer<QWidget>> m_travados;
    // To the application's focus changes: dropped as the screen's destructor begins.
    vcl::OutlivingConnections m_ligacoesDeFora;
};

// The one screen while its title detail lives.
extern TF_Titulo_Pagar_Detalhe_Modalidade *F_Titulo_Pagar_Detalhe_Modalidade;

} // namespace quira::modality
