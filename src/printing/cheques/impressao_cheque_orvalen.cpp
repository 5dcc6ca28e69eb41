// The screen's form definition (its statements, columns and captions), its opening and
// closing, and the choice of bank, agency and account with their searches.

#include "src/printing/cheques/impressao_cheque_orvalen.h"

#include "src/common/rotinas.h"
#include "src/common/rotinas_globais.h"
#include "src/framework/pesquisa_global.h"
#include "src/printing/cheques/impressao_cheque_modifica_orvalen.h"
#include "src/printing/print_claim.h"
#include "src/printing/print_formats.h"

#include "platform/db/field.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/num_edit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quira::printing {

// The destructor resets this only when it points at the form being destroyed, so destroying
// another instance leaves it alone.
TF_Impressao_Cheque_Orvalen *F_Impressao_Cheque_Orvalen = nullptr;

namespace {

const QString kSqlBanco = QStringLiteral(
    "select CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, IMPRESSAO_OITAVOS, LARGURA, QUANTIDADE_CHEQUES,"
    " QUANTIDADE_LINHAS, LINHA_VALOR, COLUNA_VALOR, LINHA_EXTENSO1, COLUNA_EXTENSO1, LINHA_EXTENSO2,"
    " COLUNA_EXTENSO2, LINHA_NOMINAL, COLUNA_NOMINAL, LINHA_DATA, COLUNA_DATA, LINHA_ANO, COLUNA_ANO"
    " from QUIRA_FIN.BANCO order by CODIGO_BANCO");

// The work view and the run selection share one order, so the rows at the top of the
// list are the ones a Cheque action prints.
const QString kSqlWorkCheque = QStringLiteral(
    "select DOCUMENTO, NOMINAL, VALOR, IMPRIME, RECIBO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA"
    " from WORK_CHEQUE"
    " where IMPRIME = 1 and SEQUENCIAL_CONTA_CORRENTE = :seq_conta"
    " order by DOCUMENTO, NOMINAL, SEQUENCIAL_MOVIMENTO_BANCARIO");
// Edits made through the list write back only the number and the payee; a change to VALOR or
// IMPRIME in the view would not reach the table. The key is matched by its OLD_ value, the one the
// row was read with.
const QString kSqlAlteraWorkCheque = QStringLiteral(
    "update WORK_CHEQUE set DOCUMENTO = :DOCUMENTO, NOMINAL = :NOMINAL"
    " where SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO");
const QString kSqlExcluiWorkCheque =
    QStringLiteral("delete from WORK_CHEQUE where SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO");

// The list lives in the connection's rows of WORK_CHEQUE: emptied and filled on opening
// with every cheque not printed yet, emptied on closing.
const QString kSqlLimpaWorkCheque = QStringLiteral("delete from WORK_CHEQUE");
// Loads the unprinted cheques of every account, '-' in DOCUMENTO being the mark of an unprinted
// one. The account filter belongs to the view, so choosing another account only reopens the view
// and needs no new load. IMPRIME starts at 1, which is what makes a row count as listed.
const QString kSqlCarregaWorkCheque = QStringLiteral(
    "insert into WORK_CHEQUE (DOCUMENTO, NOMINAL, VALOR, IMPRIME, RECIBO, SEQUENCIAL_MOVIMENTO_BANCARIO,"
    " SEQUENCIAL_CONTA_CORRENTE, DATA)"
    " select DOCUMENTO, NOMINAL, VALOR, 1, IMPRIME_RECIBO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA"
    " from QUIRA_FIN.MOVIMENTO_BANCARIO"
    " where CODIGO_ESPECIE_MOVIMENTO = 'CHE' and DOCUMENTO = '-'"
    " order by DOCUMENTO, NOMINAL, SEQUENCIAL_MOVIMENTO_BANCARIO");
// Uses the same filter as the work view, so the total covers the rows shown. With no rows the sum
// is null, not zero, and atualizaTotal relies on that.
const QString kSqlTotal = QStringLiteral(
    "select sum(VALOR) as TOTAL from WORK_CHEQUE where IMPRIME = 1 and SEQUENCIAL_CONTA_CORRENTE = :seq_conta");

const QString kSqlUmBanco = QStringLiteral(
    "select NOME, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE from QUIRA_FIN.BANCO where CODIGO_BANCO = :codigo_banco");
// The bank keeps its default account as a key, while the boxes take an agency code and an account
// number. This turns the key into those two, which the exit steps then look up as if they had been
// typed.
const QString kSqlContaPadrao = QStringLiteral(
    "select a.CODIGO_AGENCIA, c.NUMERO_CONTA from QUIRA_FIN.CONTA_CORRENTE c"
    " join QUIRA_FIN.AGENCIA a on a.SEQUENCIAL_AGENCIA = c.SEQUENCIAL_AGENCIA"
    " where c.SEQUENCIAL_CONTA_CORRENTE = :conta");
const QString kSqlAgencia = QStringLiteral(
    "select SEQUENCIAL_AGENCIA, NOME from QUIRA_FIN.AGENCIA where CODIGO_BANCO = :banco and CODIGO_AGENCIA = :agencia");
// The account's number is text and the box's a whole number: they are compared as
// numbers, so an account stored as "0012345" is found from 12345. A number that is not
// all digits is no number and matches none.
const QString kSqlConta = QStringLiteral("select SEQUENCIAL_CONTA_CORRENTE, NOME from QUIRA_FIN.CONTA_CORRENTE"
                                         " where SEQUENCIAL_AGENCIA = :agencia and case when ")
                          + sqlSoDigitos(QStringLiteral("trim(NUMERO_CONTA)"))
                          + QStringLiteral(" then to_number(trim(NUMERO_CONTA)) end = :numero"
                                           " order by SEQUENCIAL_CONTA_CORRENTE");
// The greatest number among the account's printed cheques, their numbers compared as
// numbers (a text order would put 99 after 100); documents not all digits are no number.
const QString kSqlUltimoCheque =
    QStringLiteral("select max(case when %1 then to_number(DOCUMENTO) end) as ULTIMO from QUIRA_FIN.MOVIMENTO_BANCARIO"
                   " where SEQUENCIAL_CONTA_CORRENTE = :conta and CODIGO_ESPECIE_MOVIMENTO = 'CHE' and DOCUMENTO <> '-'")
        .arg(sqlSoDigitos(QStringLiteral("DOCUMENTO")));

// In the three search statements the code or number must stay the first column: that is the one
// pesquisa asks the dialog to return and the callers put in the box.
const QString kSqlPesquisaBanco = QStringLiteral(
    "select CODIGO_BANCO \"Código\", NOME \"Nome do Banco\" from QUIRA_FIN.BANCO where NOME like :WordSearch");
const QString kSqlPesquisaAgencia = QStringLiteral(
    "select CODIGO_AGENCIA \"Código\", NOME \"Nome\" from QUIRA_FIN.AGENCIA"
    " where CODIGO_BANCO = :banco and NOME like :WordSearch order by CODIGO_AGENCIA");
const QString kSqlPesquisaConta = QStringLiteral(
    "select NUMERO_CONTA \"Nro. da Conta\", NOME \"Nome\" from QUIRA_FIN.CONTA_CORRENTE"
    " where SEQUENCIAL_AGENCIA = :agencia and CODIGO_EMPRESA = :empresa and NOME like :WordSearch"
    " order by NUMERO_CONTA");

const QString kFormatoValor = QStringLiteral("###,###,##0.00");
const QString kDicaPesquisa = QStringLiteral("Pesquisa Número das Contas");
// Large enough that the run is in effect not limited until the user lowers it: the selection takes
// Final - Inicial + 1 rows, so 101 to 999999 allows 999,899 cheques, while 101 to 103 takes the
// first three.
constexpr qint64 kFinalInicial = 999999;

using Parametros = std::vector<std::pair<QString, QVariant>>;

// The columns of the first row of a select, by name; empty when it has none.
QVariantMap primeiraLinha(const QString &sql, const Parametros &parametros)
{
    // An empty map means no row was found. A row with a null column is a different case: the
    // aggregate selects (max, sum) return one row even when nothing matches, so their callers test
    // the value with isNull and not the map with isEmpty.
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : parametros)
        q.ParamByName(nome)->SetValue(valor);
    q.Open();
    QVariantMap linha;
    // Names are stored in upper case, so callers must look them up in upper case whatever case the
    // database reports.
    if (!q.IsEmpty())
        for (int i = 0; i < q.FieldCount(); ++i)
            linha.insert(q.Fields[i]->FieldName().toUpper(), q.Fields[i]->Value());
    return linha;
}

