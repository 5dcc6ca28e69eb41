/*
 * Builds the screen that edits one bank and holds the logic its tabs share. The constructor
 * creates the widgets, then the queries behind the grids, then the two screens that edit rows of
 * those queries; the destructor undoes this in the opposite direction. On show, the three queries
 * are reopened for the bank that is current in MainTable, and a count of homologations decides
 * whether the identifying fields are locked. MainTable is the shared state: the code used as query
 * parameter comes from its current row, and its edit or insert state steers the handlers.
 */
#include "src/modality/banco_detalhe.h"

#include "platform/vcl/control_events.h"
#include "platform/vcl/event.h"
#include "src/modality/banco_detalhe_extrato_bancario.h"
#include "src/modality/tipo_codbar.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>

namespace quira::modality {

namespace {

// The layouts the remittance writers and the file check know.
const QStringList kLeiautes{QStringLiteral("CNAB 240"), QStringLiteral("CNAB 320"), QStringLiteral("CNAB 400"),
                            QStringLiteral("CNAB 500"), QStringLiteral("CNAB 600")};

// Any boleto homologation of an account of the bank's agencies, the account's own agency
// or the agency of its correspondent account.
const char *const kSqlHomologacao =
    "SELECT COUNT(1) FROM QUIRA_FIN.HOMOLOGACAO_BOLETO H"
    " JOIN QUIRA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE"
    " LEFT OUTER JOIN QUIRA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE"
    " JOIN QUIRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
    "  OR A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"
    " WHERE A.CODIGO_BANCO = :codigo_banco";

// Reads the stored table and not the register's list, so the lookup does not depend on which banks
// the list has loaded.
const char *const kSqlBancoDoCodigo =
    "SELECT NOME, HOME_PAGE FROM QUIRA_FIN.BANCO WHERE CODIGO_BANCO = :codigo_banco";

// Adds one labelled edit to a tab's form and ties it to a column of the data source. The layout
// puts the edit under the tab's widget, which then owns it, so the returned pointer is for further
// settings and must not be deleted by the caller.
vcl::TDBEdit *campo(QFormLayout *form, const QString &rotulo, const QString &nome, db::TDataSource *ds,
                    const QString &coluna)
{
    auto *edit = new vcl::TDBEdit(nome);
    edit->bind(ds, coluna);
    form->addRow(rotulo, edit);
    return edit;
}

} // namespace

TF_Banco_Detalhe::TF_Banco_Detalhe(db::TDataSource *banco, QWidget *parent)
    : TF_DetailGrid2(parent), DS_Banco(banco)
{
    // The header is made here and the tabs by their own functions, because the header's fields
    // take part in the homologation lock while the tabs' fields do not.
    setWindowTitle(QStringLiteral("Detalhes do Banco"));
    resize(760, 520);
    auto *layout = new QVBoxLayout(Client);
    auto *cabecalho = new QGridLayout;
    layout->addLayout(cabecalho);
    DBEdit1 = new vcl::TDBEdit(QStringLiteral("DBEdit1"), nullptr);
    DBEdit2 = new vcl::TDBEdit(QStringLiteral("DBEdit2"), nullptr);
    DBEdit3 = new vcl::TDBEdit(QStringLiteral("DBEdit3"), nullptr);
    DBCheckBox1 = new vcl::TDBCheckBox(QStringLiteral("DBCheckBox1"), QStringLiteral("Banco Correspondente"), nullptr);
    cabecalho->addWidget(new vcl::TLabel(QStringLiteral("Label1"), QStringLiteral("Código")), 0, 0);
    cabecalho->addWidget(DBEdit1, 1, 0);
    cabecalho->addWidget(new vcl::TLabel(QStringLiteral("Label2"), QStringLiteral("Nome")), 0, 1);
    cabecalho->addWidget(DBEdit2, 1, 1);
    cabecalho->addWidget(DBCheckBox1, 1, 2);
    cabecalho->addWidget(new vcl::TLabel(QStringLiteral("Label3"), QStringLiteral("Página Web")), 2, 0, 1, 3);
    cabecalho->addWidget(DBEdit3, 3, 0, 1, 3);
    cabecalho->setColumnStretch(1, 1);
    DBEdit1->setMaximumWidth(90);
    DBEdit1->bind(DS_Banco, QStringLiteral("CODIGO_BANCO"));
    DBEdit2->bind(DS_Banco, QStringLiteral("NOME"));
    DBEdit3->bind(DS_Banco, QStringLiteral("HOME_PAGE"));
    DBCheckBox1->bind(DS_Banco, QStringLiteral("BANCO_CORRESPONDENTE"));
    // The lookup of a known bank runs when the focus leaves the code, not on each keystroke, so a
    // half-typed code is not searched.
    vcl::events(DBEdit1).OnExit = [this](QObject *s) { DBEdit1Exit(s); };

    PageControl1 = new QTabWidget(Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    // The tabs come before the prepara functions below, which hand data sources to grids that the
    // tab builders create. With the order reversed, DBGrid3, for one, would be used while its
    // pointer is still unset.
    TabPagamento = criaAbaPagamento();
    TabCheque = criaAbaCheque();
    TabTipoCodBar = criaAbaTipos();
    TabExtrato = criaAbaExtrato();
    TabProdutos = criaAbaProdutos();
    PageControl1->addTab(TabPagamento, QStringLiteral("Pagamento Eletrônico"));
    PageControl1->addTab(TabCheque, QStringLiteral("Cheque"));
    PageControl1->addTab(TabTipoCodBar, QStringLiteral("Tipos de Códigos de Barra"));
    PageControl1->addTab(TabExtrato, QStringLiteral("Extrato Bancário"));
    PageControl1->addTab(TabProdutos, QStringLiteral("Produtos Financeiros"));
    preparaTipos();
    preparaExtrato();
    preparaProdutos();

    FirstTabField = DBEdit1;
    // One instance of each screen serves the whole life of this one; the tab buttons call the same
    // object for adding, changing and deleting. They are created last because they receive data
    // sources that the prepara functions have just filled.
    F_TipoCodBar = new TF_TipoCodBar(&DS_TipoCodBar, this);
    F_Banco_Detalhe_Extrato_Bancario = new TF_Banco_Detalhe_Extrato_Bancario(&DS_HistConcBanco, this);
}

TF_Banco_Detalhe::~TF_Banco_Detalhe()
{
    // The type and statement screens edit this screen's queries: they go first.
    delete F_TipoCodBar;
    delete F_Banco_Detalhe_Extrato_Bancario;
    // The grids are child widgets, and Qt deletes children in the base class destructor, after the
    // queries and data sources of this class are already gone. Detaching them here keeps them from
    // reaching a destroyed data source. The queries are closed only afterwards, when no grid is
    // listening.
    DBGrid1->setDataSource(nullptr);
    DBGrid2->setDataSource(nullptr);
    DBGrid3->setDataSource(nullptr);
    Q_TipoCodBar.Close();
    Q_HistConcBanco.Close();
    Q_ProdutoFinanceiro.Close();
}

// These fields are columns of the bank row itself, so the tab has no query and no save of its own:
// what is typed here goes with the bank.
QWidget *TF_Banco_Detalhe::criaAbaPagamento()
{
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("TabPagamento"));
    auto *form = new QFormLayout(aba);
    edtRemessa = campo(form, QStringLiteral("Gera Remessa"), QStringLiteral("edtRemessa"), DS_Banco,
                       QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO"));
    edtRetorno = campo(form, QStringLiteral("Processa Retorno"), QStringLiteral("edtRetorno"), DS_Banco,
                       QStringLiteral("RETORNO_PAGAMENTO_ELETRONICO"));
    // The case is set on the edit, so what the user types for these two fields is turned to lower
    // case on entry.
    edtRemessa->setCharCase(vcl::TEditCharCase::ecLowerCase);
    edtRetorno->setCharCase(vcl::TEditCharCase::ecLowerCase);
    cbLeiaute = new vcl::TDBComboBox(QStringLiteral("cbLeiaute"));
    cbLeiaute->addItems(kLeiautes);
    cbLeiaute->bind(DS_Banco, QStringLiteral("LEIAUTE_PAGFOR"));
    form->addRow(QStringLiteral("Leiaute"), cbLeiaute);
    edtCodigoISPB = campo(form, QStringLiteral("Codigo ISPB"), QStringLiteral("edtCodigoISPB"), DS_Banco,
                          QStringLiteral("CODIGO_ISPB"));
    edtVersaoArquivo = campo(form, QStringLiteral("Versão Layout Arquivo"), QStringLiteral("edtVersaoArquivo"),
                             DS_Banco, QStringLiteral("VERSAO_LEIAUTE_ARQUIVO_PAGFOR"));
    edtDensidade = campo(form, QStringLiteral("Densidade Gravação Remessa"), QStringLiteral("edtDensidade"), DS_Banco,
                         QStringLiteral("DENSIDADE_GRAVACAO_PAGFOR"));
    edtNumeroInicial = campo(form, QStringLiteral("Número Inícial Remessa"), QStringLiteral("edtNumeroInicial"),
                             DS_Banco, QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"));
    edtVersaoLote = campo(form, QStringLiteral("Versão Layout Lote"), QStringLiteral("edtVersaoLote"), DS_Banco,
                          QStringLiteral("VERSAO_LEIAUTE_LOTE_PAGFOR"));
    edtVersaoArquivo->setMaxLength(3);
    edtVersaoLote->setMaxLength(3);
    edtDensidade->setMaxLength(5);
    edtNumeroInicial->setMaxLength(5);
    // Unlike the fields above, the length of this one is not fixed here but set by its change
    // handler; the key handler filters what can be typed.
    vcl::events(edtCodigoISPB).OnChange = [this](QObject *s) { edtCodigoISPBChange(s); };
    vcl::events(edtCodigoISPB).OnKeyPress = [this](QObject *s, QChar &key) { edtCodigoISPBKeyPress(s, key); };
    return aba;
}

void TF_Banco_Detalhe::FormShow(QObject *sender)
{
    // The base class goes first, then the queries, then the lock. A bank being inserted skips the
    // homologation query altogether, because the state is tested before temHomologacao is called,
    // and it opens unlocked.
    TF_DetailGrid2::FormShow(sender);
    reabreDoBanco(Q_TipoCodBar);
    reabreDoBanco(Q_ProdutoFinanceiro);
    reabreDoBanco(Q_HistConcBanco);
    aplicaBloqueio(MainTable->State() != db::dsInsert && temHomologacao());
}

// Reads the row as it stands now, so during an insert it gives the code typed so far, not a stored
// one.
double TF_Banco_Detalhe::codigoBanco() const { return MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat(); }

void TF_Banco_Detalhe::reabreDoBanco(db::TQuery &query)
{
    // The parameter is changed while the query is closed, so that Open runs the statement again
    // with the new code. Without this, a screen shown for a second bank would keep the rows of the
    // first.
    query.Close();
    query.ParamByName(QStringLiteral("codigo_banco"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
    query.Open();
}

bool TF_Banco_Detalhe::temHomologacao() const
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QString::fromLatin1(kSqlHomologacao));
    q.ParamByName(QStringLiteral("codigo_banco"))->SetAsFloat(codigoBanco());
    q.Open();
    // COUNT without grouping returns exactly one row even when nothing matches, so the first field
    // can be read without testing for an empty result. Only zero or non-zero matters, so a
    // homologation counted twice through the join changes nothing.
    return q.Fields[0]->AsInteger() > 0;
}

// Sets both states in full, locked and unlocked, so the same screen can go from a locked bank to a
// free one without leftovers. The web page, DBEdit3, is left out on purpose of the list and stays
// editable.
void TF_Banco_Detalhe::aplicaBloqueio(bool bloqueado)
{
    m_bloqueado = bloqueado;
    // A locked edit takes the colour of the window, and a free one the usual colour of input
    // fields, so the lock can be seen before typing.
    const QColor fundo = QApplication::palette().color(bloqueado ? QPalette::Window : QPalette::Base);
    for (vcl::TDBEdit *edit : {DBEdit1, DBEdit2}) {
        edit->setLinkReadOnly(bloqueado);
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, fundo);
        edit->setPalette(p);
    }
    DBCheckBox1->setEnabled(!bloqueado);
}

void TF_Banco_Detalhe::DBEdit1Exit(QObject *)
{
    // A stored bank keeps what it has; a new one borrows only what a bank of that code holds.
    if (MainTable->State() != db::dsInsert)
        return;
    db::TField *codigo = MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"));
    if (codigo->IsNull())
        return;
    // A query of its own is used so that the list's cursor, which holds the row being inserted, is
    // not moved.
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QString::fromLatin1(kSqlBancoDoCodigo));
    q.ParamByName(QStringLiteral("codigo_banco"))->SetAsFloat(codigo->AsFloat());
    q.Open();
    if (q.IsEmpty())
        return;
    // Both values are replaced, including a name or page typed before the code was left. With an
    // unknown code the return above keeps what was typed.
    MainTable->FieldByName(QStringLiteral("NOME"))->SetValue(q.FieldByName(QStringLiteral("NOME"))->Value());
    MainTable->FieldByName(QStringLiteral("HOME_PAGE"))->SetValue(q.FieldByName(QStringLiteral("HOME_PAGE"))->Value());
}

void TF_Banco_Detalhe::edtCodigoISPBChange(QObject *)
{
    // An empty field leaves the limit as it was; from the first character on it is 8.
    if (!edtCodigoISPB->text().isEmpty())
        edtCodigoISPB->setMaxLength(8);
}

void TF_Banco_Detalhe::edtCodigoISPBKeyPress(QObject *, QChar &key)
{
    // Letters and signs are refused, and so is pasting, which could bring them in.
    constexpr char16_t kColar = 22;
    // Only printable characters are tested for being digits, so control keys such as Backspace
    // pass. Ctrl+V arrives as control character 22, which is not printable and therefore needs its
    // own test. Clearing the key drops the input: "7" passes, "A" and "-" do not.
    if ((key.isPrint() && !key.isDigit()) || key == kColar)
        key = QChar();
}

// Rows of the tabs carry the bank's code, so a new bank is saved before such rows are added. In
// other states nothing is pending and the bank is not put into edit.
void TF_Banco_Detalhe::gravaEContinua()
{
    if (MainTable->State() != db::dsEdit && MainTable->State() != db::dsInsert)
        return;
    Grava();
    // Grava comes first: if it raises, this line is not reached and the row keeps its state.
    MainTable->Edit();
}

// Saves nothing, unlike gravaEContinua, and leaves a row in edit or insert state alone, so pending
// changes stay pending.
void TF_Banco_Detalhe::voltaEdicao()
{
    if (MainTable->State() == db::dsBrowse)
        MainTable->Edit();
}

} // namespace quira::modality
