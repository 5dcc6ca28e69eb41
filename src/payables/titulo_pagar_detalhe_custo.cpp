/*
 * Edits one row of a title's cost distribution in a dialog whose controls are bound to the detail
 * screen's own datasets, so what is typed lands directly in the row that screen posts. Leaving a
 * code field or picking from a search runs the same exit handler, which checks the code against
 * the search query and fills in the description. With the unified chart switched on, the account
 * behind the item is loaded first, because it decides whether a cost object is preset, free to
 * choose or not taken at all. The configuration is read when the form is shown, so the handlers
 * count on that having happened.
 */
#include "src/payables/titulo_pagar_detalhe_custo.h"

#include "src/common/rotinas_globais.h"
#include "src/framework/pesquisa_global2.h"
#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_custo_regras.h"
#include "src/payables/titulo_pagar_detalhe_layout.h"
#include "src/payables/titulo_pagar_detalhe_util.h"

#include "platform/db/field.h"
#include "platform/report/display_format.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace quira::payables {

using namespace layout;

namespace {

// Reads the account named by the item, with the number of cost objects linked to it. The object
// code and description come back only when that number is exactly 1: with 3 links the count is 3
// and both columns are null. The company matches directly or through its entry in FILIAL, and the
// order by code makes the row read first predictable when several accounts match.
const char *const kSqlContaContabil =
    "SELECT CC.CODIGO_CONTA_CONTABIL, CC.CONTA, CC.DESCRICAO DESCRICAO_CONTA, CC.POSSUI_CENTRO_CUSTO,\n"
    "       (SELECT COUNT(*) FROM QUIRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
    "         WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,\n"
    "       (SELECT CASE WHEN COUNT(*) = 1 THEN MIN(X.CODIGO_OBJETO_CUSTO) END FROM QUIRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
    "         WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO,\n"
    "       (SELECT CASE WHEN COUNT(*) = 1 THEN MIN(O.DESCRICAO) END FROM QUIRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
    "          JOIN QUIRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO\n"
    "         WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) DESCRICAO\n"
    "  FROM QUIRA_FIS.CONTA_CONTABIL CC\n"
    " WHERE CC.CONTA = :codigo_empenho\n"
    "   AND (CC.CODIGO_EMPRESA = :codigo_empresa OR CC.CODIGO_EMPRESA IN\n"
    "        (SELECT F.CODIGO_EMPRESA FROM QUIRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))\n"
    " ORDER BY CC.CODIGO_CONTA_CONTABIL";

bool editando(const db::TDataSet &ds) { return ds.State() == db::dsEdit || ds.State() == db::dsInsert; }

// Shows the message, puts the user back on the field and leaves by rtl::Abort, so callers need no
// return after it and nothing below the call runs.
[[noreturn]] void recusa(QWidget *campo, const QString &texto, vcl::MsgType tipo = vcl::MsgType::Warning)
{
    vcl::MessageDlg(texto, tipo, vcl::mbOK);
    campo->setFocus();
    rtl::Abort();
}

// Joins code and text after trimming both: code 12 with the text " Frete " gives "(12) Frete".
QString descricao(const QVariant &codigo, const QVariant &texto)
{
    return QStringLiteral("(%1) %2").arg(codigo.toString().trimmed(), texto.toString().trimmed());
}

} // namespace

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(TF_Titulo_Pagar_Detalhe *detalhe)
    : TF_DetailGrid2(detalhe), m_detalhe(detalhe)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
    setWindowTitle(QStringLiteral("Distribuição Financeira"));
    resize(620, 420);
    // The source belongs to the detail screen, not to this dialog, which is why the destructor has
    // to unhook the controls from it.
    db::TDataSource *fonte = &detalhe->DS_Custo_Titulo_Pagar;
    Q_ContaContabil.Name = QStringLiteral("Q_ContaContabil");
    Q_ContaContabil.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_ContaContabil.SQL.SetText(QString::fromUtf8(kSqlContaContabil));

    auto *layout = new QVBoxLayout(Client);
    auto *topo = new QGridLayout;
    DBEdit1 = edit("DBEdit1", fonte, "VALOR");
    DBEdit1->setMaximumWidth(140);
    layout::linha(topo, "Valor", {DBEdit1});
    layout->addLayout(topo);

    auto *destino = new QGroupBox(QStringLiteral("Destino"));
    auto *grid = new QGridLayout(destino);
    DBEdit2 = edit("DBEdit2", fonte, "CODIGO_OBJETO_CUSTO");
    DBEdit2->setMaximumWidth(90);
    b_objeto = busca("b_objeto");
    DescricaoObjeto = edit("DescricaoObjeto", fonte, "DESCRICAO_OBJETO_CUSTO", true);
    layout::linha(grid, "Objeto Custo", {DBEdit2, b_objeto, DescricaoObjeto});
    DBEdit3 = edit("DBEdit3", fonte, "CODIGO_EMPENHO");
    DBEdit3->setMaximumWidth(90);
    b_empenho = busca("b_empenho");
    DescricaoEmpenho = edit("DescricaoEmpenho", fonte, "DESCRICAO_EMPENHO", true);
    // Taken before the row is added, so that it is the index the new row will get; read afterwards
    // it would point past the caption that is looked up next.
    const int linhaEmpenho = grid->rowCount();
    layout::linha(grid, "Empenho", {DBEdit3, b_empenho, DescricaoEmpenho});
    // Kept because FormShow switches this caption between item and account. The cast relies on
    // layout::linha placing a vcl::TLabel in column 0.
    Label3 = qobject_cast<vcl::TLabel *>(grid->itemAtPosition(linhaEmpenho, 0)->widget());
    Label3->setObjectName(QStringLiteral("Label3"));
    L_Conta_Contabil = rotulo("", "L_Conta_Contabil");
    grid->addWidget(L_Conta_Contabil, grid->rowCount(), 1);
    layout->addWidget(destino);

    layout->addWidget(rotulo("Observaçâo"));
    DBMemo1 = bound(new vcl::TDBMemo(QStringLiteral("DBMemo1")), fonte, "OBSERVACAO");
    layout->addWidget(DBMemo1, 1);

    Panelhistorico = new vcl::TPanel(QStringLiteral("Panelhistorico"));
    auto *hist = new QGridLayout(Panelhistorico);
    hist->setContentsMargins(0, 0, 0, 0);
    DBEdit4 = edit("DBEdit4", fonte, "CODIGO_HISTORICO");
    DBEdit4->setMaximumWidth(90);
    btn_historico = busca("btn_historico");
    DescricaoHistorico = edit("DescricaoHistorico", fonte, "DESCRICAO_HISTORICO", true);
    layout::linha(hist, "Histórico Contábil", {DBEdit4, btn_historico, DescricaoHistorico});
    layout->addWidget(Panelhistorico);

    auto *totais = new QGridLayout;
    // Bound to the totals query rather than to the cost row, so it changes whenever the detail
    // screen reopens the totals.
    Distribuido = texto("Distribuido", &detalhe->DS_Total_Custo, "VALOR_DISTRIBUIDO");
    // A plain label, not a bound one: the amount falls back to the title's value when the totals
    // query has no row, which a field binding could not show.
    ADistribuir = rotulo("", "ADistribuir");
    layout::linha(totais, "Distribuído", {Distribuido});
    layout::linha(totais, "A Distribuir", {ADistribuir});
    layout->addLayout(totais);
    // The item first: the objects offered depend on it.
    ordemTab({DBEdit1, DBEdit3, DBEdit2, DBMemo1, DBEdit4});

    vcl::events(b_objeto).OnClick = [this](QObject *s) { b_objetoClick(s); };
    vcl::events(b_empenho).OnClick = [this](QObject *s) { b_empenhoClick(s); };
    vcl::events(btn_historico).OnClick = [this](QObject *s) { btn_historicoClick(s); };
    vcl::events(DBEdit2).OnExit = [this](QObject *s) { DBEdit2Exit(s); };
    vcl::events(DBEdit3).OnExit = [this](QObject *s) { DBEdit3Exit(s); };
    vcl::events(DBEdit4).OnExit = [this](QObject *s) { DBEdit4Exit(s); };
    const std::pair<vcl::TDBEdit *, vcl::TSpeedButton *> f3[] = {
        {DBEdit2, b_objeto}, {DBEdit3, b_empenho}, {DBEdit4, btn_historico}};
    // The button is copied into the lambda by an init capture because the pair array is local to
    // the constructor and the handler outlives it.
    for (const auto &[edit, botao] : f3)
        vcl::events(edit).OnKeyDown = [botao = botao](QObject *, int &key, Qt::KeyboardModifiers) {
            // F3 does just what the button would: it has no effect while the button is locked for
            // an automatic row or hidden together with the history panel.
            if (key == Qt::Key_F3 && botao->isEnabled() && botao->isVisible())
                botao->click();
        };
}