void executa(const QString &sql)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql);
    q.ExecSQL();
}

// A box's step refusing its value: left by the user, the focus stays in the box.
[[noreturn]] void recusa(const QString &texto)
{
    // Leaves by exception, so nothing after a call to this runs. Callers must therefore have
    // cleared any old key before they refuse a value.
    vcl::MessageDlg(texto, vcl::MsgType::Error, vcl::mbOK);
    rtl::Abort();
}

// The box holds a double, which the readers cast back to a whole number. Decimals and the
// thousands separator are off because these are codes and cheque numbers, not amounts.
vcl::TNumEdit *caixaInteira(const QString &nome, double valor)
{
    auto *caixa = new vcl::TNumEdit(nome);
    caixa->setDecimals(0);
    caixa->setShowSeparator(false);
    caixa->setAlignmentStyle(Qt::AlignRight);
    caixa->setValue(valor);
    return caixa;
}

// A name beside its code: read-only, and passed over by Tab and Enter.
vcl::TEdit *caixaNome(const QString &nome)
{
    auto *caixa = new vcl::TEdit(nome);
    caixa->setReadOnly(true);
    caixa->setFocusPolicy(Qt::NoFocus);
    return caixa;
}

vcl::TSpeedButton *botaoPesquisa(const QString &nome)
{
    return new vcl::TSpeedButton(nome, QStringLiteral("..."), kDicaPesquisa);
}

} // namespace

