/*
 * Edits the occurrences of a payable title in a form that works directly on the title form's
 * Q_HistoricoOcorrencia. Once a code is typed or picked, DBEdit1Exit reads that occurrence's
 * settings, checks the user's permission and sets up the complement box from the table behind
 * ComplementoDaOcorrencia. The box is not bound to the row: its text handler copies each change
 * into COMPLEMENTO, including text set by code. Both handlers do nothing unless the row is in
 * insert or edit state, which the search enters by itself when needed.
 */
#include "src/payables/titulo_pagar_detalhe_ocorrencia.h"

#include "src/common/rotinas_globais.h"
#include "src/framework/pesquisa_global.h"
#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_layout.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QVBoxLayout>

namespace quira::payables {

using namespace layout;

namespace {

// A date typed as day, month and four-digit year; only the digits are kept.
const QString kMascaraData = QStringLiteral("00/00/0000");

// One rule: the first three members are conditions, where -1 and nullptr act as wildcards, and
// resultado is what applies when they all hold.
struct LinhaComplemento {
    int complemento;     // -1: any other than 1
    const char *tipo;    // nullptr: any
    const char *campo;   // nullptr: any
    ComplementoOcorrencia resultado;
};

using C = ComplementoOcorrencia;
// The first match wins, so specific rows must stay above general ones. With complement 1, type "C"
// and field "X", the U, R and G rows fail and the "C" row without a field applies; placed higher,
// that row would hide the other three.
const LinhaComplemento kComplementos[] = {
    {1, "D", nullptr, {true, kMascaraData, C::Mantem, true}},
    {1, "C", "U", {true, {}, C::NumeroTitulo, true}},
    {1, "C", "R", {true, {}, C::NumeroBanco, true}},
    {1, "C", "G", {false, {}, C::Ponto, true}},
    {1, "C", nullptr, {true, {}, C::Mantem, true}},
    {1, "V", nullptr, {false, {}, C::Ponto, true}},
    {1, nullptr, nullptr, {true, {}, C::Mantem, false}},
    {-1, nullptr, nullptr, {false, {}, C::Ponto, true}},
};

} // namespace

ComplementoOcorrencia ComplementoDaOcorrencia(int complemento, const QString &tipo, const QString &campo)
{
    for (const LinhaComplemento &l : kComplementos) {
        // Only "is 1" or "is not 1" matters, so 0 and 2 both reach the -1 row.
        if ((l.complemento == 1) != (complemento == 1))
            continue;
        if (l.tipo && tipo != QLatin1String(l.tipo))
            continue;
        if (l.campo && campo != QLatin1String(l.campo))
            continue;
        return l.resultado;
    }
    // The two rows without type and field cover 1 and everything else, so this is reached only if
    // one of them is removed.
    return {};
}

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(TF_Titulo_Pagar_Detalhe *detalhe)
    : TF_DetailGrid2(detalhe), m_detalhe(detalhe)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    setWindowTitle(QStringLiteral("Detalhes Ocorrências"));
    resize(600, 380);
    // The data source belongs to the title form and is only borrowed here, which is why the
    // destructor unlinks the controls.
    db::TDataSource *fonte = &detalhe->DS_HistoricoOcorrencia;
    auto *layout = new QVBoxLayout(Client);
    auto *grid = new QGridLayout;
    DBEdit1 = edit("DBEdit1", fonte, "ID_OCORRENCIA_PAGAR");
    DBEdit1->setMaximumWidth(90);
    b_ocorrencia = busca("b_ocorrencia");
    DescricaoOcorrencia = edit("DescricaoOcorrencia", fonte, "DESCRICAO_OCORRENCIA", true);
    linha(grid, "Ocorrência", {DBEdit1, b_ocorrencia, DescricaoOcorrencia});
    DBDateEdit1 = bound(new vcl::TDBDateEdit(QStringLiteral("DBDateEdit1")), fonte, "DATA");
    linha(grid, "Data", {DBDateEdit1});
    AdrockMaskEdit1 = new vcl::TMaskEdit(QStringLiteral("AdrockMaskEdit1"));
    linha(grid, "Complemento", {AdrockMaskEdit1});
    layout->addLayout(grid);
    layout->addWidget(rotulo("Observação"));
    DBMemo1 = bound(new vcl::TDBMemo(QStringLiteral("DBMemo1")), fonte, "OBSERVACAO");
    layout->addWidget(DBMemo1, 1);
    ordemTab({DBEdit1, AdrockMaskEdit1, DBMemo1});
    FirstTabField = DBEdit1;

    vcl::events(b_ocorrencia).OnClick = [this](QObject *s) { b_ocorrenciaClick(s); };
    vcl::events(DBEdit1).OnExit = [this](QObject *s) { DBEdit1Exit(s); };
    vcl::events(DBEdit1).OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            b_ocorrencia->click();
    };
    // The complement is not bound: what is typed goes to the row without the mask's literals.
    connect(AdrockMaskEdit1, &QLineEdit::textChanged, this, [this] {
        // The signal also fires when code changes the text, as FormShow does on clearing the box;
        // outside insert and edit the row must stay untouched.
        db::TDataSet &ds = m_detalhe->Q_HistoricoOcorrencia;
        if (ds.State() != db::dsInsert && ds.State() != db::dsEdit)
            return;
        QString texto = AdrockMaskEdit1->text();
        // Under the date mask "01/02/2003" is stored as "01022003", and a blank date as an empty
        // text. Without a mask, slashes and spaces are part of what was typed and are kept.
        if (!AdrockMaskEdit1->inputMask().isEmpty())
            texto.remove(QLatin1Char('/')).remove(QLatin1Char(' '));
        ds.FieldByName(QStringLiteral("COMPLEMENTO"))->SetAsString(texto);
    });
}

