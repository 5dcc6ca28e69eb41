/*
 * Builds the window that edits one layout row and reacts to its field-name edit and search button.
 * The five edits and the radio group are bound straight to columns of the caller's data source, so
 * the window keeps no copy of the values. A name reaches the row by typing or by the search; both
 * ways end in DBEdit2Exit, which checks it and may fill in the description.
 */
#include "src/modality/config_boleto.h"

#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "src/framework/pesquisa_global.h"
#include "src/modality/campo_layout.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace quira::modality {

// `layout` is not owned: the bare pointer is kept and must be valid whenever a handler runs.
TF_Config_Boleto::TF_Config_Boleto(db::TDataSource *layout, QWidget *parent) : TF_DetailGrid2(parent), m_layout(layout)
{
    setWindowTitle(QStringLiteral("Detalhes Pagamento Eletrônico"));
    resize(480, 300);
    auto *form = new QFormLayout(Client);
    DBEdit1 = new vcl::TDBEdit(QStringLiteral("DBEdit1"));
    DBEdit2 = new vcl::TDBEdit(QStringLiteral("DBEdit2"));
    DBEdit3 = new vcl::TDBEdit(QStringLiteral("DBEdit3"));
    DBEdit4 = new vcl::TDBEdit(QStringLiteral("DBEdit4"));
    DBEdit5 = new vcl::TDBEdit(QStringLiteral("DBEdit5"));
    B_Campo = new vcl::TSpeedButton(QStringLiteral("B_Campo"), QStringLiteral("..."), QStringLiteral("Pesquisa Proprietário"));
    auto *campo = new QHBoxLayout;
    campo->addWidget(DBEdit2, 1);
    campo->addWidget(B_Campo);
    form->addRow(QStringLiteral("Ordem"), DBEdit1);
    form->addRow(QStringLiteral("Campo"), campo);
    form->addRow(QStringLiteral("Descrição"), DBEdit3);
    form->addRow(QStringLiteral("Posição"), DBEdit4);
    form->addRow(QStringLiteral("Tamanho"), DBEdit5);
    DBRadioGroup1 = new vcl::TDBRadioGroup(QStringLiteral("DBRadioGroup1"), QStringLiteral(" Tipo "), nullptr);
    DBRadioGroup1->setItems({QStringLiteral("Código Barra"), QStringLiteral("Linha Digitável")});
    // Values pairs with the items by position: "Código Barra" stores "0" in TIPO, "Linha
    // Digitável" stores "1".
    DBRadioGroup1->Values = {QStringLiteral("0"), QStringLiteral("1")};
    form->addRow(DBRadioGroup1);

    DBEdit1->bind(layout, QStringLiteral("ORDEM"));
    DBEdit2->bind(layout, QStringLiteral("NOME_CAMPO"));
    DBEdit3->bind(layout, QStringLiteral("DESCRICAO"));
    DBEdit4->bind(layout, QStringLiteral("POSICAO"));
    DBEdit5->bind(layout, QStringLiteral("TAMANHO"));
    DBRadioGroup1->bind(layout, QStringLiteral("TIPO"));
    FirstTabField = DBEdit2;
    vcl::events(DBEdit2).OnExit = [this](QObject *s) { DBEdit2Exit(s); };
    vcl::events(DBEdit2).OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBEdit2KeyDown(s, k, m); };
    vcl::events(B_Campo).OnClick = [this](QObject *s) { B_CampoClick(s); };
}

TF_Config_Boleto::~TF_Config_Boleto()
{
    // The controls still exist here, since the QWidget base deletes its children only after this
    // body; unlinking first means none is destroyed while attached to the source.
    for (vcl::FieldLink *link :
         std::initializer_list<vcl::FieldLink *>{DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBRadioGroup1})
        link->setDataSource(nullptr);
}

void TF_Config_Boleto::FormShow(QObject *sender)
{
    // The base step goes first so that the focus ends on the field name.
    TF_DetailGrid2::FormShow(sender);
    DBEdit2->setFocus();
}

void TF_Config_Boleto::DBEdit2Exit(QObject *)
{
    db::TDataSet *ds = m_layout->DataSet();
    // Leaving the edit on a row that is only being browsed must neither raise the message nor
    // touch the data.
    if (!ds || (ds->State() != db::dsEdit && ds->State() != db::dsInsert))
        return;
    const QString nome = ds->FieldByName(QStringLiteral("NOME_CAMPO"))->AsString();
    if (nome.isEmpty())
        return;
    if (!CampoLayoutPermitido(nome)) {
        // Said once here; the save refuses the row until the name is mended.
        vcl::MessageDlg(QStringLiteral("Nome de Campo Inválido!"), vcl::MsgType::Error, vcl::mbOK);
        return;
    }
    db::TField *descricao = ds->FieldByName(QStringLiteral("DESCRICAO"));
    // Only a new row with a blank description borrows the name; a description cleared while
    // editing an existing row stays blank.
    if (ds->State() == db::dsInsert && descricao->AsString().isEmpty())
        descricao->SetAsString(nome);
}

void TF_Config_Boleto::B_CampoClick(QObject *)
{
    DBEdit2->setFocus();
    auto *dialogo = framework::F_PesquisaGlobal;
    PreparaPesquisaCamposLayout(dialogo->Query);
    dialogo->ResultField = 1;
    dialogo->WordSearch = false;
    const QVariant nome = dialogo->Open();
    db::TDataSet *ds = m_layout->DataSet();
    if (nome.isNull() || !ds)
        return;
    // A null result has already returned, so only a real choice opens a browsed row for editing.
    if (ds->State() != db::dsEdit && ds->State() != db::dsInsert)
        ds->Edit();
    ds->FieldByName(QStringLiteral("NOME_CAMPO"))->SetValue(nome);
    // Setting the field from code is not leaving the edit, so the handler is called by hand; it
    // needs the edit state ensured above.
    DBEdit2Exit(DBEdit2);
}

void TF_Config_Boleto::DBEdit2KeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_F3)
        B_Campo->click();
}

} // namespace quira::modality