// The order of the last steps matters. montaTela installs the layout and the boxes that montaLista
// extends and puts in tab order; ligaEventos needs the widgets of both; FormCreate comes last
// because it enables and disables buttons made by both and hands the list's data source to the
// edit form.
TF_Impressao_Cheque_Orvalen::TF_Impressao_Cheque_Orvalen(QWidget *parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Impressao_Cheque_Orvalen"));
    setWindowTitle(QStringLiteral("Impressão dos Cheques"));
    Extenso1.setObjectName(QStringLiteral("Extenso1"));
    Extenso1.setCurrency({QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"),
                          QStringLiteral("centavos")});
    RDprint1.Name = QStringLiteral("RDprint1");
    RDprint1.Impressora = textprinter::TModeloImpressora::EscP;
    RDprint1.PortaComunicacao = QStringLiteral("LPT1");
    RDprint1.UsaGerenciadorImpr = true;
    RDprint1.Acentuacao = textprinter::TAcentuacao::Transliterate;
    RDprint1.FonteTamanhoPadrao = textprinter::TFonteTamanho::S10cpp;
    RDprint1.OpcoesPreview.Preview = false;
    RDprint1.Copias = 1;
    RDprint1.Orientacao = textprinter::TOrientacao::Retrato;
    RDprint1.Parent = this;
    TB_Banco.Name = QStringLiteral("TB_Banco");
    TB_Banco.SetDatabaseName(QStringLiteral("Data_Base"));
    TB_Banco.SQL.SetText(kSqlBanco);
    TB_Work_Cheque.Name = QStringLiteral("TB_Work_Cheque");
    TB_Work_Cheque.SetDatabaseName(QStringLiteral("Data_Base"));
    TB_Work_Cheque.SQL.SetText(kSqlWorkCheque);
    UpdateSQL_Work_Cheque.Name = QStringLiteral("UpdateSQL_Work_Cheque");
    UpdateSQL_Work_Cheque.ModifySQL.SetText(kSqlAlteraWorkCheque);
    UpdateSQL_Work_Cheque.DeleteSQL.SetText(kSqlExcluiWorkCheque);
    TB_Work_Cheque.UpdateObject = &UpdateSQL_Work_Cheque;
    // Runs on each opening, which matters because abreLista closes and reopens the dataset for
    // every consultation.
    TB_Work_Cheque.AfterOpen = [](db::TDataSet &d) {
        d.FieldByName(QStringLiteral("VALOR"))->DisplayFormat = kFormatoValor;
    };
    DS_Work_Cheque.Name = QStringLiteral("DS_Work_Cheque");
    DS_Work_Cheque.SetDataSet(&TB_Work_Cheque);
    montaTela();
    montaLista();
    ligaEventos();
    resize(760, 520);
    FormCreate();
}

