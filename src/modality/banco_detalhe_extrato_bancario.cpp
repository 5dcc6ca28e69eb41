/*
 * Builds the form that edits one statement mapping of a bank and checks the two history codes
 * typed into it. The controls are bound to the caller's data source, so what is typed lands in
 * that dataset, and nothing here posts it. A code reaches its check by two roads: leaving its
 * edit, or choosing a row in the search, which writes the field and then runs the same exit
 * handler. The check either refuses with a message and an abort, or fills the description column
 * shown beside the code. Credit and debit share this path and differ in the edit and the
 * LadoHistorico record handed along it.
 */
#include "src/modality/banco_detalhe_extrato_bancario.h"

#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "src/framework/pesquisa_global.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace quira::modality {

namespace {

// A code's field, the column beside it, its kind of movement and the refusal's word.
struct LadoHistorico {
    const char *coluna;
    const char *descricao;
    const char *tipo;
    // Holds an accented word, so it is read with fromUtf8, while the plain ASCII members go
    // through fromLatin1.
    const char *nomeTipo;
};
const LadoHistorico kCredito{"CODIGO_HISTORICO_BANCARIO", "DESC_HIST_CRE", "C", "Crédito"};
const LadoHistorico kDebito{"CODIGO_HISTORICO_BANCARIO_DEB", "DESC_HIST_DEB", "D", "Débito"};

const char *const kSqlDescricao =
    "SELECT DESCRICAO FROM QUIRA_FIN.HISTORICO_BANCARIO WHERE CODIGO_HISTORICO_BANCARIO = :codigo";
// COUNT gives one row even when nothing matches, so the result can be read without an IsEmpty
// test. A history code whose movement kind has no row in ESPECIE_MOVIMENTO drops out of the join
// and counts as being of the wrong type.
const char *const kSqlDoTipo =
    "SELECT COUNT(1) FROM QUIRA_FIN.HISTORICO_BANCARIO H, QUIRA_FIN.ESPECIE_MOVIMENTO E"
    " WHERE E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO AND H.CODIGO_HISTORICO_BANCARIO = :codigo"
    " AND E.TIPO = :tipo";
// The column order matters: pesquisa() takes its result from the second column, the code. Only
// :tipo is bound there; :WordSearch is left to the search dialog.
const char *const kSqlPesquisa =
    "SELECT H.DESCRICAO \"Descrição\", H.CODIGO_HISTORICO_BANCARIO \"Código\""
    " FROM QUIRA_FIN.HISTORICO_BANCARIO H, QUIRA_FIN.ESPECIE_MOVIMENTO E"
    " WHERE E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO AND E.TIPO = :tipo"
    " AND UPPER(H.DESCRICAO) LIKE :WordSearch ORDER BY H.DESCRICAO";

// A missing dataset counts as not editing, so the callers need no null test of their own.
bool editando(const db::TDataSet *ds) { return ds && (ds->State() == db::dsEdit || ds->State() == db::dsInsert); }

// The focus has to move before the abort, because Abort leaves by an exception and nothing after
// it runs. The same exception ends the caller, which is why confereHistorico has no return after a
// refusal.
[[noreturn]] void recusa(QWidget *campo, const QString &texto)
{
    vcl::MessageDlg(texto, vcl::MsgType::Information, vcl::mbOK);
    campo->setFocus();
    rtl::Abort();
}

// The exit rule of a code: it must exist and be of the side's kind; its description goes
// beside it, and an emptied code empties it.
void confereHistorico(db::TDataSet &ds, QWidget *campo, const LadoHistorico &lado)
{
    db::TField *codigo = ds.FieldByName(QString::fromLatin1(lado.coluna));
    db::TField *descricao = ds.FieldByName(QString::fromLatin1(lado.descricao));
    if (codigo->IsNull()) {
        descricao->Clear();
        return;
    }
    db::TQuery q(QStringLiteral("Data_Base"));
    // Existence and kind are asked in two statements so that each failure gets its own message.
    q.SQL.SetText(QString::fromLatin1(kSqlDescricao));
    q.ParamByName(QStringLiteral("codigo"))->SetAsFloat(codigo->AsFloat());
    q.Open();
    if (q.IsEmpty())
        recusa(campo, QStringLiteral("Histórico Bancário Inexistente."));
    // The description is copied out now because the query is closed and reused for the second
    // check.
    const QVariant texto = q.Fields[0]->Value();
    q.Close();
    q.SQL.SetText(QString::fromLatin1(kSqlDoTipo));
    q.ParamByName(QStringLiteral("codigo"))->SetAsFloat(codigo->AsFloat());
    q.ParamByName(QStringLiteral("tipo"))->SetAsString(QString::fromLatin1(lado.tipo));
    q.Open();
    if (q.Fields[0]->AsInteger() == 0)
        recusa(campo, QStringLiteral("Histórico Bancário não é do tipo '%1'.").arg(QString::fromUtf8(lado.nomeTipo)));
    // Reached only when both checks pass, so a refused code leaves the description column as it
    // was.
    descricao->SetValue(texto);
}

} // namespace

TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(db::TDataSource *mapeamentos, QWidget *parent)
    : TF_DetailGrid2(parent), m_mapeamentos(mapeamentos)
{
    setWindowTitle(QStringLiteral("Banco Extrato Bancário"));
    resize(560, 300);
    auto *form = new QFormLayout(Client);
    DBEdit1 = new vcl::TDBEdit(QStringLiteral("DBEdit1"));
    DBEdit1->setCharCase(vcl::TEditCharCase::ecUpperCase);
    form->addRow(QStringLiteral("Descrição"), DBEdit1);
    // Lays out one code row: edit, search button, description. The controls come back through
    // reference parameters, which is how the same lambda fills the members of both the credit and
    // the debit side.
    auto codigoComBusca = [&](const QString &rotulo, const char *edit, const char *botao, const char *texto,
                              vcl::TDBEdit *&codigo, vcl::TSpeedButton *&busca, vcl::TDBEdit *&descricao) {
        auto *linha = new QHBoxLayout;
        codigo = new vcl::TDBEdit(QString::fromLatin1(edit));
        codigo->setMaximumWidth(90);
        busca = new vcl::TSpeedButton(QString::fromLatin1(botao), QStringLiteral("..."),
                                      QStringLiteral("Pesquisa Histórico Bancário"));
        descricao = new vcl::TDBEdit(QString::fromLatin1(texto));
        // The description is written by confereHistorico and never typed; without focus it also
        // stays out of the tab order.
        descricao->setLinkReadOnly(true);
        descricao->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(codigo);
        linha->addWidget(busca);
        linha->addWidget(descricao, 1);
        form->addRow(rotulo, linha);
    };
    codigoComBusca(QStringLiteral("Histórico Bancário Crédito"), "DBEdit2", "b_banco", "DBText1", DBEdit2, b_banco,
                   DBText1);
    codigoComBusca(QStringLiteral("Histórico Bancário Débito"), "DBEdit3", "b_bancoDeb", "DBText2", DBEdit3,
                   b_bancoDeb, DBText2);
    DBCheckBox1 = new vcl::TDBCheckBox(QStringLiteral("DBCheckBox1"), QStringLiteral("Atualiza Extrato"), nullptr);
    form->addRow(QString(), DBCheckBox1);
    DBRadioGroup1 = new vcl::TDBRadioGroup(QStringLiteral("DBRadioGroup1"), QStringLiteral("Forma Busca"), nullptr);
    DBRadioGroup1->setItems({QStringLiteral("Texto Exato"), QStringLiteral("Texto Iniciado Por")});
    // Paired with the items by position: "Texto Exato" is stored as 0 and "Texto Iniciado Por" as
    // 1. Reordering one list without the other would change what saved rows mean.
    DBRadioGroup1->Values = {QStringLiteral("0"), QStringLiteral("1")};
    form->addRow(QString(), DBRadioGroup1);

    DBEdit1->bind(mapeamentos, QStringLiteral("HISTORICO_CORRESPONDENTE"));
    DBEdit2->bind(mapeamentos, QStringLiteral("CODIGO_HISTORICO_BANCARIO"));
    DBEdit3->bind(mapeamentos, QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB"));
    DBText1->bind(mapeamentos, QStringLiteral("DESC_HIST_CRE"));
    DBText2->bind(mapeamentos, QStringLiteral("DESC_HIST_DEB"));
    DBCheckBox1->bind(mapeamentos, QStringLiteral("ATUALIZA_EXTRATO"));
    DBRadioGroup1->bind(mapeamentos, QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"));
    FirstTabField = DBEdit1;

    vcl::events(b_banco).OnClick = [this](QObject *s) { b_bancoClick(s); };
    vcl::events(b_bancoDeb).OnClick = [this](QObject *s) { b_bancoDebClick(s); };
    vcl::events(DBEdit2).OnExit = [this](QObject *s) { DBEdit2Exit(s); };
    vcl::events(DBEdit3).OnExit = [this](QObject *s) { DBEdit3Exit(s); };
    vcl::events(DBEdit2).OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBEdit2KeyDown(s, k, m); };
    vcl::events(DBEdit3).OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBEdit3KeyDown(s, k, m); };
}

