// The detail screen's side of the cost distribution: who may change the rows, the
// events of the cost query (the proposal, the checks before a row is written, the
// invoice lock), the totals, the regeneration from the title's incoming invoice, the
// apportionment tables and the check of the distributed total against the value.

#include "src/payables/titulo_pagar_detalhe.h"

#include "src/common/convert_error.h"
#include "src/common/rotinas_globais.h"
#include "src/framework/pesquisa_global2.h"
#include "src/payables/duplo_clique_grade.h"
#include "src/payables/gerar_parcelas_contas_pagar.h"
#include "src/payables/titulo_pagar_detalhe_custo.h"
#include "src/payables/titulo_pagar_detalhe_custo_regras.h"
#include "src/payables/titulo_pagar_detalhe_util.h"

#include "platform/db/field.h"
#include "platform/report/display_format.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"

#include <QRegularExpression>

namespace quira::payables {

namespace {

// Gives one row per title with its distributed sum and what is left. MAX only picks the title's
// value, which the join repeats on each cost row: a title of 100 with rows of 60 and 30 yields 90
// and 10. A title without cost rows yields no row at all, and the callers read that as nothing
// distributed.
const char *const kSqlTotalCusto =
    "SELECT SUM(C.VALOR) VALOR_DISTRIBUIDO, MAX(T.VALOR) - SUM(C.VALOR) A_DISTRIBUIR\n"
    "  FROM QUIRA_FIN.CUSTO_TITULO_PAGAR C\n"
    "  JOIN QUIRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR\n"
    " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
    " GROUP BY C.SEQUENCIAL_TITULO_PAGAR";

// The invoice's own distribution governs an invoice title entered after the date from
// which costs of incoming invoices come from the invoice.
const char *const kSqlNotaTravaCusto =
    "SELECT COUNT(*) FROM QUIRA_MAT.NOTA_ENTRADA N, QUIRA.CONFIG_QUIRA C\n"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :nota AND N.ORIGEM = 'M' AND C.DATA_SISTEMA_CUSTO_NE IS NOT NULL\n"
    "   AND N.DATA_ENTRADA IS NOT NULL AND TRUNC(C.DATA_SISTEMA_CUSTO_NE) <= TRUNC(N.DATA_ENTRADA)";

// Returns -1 when the item has no term for the title's company, which keeps "not configured" apart
// from a configured 0. The company is taken from the stored title.
const char *const kSqlPrazoEmpenho =
    "SELECT NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) FROM QUIRA_FIN.PARAMETROS_EMPENHO PE\n"
    "  JOIN QUIRA_FIN.PARAMETROS P ON P.ID_PARAMETRO = PE.ID_PARAMETRO\n"
    "  JOIN QUIRA_FIN.TITULO_PAGAR T ON T.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    " WHERE T.SEQUENCIAL_TITULO_PAGAR = :chave AND PE.CODIGO_EMPENHO = :empenho";

const char *const kMensagemNota =
    "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, é "
    "necessário ajustar a Distribuição Financeira da Nota!";

const char *const kFormatoRateio = "##,###,###,##0.00";

// Indexed by the Acao argument of VerificaPermissaoDistribuicao: 0 adds, 1 changes, 2 deletes. The
// order must match the numbers the button handlers pass.
const char *const kAcoes[] = {"adicionar", "alterar", "excluir"};


// A number as the platform writes it plainly: no thousands separators, a decimal comma
// and no trailing zeros.
QString comoTexto(double v)
{
    // Two decimals are always written first, so the pattern strips only zeros at the end of the
    // fraction: 1500 becomes "1500.00" and then "1500", 1500.5 becomes "1500.50" and then
    // "1500,5". The comma goes in last because the pattern looks for a dot.
    return QString::number(v, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))).replace('.', ',');
}

} // namespace