TF_Impressao_Cheque_Orvalen::~TF_Impressao_Cheque_Orvalen()
{
    // Must run while the members are still alive: it deletes the edit form bound to DS_Work_Cheque
    // and closes the list. The grid is then detached by hand, because the data source is a member
    // and is destroyed before the base class deletes the child widgets; without this the grid
    // would briefly hold a dangling pointer.
    FormDestroy();
    DBGrid1->setDataSource(nullptr);
    if (F_Impressao_Cheque_Orvalen == this)
        F_Impressao_Cheque_Orvalen = nullptr;
}

// Lays out the account rows and the numbering box and fills the toolbar. Widgets created here
// without a parent get one when they are added to a layout that already belongs to Client, so each
// sublayout is attached before it is filled.
void TF_Impressao_Cheque_Orvalen::montaTela()
{
    auto *layout = new QVBoxLayout(Client);
    auto *conta = new QGridLayout;
    layout->addLayout(conta);
    NumEdit_Banco = caixaInteira(QStringLiteral("NumEdit_Banco"), 0);
    b_conta = botaoPesquisa(QStringLiteral("b_conta"));
    Edit_NomeBanco = caixaNome(QStringLiteral("Edit_NomeBanco"));
    Edit1 = new vcl::TEdit(QStringLiteral("Edit1"));
    SpeedButton3 = botaoPesquisa(QStringLiteral("SpeedButton3"));
    Edit_NomeAgencia = caixaNome(QStringLiteral("Edit_NomeAgencia"));
    NumEdit_Conta = caixaInteira(QStringLiteral("NumEdit_Conta"), 0);
    SpeedButton4 = botaoPesquisa(QStringLiteral("SpeedButton4"));
    Edit_NomeConta = caixaNome(QStringLiteral("Edit_NomeConta"));
    b_executa = new vcl::TButton(QStringLiteral("b_executa"), QStringLiteral("Executa a consulta"));
    b_executa->setToolTip(QStringLiteral("Executa a consulta"));
    // One entry for each grid row: code box, search button, read-only name. The labels go through
    // fromUtf8 because "Agência" has a letter outside ASCII.
    const struct {
        const char *rotulo;
        QWidget *codigo;
        QWidget *pesquisa;
        QWidget *nome;
    } linhas[] = {
        {"Banco", NumEdit_Banco, b_conta, Edit_NomeBanco},
        {"Agência", Edit1, SpeedButton3, Edit_NomeAgencia},
        {"Conta", NumEdit_Conta, SpeedButton4, Edit_NomeConta},
    };
    int linha = 0;
    for (const auto &l : linhas) {
        conta->addWidget(new vcl::TLabel({}, QString::fromUtf8(l.rotulo)), linha, 0);
        conta->addWidget(l.codigo, linha, 1);
        conta->addWidget(l.pesquisa, linha, 2);
        conta->addWidget(l.nome, linha, 3);
        ++linha;
    }
    // Row 2 is the account's, the last of the three, so the button sits beside the box that
    // completes the choice.
    conta->addWidget(b_executa, 2, 4);
    conta->setColumnStretch(3, 1);

    GroupBox_Numeracao = new QGroupBox(QStringLiteral("Numeração de Cheques"));
    GroupBox_Numeracao->setObjectName(QStringLiteral("GroupBox_Numeracao"));
    auto *numeracao = new QHBoxLayout(GroupBox_Numeracao);
    NumEdit_Inicial = caixaInteira(QStringLiteral("NumEdit_Inicial"), 0);
    NumEdit_Final = caixaInteira(QStringLiteral("NumEdit_Final"), double(kFinalInicial));
    numeracao->addWidget(new vcl::TLabel({}, QStringLiteral("Inicial")));
    numeracao->addWidget(NumEdit_Inicial);
    numeracao->addWidget(new vcl::TLabel({}, QStringLiteral("Final")));
    numeracao->addWidget(NumEdit_Final);
    numeracao->addStretch();
    layout->addWidget(GroupBox_Numeracao);

    auto toolbar = [this](const char *nome, const char *caption, const char *hint) {
        return new vcl::TSpeedButton(QLatin1String(nome), QString::fromUtf8(caption), QString::fromUtf8(hint), ToolBar1);
    };
    B_Print = toolbar("B_Print", "&Cheque", "Imprime cheques");
    b_verso = toolbar("b_verso", "&Verso", "");
    SpeedButton1 = toolbar("SpeedButton1", "Cóp&ia ", "Imprime cópia de cheque");
    b_relacao = toolbar("b_relacao", "&Relação", "");
    SpeedButton2 = toolbar("SpeedButton2", "Reci&bo", "Imprime recibo");
    B_selecionar = toolbar("B_selecionar", "Selecio&nar Todos", "");
}