// The data source belongs to the caller and may outlive this form. The links are cut here, while
// the controls still exist, since the child widgets are destroyed only after this body, by the
// base class.
TF_Banco_Detalhe_Extrato_Bancario::~TF_Banco_Detalhe_Extrato_Bancario()
{
    for (vcl::FieldLink *link : std::initializer_list<vcl::FieldLink *>{DBEdit1, DBEdit2, DBEdit3, DBText1, DBText2,
                                                                         DBCheckBox1, DBRadioGroup1})
        link->setDataSource(nullptr);
}

void TF_Banco_Detalhe_Extrato_Bancario::FormShow(QObject *sender)
{
    TF_DetailGrid2::FormShow(sender);
    DBEdit1->setFocus();
}

void TF_Banco_Detalhe_Extrato_Bancario::B_NovoClick(QObject *sender)
{
    TF_DetailGrid2::B_NovoClick(sender);
    DBEdit1->setFocus();
}

namespace {

// Searches the codes of one kind; a chosen code goes into the field and its exit rule runs.
void pesquisa(vcl::TDBEdit *campo, const char *tipo)
{
    campo->setFocus();
    // The dialog is a shared global, so its statement, parameter, result column and search mode
    // are set again on each use.
    auto *dialogo = framework::F_PesquisaGlobal;
    dialogo->Query.Close();
    dialogo->Query.SQL.SetText(QString::fromUtf8(kSqlPesquisa));
    dialogo->Query.ParamByName(QStringLiteral("tipo"))->SetAsString(QString::fromLatin1(tipo));
    dialogo->ResultField = 2;
    dialogo->WordSearch = true;
    const QVariant codigo = dialogo->Open();
    // A null result means that no code was chosen, and the field keeps its value.
    if (codigo.isNull())
        return;
    db::TField *f = campo->Field();
    if (!f || !f->DataSet()->CanModify())
        return;
    // A row already being edited or inserted stays in its state; only a browsed row has to be
    // opened for editing before the field can be set.
    if (!editando(f->DataSet()))
        f->DataSet()->Edit();
    f->SetValue(codigo);
    // Setting the field from code does not leave the edit, so the exit rule is called by hand;
    // without it the old description would stay beside the new code.
    vcl::events(campo).OnExit(campo);
}

} // namespace

void TF_Banco_Detalhe_Extrato_Bancario::b_bancoClick(QObject *) { pesquisa(DBEdit2, kCredito.tipo); }

void TF_Banco_Detalhe_Extrato_Bancario::b_bancoDebClick(QObject *) { pesquisa(DBEdit3, kDebito.tipo); }

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit2Exit(QObject *)
{
    // Outside an edit the exit does nothing, so tabbing through a browsed row neither queries the
    // database nor writes to the dataset.
    if (editando(m_mapeamentos->DataSet()))
        confereHistorico(*m_mapeamentos->DataSet(), DBEdit2, kCredito);
}

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit3Exit(QObject *)
{
    if (editando(m_mapeamentos->DataSet()))
        confereHistorico(*m_mapeamentos->DataSet(), DBEdit3, kDebito);
}

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit2KeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    // F3 presses the button instead of calling the search, so key and mouse follow one path.
    if (key == Qt::Key_F3)
        b_banco->click();
}

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit3KeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_F3)
        b_bancoDeb->click();
}

} // namespace quira::modality