// Detaches each bound control from the detail screen's sources while the controls still exist, and
// drops the table pointer before the base destructor runs. A newly bound control has to be added
// to this list; ADistribuir is absent because it has no source.
TF_Titulo_Pagar_Detalhe_Custo::~TF_Titulo_Pagar_Detalhe_Custo()
{
    for (vcl::FieldLink *link : std::initializer_list<vcl::FieldLink *>{
             DBEdit1, DBEdit2, DescricaoObjeto, DBEdit3, DescricaoEmpenho, DBMemo1, DBEdit4, DescricaoHistorico, Distribuido})
        link->setDataSource(nullptr);
    MainTable = nullptr;
}

// The row is the detail screen's dataset itself, so edits and posts made here fire the cost events
// wired in ligaCusto.
db::TDataSet &TF_Titulo_Pagar_Detalhe_Custo::linha() const { return m_detalhe->Q_Custo_Titulo_Pagar; }

QVariant TF_Titulo_Pagar_Detalhe_Custo::empresa() const
{
    return m_detalhe->MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
}

int TF_Titulo_Pagar_Detalhe_Custo::objetosDaConta() const
{
    return Q_ContaContabil.Active() && !Q_ContaContabil.IsEmpty()
               ? Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger()
               : 0;
}

// Called on showing the form and again by the detail screen each time the totals are reopened,
// which keeps the label in step with the bound total beside it.
void TF_Titulo_Pagar_Detalhe_Custo::mostraADistribuir()
{
    ADistribuir->setText(
        report::formatNumber(m_detalhe->ValorADistribuir(), QStringLiteral("##,###,##0.00")));
}

