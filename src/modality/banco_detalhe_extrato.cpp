// Tab "Extrato Bancário" of the bank detail: how the descriptions of the bank's
// statements map onto the bank-history codes for credits and debits.

#include "src/modality/banco_detalhe.h"
#include "src/modality/banco_detalhe_extrato_bancario.h"
#include "src/modality/gravacao.h"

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

// The history table is joined twice, once for the credit code and once for the debit code. Both
// are outer joins, so a mapping with only one of the codes still appears, with the other
// description empty.
const char *const kSqlMapeamentos =
    "SELECT H.ID_HISTOR_CONCILIACAO_EXTRATO, H.CODIGO_BANCO, H.HISTORICO_CORRESPONDENTE,"
    " H.CODIGO_HISTORICO_BANCARIO, H.CODIGO_HISTORICO_BANCARIO_DEB, H.ATUALIZA_EXTRATO,"
    " H.FORMA_BUSCA_HIST_BANCARIO, HC.DESCRICAO DESC_HIST_CRE, HD.DESCRICAO DESC_HIST_DEB"
    " FROM QUIRA_FIN.HISTORICO_CONCILIACAO_EXTRATO H"
    " LEFT OUTER JOIN QUIRA_FIN.HISTORICO_BANCARIO HC ON HC.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO"
    " LEFT OUTER JOIN QUIRA_FIN.HISTORICO_BANCARIO HD ON HD.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO_DEB"
    " WHERE H.CODIGO_BANCO = :codigo_banco ORDER BY H.HISTORICO_CORRESPONDENTE";
// Only the columns of the mapping table itself, as these are the ones to be written back. The two
// descriptions come from the joined table and must stay out; a column added to the mapping has to
// be added both here and in the select.
const char *const kColunasMapeamento[] = {
    "ID_HISTOR_CONCILIACAO_EXTRATO", "CODIGO_BANCO",     "HISTORICO_CORRESPONDENTE", "CODIGO_HISTORICO_BANCARIO",
    "CODIGO_HISTORICO_BANCARIO_DEB", "ATUALIZA_EXTRATO", "FORMA_BUSCA_HIST_BANCARIO",
};

// The grid's texts of the two choices, and the columns a title click sorts them by.
const QString kTextoFormaBusca = QStringLiteral("DESC_FORMA_BUSCA");
const QString kTextoAtualiza = QStringLiteral("DESC_ATUALIZA_EXTRATO");

QStringList colunasMapeamento()
{
    QStringList out;
    for (const char *c : kColunasMapeamento)
        out << QString::fromLatin1(c);
    return out;
}

} // namespace