void TF_Impressao_Cheque_Orvalen::montaLista()
{
    // The cast is unchecked and depends on montaTela having given Client a QVBoxLayout. Changing
    // the layout type there means changing it here too.
    auto *layout = static_cast<QVBoxLayout *>(Client->layout());
    auto *lista = new QHBoxLayout;
    layout->addLayout(lista, 1);
    DBGrid1 = new vcl::TDBGrid(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 90},
                         {QStringLiteral("NOMINAL"), QStringLiteral("Nominal"), 360},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 120, Qt::AlignRight}});
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setDataSource(&DS_Work_Cheque);
    lista->addWidget(DBGrid1, 1);
    auto *botoes = new QVBoxLayout;
    lista->addLayout(botoes);
    b_adiciona = new vcl::TButton(QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"));
    b_adiciona->setToolTip(QStringLiteral("Adiciona registros"));
    b_modifica = new vcl::TButton(QStringLiteral("b_modifica"), QStringLiteral("&Modifica"));
    b_modifica->setToolTip(QStringLiteral("Modifica o registro corrente"));
    b_exclui = new vcl::TButton(QStringLiteral("b_exclui"), QStringLiteral("&Exclui"));
    b_exclui->setToolTip(QStringLiteral("Exclui o registro corrente"));
    for (QWidget *b : {static_cast<QWidget *>(b_adiciona), static_cast<QWidget *>(b_modifica),
                       static_cast<QWidget *>(b_exclui)})
        botoes->addWidget(b);
    botoes->addStretch();

    auto *total = new QHBoxLayout;
    layout->addLayout(total);
    Edit_Total = caixaNome(QStringLiteral("Edit_Total"));
    Edit_Total->setAlignment(Qt::AlignRight);
    total->addStretch();
    total->addWidget(new vcl::TLabel({}, QStringLiteral("Valor Total")));
    total->addWidget(Edit_Total);

    // Tab follows the order in which the keys are resolved: the agency is looked up within the
    // bank, and the account within the agency. The numbering comes after the account because
    // choosing one may propose the first number.
    setTabOrder(NumEdit_Banco, Edit1);
    setTabOrder(Edit1, NumEdit_Conta);
    setTabOrder(NumEdit_Conta, b_executa);
    setTabOrder(b_executa, NumEdit_Inicial);
    setTabOrder(NumEdit_Inicial, NumEdit_Final);
    setTabOrder(NumEdit_Final, DBGrid1);
}

// Connects the widgets to their handlers, so all of them must exist by now: the table below copies
// the button pointers as they are at this moment.
void TF_Impressao_Cheque_Orvalen::ligaEventos()
{
    vcl::events(NumEdit_Banco).OnExit = [this](QObject *) { NumEdit_BancoExit(); };
    vcl::events(Edit1).OnExit = [this](QObject *) { Edit1Exit(); };
    vcl::events(NumEdit_Conta).OnExit = [this](QObject *) { NumEdit_ContaExit(); };
    const std::pair<QObject *, void (TF_Impressao_Cheque_Orvalen::*)(QObject *)> cliques[] = {
        {b_conta, &TF_Impressao_Cheque_Orvalen::b_contaClick},
        {SpeedButton3, &TF_Impressao_Cheque_Orvalen::SpeedButton3Click},
        {SpeedButton4, &TF_Impressao_Cheque_Orvalen::SpeedButton4Click},
        {b_executa, &TF_Impressao_Cheque_Orvalen::b_executaClick},
        {b_adiciona, &TF_Impressao_Cheque_Orvalen::b_adicionaClick},
        {b_modifica, &TF_Impressao_Cheque_Orvalen::b_modificaClick},
        {b_exclui, &TF_Impressao_Cheque_Orvalen::b_excluiClick},
        {B_selecionar, &TF_Impressao_Cheque_Orvalen::B_selecionarClick},
        {B_Print, &TF_Impressao_Cheque_Orvalen::B_PrintClick},
        {b_verso, &TF_Impressao_Cheque_Orvalen::b_versoClick},
        {SpeedButton1, &TF_Impressao_Cheque_Orvalen::SpeedButton1Click},
        {b_relacao, &TF_Impressao_Cheque_Orvalen::b_relacaoClick},
        {SpeedButton2, &TF_Impressao_Cheque_Orvalen::SpeedButton2Click},
    };
    // The handler is captured by value because the table is local and is gone by the time a click
    // arrives.
    for (const auto &[botao, handler] : cliques)
        vcl::events(botao).OnClick = [this, handler](QObject *s) { (this->*handler)(s); };
    // The press before a double click has made its row the current one.
    vcl::events(DBGrid1->viewport()).OnDblClick = [this](QObject *) { DBGrid1DblClick(DBGrid1); };
    DBGrid1->OnTitleClick = [this](const vcl::TColumn &c) { DBGrid1TitleClick(c); };
}

