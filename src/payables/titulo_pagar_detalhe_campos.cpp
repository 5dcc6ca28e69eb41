// The field rules of the header and the "Documento" tab: what leaving each field looks
// up, derives or refuses, the search buttons and F3, the companies the user may use,
// the charges and discounts, and the origin group.

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_sql.h"
#include "src/payables/titulo_pagar_detalhe_util.h"

#include "src/common/rotinas_globais.h"
#include "src/framework/pesquisa_global.h"
#include "src/framework/pesquisa_global2.h"

#include "platform/db/field.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"

#include <QApplication>
#include <QTimer>
#include <optional>

namespace quira::payables {

namespace {

using Saida = void (TF_Titulo_Pagar_Detalhe::*)(QObject *);

// Upper case because the queries expect it: one compares it with UPPER(P.USUARIO), while
// DBEdit15Exit compares it with U.USUARIO as stored, so that column has to hold the names in upper
// case.
QString usuarioMaiusculo() { return common::UsuarioBanco().trimmed().toUpper(); }

// Sets the focus twice, now and once the event loop is back. The widget is also the timer's
// context, so the second step is dropped if the widget is destroyed first.
void focaDepois(QWidget *w)
{
    w->setFocus();
    // The move that left the field is still going on: settle it afterwards.
    QTimer::singleShot(0, w, [w] {
        // By now the rest of the exit rule has run and may have disabled or hidden the widget.
        if (w->isEnabled() && w->isVisible())
            w->setFocus();
    });
}

// Blanks alone count as empty. A widget that is not a line edit is reported as filled, so the rule
// that asks goes on.
bool vazio(const QWidget *edit)
{
    if (auto *line = qobject_cast<const QLineEdit *>(edit))
        return line->text().trimmed().isEmpty();
    return false;
}

// The simple search box on `sql`, its one parameter (the user, where the text has it)
// bound; the code of the row chosen, Null when cancelled.
QVariant pesquisaSimples(const char *sql, bool palavra, const std::optional<QString> &usuario = std::nullopt)
{
    // One search box is shared by the callers, so its query is closed and its text, result field
    // and word search are set again on each call rather than trusted from the last one.
    framework::TF_PesquisaGlobal &p = *framework::F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL.SetText(QString::fromUtf8(sql));
    if (usuario)
        p.Query.ParamByName(QStringLiteral("usuario"))->SetAsString(*usuario);
    p.ResultField = 2;
    p.WordSearch = palavra;
    return p.Open();
}

} // namespace

// Ties the controls to their rules through tables of pairs; a new field needs a line here to have
// its exit rule run. The controls must exist already.
void TF_Titulo_Pagar_Detalhe::ligaCampos()
{
    // A method may serve two controls: DBEdit8Exit also answers for DBDateEdit4, and DBEdit7Exit
    // for ValorFechamentoCambio.
    const std::pair<QWidget *, Saida> saidas[] = {
        {DBEdit20, &TF_Titulo_Pagar_Detalhe::DBEdit20Exit},
        {DBEdit13, &TF_Titulo_Pagar_Detalhe::DBEdit13Exit},
        {DBEdit15, &TF_Titulo_Pagar_Detalhe::DBEdit15Exit},
        {DBEdit2, &TF_Titulo_Pagar_Detalhe::DBEdit2Exit},
        {DBEdit10, &TF_Titulo_Pagar_Detalhe::DBEdit10Exit},
        {DBEdit4, &TF_Titulo_Pagar_Detalhe::DBEdit4Exit},
        {DBDateEdit2, &TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit},
        {dbMultaPerc, &TF_Titulo_Pagar_Detalhe::dbMultaPercExit},
        {DBEdit8, &TF_Titulo_Pagar_Detalhe::DBEdit8Exit},
        {DBDateEdit4, &TF_Titulo_Pagar_Detalhe::DBEdit8Exit},
        {dbMoraPerc, &TF_Titulo_Pagar_Detalhe::dbMoraPercExit},
        {DBEdit9, &TF_Titulo_Pagar_Detalhe::DBEdit9Exit},
        {DBEdit12, &TF_Titulo_Pagar_Detalhe::DBEdit12Exit},
        {DBEdit16, &TF_Titulo_Pagar_Detalhe::DBEdit16Exit},
        {AdrockDBCalcEdit4, &TF_Titulo_Pagar_Detalhe::AdrockDBCalcEdit4Exit},
        {DBEdit1, &TF_Titulo_Pagar_Detalhe::DBEdit1Exit},
        {DBEdit18, &TF_Titulo_Pagar_Detalhe::DBEdit18Exit},
        {DBEdit7, &TF_Titulo_Pagar_Detalhe::DBEdit7Exit},
        {ValorFechamentoCambio, &TF_Titulo_Pagar_Detalhe::DBEdit7Exit},
        {DBComboBox1, &TF_Titulo_Pagar_Detalhe::DBComboBox1Exit},
        {DBDateEdit3, &TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit},
        {dbEdtTaxaBoleto, &TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit},
        {edtOrdemExp, &TF_Titulo_Pagar_Detalhe::edtOrdemExpExit},
    };
    for (const auto &[controle, saida] : saidas)
        vcl::events(controle).OnExit = [this, saida](QObject *s) { (this->*saida)(s); };

    const std::pair<QWidget *, Saida> cliques[] = {
        {b_Empresa, &TF_Titulo_Pagar_Detalhe::b_EmpresaClick},
        {B_Local, &TF_Titulo_Pagar_Detalhe::B_LocalClick},
        {B_Especie, &TF_Titulo_Pagar_Detalhe::B_EspecieClick},
        {b_Fornecedor, &TF_Titulo_Pagar_Detalhe::b_FornecedorClick},
        {b_Banco, &TF_Titulo_Pagar_Detalhe::b_BancoClick},
        {b_indice, &TF_Titulo_Pagar_Detalhe::b_indiceClick},
        {B_Contrato, &TF_Titulo_Pagar_Detalhe::B_ContratoClick},
        {b_Matricula, &TF_Titulo_Pagar_Detalhe::b_MatriculaClick},
        {btnOrdemVenda, &TF_Titulo_Pagar_Detalhe::btnOrdemVendaClick},
        {b_parcela, &TF_Titulo_Pagar_Detalhe::b_parcelaClick},
        {SpeedButton6, &TF_Titulo_Pagar_Detalhe::SpeedButton6Click},
        {B_AnexosNotaEntrada, &TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick},
    };
    for (const auto &[botao, clique] : cliques)
        vcl::events(botao).OnClick = [this, clique](QObject *s) { (this->*clique)(s); };

    // Pairs a field with the button that searches for it, so the search key and the button lead to
    // the same click handler.
    const std::pair<QWidget *, QWidget *> f3[] = {
        {DBEdit20, b_Empresa}, {DBEdit13, B_Local},  {DBEdit15, B_Especie},       {DBEdit2, b_Fornecedor},
        {DBEdit4, b_indice},   {DBEdit10, b_Banco},  {DBEdit18, B_Contrato},      {dbdtDocumento, b_Matricula},
        {edtOrdemExp, btnOrdemVenda},
    };
    for (const auto &[edit, botao] : f3)
        vcl::bindSearchKey(edit, botao);

    connect(RG_Origem, &vcl::TRadioGroup::itemIndexChanged, this,
            [this] { vcl::guarded(RG_Origem, [this] { RG_OrigemChange(); }); });
    // The group's buttons take the focus one by one: it is entered and left as a whole.
    m_ligacoesDeFora.add(connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        // Moving between two buttons of the group has both ends inside and runs neither rule. When
        // the focus leaves the application `agora` is null, and when it goes to another window it
        // is not a descendant of this one: neither counts as an exit, though coming back does
        // count as an entry.
        auto dentro = [this](QWidget *w) { return w && (w == RG_Origem || RG_Origem->isAncestorOf(w)); };
        if (!dentro(antes) && dentro(agora))
            vcl::guarded(RG_Origem, [this] { RG_OrigemEnter(); });
        else if (dentro(antes) && !dentro(agora) && agora && isAncestorOf(agora))
            vcl::guarded(RG_Origem, [this] { RG_OrigemExit(); });
    }));
}

