#pragma once
// TF_Impressao_Cheque_Orvalen: the cheque printing screen of the Orvalen edition. The
// user picks a bank, agency and account, gathers that account's cheques into the list
// (the connection's rows of WORK_CHEQUE), corrects payees, and prints the cheques on the
// bank's pre-printed forms with the numbers the screen gives them. The module keeps one
// open screen, F_Impressao_Cheque_Orvalen; the dialogs and the other printing operations
// reach the screen through it.

#include "src/common/extenso.h"
#include "src/printing/cheques/leiaute_cheque.h"
#include "src/framework/single_form.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/rtl/currency.h"
#include "platform/textprinter/text_printer.h"

#include <QDate>
#include <QList>
#include <functional>
#include <vector>

namespace vcl {
class TButton;
class TDBGrid;
class TEdit;
class TNumEdit;
struct TColumn;
} // namespace vcl

class QGroupBox;

namespace quira::printing {

class TF_Impressao_Cheque_Modifica_Orvalen;

// A row of the run selection.
struct ChequeSelecionado {
    qint64 movimento = 0;  // SEQUENCIAL_MOVIMENTO_BANCARIO
    QString documento;
    QString nominal;
    QDate data;
    rtl::Currency valor;
};

class TF_Impressao_Cheque_Orvalen : public framework::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Orvalen(QWidget *parent = nullptr);
    ~TF_Impressao_Cheque_Orvalen() override;

    // The chosen account and agency (0 when none), the movements the last Cheque action
    // numbered (in numbering order) and the next cheque number to give.
    int seq_conta = 0;
    int seq_agencia = 0;
    QList<qint64> clausula_in_movimento;
    qint64 NumeroCheque = 0;

    common::TExtenso Extenso1;
    textprinter::TTextPrinter RDprint1;
    db::TQuery TB_Banco;
    // The work view: the chosen account's listed rows, in the run selection's order.
    db::TQuery TB_Work_Cheque;
    db::TUpdateSQL UpdateSQL_Work_Cheque;
    db::TDataSource DS_Work_Cheque;

    vcl::TNumEdit *NumEdit_Banco;
    vcl::TSpeedButton *b_conta;
    vcl::TEdit *Edit_NomeBanco;
    vcl::TEdit *Edit1;
    vcl::TSpeedButton *SpeedButton3;
    vcl::TEdit *Edit_NomeAgencia;
    vcl::TNumEdit *NumEdit_Conta;
    vcl::TSpeedButton *SpeedButton4;
    vcl::TEdit *Edit_NomeConta;
    vcl::TButton *b_executa;
    QGroupBox *GroupBox_Numeracao;
    vcl::TNumEdit *NumEdit_Inicial;
    vcl::TNumEdit *NumEdit_Final;
    vcl::TDBGrid *DBGrid1;
    vcl::TButton *b_adiciona;
    vcl::TButton *b_modifica;
    vcl::TButton *b_exclui;
    vcl::TEdit *Edit_Total;
    vcl::TSpeedButton *B_Print;
    vcl::TSpeedButton *b_verso;
    vcl::TSpeedButton *SpeedButton1;
    vcl::TSpeedButton *b_relacao;
    vcl::TSpeedButton *SpeedButton2;
    vcl::TSpeedButton *B_selecionar;

    TF_Impressao_Cheque_Modifica_Orvalen *F_Impressao_Cheque_Modifica_Orvalen = nullptr;

    void FormCreate();
    void NumEdit_BancoExit();
    void Edit1Exit();
    void NumEdit_ContaExit();
    void b_contaClick(QObject *sender);
    void SpeedButton3Click(QObject *sender);
    void SpeedButton4Click(QObject *sender);
    void b_executaClick(QObject *sender);
    void b_adicionaClick(QObject *sender);
    void b_modificaClick(QObject *sender);
    void DBGrid1DblClick(QObject *sender);
    void b_excluiClick(QObject *sender);
    void B_selecionarClick(QObject *sender);
    void B_PrintClick(QObject *sender);
    void b_versoClick(QObject *sender);
    void SpeedButton1Click(QObject *sender);
    void b_relacaoClick(QObject *sender);
    void SpeedButton2Click(QObject *sender);
    void DBGrid1TitleClick(const vcl::TColumn &column);
    void FormDestroy();

    // The print run of the Cheque action: the run selection on the bank's forms, each
    // movement given its number and printed payee, all at once or not at all.
    void Imprime_Cheque();
    // The backs of the account's listed cheques: the titles each pays, on the forms'
    // backs, as many side by side as the bank's form holds.
    void Impressao_Verso();
    // The form of the screen's bank; refuses (error box, silent abort) a bank without one.
    cheques::LeiauteCheque LeiauteDoBanco();

    // What the other printing operations read of the screen.
    int CodigoBanco() const;
    QString CodigoAgencia() const;
    QString NomeBanco() const;
    qint64 Inicial() const;
    qint64 Final() const;
    // The listed rows of the chosen account in the work view's order, at most
    // Final - Inicial + 1 of them: the cheques a Cheque action prints and numbers.
    std::vector<ChequeSelecionado> SelecaoCheques() const;

    // The work view reopened on the chosen account, the buttons that need rows and the
    // total brought up to date.
    void ReabreLista();

    // Backs, copies, the issued-cheque list and receipts: the Cheque action's later
    // questions and the toolbar's buttons lead here.
    // Asks the first copy's number; Cancela writes and sends nothing. True when the copies
    // reached the port.
    bool ImprimeCopias();
    // The copies of the account's listed cheques, the first numbered `primeira`.
    QStringList LinhasCopias(qint64 primeira);
    void ImprimeRelacao();
    void ImprimeRecibos();

private:
    struct EtapaCheque {
        const char *pergunta;
        bool precisaLinhas;
        bool (TF_Impressao_Cheque_Orvalen::*imprime)();
        const char *nome;
        const char *botao;
    };
    static const EtapaCheque kEtapas[3];
    bool ImprimeVersos();
    bool ImprimeRelacaoEtapa();
    // Tells which of the Cheque action's later steps did not complete.
    void avisaPendentes(const QList<const EtapaCheque *> &pendentes);

    void montaTela();
    void montaLista();
    void ligaEventos();
    void aplicaRegraR();
    void atualizaTotal();
    void abreLista();
    void propoeInicial();
    void pesquisa(QWidget *caixa, const QString &sql, const std::function<void(db::TQuery &)> &parametros,
                  const std::function<void(const QVariant &)> &recebe);
    void numeraSelecao();
    void retiraNumerados();
};

// The one open screen (nullptr when none).
extern TF_Impressao_Cheque_Orvalen *F_Impressao_Cheque_Orvalen;

} // namespace quira::printing