void TF_Titulo_Pagar_Detalhe_Custo::FormShow(QObject *sender)
{
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(sender);
    B_Grava->setEnabled(true);
    Grava1->setEnabled(true);
    B_Novo->setEnabled(true);
    // Has to be read before the calls below, since unificado() decides which checks and captions
    // they use.
    plano_contas_unificado = common::ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    // A row with origin "A" keeps its item and object: both edits and both search buttons are
    // disabled, while value, note and history stay open.
    const bool automatica = linha().FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("A");
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit3, DBEdit2, b_objeto, b_empenho})
        w->setEnabled(!automatica);
    // A new row has no account yet, so the label is emptied. For an existing row the exit handler
    // is called by hand to fill it, and with a disabled DBEdit2 it does nothing more than that.
    if (linha().State() == db::dsInsert)
        L_Conta_Contabil->clear();
    else
        DBEdit2Exit(DBEdit2);
    // Loads the account of the row being edited, so that the object field starts out locked or
    // free as that account demands.
    if (linha().State() == db::dsEdit && unificado())
        verifica_conta_contabil(linha().FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat());
    Label3->setText(unificado() ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    L_Conta_Contabil->setVisible(!unificado());
    Panelhistorico->setVisible(
        ValorDaConsulta("SELECT VALOR_N FROM QUIRA_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$_visualiza_historico_titulo_pagar'")
            .toInt()
        == 1);
    mostraADistribuir();
}

// The base form may keep the dialog open by setting the action to None; the totals are read again
// only when it really closes.
void TF_Titulo_Pagar_Detalhe_Custo::FormClose(QObject *sender, vcl::CloseAction &action)
{
    TF_DetailGrid2::FormClose(sender, action);
    if (action != vcl::CloseAction::None)
        m_detalhe->ReabreTotalCusto();
}

// The item is required here because DBEdit3Exit lets an empty field pass. The refusal aborts
// before the base class saves anything.
void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(QObject *sender)
{
    if (DBEdit3->text().trimmed().isEmpty())
        recusa(DBEdit3, QStringLiteral("Cadastre um empenho válido!"), vcl::MsgType::Information);
    TF_DetailGrid2::B_GravaClick(sender);
}

