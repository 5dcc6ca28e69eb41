/*
 * Edits one bar-code type together with the layout rows that belong to it. The type is the current
 * row of MainTable, while the layout rows have their own query, reopened for that type when the
 * form is shown. The buttons share one handler, which passes the work to F_Config_Boleto and then
 * rereads the list. The query's events complete a new row and stop a field name that isn't
 * permitted. When a type is deleted with its rows, ExcluiTipo leaves the type's code in a member
 * for the commit handler to read.
 */
#include "src/modality/tipo_codbar.h"

#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "src/common/rotinas_globais.h"
#include "src/modality/campo_layout.h"
#include "src/modality/config_boleto.h"
#include "src/modality/gravacao.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace quira::modality {

namespace {

// Sorting by TIPO first keeps the rows of one grid group together, with ORDEM deciding the order
// inside it.
const char *const kSqlLayout =
    "SELECT SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO,"
    " TIPO, DESCRICAO_TIPO FROM QUIRA_FIN.V_CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR ORDER BY TIPO, ORDEM";
// The selected columns without DESCRICAO_TIPO, which is read from the view only to head the grid's
// groups. They are handed over with the table CONFIG_BOLETO, not the view.
const char *const kColunasLayout[] = {
    "SEQUENCIAL_CONFIG_BOLETO", "ID_TIPO_CODBAR", "CODIGO_BANCO", "ORDEM", "DESCRICAO",
    "NOME_CAMPO", "POSICAO", "TAMANHO", "TIPO",
};
// MAX over no rows is null, and NVL makes it 0, so the first field of a kind gets 1; after a
// highest order of 7 the next is 8.
const char *const kSqlProximaOrdem =
    "SELECT NVL(MAX(ORDEM), 0) + 1 FROM QUIRA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :id_tipo_codbar AND TIPO = :tipo";
const char *const kSqlExcluiCampos = "DELETE FROM QUIRA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :id_tipo_codbar";

QStringList colunasLayout()
{
    QStringList out;
    for (const char *c : kColunasLayout)
        out << QString::fromLatin1(c);
    return out;
}

// A null dataset counts as not being edited.
bool editando(const db::TDataSet *ds) { return ds && (ds->State() == db::dsEdit || ds->State() == db::dsInsert); }

} // namespace