QWidget *TF_Banco_Detalhe::criaAbaExtrato()
{
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("TabExtrato"));
    auto *layout = new QVBoxLayout(aba);
    auto *botoes = new QHBoxLayout;
    layout->addLayout(botoes);
    b_adiciona = new vcl::TSpeedButton(QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"));
    b_modifica = new vcl::TSpeedButton(QStringLiteral("b_modifica"), QStringLiteral("&Modifica"));
    b_exclui = new vcl::TSpeedButton(QStringLiteral("b_exclui"), QStringLiteral("&Exclui"));
    for (QWidget *b : {b_adiciona, b_modifica, b_exclui})
        botoes->addWidget(b);
    botoes->addStretch(1);
    DBGrid3 = new vcl::TDBGrid(QStringLiteral("DBGrid3"));
    layout->addWidget(DBGrid3, 1);
    // The last two columns show calculated texts instead of the stored numbers, so their names
    // must match the fields added in preparaExtrato.
    DBGrid3->setColumns({{QStringLiteral("HISTORICO_CORRESPONDENTE"), QStringLiteral("Descrição Extrato"), 200},
                         {QStringLiteral("CODIGO_HISTORICO_BANCARIO"), QStringLiteral("Histórico Crédito"), 90, Qt::AlignRight},
                         {QStringLiteral("DESC_HIST_CRE"), QStringLiteral("Descrição"), 150},
                         {QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB"), QStringLiteral("Histórico Débito"), 90, Qt::AlignRight},
                         {QStringLiteral("DESC_HIST_DEB"), QStringLiteral("Descrição"), 150},
                         {kTextoFormaBusca, QStringLiteral("Forma Busca"), 110},
                         {kTextoAtualiza, QStringLiteral("Atualiza Extrato"), 90}});
    // Nothing is typed in the grid; changes go through the mapping screen opened by the buttons.
    DBGrid3->setReadOnly(true);
    DBGrid3->OnTitleClick = [this](const vcl::TColumn &c) {
        // The column arrives as const, so a copy carries the changed name. The calculated texts do
        // not exist in the select, so a click on their titles is passed on with the stored column:
        // "Forma Busca" sorts by FORMA_BUSCA_HIST_BANCARIO, that is by number and not by the text
        // shown.
        vcl::TColumn coluna = c;
        if (coluna.FieldName == kTextoFormaBusca)
            coluna.FieldName = QStringLiteral("FORMA_BUSCA_HIST_BANCARIO");
        else if (coluna.FieldName == kTextoAtualiza)
            coluna.FieldName = QStringLiteral("ATUALIZA_EXTRATO");
        framework::CliqueTituloGrid(DBGrid3, coluna);
    };
    connect(DBGrid3, &QAbstractItemView::doubleClicked, this,
            [this] { vcl::guarded(DBGrid3, [this] { DBGrid3DblClick(DBGrid3); }); });

    // The menu items also give the grid its keys: Insert adds, Alt+Enter changes and Ctrl+Delete
    // removes.
    MenuItem1 = vcl::addPopupItem(DBGrid3, QStringLiteral("MenuItem1"), QStringLiteral("Adiciona"), Qt::Key_Insert);
    MenuItem2 = vcl::addPopupItem(DBGrid3, QStringLiteral("MenuItem2"), QStringLiteral("Modifica"),
                                  QKeySequence(Qt::ALT | Qt::Key_Return));
    MenuItem3 = vcl::addPopupItem(DBGrid3, QStringLiteral("MenuItem3"), QStringLiteral("Exclui"),
                                  QKeySequence(Qt::CTRL | Qt::Key_Delete));
    const std::pair<QAction *, vcl::TSpeedButton *> itens[] = {
        {MenuItem1, b_adiciona}, {MenuItem2, b_modifica}, {MenuItem3, b_exclui}};
    // The button pointer is copied into the handler by an explicit capture, since the loop
    // variables and the array are gone when the item is clicked.
    for (const auto &[item, botao] : itens)
        vcl::events(item).OnClick = [botao = botao](QObject *) {
            // The item has no enabled state of its own here; it follows the button, so disabling
            // the button also stops the menu and its key.
            if (botao->isEnabled())
                botao->click();
        };
    vcl::events(b_adiciona).OnClick = [this](QObject *s) { b_adicionaClick(s); };
    vcl::events(b_modifica).OnClick = [this](QObject *s) { b_modificaClick(s); };
    vcl::events(b_exclui).OnClick = [this](QObject *s) { b_excluiClick(s); };
    return aba;
}

void TF_Banco_Detalhe::preparaExtrato()
{
    // The last argument names the key column, the one that Q_HistConcBancoAfterInsert fills for
    // new rows.
    PreparaConsultaGravada(Q_HistConcBanco, QStringLiteral("Q_HistConcBanco"), QString::fromLatin1(kSqlMapeamentos),
                           UpdateHistConcBanco, QStringLiteral("QUIRA_FIN.HISTORICO_CONCILIACAO_EXTRATO"),
                           colunasMapeamento(), QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"));
    // The sizes fit the longest texts set below: "Texto Iniciado Por" has 18 characters of the 20,
    // and "Sim" and "Não" have 3.
    Q_HistConcBanco.AddCalculatedField(kTextoFormaBusca, db::ftString, 20);
    Q_HistConcBanco.AddCalculatedField(kTextoAtualiza, db::ftString, 3);
    Q_HistConcBanco.OnCalcFields = [](db::TDataSet &ds) {
        // Only the value 1 gives the prefix search; 0 and other values read as exact text. The
        // next choice works the same way, with 1 as "Sim" and the rest as "Não".
        const int forma = ds.FieldByName(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"))->AsInteger();
        ds.FieldByName(kTextoFormaBusca)->SetAsString(forma == 1 ? QStringLiteral("Texto Iniciado Por")
                                                                 : QStringLiteral("Texto Exato"));
        const int atualiza = ds.FieldByName(QStringLiteral("ATUALIZA_EXTRATO"))->AsInteger();
        ds.FieldByName(kTextoAtualiza)->SetAsString(atualiza == 1 ? QStringLiteral("Sim") : QStringLiteral("Não"));
    };
    Q_HistConcBanco.AfterInsert = [this](db::TDataSet &ds) { Q_HistConcBancoAfterInsert(ds); };
    Q_HistConcBanco.BeforePost = [this](db::TDataSet &ds) { Q_HistConcBancoBeforePost(ds); };
    // The query is attached to the grid last, when its calculated fields and events are already in
    // place.
    DS_HistConcBanco.SetDataSet(&Q_HistConcBanco);
    DBGrid3->setDataSource(&DS_HistConcBanco);
}

// The bank is saved before the mapping screen opens, because the new row takes its code from the
// bank. The insert made on the query then runs Q_HistConcBancoAfterInsert, which fills the key and
// the defaults.
void TF_Banco_Detalhe::b_adicionaClick(QObject *)
{
    gravaEContinua();
    F_Banco_Detalhe_Extrato_Bancario->NovoRegistro(&Q_HistConcBanco);
}

// Saving the bank first also keeps its pending changes from depending on how the mapping screen is
// closed.
void TF_Banco_Detalhe::b_modificaClick(QObject *)
{
    gravaEContinua();
    F_Banco_Detalhe_Extrato_Bancario->AlteraRegistro(&Q_HistConcBanco);
}

void TF_Banco_Detalhe::b_excluiClick(QObject *)
{
    gravaEContinua();
    F_Banco_Detalhe_Extrato_Bancario->ExcluiRegistro(&Q_HistConcBanco);
}

// Goes through the button rather than calling b_modificaClick, so a double click obeys the same
// enabled state as the button.
void TF_Banco_Detalhe::DBGrid3DblClick(QObject *) { b_modifica->click(); }

// Fills what the user does not choose, the key and the bank, and proposes the two choices. The
// values 1 and 0 appear in the grid as "Sim" and "Texto Exato".
void TF_Banco_Detalhe::Q_HistConcBancoAfterInsert(db::TDataSet &ds)
{
    ds.FieldByName(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"))
        ->SetAsFloat(common::ProximoSequencial(QStringLiteral("QUIRA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO")));
    // The code is read from the bank's current row at this moment, so the row belongs to the bank
    // on screen.
    ds.FieldByName(QStringLiteral("CODIGO_BANCO"))->SetAsFloat(codigoBanco());
    ds.FieldByName(QStringLiteral("ATUALIZA_EXTRATO"))->SetAsInteger(1);
    ds.FieldByName(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"))->SetAsInteger(0);
}

void TF_Banco_Detalhe::Q_HistConcBancoBeforePost(db::TDataSet &ds)
{
    // This check sits on the query's event, so it holds for a post from whatever screen or code.
    if (ds.FieldByName(QStringLiteral("HISTORICO_CORRESPONDENTE"))->AsString().isEmpty()) {
        vcl::MessageDlg(QStringLiteral("Campo descrição precisa ser preenchido."), vcl::MsgType::Information, vcl::mbOK);
        // Abort raises the silent exception that stops the post and leaves the row open for
        // correction. It shows no text itself, so the message has to come before it.
        rtl::Abort();
    }
}

} // namespace quira::modality