// Loads the account and fits the cost object to it. With a cost centre flag of 1 and one linked
// object, that object is written and locked; with 1 and 3 objects the user chooses; with 0 the
// object is cleared and locked. A row of origin "A" with several objects matches no branch and
// keeps its controls as they are.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(double codigo_empenho)
{
    Q_ContaContabil.Close();
    Q_ContaContabil.ParamByName(QStringLiteral("codigo_empenho"))->SetAsFloat(codigo_empenho);
    Q_ContaContabil.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(empresa());
    Q_ContaContabil.Open();
    // The branches below write fields, which needs the row in edit or insert state.
    if (!editando(linha()))
        linha().Edit();
    const int centro = Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger();
    // Button and edit are switched together, so a locked object can be changed neither by search
    // nor by typing.
    auto objetoLivre = [this](bool livre) {
        b_objeto->setEnabled(livre);
        DBEdit2->setLinkReadOnly(!livre);
    };
    if (centro == 1 && objetosDaConta() == 1) {
        linha().FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))
            ->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
        linha().FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))
            ->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("DESCRICAO"))->Value());
        objetoLivre(false);
    } else if (centro != 0 && linha().FieldByName(QStringLiteral("ORIGEM"))->AsString() != QLatin1String("A")) {
        objetoLivre(true);
    } else if (centro == 0) {
        linha().FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Clear();
        linha().FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->Clear();
        objetoLivre(false);
    }
}

