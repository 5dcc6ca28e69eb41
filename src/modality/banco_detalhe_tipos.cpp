// Tab "Tipos de Códigos de Barra" of the bank detail: the bank's bar-code types, opened
// in the type screen, deleted with their layout, copied to another bank.

#include "src/modality/banco_detalhe.h"
#include "src/modality/copia_config_boleto.h"
#include "src/modality/gravacao.h"
#include "src/modality/tipo_codbar.h"

#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/popup_menu.h"
#include "src/common/rotinas_globais.h"
#include "src/framework/entry_grid2.h"

#include <QHBoxLayout>

namespace quira::modality {

namespace {

// CODIGO_BARRA_PADRAO has no grid column of its own, but the cell colouring and the check before
// posting both read it.
const char *const kSqlTipos =
    "SELECT ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO FROM QUIRA_FIN.TIPO_CODBAR"
    " WHERE CODIGO_BANCO = :codigo_banco ORDER BY ID_TIPO_CODBAR";
// The row's own id is left out, so saving again the type that is already the bank's default is not
// counted against itself.
const char *const kSqlOutroPadrao =
    "SELECT COUNT(1) FROM QUIRA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :codigo_banco"
    " AND ID_TIPO_CODBAR <> :id_tipo_codbar AND CODIGO_BARRA_PADRAO = 1";

const QColor kCorPadrao = Qt::blue;

// The button's action, as the pop-up items run it: only when the button can be used.
bool disponivel(const QWidget *botao) { return botao->isEnabled() && !botao->isHidden(); }

} // namespace

// Builds the buttons, grid, colour legend and pop-up menu, and wires them together. No data is
// bound here: preparaTipos does that and needs DBGrid1 to exist already.
QWidget *TF_Banco_Detalhe::criaAbaTipos()
{
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("TabTipoCodBar"));
    auto *layout = new QVBoxLayout(aba);
    auto *botoes = new QHBoxLayout;
    layout->addLayout(botoes);
    bt_AdicionaTpCodBar = new vcl::TSpeedButton(QStringLiteral("bt_AdicionaTpCodBar"), QStringLiteral("Adiciona"));
    bt_ModificaTpCodBar = new vcl::TSpeedButton(QStringLiteral("bt_ModificaTpCodBar"), QStringLiteral("Modifica"));
    bt_ExcluirTpCodBar = new vcl::TSpeedButton(QStringLiteral("bt_ExcluirTpCodBar"), QStringLiteral("Exclui"));
    b_copiaTpCodBar = new vcl::TSpeedButton(QStringLiteral("b_copiaTpCodBar"), QStringLiteral("&Copia"));
    for (QWidget *b : {bt_AdicionaTpCodBar, bt_ModificaTpCodBar, bt_ExcluirTpCodBar, b_copiaTpCodBar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    DBGrid1 = new vcl::TDBGrid(QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1, 1);
    auto *legenda = new QHBoxLayout;
    layout->addLayout(legenda);
    auto *quadrado = new vcl::TPanel(QStringLiteral("Shape1"));
    quadrado->setFixedSize(12, 12);
    quadrado->setStyleSheet(QStringLiteral("background: navy;"));
    legenda->addWidget(quadrado);
    legenda->addWidget(new vcl::TLabel(QStringLiteral("Label_Padrao"), QStringLiteral("Código de Barra Padrão")));
    legenda->addStretch(1);

    DBGrid1->setColumns({{QStringLiteral("ID_TIPO_CODBAR"), QStringLiteral("Código"), 70, Qt::AlignRight},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 400}});
    DBGrid1->setReadOnly(true);
    DBGrid1->OnTitleClick = [this](const vcl::TColumn &c) { framework::CliqueTituloGrid(DBGrid1, c); };
    DBGrid1->OnCellStyle = [](const vcl::GridRow &row, const vcl::TColumn &, vcl::CellStyle &style) {
        // Selection is tested first, so the default type also turns white when selected. Otherwise
        // a flag of 1 gives the default's colour, and any other value, an empty one included,
        // gives black.
        if (style.selected)
            style.text = Qt::white;
        else
            style.text = row.value(QStringLiteral("CODIGO_BARRA_PADRAO")).toInt() == 1 ? kCorPadrao : QColor(Qt::black);
    };
    // This is a plain Qt signal and not a vcl::events handler, so the call is wrapped in
    // vcl::guarded here.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this] { vcl::guarded(DBGrid1, [this] { DBGrid1DblClick(DBGrid1); }); });

    Adiciona2 = vcl::addPopupItem(DBGrid1, QStringLiteral("Adiciona2"), QStringLiteral("Adiciona"), Qt::Key_Insert);
    Modifica2 = vcl::addPopupItem(DBGrid1, QStringLiteral("Modifica2"), QStringLiteral("Modifica"),
                                  QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui2 = vcl::addPopupItem(DBGrid1, QStringLiteral("Exclui2"), QStringLiteral("Exclui"),
                                QKeySequence(Qt::CTRL | Qt::Key_Delete));
    vcl::addPopupSeparator(DBGrid1);
    Cpia1 = vcl::addPopupItem(DBGrid1, QStringLiteral("Cpia1"), QStringLiteral("Cópia"));
    // Each menu item is tied to the button that does the same work, so the action itself is
    // written once, in the button's handler.
    const std::pair<QAction *, vcl::TSpeedButton *> itens[] = {
        {Adiciona2, bt_AdicionaTpCodBar}, {Modifica2, bt_ModificaTpCodBar}, {Exclui2, bt_ExcluirTpCodBar},
        {Cpia1, b_copiaTpCodBar}};
    // The button pointer is copied into the lambda because the handler runs long after this loop
    // and its variables are gone.
    for (const auto &[item, botao] : itens)
        vcl::events(item).OnClick = [botao = botao](QObject *) {
            if (botao->isEnabled())
                botao->click();
        };
    vcl::events(bt_AdicionaTpCodBar).OnClick = [this](QObject *s) { bt_AdicionaTpCodBarClick(s); };
    vcl::events(bt_ModificaTpCodBar).OnClick = [this](QObject *s) { bt_ModificaTpCodBarClick(s); };
    vcl::events(bt_ExcluirTpCodBar).OnClick = [this](QObject *s) { bt_ExcluirTpCodBarClick(s); };
    vcl::events(b_copiaTpCodBar).OnClick = [this](QObject *s) { b_copiaTpCodBarClick(s); };
    return aba;
}

// All four columns belong to TIPO_CODBAR itself, so the whole SELECT list is also the list of
// written columns. A column added to one has to be considered for the other.
void TF_Banco_Detalhe::preparaTipos()
{
    PreparaConsultaGravada(Q_TipoCodBar, QStringLiteral("Q_TipoCodBar"), QString::fromLatin1(kSqlTipos), UpdateTipoCodBar,
                           QStringLiteral("QUIRA_FIN.TIPO_CODBAR"),
                           {QStringLiteral("ID_TIPO_CODBAR"), QStringLiteral("CODIGO_BANCO"), QStringLiteral("DESCRICAO"),
                            QStringLiteral("CODIGO_BARRA_PADRAO")},
                           QStringLiteral("ID_TIPO_CODBAR"));
    Q_TipoCodBar.AfterInsert = [this](db::TDataSet &ds) { Q_TipoCodBarAfterInsert(ds); };
    Q_TipoCodBar.BeforePost = [this](db::TDataSet &ds) { Q_TipoCodBarBeforePost(ds); };
    DS_TipoCodBar.SetDataSet(&Q_TipoCodBar);
    DBGrid1->setDataSource(&DS_TipoCodBar);
}

void TF_Banco_Detalhe::Q_TipoCodBarAfterInsert(db::TDataSet &ds)
{
    ds.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->SetAsFloat(common::ProximoSequencial(QStringLiteral("QUIRA_FIN.SQ_TIPO_CODBAR")));
    ds.FieldByName(QStringLiteral("CODIGO_BANCO"))->SetAsFloat(codigoBanco());
    // A new type starts as not the default, so it passes the check before posting unless the flag
    // is set to 1 afterwards.
    ds.FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO"))->SetAsInteger(0);
}

// Keeps a bank to one default bar-code type. If type 5 is stored as the default, posting type 8
// with the flag at 1 counts one other row and is refused, while posting type 5 again counts zero
// and goes through. The count reads the database, not the rows held in memory.
void TF_Banco_Detalhe::Q_TipoCodBarBeforePost(db::TDataSet &ds)
{
    db::TField *padrao = ds.FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO"));
    // Rows not marked as default cannot break the rule, so they skip the query.
    if (padrao->AsInteger() != 1)
        return;
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QString::fromLatin1(kSqlOutroPadrao));
    q.ParamByName(QStringLiteral("codigo_banco"))->SetAsFloat(ds.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat());
    q.ParamByName(QStringLiteral("id_tipo_codbar"))->SetAsFloat(ds.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsFloat());
    q.Open();
    if (q.Fields[0]->AsInteger() > 0) {
        vcl::MessageBox(QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."),
                        vcl::kCaptionInformacao, vcl::MsgType::Information, vcl::mbOK);
        // Aborting inside BeforePost stops the post itself; a plain return would let the second
        // default through.
        rtl::Abort();
    }
    padrao->SetAsInteger(1);
}

void TF_Banco_Detalhe::bt_AdicionaTpCodBarClick(QObject *)
{
    gravaEContinua();
    // Tested after gravaEContinua() so that the button is judged in the state that call leaves it
    // in. The test uses isHidden, which looks at the button's own flag and not at whether its tab
    // is in front.
    if (disponivel(bt_AdicionaTpCodBar))
        F_TipoCodBar->NovoRegistro(&Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ModificaTpCodBarClick(QObject *)
{
    gravaEContinua();
    if (disponivel(bt_ModificaTpCodBar))
        F_TipoCodBar->AlteraRegistro(&Q_TipoCodBar);
}

// Deletes the current type, along with its layout rows if it has some. The checks run from cheap
// to costly: button state, empty list, then the count in the database.
void TF_Banco_Detalhe::bt_ExcluirTpCodBarClick(QObject *)
{
    if (!disponivel(bt_ExcluirTpCodBar))
        return;
    if (Q_TipoCodBar.IsEmpty()) {
        vcl::MessageBox(QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!"),
                        vcl::kCaptionAdvertencia, vcl::MsgType::Warning, vcl::mbOK);
        return;
    }
    const double id = Q_TipoCodBar.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsFloat();
    // An aggregate is passed where a column name is expected, so the lookup returns the number of
    // layout rows for this type.
    const int campos = common::BuscaValor(QStringLiteral("QUIRA_FIN.CONFIG_BOLETO"), QStringLiteral("COUNT(1)"),
                                          QStringLiteral("ID_TIPO_CODBAR"), QString(), id)
                           .toInt();
    // The question is put only when there are layout rows. With 12 of them a Yes goes on and calls
    // ExcluiTipo with true; with 0 nothing is asked here and it gets false.
    if (campos > 0
        && vcl::MessageBox(QStringLiteral("Existem registros de campos para esse tipo de CodBar.\rDeseja excluir eles "
                                          "para poder continuar?"),
                           vcl::kCaptionConfirmacao, vcl::MsgType::Confirmation, vcl::mbYesNo)
               != vcl::mrYes)
        return;
    F_TipoCodBar->ExcluiTipo(&Q_TipoCodBar, campos > 0);
    voltaEdicao();
}

void TF_Banco_Detalhe::b_copiaTpCodBarClick(QObject *)
{
    if (Q_TipoCodBar.IsEmpty()) {
        vcl::MessageBox(QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!"),
                        vcl::kCaptionAdvertencia, vcl::MsgType::Warning, vcl::mbOK);
        return;
    }
    // The id is kept before the dialog opens, because reopening the list afterwards loses the
    // current row.
    const QVariant atual = Q_TipoCodBar.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value();
    {
        // The inner block destroys the dialog before the list is reopened below.
        TF_Copia_Config_Boleto copia(this);
        copia.codigoBancoOrigem = codigoBanco();
        copia.idTipoCodBarOrigem = atual.toDouble();
        // Both captions join code and text: a type 7 described as BOLETO shows as "7 - BOLETO".
        // They are for display, while the copy takes its source from the two numeric members set
        // above.
        copia.lbBancoOrigem->setText(MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsString() + QStringLiteral(" - ")
                                     + MainTable->FieldByName(QStringLiteral("NOME"))->AsString());
        copia.lbTipoCodBar->setText(Q_TipoCodBar.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsString()
                                    + QStringLiteral(" - ") + Q_TipoCodBar.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        copia.ShowModal();
    }
    // Runs however the dialog was closed, since the result of ShowModal is not read. An error here
    // is swallowed because the dialog's work is over by then.
    try {
        reabreDoBanco(Q_TipoCodBar);
        Q_TipoCodBar.Locate(QStringLiteral("ID_TIPO_CODBAR"), atual);
    } catch (const std::exception &) {
        // The list is only being put back where it was.
    }
}

// Goes through the Modifica button, so a double click gets the same gravaEContinua() call and
// availability test.
void TF_Banco_Detalhe::DBGrid1DblClick(QObject *) { bt_ModificaTpCodBar->click(); }

} // namespace quira::modality