// Returns quietly when the company is permitted and raises otherwise, so callers can put their
// lookups after it without testing a result.
void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(int Codigo, QObject *Sender)
{
    const int permitidas =
        ValorDaConsulta("SELECT COUNT(*) FROM QUIRA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :codigo", {Codigo}).toInt();
    if (permitidas > 0)
        return;
    // The focus goes back to the field before the exception leaves. A sender that is not a widget,
    // or is null, just skips this step.
    if (auto *w = qobject_cast<QWidget *>(Sender))
        w->setFocus();
    throw vcl::Exception(QStringLiteral("Empresa não permitida!"));
}

// Applies to titles of origin M and leaves the local company's field untouched for the others. It
// may be called before there is a table, hence the first test.
void TF_Titulo_Pagar_Detalhe::SugereEmpresaLocal()
{
    if (!MainTable || campo("ORIGEM")->AsString() != QLatin1String("M"))
        return;
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral(
        "SELECT P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL FROM QUIRA_FIN.PARAMETRO_LOCAL_COBRANCA P"
        "  JOIN QUIRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA_LOCAL"
        " WHERE P.CODIGO_EMPRESA = :empresa AND UPPER(P.USUARIO) = :usuario"));
    q.ParamByName(QStringLiteral("empresa"))->SetValue(campo("CODIGO_EMPRESA")->Value());
    q.ParamByName(QStringLiteral("usuario"))->SetAsString(usuarioMaiusculo());
    q.Open();
    const bool temLocal = !q.IsEmpty();
    // The suggestion is written for a title being inserted or one whose local company is zero. A
    // title in editing with local company 3 keeps it even if the user's parameter says 5.
    if (temLocal && editando()
        && (MainTable->State() == db::dsInsert || campo("CODIGO_EMPRESA_LOCAL")->AsFloat() == 0)) {
        campo("CODIGO_EMPRESA_LOCAL")->SetValue(q.Fields[0]->Value());
        campo("RAZAO_SOCIAL_LOCAL")->SetValue(q.Fields[1]->Value());
    }
    // The lock depends on the parameter alone: when one exists for this company and user the field
    // and its search are closed, whether or not the value was written above.
    DBEdit13->setEnabled(!temLocal);
    B_Local->setEnabled(!temLocal);
    QPalette p = DBEdit13->palette();
    // The background follows the lock, with the menu's window colour standing for a closed field
    // and white for an open one.
    p.setColor(QPalette::Base, temLocal ? QApplication::palette("QMenu").color(QPalette::Window) : QColor(Qt::white));
    DBEdit13->setPalette(p);
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit(QObject *sender)
{
    if (!editando() || vazio(DBEdit20))
        return;
    // Text that is not a number becomes 0 here and goes through the same permission check. Since a
    // refusal raises, the name and the local suggestion below are left as they were.
    VerificaEmpresaPermitida(DBEdit20->text().trimmed().toInt(), sender);
    // Must follow a change of company, because the suggestion is looked up by CODIGO_EMPRESA
    // together with the user.
    SugereEmpresaLocal();
    campo("RAZAO_SOCIAL_EMPRESA")->SetValue(common::BuscaValor(QStringLiteral("QUIRA_FIS.EMPRESA"),
                                                               QStringLiteral("RAZAO_SOCIAL"),
                                                               QStringLiteral("CODIGO_EMPRESA"), {},
                                                               campo("CODIGO_EMPRESA")->Value()));
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit(QObject *sender)
{
    if (!editando() || vazio(DBEdit13))
        return;
    // The local company goes through the same permission check as the main one; the name is looked
    // up after it has passed.
    VerificaEmpresaPermitida(DBEdit13->text().trimmed().toInt(), sender);
    campo("RAZAO_SOCIAL_LOCAL")->SetValue(common::BuscaValor(QStringLiteral("QUIRA_FIS.EMPRESA"),
                                                             QStringLiteral("RAZAO_SOCIAL"),
                                                             QStringLiteral("CODIGO_EMPRESA"), {},
                                                             campo("CODIGO_EMPRESA_LOCAL")->Value()));
}

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit(QObject *)
{
    if (!editando())
        return;
    // An emptied code takes its description with it, and is not treated as a refusal.
    if (vazio(DBEdit15)) {
        campo("DESCRICAO_ESPECIE_TITULO")->Clear();
        return;
    }
    // One query answers two questions: the code exists and the user is linked to it. A missing
    // result does not tell which of them failed, so both end in the same message.
    const QVariant descricao = ValorDaConsulta(
        "SELECT E.DESCRICAO FROM QUIRA_FIN.ESPECIE_TITULO E"
        " WHERE E.CODIGO_ESPECIE = :codigo"
        "   AND EXISTS (SELECT 1 FROM QUIRA_FIN.ESPECIE_TITULO_USUARIO U"
        "                WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :usuario)",
        {campo("CODIGO_ESPECIE")->Value(), usuarioMaiusculo()});
    if (descricao.isNull()) {
        vcl::MessageDlg(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
                        vcl::MsgType::Information, vcl::mbOK);
        // The edit, the code and the description are emptied together, so that no refused code
        // stays behind in the record; the abort then ends the exit without another message.
        DBEdit15->clear();
        campo("CODIGO_ESPECIE")->Clear();
        campo("DESCRICAO_ESPECIE_TITULO")->Clear();
        rtl::Abort();
    }
    campo("DESCRICAO_ESPECIE_TITULO")->SetValue(descricao);
}

// Looks the supplier up among those with SITUACAO 'A', copies its data to the title and then
// applies two refusals. The supplier search ends here too, so a supplier picked from the list
// meets the same checks as one typed in.
void TF_Titulo_Pagar_Detalhe::DBEdit2Exit(QObject *)
{
    if (!editando() || vazio(DBEdit2))
        return;
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, F.ID_ENTIDADE,"
                                 "       QUIRA_MAT.SITUACAO_FORNECEDOR(F.CODIGO_FORNECEDOR) SITUACAO_FORNECEDOR"
                                 "  FROM QUIRA_MAT.FORNECEDOR F"
                                 " WHERE F.CODIGO_FORNECEDOR = :codigo AND F.SITUACAO = 'A'"));
    q.ParamByName(QStringLiteral("codigo"))->SetValue(campo("CODIGO_FORNECEDOR")->Value());
    q.Open();
    // An unknown code and a supplier whose SITUACAO is not 'A' look the same here: the name goes
    // blank and no message is shown.
    if (q.IsEmpty()) {
        campo("RAZAO_SOCIAL_FORNECEDOR")->Clear();
        return;
    }
    campo("RAZAO_SOCIAL_FORNECEDOR")->SetValue(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    campo("CGC_FORNECEDOR")->SetValue(q.FieldByName(QStringLiteral("CGC"))->Value());
    campo("TIPO_PESSOA_FORNECEDOR")->SetValue(q.FieldByName(QStringLiteral("TIPO_PESSOA"))->Value());
    const db::TField *entidade = q.FieldByName(QStringLiteral("ID_ENTIDADE"));
    // A supplier with no entity skips this test; otherwise an answer of 0 from EntidadeAtiva
    // refuses it.
    if (!entidade->IsNull() && common::EntidadeAtiva(entidade->AsFloat()) == 0) {
        vcl::MessageDlg(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                                       "Cadastro de Entidades! "),
                        vcl::MsgType::Error, vcl::mbOK);
        rtl::Abort();
    }
    // This is the result of the database function, not the SITUACAO column filtered in the query:
    // a supplier can have 'A' in the column and still come back as 'B' here.
    if (q.FieldByName(QStringLiteral("SITUACAO_FORNECEDOR"))->AsString() == QLatin1String("B")) {
        vcl::MessageBox(QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"),
                        QStringLiteral("Fornecedor bloqueado"), vcl::MsgType::Warning, vcl::mbOK);
        DBEdit2->setFocus();
        rtl::Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit(QObject *)
{
    if (!editando() || vazio(DBEdit10))
        return;
    // Reads NOME from the bank table for the code held in the field; a blank code has already
    // returned above.
    campo("NOME_BANCO")->SetValue(common::BuscaValor(QStringLiteral("QUIRA_FIN.BANCO"), QStringLiteral("NOME"),
                                                     QStringLiteral("CODIGO_BANCO"), {}, campo("CODIGO_BANCO")->Value()));
}

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit(QObject *)
{
    if (editando()) {
        if (!vazio(DBEdit4)) {
            campo("DESCRICAO_INDICE")->SetValue(common::BuscaValor(QStringLiteral("QUIRA_FIN.INDICE"),
                                                                   QStringLiteral("DESCRICAO"),
                                                                   QStringLiteral("CODIGO_INDICE"), {},
                                                                   campo("CODIGO_INDICE")->Value()));
        } else {
            // An empty currency is reported without an abort, so the method goes on to the
            // refreshes below and the focus returns to the field afterwards.
            vcl::MessageDlg(QStringLiteral("Moeda Inválida"), vcl::MsgType::Warning, vcl::mbOK);
            focaDepois(DBEdit4);
        }
        // The charges and the rebate take the display format of the title's amount, so they are
        // shown in the same way as VALOR.
        for (const char *nome : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            campo(nome)->DisplayFormat = campo("VALOR")->DisplayFormat;
    }
    // The quotation, the exchange closing and the currency panels are refreshed even when the
    // title is not being edited.
    atualizaCotacaoDia(true);
    AtualizaFechamentoCambio();
    atualizaPaineisMoeda();
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit(QObject *)
{
    // Works as a default: the date typed here is copied to the due date when that is still null
    // and its field can be used. A due date already filled in is left alone.
    if (!editando() || !DBDateEdit3->isEnabled() || !DBDateEdit3->isVisible() || !campo("DATA_VENCIMENTO")->IsNull())
        return;
    if (!DBDateEdit2->isEmpty())
        campo("DATA_VENCIMENTO")->SetAsDate(DBDateEdit2->date());
}

// --- charges and discounts: a fixed interest amount and a daily interest exclude each
// other, and so do a fixed discount and a daily discount.

void TF_Titulo_Pagar_Detalhe::dbMultaPercExit(QObject *)
{
    // The amount comes from the percentage: 2 on a VALOR of 1000 gives 2 * 1000 / 100 = 20. A
    // percentage of zero changes nothing, so an amount typed by hand stays.
    if (editando() && campo("JUROS_MULTA")->AsCurrency() > rtl::Currency())
        campo("MULTA")->SetAsCurrency(campo("JUROS_MULTA")->AsCurrency() * campo("VALOR")->AsCurrency() / 100);
    Calcula_Valor_Liquido();
}

// Also the exit rule of the discount's limit date, so the comparison is made whichever of the two
// fields was changed. Equal dates pass, and a missing date skips the check: due on the 10th, a
// limit on the 10th stays and one on the 12th is cleared.
void TF_Titulo_Pagar_Detalhe::DBEdit8Exit(QObject *)
{
    if (!DBDateEdit3->isEmpty() && !DBDateEdit4->isEmpty() && DBDateEdit3->date() < DBDateEdit4->date()) {
        vcl::MessageDlg(QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de "
                                       "Vencimento do Título!"),
                        vcl::MsgType::Information, vcl::mbOK);
        // This check also runs outside editing, and the record has to be in editing before a field
        // can be cleared.
        editaSeNecessario();
        campo("DATA_DESCONTO")->Clear();
        if (DBDateEdit4->isEnabled() && DBDateEdit4->isVisible())
            focaDepois(DBDateEdit4);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit(QObject *)
{
    if (editando()) {
        // A daily percentage of 0.1 on a VALOR of 1000 gives 1 a day. As above, zero leaves the
        // amount as typed.
        if (campo("JUROS_MORA")->AsCurrency() > rtl::Currency())
            campo("MORA_DIARIA")->SetAsCurrency(campo("JUROS_MORA")->AsCurrency() * campo("VALOR")->AsCurrency() / 100);
        // Tested after the calculation, so a daily amount just derived and one typed by hand both
        // clear the fixed interest.
        if (!campo("MORA_DIARIA")->AsCurrency().isZero() && !campo("VALOR_JUROS")->AsCurrency().isZero())
            campo("VALOR_JUROS")->SetAsFloat(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit9Exit(QObject *) { Calcula_Valor_Liquido(); }

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit(QObject *)
{
    // The reverse of dbMoraPercExit: leaving this field with both kinds of interest filled in
    // keeps the fixed one.
    if (editando() && !campo("VALOR_JUROS")->AsCurrency().isZero() && !campo("MORA_DIARIA")->AsCurrency().isZero()) {
        campo("MORA_DIARIA")->SetAsFloat(0);
        // The percentage has to go too. Were it left, the next exit from dbMoraPerc would work out
        // the daily amount again and clear the fixed interest.
        campo("JUROS_MORA")->SetAsFloat(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit(QObject *)
{
    // Both discounts are above zero, so the one just left, the daily one, stays; the limit date
    // goes with the fixed discount it belongs to.
    if (editando() && campo("DESCONTO_DIARIO")->AsCurrency() > rtl::Currency()
        && campo("DESCONTO")->AsCurrency() > rtl::Currency()) {
        campo("DESCONTO")->SetAsFloat(0);
        campo("DATA_DESCONTO")->Clear();
    }
    Calcula_Valor_Liquido();
}

// The fixed discount steers the fields around it. Filled in, it opens the limit date and
// DBComboBox1 and clears the daily discount; at zero, it clears the limit date and sends the user
// to DBEdit16, whose rule is the opposite one.
void TF_Titulo_Pagar_Detalhe::AdrockDBCalcEdit4Exit(QObject *)
{
    if (editando()) {
        const bool comDesconto = !campo("DESCONTO")->AsCurrency().isZero();
        // Enabled before the focus is moved: a disabled widget does not take the focus, and the
        // delayed step in focaDepois skips it.
        DBDateEdit4->setEnabled(comDesconto);
        DBComboBox1->setEnabled(comDesconto);
        QPalette p = DBComboBox1->palette();
        p.setColor(QPalette::Base, comDesconto ? QColor(Qt::white) : QApplication::palette("QMenu").color(QPalette::Window));
        DBComboBox1->setPalette(p);
        DBDateEdit4->setPalette(p);
        if (comDesconto) {
            focaDepois(DBComboBox1);
            if (!campo("DESCONTO_DIARIO")->AsCurrency().isZero())
                campo("DESCONTO_DIARIO")->SetAsFloat(0);
        } else {
            campo("DATA_DESCONTO")->Clear();
            focaDepois(DBEdit16);
        }
    }
    Calcula_Valor_Liquido();
}

// --- searches: the chosen value goes into the field, then the field's exit rule runs.

void TF_Titulo_Pagar_Detalhe::pesquisaCodigo(QWidget *edit, const char *nome, const QVariant &valor, Saida saida)
{
    // A cancelled search leaves the field as it was and does not run its rule.
    if (valor.isNull())
        return;
    // Needed twice: to write the field, and because the exit rules do little or nothing unless the
    // title is being edited.
    editaSeNecessario();
    // The edit is then passed to the rule as the sender, which is how a company that is refused
    // gets the focus back on the right field.
    campo(nome)->SetValue(valor);
    (this->*saida)(edit);
}

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick(QObject *)
{
    DBEdit20->setFocus();
    pesquisaCodigo(DBEdit20, "CODIGO_EMPRESA",
                   framework::F_PesquisaGlobal5->Open(QString::fromUtf8(sql::PesquisaEmpresa), 1, 2, 1,
                                                      framework::pgWordSearch, {}),
                   &TF_Titulo_Pagar_Detalhe::DBEdit20Exit);
}

void TF_Titulo_Pagar_Detalhe::B_LocalClick(QObject *)
{
    // Uses the same company search as b_EmpresaClick, but writes the local company and runs its
    // own rule.
    DBEdit13->setFocus();
    pesquisaCodigo(DBEdit13, "CODIGO_EMPRESA_LOCAL",
                   framework::F_PesquisaGlobal5->Open(QString::fromUtf8(sql::PesquisaEmpresa), 1, 2, 1,
                                                      framework::pgWordSearch, {}),
                   &TF_Titulo_Pagar_Detalhe::DBEdit13Exit);
}

void TF_Titulo_Pagar_Detalhe::B_EspecieClick(QObject *)
{
    DBEdit15->setFocus();
    // The list is already limited by the user name, and DBEdit15Exit checks the permission again
    // when it looks up the description.
    pesquisaCodigo(DBEdit15, "CODIGO_ESPECIE", pesquisaSimples(sql::PesquisaEspecie, false, usuarioMaiusculo()),
                   &TF_Titulo_Pagar_Detalhe::DBEdit15Exit);
}

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick(QObject *)
{
    DBEdit2->setFocus();
    pesquisaCodigo(DBEdit2, "CODIGO_FORNECEDOR",
                   framework::F_PesquisaGlobal5->Open(QString::fromUtf8(sql::PesquisaFornecedor), 2, 1, 1,
                                                      framework::pgWordSearch, {}),
                   &TF_Titulo_Pagar_Detalhe::DBEdit2Exit);
}

void TF_Titulo_Pagar_Detalhe::b_BancoClick(QObject *)
{
    DBEdit10->setFocus();
    pesquisaCodigo(DBEdit10, "CODIGO_BANCO", pesquisaSimples(sql::PesquisaBanco, true),
                   &TF_Titulo_Pagar_Detalhe::DBEdit10Exit);
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick(QObject *)
{
    DBEdit4->setFocus();
    pesquisaCodigo(DBEdit4, "CODIGO_INDICE", pesquisaSimples(sql::PesquisaIndice, false),
                   &TF_Titulo_Pagar_Detalhe::DBEdit4Exit);
}

// --- the origin group

void TF_Titulo_Pagar_Detalhe::RG_OrigemChange()
{
    // Just shows and hides. Origins M, T and A bring the invoice label and tab; T also brings the
    // contract fields and C the enrolment ones. As the value is one letter, the two groups that
    // share a place do not appear together.
    const QString v = RG_Origem->value();
    const bool nota = v == QLatin1String("M") || v == QLatin1String("T") || v == QLatin1String("A");
    Label32->setVisible(nota);
    setAbaVisivel(TabSheet6, nota);
    // The table is tested for null and for being open before its field is read, since the group
    // can change before the title is loaded.
    const bool cambio = MainTable && MainTable->Active() && campo("CONTRATO_CAMBIO")->AsInteger() != 0;
    const bool contrato = v == QLatin1String("T") && !cambio;
    for (QWidget *w : std::initializer_list<QWidget *>{Label40, DBEdit18, B_Contrato})
        w->setVisible(contrato);
    for (QWidget *w : std::initializer_list<QWidget *>{lblDocumento, dbdtDocumento, b_Matricula})
        w->setVisible(v == QLatin1String("C"));
}

// Applies the chosen origin to the title: the invoice tab, the lock on the company, the local
// suggestion and, when the origin no longer takes invoices, the question about those already
// linked.
void TF_Titulo_Pagar_Detalhe::RG_OrigemClick()
{
    // The first five items are the same letters with or without the academic one.
    const QString letra = RG_Origem->value();
    const bool notaEntrada = letra == QLatin1String("M");
    const bool comNota = notaEntrada || letra == QLatin1String("T") || letra == QLatin1String("A");
    setAbaVisivel(TabSheet6, comNota);
    DBEdit20->setEnabled(!comNota);
    if (notaEntrada && editando())
        campo("ORIGEM")->SetAsString(QStringLiteral("M"));
    if (MainTable->State() == db::dsEdit)
        regraEmpresaPorReplicacao();
    // Coloured after the company is locked and the replication rule has run, so the background
    // matches the state they leave.
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit2, DBEdit20}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, w->isEnabled() ? QColor(Qt::white) : palette().color(QPalette::Button));
        w->setPalette(p);
    }
    SugereEmpresaLocal();
    // The question is asked when the new origin takes no invoice, no removal is pending yet and
    // the title has invoices in the list. Active is tested before IsEmpty, as the list may not be
    // open.
    if (comNota || desvinculaNotasPendente() || !Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty())
        return;
    const int resposta = vcl::MessageDlg(QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a "
                                                        "exclusão?"),
                                         vcl::MsgType::Warning, vcl::mbYesNo);
    if (resposta == vcl::mrYes) {
        // The links go with the title's next save, in its commit; a cancelled edit keeps them.
        m_notasADesvincular = chave().toDouble();
        return;
    }
    // An answer other than Yes returns the group to the item kept in oldOrigem, and the links
    // stay.
    RG_Origem->setItemIndex(oldOrigem);
    RG_Origem->update();
    RG_Origem->setFocus();
}

} // namespace quira::payables