namespace {

// Collects the values that the search and check queries take as parameters. The account and its
// object count come from whatever Q_ContaContabil last loaded, so callers on the unified chart run
// verifica_conta_contabil first when the item may have changed; with nothing loaded the account
// stays null.
LinhaCusto linhaDe(db::TDataSet &custo, const QVariant &empresa, const db::TQuery &conta, bool unificado, int varios)
{
    LinhaCusto l;
    l.empresa = empresa;
    l.empenho = custo.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value();
    l.objeto = custo.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value();
    if (conta.Active() && !conta.IsEmpty())
        l.conta = conta.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value();
    l.usuario = common::UsuarioBanco();
    l.unificado = unificado;
    l.objetosDaConta = varios;
    return l;
}

// The search dialog over `sql` with its parameters bound from the row; a chosen value
// goes into `campo` and the edit's exit rule runs.
void pesquisa(vcl::TDBEdit *edit, db::TDataSet &custo, const char *campo, const QString &sql, const LinhaCusto &l,
              int resultado, int coluna, int operador)
{
    edit->setFocus();
    framework::TF_PesquisaGlobal2 &p = *framework::F_PesquisaGlobal2;
    p.Query.Close();
    p.Query.SQL.SetText(sql);
    // A null item or account is bound as 0, and the object count shrinks to a flag: 3 linked
    // objects give 1, while 1 or 0 give 0.
    const std::pair<const char *, QVariant> valores[] = {
        {"usuario", l.usuario}, {"empresa", l.empresa}, {"empenho", l.empenho.isNull() ? QVariant(0) : l.empenho},
        {"conta", l.conta.isNull() ? QVariant(0) : l.conta}, {"varios", l.objetosDaConta > 1 ? 1 : 0}};
    // The search texts differ in the parameters they use, so a value is bound only where its name
    // occurs in the query.
    for (const auto &[nome, valor] : valores)
        if (db::TParam *param = p.Query.Params.FindParam(QLatin1String(nome)))
            param->SetValue(valor);
    const QVariant escolhido = p.Open(sql, resultado, coluna, operador, framework::pgWordSearch);
    // Nothing chosen leaves the row untouched and does not even put it into edit.
    if (escolhido.isNull())
        return;
    if (!editando(custo))
        custo.Edit();
    custo.FieldByName(QLatin1String(campo))->SetValue(escolhido);
    // Setting the field from code does not leave the control, so the exit handler is called
    // directly to check the code and fill the description.
    vcl::events(edit).OnExit(edit);
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick(QObject *)
{
    // Reloaded before linhaDe reads the query, so that the objects offered are those of the item
    // now in the row.
    if (unificado())
        verifica_conta_contabil(linha().FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat());
    pesquisa(DBEdit2, linha(), "CODIGO_OBJETO_CUSTO", PesquisaObjetoCusto(unificado()),
             linhaDe(linha(), empresa(), Q_ContaContabil, unificado(), objetosDaConta()), 2, 1, 1);
}

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick(QObject *)
{
    pesquisa(DBEdit3, linha(), "CODIGO_EMPENHO", PesquisaEmpenho(unificado()),
             linhaDe(linha(), empresa(), Q_ContaContabil, unificado(), objetosDaConta()), 2, 1, 1);
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick(QObject *)
{
    pesquisa(DBEdit4, linha(), "CODIGO_HISTORICO", QString::fromUtf8(PesquisaHistorico),
             linhaDe(linha(), empresa(), Q_ContaContabil, unificado(), objetosDaConta()), 1, 2, 3);
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit(QObject *)
{
    // An empty item may be left so the user can move about freely; B_GravaClick refuses it on
    // saving.
    if (!DBEdit3->isEnabled() || DBEdit3->text().trimmed().isEmpty() || !editando(linha()))
        return;
    db::TField *empenho = linha().FieldByName(QStringLiteral("CODIGO_EMPENHO"));
    if (unificado())
        verifica_conta_contabil(empenho->AsFloat());
    const LinhaCusto l = linhaDe(linha(), empresa(), Q_ContaContabil, unificado(), objetosDaConta());
    // The typed code is tested with the same query the search button uses, so typing cannot get in
    // a code that the search would not offer.
    if (!CodigoOferecido(PesquisaEmpenho(unificado()), unificado() ? "Conta Contábil" : "Código Empenho", l,
                         empenho->Value()))
        recusa(DBEdit3, unificado()
                            ? QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não "
                                             "estar marcada como visível para o módulo financeiro! Verifique o cadastro "
                                             "de Conta Contábil!")
                            : QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o "
                                             "usuário, pode não estar ativo ou não ser um empenho financeiro! Verifique "
                                             "no cadastro de empenho!"));
    linha().FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        ->SetAsString(descricao(empenho->Value(),
                                ValorDaConsulta("SELECT DESCRICAO FROM QUIRA_GER.EMPENHO WHERE CODIGO_EMPENHO = :e",
                                                {empenho->Value()})));
}

// Lets the database function find the account for item, company and object, and shows it as
// "account - description". A null result empties the label.
void TF_Titulo_Pagar_Detalhe_Custo::preencheContaContabil()
{
    const QVariant objeto = linha().FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value();
    const QVariant empenho = linha().FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value();
    const QVariant conta =
        ValorDaConsulta("SELECT CC.CONTA || ' - ' || CC.DESCRICAO FROM QUIRA_FIS.CONTA_CONTABIL CC"
                        " WHERE CC.CONTA = QUIRA_FIN.PROCURA_CONTA_EMPENHO(:e, :emp, :o)",
                        {empenho, empresa(), objeto});
    L_Conta_Contabil->setText(conta.toString());
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit(QObject *)
{
    db::TField *objeto = linha().FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    // A locked object needs no check, but the account label still has to follow the row.
    if (!DBEdit2->isEnabled()) {
        preencheContaContabil();
        return;
    }
    // With no code typed, or a row that is only being viewed, nothing is checked; the label is
    // refreshed only if the row holds an object.
    if (DBEdit2->text().trimmed().isEmpty() || !editando(linha())) {
        if (!objeto->IsNull())
            preencheContaContabil();
        return;
    }
    if (unificado())
        verifica_conta_contabil(linha().FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat());
    // Built after the account was loaded, since that step may have replaced or cleared the object;
    // the value checked is the one now in the row.
    const LinhaCusto l = linhaDe(linha(), empresa(), Q_ContaContabil, unificado(), objetosDaConta());
    if (!CodigoOferecido(PesquisaObjetoCusto(unificado()), "Código", l, objeto->Value()))
        recusa(DBEdit2, unificado()
                            ? QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para "
                                             "o usuário, pode não estar ativo ou não pertencer a esta conta contábil! "
                                             "Verifique no cadastro de Conta Contábil!")
                            : QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para "
                                             "o usuário, pode não estar ativo ou não pertencer a este empenho! Verifique "
                                             "no cadastro de empenho!"));
    linha().FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))
        ->SetAsString(descricao(objeto->Value(),
                                ValorDaConsulta("SELECT DESCRICAO FROM QUIRA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :o",
                                                {objeto->Value()})));
    preencheContaContabil();
}

// The history code is not refused here. Its description is looked up and written without the code
// in front, unlike those of item and object.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit(QObject *)
{
    if (!editando(linha()))
        return;
    const QVariant codigo = linha().FieldByName(QStringLiteral("CODIGO_HISTORICO"))->Value();
    linha().FieldByName(QStringLiteral("DESCRICAO_HISTORICO"))
        ->SetValue(ValorDaConsulta("SELECT DESCRICAO FROM QUIRA_FIS.HISTORICO WHERE CODIGO_HISTORICO = :c", {codigo}));
}

} // namespace quira::payables