// The child controls are destroyed after this body, by the base classes, so they are detached
// first from a data source this form does not own.
TF_Titulo_Pagar_Detalhe_Ocorrencia::~TF_Titulo_Pagar_Detalhe_Ocorrencia()
{
    for (vcl::FieldLink *link : std::initializer_list<vcl::FieldLink *>{DBEdit1, DescricaoOcorrencia, DBDateEdit1, DBMemo1})
        link->setDataSource(nullptr);
    MainTable = nullptr;
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow(QObject *sender)
{
    TF_DetailGrid2::FormShow(sender);
    // The date comes from the server's clock, and the control is then disabled so the user cannot
    // change it.
    DBDateEdit1->setDate(rtl::Clock::serverNow().date());
    DBDateEdit1->setEnabled(false);
    // The mask goes before the text, because clearing a masked box would leave its slashes behind.
    AdrockMaskEdit1->setInputMask({});
    AdrockMaskEdit1->clear();
    AdrockMaskEdit1->setEnabled(true);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(QObject *sender)
{
    DBEdit1->setFocus();
    TF_DetailGrid2::B_NovoClick(sender);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick(QObject *)
{
    DBEdit1->setFocus();
    framework::TF_PesquisaGlobal &p = *framework::F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL.SetText(QStringLiteral(
        "SELECT O.DESCRICAO \"Descrição\", O.ID_OCORRENCIA_PAGAR \"Código\" FROM QUIRA_FIN.OCORRENCIA_PAGAR O"
        " WHERE QUIRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(O.ID_OCORRENCIA_PAGAR) = 1"
        " AND UPPER(O.DESCRICAO) LIKE :WordSearch ORDER BY O.DESCRICAO"));
    // Column 2 of the SELECT, the code, is what Open() returns. The query lists only occurrences
    // the user is permitted to use; a typed code gets the same check in DBEdit1Exit.
    p.ResultField = 2;
    p.WordSearch = true;
    const QVariant codigo = p.Open();
    // No choice was made, so the row is neither changed nor put into edit state.
    if (codigo.isNull())
        return;
    db::TDataSet &ds = m_detalhe->Q_HistoricoOcorrencia;
    if (ds.State() != db::dsInsert && ds.State() != db::dsEdit)
        ds.Edit();
    ds.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->SetValue(codigo);
    // Setting the field from code does not leave the control, so the exit handler is called
    // directly to fill in the description and the complement.
    DBEdit1Exit(DBEdit1);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::recusaSemPermissao(const QString &descricao)
{
    vcl::MessageDlg(QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na oocorrencia a pagar: "
                                   "\"%2\".  Por favor, verifique!")
                        .arg(common::UsuarioBanco(), descricao),
                    vcl::MsgType::Error, vcl::mbOK);
    DBEdit1->setFocus();
    // Abort unwinds through DBEdit1Exit, so the complement rules after the permission check are
    // not applied.
    rtl::Abort();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit(QObject *)
{
    db::TDataSet &ds = m_detalhe->Q_HistoricoOcorrencia;
    if (ds.State() != db::dsInsert && ds.State() != db::dsEdit)
        return;
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT TIPO_COMPLEMENTO, DESCRICAO, CAMPO_MODIFICACAO, COMPLEMENTO,"
                                 " QUIRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) PERMISSAO"
                                 " FROM QUIRA_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = :id"));
    q.ParamByName(QStringLiteral("id"))->SetValue(ds.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->Value());
    q.Open();
    // An unknown code clears the description and then returns, leaving the complement box as it
    // was.
    ds.FieldByName(QStringLiteral("DESCRICAO_OCORRENCIA"))->SetValue(q.IsEmpty() ? QVariant() : q.Fields[1]->Value());
    if (q.IsEmpty())
        return;
    AdrockMaskEdit1->setInputMask({});
    if (q.FieldByName(QStringLiteral("PERMISSAO"))->AsInteger() == 0)
        recusaSemPermissao(q.Fields[1]->AsString());
    const ComplementoOcorrencia c = ComplementoDaOcorrencia(q.FieldByName(QStringLiteral("COMPLEMENTO"))->AsInteger(),
                                                            q.Fields[0]->AsString(), q.Fields[2]->AsString());
    db::TDataSet &titulo = *m_detalhe->MainTable;
    // The mask has to be in place before any text is proposed, since it decides which characters
    // the box accepts.
    if (c.mudaMascara)
        AdrockMaskEdit1->setInputMask(c.mascara);
    // Each setText here also reaches COMPLEMENTO through the text handler, even when the box ends
    // up disabled. Mantem proposes nothing.
    switch (c.proposta) {
    case ComplementoOcorrencia::Ponto:
        AdrockMaskEdit1->setText(QStringLiteral("."));
        break;
    case ComplementoOcorrencia::NumeroTitulo:
        AdrockMaskEdit1->setText(titulo.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString());
        break;
    case ComplementoOcorrencia::NumeroBanco:
        AdrockMaskEdit1->setText(titulo.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO"))->AsString());
        break;
    case ComplementoOcorrencia::Mantem:
        break;
    }
    AdrockMaskEdit1->setEnabled(c.habilitado);
    QPalette cor = AdrockMaskEdit1->palette();
    // Setting Base by hand gives a disabled box the button colour and restores the normal one when
    // a later occurrence enables it again.
    cor.setColor(QPalette::Base, c.habilitado ? QApplication::palette().color(QPalette::Base)
                                              : QApplication::palette().color(QPalette::Button));
    AdrockMaskEdit1->setPalette(cor);
}

} // namespace quira::payables