// Wires the totals query, the cost events, the dialog and the buttons. The totals query gets its
// text and handlers before the cost events that reopen it are attached.
void TF_Titulo_Pagar_Detalhe::ligaCusto()
{
    Q_Total_Custo.Name = QStringLiteral("Q_Total_Custo");
    Q_Total_Custo.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Total_Custo.SQL.SetText(QString::fromUtf8(kSqlTotalCusto));
    DS_Total_Custo.SetDataSet(&Q_Total_Custo);
    Q_Total_Custo.AfterOpen = [this](db::TDataSet &d) { Q_Total_CustoAfterOpen(d); };
    Q_Custo_Titulo_Pagar.AfterInsert = [this](db::TDataSet &d) { Q_Custo_Titulo_PagarAfterInsert(d); };
    Q_Custo_Titulo_Pagar.BeforePost = [this](db::TDataSet &d) { Q_Custo_Titulo_PagarBeforePost(d); };
    Q_Custo_Titulo_Pagar.AfterPost = [this](db::TDataSet &d) { Q_Custo_Titulo_PagarAfterPost(d); };
    Q_Custo_Titulo_Pagar.BeforeDelete = [this](db::TDataSet &d) { Q_Custo_Titulo_PagarBeforeDelete(d); };
    // Each move to another row rereads the totals, and through their AfterOpen also the labels on
    // this screen and in the dialog.
    Q_Custo_Titulo_Pagar.AfterScroll = [this](db::TDataSet &) { ReabreTotalCusto(); };
    Q_Custo_Titulo_Pagar.AfterOpen = [this](db::TDataSet &) {
        Q_Custo_Titulo_Pagar.FieldByName(QStringLiteral("VALOR"))->DisplayFormat = QStringLiteral("##,###,##0.00");
        // Changing needs both the right to add and at least one row, so the button follows
        // b_adiciona and the row count at each opening.
        b_modifica->setEnabled(b_adiciona->isEnabled() && !Q_Custo_Titulo_Pagar.IsEmpty());
    };

    F_Titulo_Pagar_Detalhe_Custo = new TF_Titulo_Pagar_Detalhe_Custo(this);
    F_GerarParcelasContasPagar = new TF_GerarParcelasContasPagar(this);

    vcl::events(b_adiciona).OnClick = [this](QObject *s) { b_adicionaClick(s); };
    vcl::events(b_modifica).OnClick = [this](QObject *s) { b_modificaClick(s); };
    vcl::events(b_exclui).OnClick = [this](QObject *s) { b_excluiClick(s); };
    vcl::events(SpeedButton4).OnClick = [this](QObject *s) { SpeedButton4Click(s); };
    vcl::events(SpeedButton5).OnClick = [this](QObject *s) { SpeedButton5Click(s); };
    vcl::events(Edit2).OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            SpeedButton4->click();
    };
    const std::pair<QAction *, vcl::TSpeedButton *> itens[] = {
        {Adiciona1, b_adiciona}, {Modifica1, b_modifica}, {Exclui1, b_exclui}};
    for (const auto &[item, botao] : itens) {
        DBGrid2->addAction(item);
        // The menu items go through the buttons, so a disabled button also blocks its menu entry.
        vcl::events(item).OnClick = [botao = botao](QObject *) {
            if (botao->isEnabled())
                botao->click();
        };
    }
    DBGrid2->setContextMenuPolicy(Qt::ActionsContextMenu);
    // A double click calls the handler directly, not the button, which is why b_modificaClick
    // tests the button's enabled state itself.
    new DuploCliqueGrade(DBGrid2, [this](int) { b_modificaClick(DBGrid2); });
}

// The unified chart names the budget item an account and offers the apportionment tables.
void TF_Titulo_Pagar_Detalhe::mostraAbaCusto()
{
    const bool unificado = plano_contas_unificado == 1;
    Panel12->setVisible(unificado);
    const int coluna = DBGrid2->columnOf(QStringLiteral("DESCRICAO_EMPENHO"));
    DBGrid2->Columns()[std::size_t(coluna)].Title =
        unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
    DBGrid2->applyColumns();
    ReabreTotalCusto();
}

// Two gates, each with its own message. The user needs an employee record with the first flag set,
// whatever the action. If payment approval is switched on, a title in state "A" or "V" also needs
// the second flag, unless its origin is "P". So state "A", origin "M" and a second flag of 0 is
// refused, while the same title with origin "P" passes.
bool TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int Acao)
{
    const QString acao = QString::fromLatin1(kAcoes[Acao]);
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT PERMITE_EXCLUIR_DISTRIB_FIN, ALTERAR_DISTRIBUICAO FROM QUIRA_RH.FUNCIONARIO"
                                 " WHERE USERNAME = :usuario"));
    q.ParamByName(QStringLiteral("usuario"))->SetAsString(common::UsuarioBanco());
    q.Open();
    // Fields[0] and Fields[1] follow the order of the SELECT list, so the columns cannot be
    // reordered without changing the tests. A user without an employee record counts as having no
    // permission.
    if (q.IsEmpty() || q.Fields[0]->AsInteger() == 0) {
        vcl::MessageDlg(QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira !").arg(acao),
                        vcl::MsgType::Information, vcl::mbOK);
        return false;
    }
    const QString situacao = campo("SITUACAO_APROVACAO")->AsString();
    if (common::ValorConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1
        && (situacao == QLatin1String("A") || situacao == QLatin1String("V"))
        && campo("ORIGEM")->AsString() != QLatin1String("P") && q.Fields[1]->AsInteger() == 0) {
        vcl::MessageDlg(QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira de Títulos "
                                       "Aprovados ou Vistados !")
                            .arg(acao),
                        vcl::MsgType::Information, vcl::mbOK);
        return false;
    }
    return true;
}