// --- opening and closing

void TF_Impressao_Cheque_Orvalen::FormCreate()
{
    // The list is not open yet, so this disables every action that needs a row and leaves Adiciona
    // available.
    aplicaRegraR();
    // A print run cut off is told as the screen opens, before its cheques are listed
    // again or found printed.
    PrintClaim::tellAbandoned(Formulario::Cheques);
    TB_Banco.Open();
    // The delete has to come first, since the insert adds rows without checking for ones already
    // there. The list itself stays closed until an account is chosen and abreLista is called.
    executa(kSqlLimpaWorkCheque);
    executa(kSqlCarregaWorkCheque);
    F_Impressao_Cheque_Modifica_Orvalen = new TF_Impressao_Cheque_Modifica_Orvalen(&DS_Work_Cheque, this);
}

void TF_Impressao_Cheque_Orvalen::FormDestroy()
{
    // Its edit boxes are bound to the list's data source, which goes with the screen.
    delete F_Impressao_Cheque_Modifica_Orvalen;
    F_Impressao_Cheque_Modifica_Orvalen = nullptr;
    TB_Work_Cheque.Close();
    // This runs inside the destructor, where an escaping exception would end the program, so a
    // failed delete is swallowed.
    try {
        executa(kSqlLimpaWorkCheque);
    } catch (const std::exception &) {
        // The connection may be gone with the host; its rows went with it.
    }
}

// --- what the other operations read

int TF_Impressao_Cheque_Orvalen::CodigoBanco() const { return int(NumEdit_Banco->Value()); }
QString TF_Impressao_Cheque_Orvalen::CodigoAgencia() const { return Edit1->text(); }
QString TF_Impressao_Cheque_Orvalen::NomeBanco() const { return Edit_NomeBanco->text(); }
// Zero stands for "no first number yet": it lets NumEdit_ContaExit propose one, and B_PrintClick
// refuses to run with it.
qint64 TF_Impressao_Cheque_Orvalen::Inicial() const { return qint64(NumEdit_Inicial->Value()); }
qint64 TF_Impressao_Cheque_Orvalen::Final() const { return qint64(NumEdit_Final->Value()); }

// --- bank, agency and account