TF_TipoCodBar::TF_TipoCodBar(db::TDataSource *tipos, QWidget *parent) : TF_DetailGrid2(parent), m_tipos(tipos)
{
    setWindowTitle(QStringLiteral("Tipo de CodBar"));
    resize(640, 440);
    auto *layout = new QVBoxLayout(Client);
    auto *cabecalho = new QGridLayout;
    layout->addLayout(cabecalho);
    DBEdit1 = new vcl::TDBEdit(QStringLiteral("DBEdit1"));
    DBEdit2 = new vcl::TDBEdit(QStringLiteral("DBEdit2"));
    DBCheckBox1 = new vcl::TDBCheckBox(QStringLiteral("DBCheckBox1"), QStringLiteral("Padrão"), nullptr);
    cabecalho->addWidget(new vcl::TLabel(QStringLiteral("Label1"), QStringLiteral("Código")), 0, 0);
    cabecalho->addWidget(new vcl::TLabel(QStringLiteral("Label2"), QStringLiteral("Descrição")), 0, 1);
    cabecalho->addWidget(DBEdit1, 1, 0);
    cabecalho->addWidget(DBEdit2, 1, 1);
    cabecalho->addWidget(DBCheckBox1, 1, 2);
    cabecalho->setColumnStretch(1, 1);
    DBEdit1->setMaximumWidth(90);
    DBEdit1->setLinkReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    DBEdit1->bind(tipos, QStringLiteral("ID_TIPO_CODBAR"));
    DBEdit2->bind(tipos, QStringLiteral("DESCRICAO"));
    DBCheckBox1->bind(tipos, QStringLiteral("CODIGO_BARRA_PADRAO"));

    auto *botoes = new QHBoxLayout;
    layout->addLayout(botoes);
    bt_Adiciona = new vcl::TSpeedButton(QStringLiteral("bt_Adiciona"), QStringLiteral("Adiciona"));
    bt_Modifica = new vcl::TSpeedButton(QStringLiteral("bt_Modifica"), QStringLiteral("Modifica"));
    bt_Exclui = new vcl::TSpeedButton(QStringLiteral("bt_Exclui"), QStringLiteral("Exclui"));
    for (vcl::TSpeedButton *b : {bt_Adiciona, bt_Modifica, bt_Exclui}) {
        botoes->addWidget(b);
        // One handler serves all three buttons and tells them apart by comparing the sender with
        // the button pointers.
        vcl::events(b).OnClick = [this](QObject *s) { ChamaCadastroConfigBoleto(s); };
    }
    botoes->addStretch(1);
    cxGrid1 = new vcl::TDBGroupedGrid(QStringLiteral("cxGrid1"));
    layout->addWidget(cxGrid1, 1);

    PreparaConsultaGravada(Q_Config_Boleto, QStringLiteral("Q_Config_Boleto"), QString::fromLatin1(kSqlLayout),
                           UpdateConfigBoleto, QStringLiteral("QUIRA_FIN.CONFIG_BOLETO"), colunasLayout(),
                           QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"));
    // Hooked to the query itself, so these also run when F_Config_Boleto inserts or posts through
    // it.
    Q_Config_Boleto.AfterInsert = [this](db::TDataSet &ds) { Q_Config_BoletoAfterInsert(ds); };
    Q_Config_Boleto.BeforePost = [this](db::TDataSet &ds) { Q_Config_BoletoBeforePost(ds); };
    DS_Config_Boleto.SetDataSet(&Q_Config_Boleto);
    cxGrid1->setColumns({{QStringLiteral("ORDEM"), QStringLiteral("Ordem"), 80, Qt::AlignRight},
                         {QStringLiteral("NOME_CAMPO"), QStringLiteral("Campo"), 190},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição Campo"), 190},
                         {QStringLiteral("POSICAO"), QStringLiteral("Posição"), 70, Qt::AlignRight},
                         {QStringLiteral("TAMANHO"), QStringLiteral("Tamanho"), 70, Qt::AlignRight}});
    cxGrid1->setGroupField(QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Tipo"));
    cxGrid1->setDataSource(&DS_Config_Boleto);

    FirstTabField = DBEdit2;
    F_Config_Boleto = new TF_Config_Boleto(&DS_Config_Boleto, this);
    // A type's layout rows go with it, in its own deletion.
    OnCommit = [this](bool exclusao) {
        // Zero means that the layout rows stay, so saving a type or deleting it alone runs no SQL
        // here.
        if (!exclusao || m_tipoComCamposExcluidos == 0)
            return;
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(QString::fromLatin1(kSqlExcluiCampos));
        q.ParamByName(QStringLiteral("id_tipo_codbar"))->SetAsFloat(m_tipoComCamposExcluidos);
        q.ExecSQL();
    };
}

TF_TipoCodBar::~TF_TipoCodBar()
{
    // Deleted by hand because the data source and query it was given are members, and members are
    // destroyed before the base class deletes child widgets.
    delete F_Config_Boleto;
    cxGrid1->setDataSource(nullptr);
    // The edits and the check box are bound to the caller's data source, so they are unlinked
    // while both sides still exist.
    for (vcl::FieldLink *link : std::initializer_list<vcl::FieldLink *>{DBEdit1, DBEdit2, DBCheckBox1})
        link->setDataSource(nullptr);
    Q_Config_Boleto.Close();
}

void TF_TipoCodBar::ExcluiTipo(db::TQuery *tipos, bool comCampos)
{
    // The code is noted before the deletion, since afterwards the query may no longer stand on the
    // deleted type.
    m_tipoComCamposExcluidos = comCampos ? tipos->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsFloat() : 0;
    try {
        ExcluiRegistro(tipos);
    } catch (...) {
        // Also reset on failure. A code left behind would make the next deletion, even one without
        // `comCampos`, remove the rows of this type.
        m_tipoComCamposExcluidos = 0;
        throw;
    }
    m_tipoComCamposExcluidos = 0;
}

void TF_TipoCodBar::FormShow(QObject *sender)
{
    TF_DetailGrid2::FormShow(sender);
    // The parameter takes effect when the query opens, so the rows of the type shown before have
    // to be closed first.
    Q_Config_Boleto.Close();
    Q_Config_Boleto.ParamByName(QStringLiteral("ID_TIPO_CODBAR"))
        ->SetValue(MainTable->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value());
    Q_Config_Boleto.Open();
    if (!Q_Config_Boleto.IsEmpty())
        cxGrid1->FullExpand();
}

void TF_TipoCodBar::ChamaCadastroConfigBoleto(QObject *sender)
{
    if (sender == bt_Exclui) {
        F_Config_Boleto->ExcluiRegistro(&Q_Config_Boleto);
        // After the deletion call the type is put into edit state if it was only being browsed;
        // one already being edited or inserted is left as it is.
        if (MainTable->State() == db::dsBrowse)
            MainTable->Edit();
        return;
    }
    // A type with pending changes is saved before the row form opens, then returned to edit state
    // so the user can go on with it.
    if (editando(MainTable)) {
        Grava();
        MainTable->Edit();
    }
    // Taken before the row form opens, so after an addition the list returns to the row that was
    // current earlier, not to the new one. In an empty list it stays null and nothing is located.
    const QVariant atual = Q_Config_Boleto.Active() && !Q_Config_Boleto.IsEmpty()
                               ? Q_Config_Boleto.FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))->Value()
                               : QVariant();
    if (sender == bt_Adiciona)
        F_Config_Boleto->NovoRegistro(&Q_Config_Boleto);
    else
        F_Config_Boleto->AlteraRegistro(&Q_Config_Boleto);
    try {
        // Reopening reads the view again, which brings the group description and the sort order up
        // to date.
        Q_Config_Boleto.Close();
        Q_Config_Boleto.Open();
        if (!atual.isNull())
            Q_Config_Boleto.Locate(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"), atual);
    } catch (const std::exception &) {
        // The list is only being put back where it was.
    }
}

void TF_TipoCodBar::Q_Config_BoletoAfterInsert(db::TDataSet &ds)
{
    // The key comes from a database sequence at insert time, before the user fills in the row.
    ds.FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))
        ->SetAsFloat(common::ProximoSequencial(QStringLiteral("QUIRA_FIN.SQ_CONFIG_BOLETO")));
    const double tipo = MainTable->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsFloat();
    ds.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->SetAsFloat(tipo);
    // A new field is a bar-code field, placed after the type's other bar-code fields.
    constexpr int kCodigoBarra = 0;
    ds.FieldByName(QStringLiteral("TIPO"))->SetAsInteger(kCodigoBarra);
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QString::fromLatin1(kSqlProximaOrdem));
    q.ParamByName(QStringLiteral("id_tipo_codbar"))->SetAsFloat(tipo);
    q.ParamByName(QStringLiteral("tipo"))->SetAsInteger(kCodigoBarra);
    q.Open();
    // The selected expression has no alias, so the value is read by position.
    ds.FieldByName(QStringLiteral("ORDEM"))->SetAsInteger(q.Fields[0]->AsInteger());
}

void TF_TipoCodBar::Q_Config_BoletoBeforePost(db::TDataSet &ds)
{
    // The message comes first because Abort raises a silent exception; that exception is what
    // keeps the row from being posted.
    if (!CampoLayoutPermitido(ds.FieldByName(QStringLiteral("NOME_CAMPO"))->AsString())) {
        vcl::MessageDlg(QStringLiteral("Nome de Campo Inválido!"), vcl::MsgType::Error, vcl::mbOK);
        rtl::Abort();
    }
}

} // namespace quira::modality