void TF_Titulo_Pagar_Detalhe::b_adicionaClick(QObject *)
{
    if (!VerificaPermissaoDistribuicao(0))
        rtl::Abort();
    const bool valorMudou = campo("VALOR")->Value() != campo("VALOR")->OldValue();
    if (MainTable->State() == db::dsInsert || valorMudou || MainTable->State() == db::dsEdit) {
        // The title is saved before a cost row is added, because the totals query joins the stored
        // title and takes the amount still open from its stored value.
        Gravar(*MainTable);
        editaSeNecessario();
        F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(&Q_Custo_Titulo_Pagar);
    }
    editaSeNecessario();
    desabilita_origem_avulso();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick(QObject *)
{
    if (!VerificaPermissaoDistribuicao(1))
        rtl::Abort();
    if (!b_modifica->isEnabled())
        return;
    // Narrower than the test for adding: a title in edit whose value is unchanged is not saved
    // first.
    if (MainTable->State() == db::dsInsert || campo("VALOR")->Value() != campo("VALOR")->OldValue()) {
        Gravar(*MainTable);
        Q_Custo_Titulo_Pagar.Edit();
    }
    F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(&Q_Custo_Titulo_Pagar);
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick(QObject *)
{
    if (!VerificaPermissaoDistribuicao(2))
        rtl::Abort();
    F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(&Q_Custo_Titulo_Pagar);
    ReabreTotalCusto();
    // No totals row means that no cost row is left, so the whole value of the title is still to be
    // distributed.
    const bool comLinhas = !Q_Total_Custo.IsEmpty();
    const double falta = comLinhas ? Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat()
                                   : campo("VALOR")->AsFloat();
    // A title of 500 with 450 left on its rows warns about 50. A remainder of exactly 0 or an
    // excess gives no message here.
    if (!comLinhas || falta > 0)
        vcl::MessageDlg(
            QStringLiteral("Atenção! Faltam %1 a serem distribuídos na apuração dos custos!!!").arg(comoTexto(falta)),
            vcl::MsgType::Warning, vcl::mbOK);
}

// Closes and opens the query to read the sums again for the current title. Q_Total_CustoAfterOpen
// then refreshes the labels, so callers need not do it.
void TF_Titulo_Pagar_Detalhe::ReabreTotalCusto()
{
    Q_Total_Custo.Close();
    Q_Total_Custo.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(chave());
    Q_Total_Custo.Open();
}

// Falls back to the title's full value while there is no totals row, and to zero while there is no
// main table.
rtl::Currency TF_Titulo_Pagar_Detalhe::ValorADistribuir() const
{
    if (Q_Total_Custo.Active() && !Q_Total_Custo.IsEmpty())
        return Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsCurrency();
    return MainTable ? campo("VALOR")->AsCurrency() : rtl::Currency();
}

void TF_Titulo_Pagar_Detalhe::Q_Total_CustoAfterOpen(db::TDataSet &dataSet)
{
    // The title's own mask formats the totals. The label built by code needs a mask in any case,
    // so an empty one is replaced by a two-decimal format.
    const QString mascara = MainTable ? campo("MASCARA")->AsString() : QString();
    for (const char *nome : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
        dataSet.FieldByName(QLatin1String(nome))->DisplayFormat = mascara;
    const QString formato = mascara.isEmpty() ? QStringLiteral("##,###,##0.00") : mascara;
    ADistribuirCusto->setText(report::formatNumber(ValorADistribuir(), formato));
    // The totals may be opened before ligaCusto has created the dialog, hence the test.
    if (F_Titulo_Pagar_Detalhe_Custo)
        F_Titulo_Pagar_Detalhe_Custo->mostraADistribuir();
}

// Gives the new row its key from the sequence, ties it to the title and proposes the amount still
// open as its value.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterInsert(db::TDataSet &dataSet)
{
    dataSet.FieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR"))
        ->SetAsFloat(common::ProximoSequencial(QStringLiteral("QUIRA_FIN.SQ_CUSTO_TITULO_PAGAR")));
    dataSet.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(chave());
    // Reread before the proposal, so that it counts the rows already stored: a title of 1000 with
    // 600 distributed proposes 400.
    ReabreTotalCusto();
    dataSet.FieldByName(QStringLiteral("VALOR"))->SetAsCurrency(ValorADistribuir());
}

// Only a title of origin "M" that is linked to an invoice can be locked, so the query is spared
// for the others.
bool TF_Titulo_Pagar_Detalhe::CustoTravadoPelaNota() const
{
    if (campo("SEQUENCIAL_NOTA_ENTRADA")->IsNull() || campo("ORIGEM")->AsString() != QLatin1String("M"))
        return false;
    return ValorDaConsulta(kSqlNotaTravaCusto, {campo("SEQUENCIAL_NOTA_ENTRADA")->Value()}).toInt() > 0;
}

// Checks the row and completes it before it is written. The order matters: the general rules and
// the due term come first, then the account is loaded and may change the object, and only then are
// the account rules and the invoice lock tested on the final values.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforePost(db::TDataSet &dataSet)
{
    TF_Titulo_Pagar_Detalhe_Custo &dialogo = *F_Titulo_Pagar_Detalhe_Custo;
    const bool unificado = dialogo.plano_contas_unificado == 1;
    db::TField *empenho = dataSet.FieldByName(QStringLiteral("CODIGO_EMPENHO"));
    db::TField *objeto = dataSet.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    // A lambda because the row is gathered twice: loading the account between the two checks can
    // change the object, the account and the object count.
    auto linha = [&] {
        LinhaCusto l;
        l.empresa = campo("CODIGO_EMPRESA")->Value();
        l.empenho = empenho->Value();
        l.objeto = objeto->Value();
        if (dialogo.Q_ContaContabil.Active() && !dialogo.Q_ContaContabil.IsEmpty())
            l.conta = dialogo.Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value();
        l.usuario = common::UsuarioBanco();
        l.unificado = unificado;
        l.metodoC = common::ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString()
                    == QLatin1String("METODO_C");
        l.objetosDaConta = dialogo.objetosDaConta();
        return l;
    };
    if (const auto r = VerificaLinhaCusto(linha(), false))
        RecusaComMensagem(r->texto, r->tipo);

    // The shortest due term: the company's while the title is open, the item's always.
    const QVariant minimoEmpresa = ValorDaConsulta(
        "SELECT DIAS_MINIMO_VENCIMENTO FROM QUIRA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :e",
        {campo("CODIGO_EMPRESA_LOCAL")->Value()});
    const int dias = int(campo("DATA_EMISSAO")->AsDate().daysTo(campo("DATA_VENCIMENTO")->AsDate()));
    // A title already settled starts with no minimum from the company.
    int minimo = campo("DATA_BAIXA")->IsNull() ? minimoEmpresa.toInt() : 0;
    const int doEmpenho = ValorDaConsulta(kSqlPrazoEmpenho, {chave(), empenho->Value()}).toInt();
    // The item's term replaces the company's even when it is lower. With 10 for the company, an
    // item of 5 gives 5, an item of 0 drops the limit, and -1 keeps 10.
    if (doEmpenho >= 0)
        minimo = doEmpenho;
    // A term equal to the minimum passes: with 10 required, 10 days are accepted and 9 are not.
    // The release is looked up only for a term that is too short, and a result of 0 leads to the
    // refusal.
    if (minimo > 0 && dias < minimo
        && common::VerificaLiberacaoVencimento(campo("CODIGO_EMPRESA")->AsFloat(), campo("CODIGO_FORNECEDOR")->AsFloat(),
                                               campo("NUMERO_TITULO")->AsString(),
                                               common::UsuarioBanco().trimmed().toUpper(),
                                               campo("DATA_VENCIMENTO")->AsDateTime())
               == 0)
        RecusaComMensagem(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo),
                          vcl::MsgType::Information);

    if (unificado) {
        dialogo.verifica_conta_contabil(empenho->AsFloat());
        if (const auto r = VerificaLinhaCusto(linha(), true))
            RecusaComMensagem(r->texto, r->tipo);
        if (dialogo.Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() == 0
            && !objeto->IsNull())
            objeto->Clear();
    }
    // Evaluated after the account step, since that may have replaced the object. Only a new row or
    // a changed item or object meets the invoice lock; a change of value, note or history does
    // not.
    const bool destinoMudou = dataSet.State() == db::dsInsert || empenho->Value() != empenho->OldValue()
                              || objeto->Value() != objeto->OldValue();
    if (destinoMudou && CustoTravadoPelaNota())
        RecusaComMensagem(QString::fromUtf8(kMensagemNota), vcl::MsgType::Error);
    // The row stores the history's id next to its code. It is derived again at each post, so
    // clearing the code clears the id as well.
    const QVariant historico = dataSet.FieldByName(QStringLiteral("CODIGO_HISTORICO"))->Value();
    dataSet.FieldByName(QStringLiteral("ID_HISTORICO"))
        ->SetValue(historico.isNull() ? QVariant()
                                      : ValorDaConsulta("SELECT ID_HISTORICO FROM QUIRA_FIS.HISTORICO"
                                                        " WHERE CODIGO_HISTORICO = :c",
                                                        {historico}));
}

// Each posted row gives the regeneration a chance to run; its own tests decide whether anything is
// done.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterPost(db::TDataSet &) { GeraCustoTituloPagar(); }

// Under the invoice lock a row may not be deleted, whatever its item or object.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforeDelete(db::TDataSet &)
{
    if (CustoTravadoPelaNota())
        RecusaComMensagem(QString::fromUtf8(kMensagemNota), vcl::MsgType::Error);
}

// Has the database rebuild the title's costs from its incoming invoice. It acts only on a title
// linked to an invoice, when there are no cost rows yet or the title's value has changed, and when
// the issue date is not before the configured start date.
void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar()
{
    if (!MainTable || !MainTable->Active())
        return;
    // Leaving DBEdit7 first lets it hand over text still being typed before the field values are
    // compared below.
    if (DBEdit7->hasFocus())
        dbMultaPerc->setFocus();
    if (campo("SEQUENCIAL_NOTA_ENTRADA")->IsNull())
        return;
    const bool valorMudou = campo("VALOR")->Value() != campo("VALOR")->OldValue();
    if (!(Q_Custo_Titulo_Pagar.IsEmpty() || valorMudou))
        return;
    const QDate desde = common::ValorConfiguracao(QStringLiteral("Data_Sistema_Custo_NE")).toDate();
    // A start date equal to the issue date counts as reached; a missing or invalid one switches
    // the regeneration off.
    if (!desde.isValid() || desde > campo("DATA_EMISSAO")->AsDate())
        return;
    // The package receives only keys and the due date, so the new value has to be in the title's
    // table before it is called.
    if (MainTable->State() == db::dsEdit) {
        db::TQuery valor(QStringLiteral("Data_Base"));
        valor.SQL.SetText(QStringLiteral("UPDATE QUIRA_FIN.TITULO_PAGAR SET VALOR = :valor"
                                         " WHERE SEQUENCIAL_TITULO_PAGAR = :chave"));
        valor.ParamByName(QStringLiteral("valor"))->SetValue(campo("VALOR")->Value());
        valor.ParamByName(QStringLiteral("chave"))->SetValue(chave());
        valor.ExecSQL();
        Gravar(*MainTable);
    }
    try {
        db::TQuery bloco(QStringLiteral("Data_Base"));
        bloco.SQL.SetText(QStringLiteral("BEGIN\n QUIRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:nota, "
                                         ":titulo, :vencimento);\n COMMIT;\nEND;"));
        bloco.ParamByName(QStringLiteral("nota"))->SetValue(campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        bloco.ParamByName(QStringLiteral("titulo"))->SetValue(chave());
        // The due date is taken from the control on the screen, not from the dataset field.
        bloco.ParamByName(QStringLiteral("vencimento"))->SetAsDate(DBDateEdit3->date());
        bloco.ExecSQL();
    } catch (const std::exception &e) {
        // A failure is reported but not passed on, so the cost query is reopened below in either
        // case and shows what the database holds.
        vcl::MessageDlg(QStringLiteral("Erro ao atualizar a Distribuição Financeira. (%1)").arg(QString::fromUtf8(e.what())),
                        vcl::MsgType::Error, vcl::mbOK);
    }
    reabrePorChave(Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR");
}

// Returns true when the title may go on: outside the active state, with a zero value, or when its
// kind does not demand an apportionment. Otherwise the distributed sum must equal the title's
// value.
bool TF_Titulo_Pagar_Detalhe::Verifica_Rateio()
{
    if (!AtivaOuDesativa || !MainTable || campo("VALOR")->AsCurrency().isZero())
        return true;
    if (ValorDaConsulta("SELECT OBRIGATORIO_RATEIO_CUSTO_PAGAR FROM QUIRA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :c",
                        {campo("CODIGO_ESPECIE")->Value()})
            .toInt()
        != 1)
        return true;
    // Summed afresh from the table, so the result does not depend on when the totals query was
    // last opened.
    const rtl::Currency soma = rtl::Currency::fromDouble(ValorDaConsulta(
        "SELECT NVL(SUM(VALOR), 0) FROM QUIRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :chave", {chave()}).toDouble());
    const QString formato = QString::fromLatin1(kFormatoRateio);
    const QString textoSoma = report::formatNumber(soma, formato);
    const QString textoValor = report::formatNumber(campo("VALOR")->AsCurrency(), formato);
    // The formatted texts are compared, not the amounts, so a difference below what two decimals
    // show is ignored: 100.001 and 100.00 both read 100.00.
    if (textoSoma == textoValor)
        return true;
    if (F_GerarParcelasContasPagar)
        F_GerarParcelasContasPagar->v_new_sequencial = 0;
    // Puts the title back into edit before the message, so the user can correct it straight away.
    editaSeNecessario();
    vcl::MessageDlg(QStringLiteral("O total do rateio custo ( %1 ) não confere com o \r\nvalor do título ( %2 ) !")
                        .arg(textoSoma, textoValor),
                    vcl::MsgType::Error, vcl::mbOK);
    return false;
}

// Puts the chosen apportionment table into Edit2 and its description into Label44, which
// SpeedButton5Click later quotes in its question. Choosing nothing leaves both as they were.
void TF_Titulo_Pagar_Detalhe::SpeedButton4Click(QObject *)
{
    Edit2->setFocus();
    const QVariant tabela = framework::F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT T.ID_TABELA_RATEIO \"Tabela\", T.DESCRICAO \"Descrição\" FROM QUIRA_GER.TABELA_RATEIO T"), 1,
        2, 1, framework::pgWordSearch, {});
    if (tabela.isNull())
        return;
    Edit2->setText(tabela.toString());
    Label44->setText(
        ValorDaConsulta("SELECT DESCRICAO FROM QUIRA_GER.TABELA_RATEIO WHERE ID_TABELA_RATEIO = :t", {tabela}).toString());
}

void TF_Titulo_Pagar_Detalhe::SpeedButton5Click(QObject *)
{
    // The procedure called below gets only the title's key, so a new or changed title is saved
    // first. An edit without a new value counts only while the title has no settlement date.
    const bool valorMudou = campo("VALOR")->Value() != campo("VALOR")->OldValue();
    if (MainTable->State() == db::dsInsert || valorMudou
        || (MainTable->State() == db::dsEdit && campo("DATA_BAIXA")->IsNull())) {
        Grava();
        editaSeNecessario();
    }
    if (Edit2->text().isEmpty())
        return;
    if (vcl::MessageBox(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela %1?").arg(Label44->text()),
                        QStringLiteral(".:: Confirmação ::."), vcl::MsgType::Confirmation, vcl::mbYesNo)
        != vcl::mrYes)
        return;
    bool numero = false;
    const double tabela = Edit2->text().trimmed().toDouble(&numero);
    if (!numero)
        throw common::EConvertError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(Edit2->text()));
    db::TQuery bloco(QStringLiteral("Data_Base"));
    bloco.SQL.SetText(QStringLiteral("begin\n QUIRA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR("
                                     ":p_id_tabela_rateio, :p_sequencial_titulo_pagar);\n commit;\nend;"));
    bloco.ParamByName(QStringLiteral("p_id_tabela_rateio"))->SetAsFloat(tabela);
    bloco.ParamByName(QStringLiteral("p_sequencial_titulo_pagar"))->SetValue(chave());
    bloco.ExecSQL();
    // The procedure inserts the rows in the database and commits them itself, so the grid shows
    // them only once the query has been reopened.
    reabrePorChave(Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR");
}

} // namespace quira::payables