void TF_Impressao_Cheque_Orvalen::NumEdit_BancoExit()
{
    // The numbering belongs to the account, so leaving the bank box resets it. The zero is needed
    // as well as tidy: propoeInicial is called only when the first number is 0, and an old number
    // left here would be carried to the new bank's account.
    NumEdit_Inicial->setValue(0);
    NumEdit_Final->setValue(double(kFinalInicial));
    if (CodigoBanco() == 0)
        return;
    const QVariantMap banco = primeiraLinha(kSqlUmBanco, {{QStringLiteral("codigo_banco"), CodigoBanco()}});
    if (banco.isEmpty()) {
        Edit_NomeBanco->clear();
        recusa(QStringLiteral("Banco Inexistente !"));
    }
    Edit_NomeBanco->setText(banco.value(QStringLiteral("NOME")).toString());
    // The agency and account of another bank go, and their keys with them.
    Edit1->clear();
    Edit_NomeAgencia->clear();
    seq_agencia = 0;
    NumEdit_Conta->setValue(0);
    Edit_NomeConta->clear();
    seq_conta = 0;
    // A bank without a default account is a normal case: agency and account stay blank for the
    // user to fill in.
    const QVariant padrao = banco.value(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"));
    if (padrao.isNull())
        return;
    const QVariantMap conta = primeiraLinha(kSqlContaPadrao, {{QStringLiteral("conta"), padrao}});
    if (conta.isEmpty())
        return;
    // Setting a box from code does not leave it, so its exit step is called directly. The agency
    // goes first because the account lookup needs the seq_agencia that Edit1Exit finds.
    Edit1->setText(conta.value(QStringLiteral("CODIGO_AGENCIA")).toString());
    Edit1Exit();
    // The stored number is text and may have leading zeros: "0012345" becomes 12345. Text that
    // yields no number becomes 0, which NumEdit_ContaExit treats as no account chosen.
    NumEdit_Conta->setValue(double(common::SomenteNumeros(conta.value(QStringLiteral("NUMERO_CONTA")).toString()).toLongLong()));
    NumEdit_ContaExit();
}

// Turns the agency code into seq_agencia. The key and the name are cleared before the lookup, so
// an empty box or a refused code leaves 0 behind and never the previous agency's key.
void TF_Impressao_Cheque_Orvalen::Edit1Exit()
{
    seq_agencia = 0;
    Edit_NomeAgencia->clear();
    if (Edit1->text().isEmpty())
        return;
    const QVariantMap agencia = primeiraLinha(
        kSqlAgencia, {{QStringLiteral("banco"), CodigoBanco()}, {QStringLiteral("agencia"), Edit1->text()}});
    if (agencia.isEmpty())
        recusa(QStringLiteral("Agência Inexistente !"));
    seq_agencia = agencia.value(QStringLiteral("SEQUENCIAL_AGENCIA")).toInt();
    Edit_NomeAgencia->setText(agencia.value(QStringLiteral("NOME")).toString());
}

// Turns the account number into seq_conta, the key that the list, the total and the run selection
// filter by. It is cleared first, so a refused number cannot leave those working on the previous
// account.
void TF_Impressao_Cheque_Orvalen::NumEdit_ContaExit()
{
    seq_conta = 0;
    Edit_NomeConta->clear();
    const qint64 numero = qint64(NumEdit_Conta->Value());
    if (numero == 0)
        return;
    // Only the first row is used. If the agency held both "12345" and "0012345", typing 12345
    // would match both and the one with the lower key would be taken.
    const QVariantMap conta = primeiraLinha(
        kSqlConta, {{QStringLiteral("agencia"), seq_agencia}, {QStringLiteral("numero"), numero}});
    if (conta.isEmpty())
        recusa(QStringLiteral("Conta Inexistente !"));
    Edit_NomeConta->setText(conta.value(QStringLiteral("NOME")).toString());
    seq_conta = conta.value(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).toInt();
    // A first number already in the box is kept, so running the query again does not overwrite
    // what the user typed.
    if (Inicial() == 0)
        propoeInicial();
}

// Proposes the number after the account's highest printed one: with documents "99", "100" and
// "101A" the greatest is 100, as "101A" is not all digits, and the box gets 101. An account with
// no numbered cheque gives null and the box stays at 0, so the user has to type the first number.
void TF_Impressao_Cheque_Orvalen::propoeInicial()
{
    const QVariant ultimo = primeiraLinha(kSqlUltimoCheque, {{QStringLiteral("conta"), seq_conta}})
                                .value(QStringLiteral("ULTIMO"));
    if (!ultimo.isNull())
        NumEdit_Inicial->setValue(double(qint64(ultimo.toDouble()) + 1));
}

// The one search path for bank, agency and account. `parametros` may be empty when the statement
// needs no filter from this screen; `recebe` gets the chosen code and is not called when the
// dialog returns null, so the box and its keys stay as they were.
void TF_Impressao_Cheque_Orvalen::pesquisa(QWidget *caixa, const QString &sql,
                                           const std::function<void(db::TQuery &)> &parametros,
                                           const std::function<void(const QVariant &)> &recebe)
{
    // Focus moves to the code box before the dialog opens, so if the exit step then refuses the
    // chosen value the user is already in the box to correct it.
    caixa->setFocus();
    framework::TF_PesquisaGlobal &dialogo = *framework::F_PesquisaGlobal;
    // The dialog and its query are shared, so an earlier search may have left the query open. It
    // is closed before its text is replaced, and the parameters are set after that because they
    // come from the new text.
    dialogo.Query.Close();
    dialogo.Query.SQL.SetText(sql);
    if (parametros)
        parametros(dialogo.Query);
    dialogo.ResultField = 1;
    dialogo.WordSearch = true;
    const QVariant valor = dialogo.Open();
    if (!valor.isNull())
        recebe(valor);
}

void TF_Impressao_Cheque_Orvalen::b_contaClick(QObject *)
{
    pesquisa(NumEdit_Banco, kSqlPesquisaBanco, {}, [this](const QVariant &codigo) {
        NumEdit_Banco->setValue(codigo.toDouble());
        NumEdit_BancoExit();
    });
}

void TF_Impressao_Cheque_Orvalen::SpeedButton3Click(QObject *)
{
    pesquisa(
        Edit1, kSqlPesquisaAgencia,
        [this](db::TQuery &q) { q.ParamByName(QStringLiteral("banco"))->SetAsInteger(CodigoBanco()); },
        [this](const QVariant &codigo) {
            // The agency code stays text all the way, so one such as "0012" keeps its zeros and
            // matches the stored code.
            Edit1->setText(codigo.toString());
            Edit1Exit();
        });
}

void TF_Impressao_Cheque_Orvalen::SpeedButton4Click(QObject *)
{
    pesquisa(
        NumEdit_Conta, kSqlPesquisaConta,
        [this](db::TQuery &q) {
            // Filters by the key found by Edit1Exit and not by the code in the box, so the agency
            // must have been resolved before this search. Only the current company's accounts are
            // offered.
            q.ParamByName(QStringLiteral("agencia"))->SetAsInteger(seq_agencia);
            q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(common::EmpresaAtual());
        },
        [this](const QVariant &numero) {
            NumEdit_Conta->setValue(double(common::SomenteNumeros(numero.toString()).toLongLong()));
            NumEdit_ContaExit();
        });
}

// --- the list

void TF_Impressao_Cheque_Orvalen::abreLista()
{
    // The parameter takes effect when the dataset opens, so another account needs a close and a
    // reopen. Callers also use this to see rows changed by separate statements, which an open view
    // would not show.
    TB_Work_Cheque.Close();
    TB_Work_Cheque.ParamByName(QStringLiteral("seq_conta"))->SetAsInteger(seq_conta);
    TB_Work_Cheque.Open();
}

void TF_Impressao_Cheque_Orvalen::ReabreLista()
{
    // Reopening comes first because the button rule looks at the open view; the total is summed
    // from the table.
    abreLista();
    aplicaRegraR();
    atualizaTotal();
}

void TF_Impressao_Cheque_Orvalen::aplicaRegraR()
{
    // Active is tested before IsEmpty because the rule also runs while the list is still closed,
    // as when the screen is created.
    const bool linhas = TB_Work_Cheque.Active() && !TB_Work_Cheque.IsEmpty();
    for (QWidget *b : std::initializer_list<QWidget *>{B_Print, b_verso, SpeedButton1, b_relacao, SpeedButton2,
                                                       B_selecionar, b_modifica, b_exclui})
        b->setEnabled(linhas);
    // Adiciona needs no current row: it is the way to put cheques into an empty list.
    b_adiciona->setEnabled(true);
}

// Sums in the database instead of walking the view, so the list's current row does not move. A
// null sum, from a list with no rows, shows as a blank box and not as zero.
void TF_Impressao_Cheque_Orvalen::atualizaTotal()
{
    const QVariant total =
        primeiraLinha(kSqlTotal, {{QStringLiteral("seq_conta"), seq_conta}}).value(QStringLiteral("TOTAL"));
    Edit_Total->setText(total.isNull() ? QString() : formatoNumero(rtl::Currency::fromDouble(total.toDouble())));
}

void TF_Impressao_Cheque_Orvalen::b_executaClick(QObject *)
{
    // Resolves the account again so that the list matches the number now in the box. On a refusal
    // the focus returns to that box, since the click had moved the user away, and the rethrow
    // keeps ReabreLista from running, so the list on screen is not reloaded.
    try {
        NumEdit_ContaExit();
    } catch (const rtl::EAbort &) {
        NumEdit_Conta->setFocus();
        throw;
    }
    ReabreLista();
}

} // namespace quira::printing
