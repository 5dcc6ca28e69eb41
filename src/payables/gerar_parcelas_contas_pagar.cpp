/*
 * Creates a run of instalment titles by SQL from the detail screen's current title. geraParcelas
 * on the detail screen fills the dialog, shows it modally and returns v_new_sequencial: the last
 * created key, or 0 after a cancelled or rolled back run. B_OKClick checks the input, opens the
 * transaction and loops; each pass gets its due date from vencimento, then geraParcela settles
 * number and value, inserts the row and has copiaCustos add the cost rows. The date, the cut
 * number and the value are carried from pass to pass, so the passes must run in order from 1.
 */
#include "src/payables/gerar_parcelas_contas_pagar.h"

#include "src/common/convert_error.h"
#include "src/common/rotinas_globais.h"
#include "src/framework/pesquisa_global2.h"
#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_util.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/report/display_format.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/num_edit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QScopeGuard>

namespace quira::payables {

namespace {

// What an instalment takes over from its title; the key, number, dates, value, origin,
// creator, issue date and paying company are its own.
const char *const kColunasCopiadas[] = {
    "CODIGO_EMPENHO", "CODIGO_FORNECEDOR", "MULTA", "MORA_DIARIA", "DESCONTO", "TIPO_DESCONTO", "DATA_DESCONTO",
    "SEQUENCIAL_ESPECIE_TITULO", "ABATIMENTO", "DESPESAS", "CODIGO_EMPRESA", "CODIGO_INDICE", "NUMERO_TITULO_BANCO",
    "CODIGO_OBJETO_CUSTO", "CODIGO_BANCO", "DESCONTO_DIARIO", "SEQUENCIAL_NOTA_ENTRADA", "JUROS_MULTA", "JUROS_MORA",
    "ID_CONTRATO", "VALOR_JUROS", "OBSERVACAO", "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE", "CODIGO_AGENCIA_FORNECEDOR",
    "DIGITO_AGENCIA_FORNECEDOR", "CODIGO_BANCO_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
    "TIPO_DOCUMENTO", "FINALIDADE_DOC", "TIPO_CONTA", "INSTRUCAO", "CARTEIRA", "FATOR_VENCIMENTO", "DIGITO_CODIGO_BARRA",
    "NOSSO_NUMERO"};

// Builds both column lists from the one array, so the same position in the insert list and in the
// select list is the same column. A column added to kColunasCopiadas is copied without touching
// the SQL, but must not be one that the INSERT already names outright, or it would be listed
// twice.
QString sqlInsereParcela()
{
    QStringList colunas, copias;
    for (const char *c : kColunasCopiadas) {
        colunas << QLatin1String(c);
        copias << QStringLiteral("T.") + QLatin1String(c);
    }
    // With :previsao at 0 the two CASEs keep the source's issue date and paying company; at 1 they
    // take :emissao and :local. The new row comes from a SELECT on :fonte, so a key that is not
    // stored would insert nothing and raise no error.
    return QStringLiteral(
               "INSERT INTO QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, DATA_VENCIMENTO,"
               " DATA_VENCIMENTO_ORIGINAL, VALOR, ORIGEM, CODIGO_USUARIO, USUARIO_CRIACAO, DATA_EMISSAO,"
               " CODIGO_EMPRESA_LOCAL, %1)"
               " SELECT :chave, :numero, TO_DATE(:vencimento, 'DD/MM/YYYY'), TO_DATE(:vencimento, 'DD/MM/YYYY'), :valor,"
               " :origem, UID, USER, CASE WHEN :previsao = 1 THEN :emissao ELSE T.DATA_EMISSAO END,"
               " CASE WHEN :previsao = 1 THEN :local ELSE T.CODIGO_EMPRESA_LOCAL END, %2"
               " FROM QUIRA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :fonte")
        .arg(colunas.join(QStringLiteral(", ")), copias.join(QStringLiteral(", ")));
}

// Company, kind and supplier are read from the source row because the instalment copies those
// three unchanged; the number alone is new. A NULL in one of them equals nothing in SQL, so such a
// title counts 0. The values are passed in the order :fonte, :numero.
const char *const kSqlDuplicado =
    "SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR N, QUIRA_FIN.TITULO_PAGAR T\n"
    " WHERE T.SEQUENCIAL_TITULO_PAGAR = :fonte AND N.NUMERO_TITULO = :numero AND N.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
    "   AND N.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO AND N.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR";

// One title by its key: no aggregate, whose ungrouped subquery Oracle and the server refuse.
const char *const kSqlRestoNota =
    "SELECT NVL(N.VALOR_TOTAL, 0) - NVL((SELECT SUM(X.VALOR) FROM QUIRA_FIN.TITULO_PAGAR X\n"
    "        WHERE X.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA), 0)\n"
    "  FROM QUIRA_FIN.TITULO_PAGAR T JOIN QUIRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
    " WHERE T.SEQUENCIAL_TITULO_PAGAR = :fonte";

// Runs one statement on its own query object, so a caller can keep another query open while it
// inserts. It names the same database whose transaction B_OKClick opens. A parameter used twice in
// the text, such as :vencimento, is listed once.
void executa(const QString &sql, const std::initializer_list<std::pair<const char *, QVariant>> &valores)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : valores)
        q.ParamByName(QLatin1String(nome))->SetValue(valor);
    q.ExecSQL();
}

// The server's month arithmetic: the same day, or the month's last day when the start is
// a last day or the day does not exist.
QDate somaMeses(const QDate &inicio, int meses)
{
    // ADD_MONTHS turns 30 April plus 1 into 31 May, because 30 April is a last day, where
    // QDate::addMonths would give 30 May.
    return ValorDaConsulta("SELECT ADD_MONTHS(:inicio, :meses) FROM QUIRA.DUAL", {inicio, meses}).toDate();
}

} // namespace

// Cuts at the first two separators, where '/' and '-' count alike. "123-1/4" gives prefix "123",
// suffix "4" and first counter 2; "123-1" gives the same prefix and counter with no suffix.
CorteNumero CortaNumero(const QString &numero)
{
    QString f = numero;
    f.replace(QLatin1Char('/'), QLatin1Char('-'));
    // s1 and s2 are one-based positions of the separators, 0 when there is none, which makes each
    // also the zero-based index of the character after it. For "123-1/4" they are 4 and 6.
    const int s1 = int(f.indexOf(QLatin1Char('-'))) + 1;
    const int s2 = s1 > 0 ? int(f.indexOf(QLatin1Char('-'), s1)) + 1 : 0;
    CorteNumero c;
    c.prefixo = s1 > 1 ? numero.left(s1 - 1) : QString();
    // The suffix is cut from the original text, not from the copy with replaced slashes, so
    // "10-1-2/3" keeps "2/3".
    c.sufixo = s2 >= 2 ? numero.mid(s2, 100) : QString();
    // Without a second separator the counter is the rest of the text; with one it is what lies
    // between the two, here f.mid(4, 1) = "1" for "123-1/4".
    QString parte = (s2 - 1 < s1 + 1) ? f.mid(s1, 100) : f.mid(s1, s2 - s1 - 1);
    parte = parte.trimmed();
    // A number that ends in its separator, such as "123-", is read as counter 1, so its first
    // instalment is 2.
    if (parte.isEmpty())
        parte = QStringLiteral("1");
    bool inteiro = false;
    const qint64 n = parte.toLongLong(&inteiro);
    // The source keeps its own counter and the instalments go on from the next one. A part that is
    // not an integer, as in "123-A", starts them at 1.
    c.primeiro = inteiro ? n + 1 : 1;
    return c;
}

// The suffix is joined with '/' whatever separator the source had: both "123-1/4" and "123-1-4"
// lead to "123-2/4".
QString NumeroParcela(const CorteNumero &corte, qint64 contador)
{
    QString numero = corte.prefixo + QLatin1Char('-') + QString::number(contador);
    if (!corte.sufixo.isEmpty())
        numero += QLatin1Char('/') + corte.sufixo;
    return numero;
}

// Builds the controls in code and binds the handlers after them, since the bindings need the
// controls to exist. The form keeps a pointer to the detail screen and reads the title from its
// MainTable at each use, so it follows that data set's current record.
TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(TF_Titulo_Pagar_Detalhe *detalhe)
    : TF_Single_Form(detalhe), m_detalhe(detalhe)
{
    setObjectName(QStringLiteral("F_GerarParcelasContasPagar"));
    setWindowTitle(QStringLiteral("Gerar Parcelas Contas Pagar"));
    B_OK = new vcl::TSpeedButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Grava e fecha a tela"),
                                 ToolBar1);
    auto *form = new QFormLayout(Client);
    Edit1 = new vcl::TEdit(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(80);
    form->addRow(QStringLiteral("Parcelas"), Edit1);
    LabelValorParcela = new vcl::TLabel(QStringLiteral("LabelValorParcela"), QStringLiteral("Valor Parcela"));
    Label7 = new vcl::TLabel(QStringLiteral("Label7"));
    form->addRow(LabelValorParcela, Label7);
    AdrockRadioGroup1 = new vcl::TRadioGroup(QStringLiteral("AdrockRadioGroup1"));
    // The item order must match the values of ModoVencimento, because modo() casts the index
    // straight to the enum.
    AdrockRadioGroup1->setItems({QStringLiteral("Data Fixa"), QStringLiteral("Dia Fixo"), QStringLiteral("Projeção Dias")});
    form->addRow(AdrockRadioGroup1);
    cxDateEdit1 = new vcl::TDateEdit(QStringLiteral("cxDateEdit1"));
    form->addRow(QStringLiteral("Prazo"), cxDateEdit1);
    edtDiaFixo = new vcl::TNumEdit(QStringLiteral("edtDiaFixo"));
    edtDiaFixo->setDecimals(0);
    form->addRow(QStringLiteral("Dia"), edtDiaFixo);
    Edit2 = new vcl::TEdit(QStringLiteral("Edit2"));
    Edit2->setText(QStringLiteral("30"));
    Edit2->setMaximumWidth(80);
    form->addRow(QStringLiteral("Dias"), Edit2);
    cxRadioGroup1 = new vcl::TRadioGroup(QStringLiteral("cxRadioGroup1"));
    // previsao() tests for index 1, so the forecast item has to stay second.
    cxRadioGroup1->setItems({QStringLiteral("Manter  Origem"), QStringLiteral("Previsão")});
    form->addRow(cxRadioGroup1);
    Panel2 = new vcl::TPanel(QStringLiteral("Panel2"));
    auto *local = new QFormLayout(Panel2);
    local->setContentsMargins(0, 0, 0, 0);
    EditEmpresaLocal = new vcl::TEdit(QStringLiteral("EditEmpresaLocal"));
    EditEmpresaLocal->setMaximumWidth(80);
    B_Local = new vcl::TSpeedButton(QStringLiteral("B_Local"), QStringLiteral("..."));
    Label10 = new vcl::TLabel(QStringLiteral("Label10"));
    auto *linhaLocal = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{EditEmpresaLocal, B_Local, Label10})
        linhaLocal->addWidget(w);
    local->addRow(QStringLiteral("Local"), linhaLocal);
    cxDateEdit2 = new vcl::TDateEdit(QStringLiteral("cxDateEdit2"));
    local->addRow(QStringLiteral("Emissão"), cxDateEdit2);
    form->addRow(Panel2);
    resize(460, 420);

    OnShow = [this](QObject *s) { FormShow(s); };
    vcl::events(Edit1).OnExit = [this](QObject *s) { Edit1Exit(s); };
    // QRadioButton::clicked comes from a click and not from checking a button in code, so code
    // that selects a mode must call AdrockRadioGroup1Click itself, as geraParcelas does.
    for (int i = 0; i < AdrockRadioGroup1->count(); ++i)
        connect(AdrockRadioGroup1->button(i), &QRadioButton::clicked, this,
                [this] { vcl::guarded(AdrockRadioGroup1, [this] { AdrockRadioGroup1Click(); }); });
    for (int i = 0; i < cxRadioGroup1->count(); ++i)
        connect(cxRadioGroup1->button(i), &QRadioButton::clicked, this,
                [this] { vcl::guarded(cxRadioGroup1, [this] { cxRadioGroup1Click(); }); });
    vcl::events(B_Local).OnClick = [this](QObject *s) { B_LocalClick(s); };
    vcl::events(EditEmpresaLocal).OnExit = [this](QObject *s) { EditEmpresaLocalExit(s); };
    vcl::events(EditEmpresaLocal).OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) {
        EditEmpresaLocalKeyDown(s, k, m);
    };
    vcl::events(B_OK).OnClick = [this](QObject *s) { B_OKClick(s); };
}

bool TF_GerarParcelasContasPagar::previsao() const { return cxRadioGroup1->itemIndex() == 1; }

ModoVencimento TF_GerarParcelasContasPagar::modo() const
{
    return static_cast<ModoVencimento>(AdrockRadioGroup1->itemIndex());
}

// Resets what an earlier showing of the same dialog may have left: the forecast choice, its panel
// and the key. Clearing the key here makes a dialog closed without a run return 0.
void TF_GerarParcelasContasPagar::FormShow(QObject *)
{
    bool ok = false;
    const int n = Edit1->text().trimmed().toInt(&ok);
    // Rewrites the count in plain form, "007" as "7"; text that is no integer stays as it is and
    // is refused in B_OKClick.
    if (ok)
        Edit1->setText(QString::number(n));
    v_new_sequencial = 0;
    cxRadioGroup1->setItemIndex(0);
    Panel2->setVisible(false);
}

// Refuses an empty count and pulls the focus back. Other text passes here, as the integer test
// belongs to B_OKClick.
void TF_GerarParcelasContasPagar::Edit1Exit(QObject *)
{
    if (Edit1->text().isEmpty()) {
        vcl::MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), vcl::MsgType::Error, vcl::mbOK);
        Edit1->setFocus();
        return;
    }
    LabelValorParcela->setVisible(true);
    Label7->setVisible(true);
}

// Shows the input that goes with the chosen mode and hides the other two. geraParcelas also calls
// it to bring the controls in line before the dialog appears.
void TF_GerarParcelasContasPagar::AdrockRadioGroup1Click()
{
    const ModoVencimento m = modo();
    cxDateEdit1->setVisible(m == ModoVencimento::DataFixa);
    // Choosing the fixed date loads the title's original due date again, over a date typed
    // earlier. The control keeps its date when hidden, and B_OKClick reads it as the starting date
    // in the other modes too.
    if (m == ModoVencimento::DataFixa)
        cxDateEdit1->setDate(m_detalhe->MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->AsDate());
    edtDiaFixo->setVisible(m == ModoVencimento::DiaFixo);
    Edit2->setVisible(m == ModoVencimento::ProjecaoDias);
}

// Each click on the forecast item refills company and issue date from the title, so values typed
// before it are replaced. Going back to the first item just hides the panel.
void TF_GerarParcelasContasPagar::cxRadioGroup1Click()
{
    Panel2->setVisible(previsao());
    if (!previsao())
        return;
    db::TDataSet &titulo = *m_detalhe->MainTable;
    EditEmpresaLocal->setText(titulo.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->AsString());
    Label10->setText(titulo.FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL"))->AsString());
    cxDateEdit2->setDate(titulo.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDate());
}

void TF_GerarParcelasContasPagar::B_LocalClick(QObject *)
{
    const QVariant codigo = framework::F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\""
                       " FROM QUIRA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA IN"
                       " (SELECT EP.CODIGO_EMPRESA FROM QUIRA.EMPRESAS_PERMITIDAS EP)"),
        1, 2, 1, framework::pgWordSearch);
    // A null result means that no company was picked, and the code already in the box stays.
    if (codigo.isNull())
        return;
    EditEmpresaLocal->setText(codigo.toString());
    // Setting the text does not move the focus, so the exit handler is called directly to bring
    // the name in Label10 up to date.
    EditEmpresaLocalExit(EditEmpresaLocal);
}

// Looks up the name for the typed code. An empty box returns early and leaves the last name in
// place; the missing code is refused later, in B_OKClick.
void TF_GerarParcelasContasPagar::EditEmpresaLocalExit(QObject *)
{
    if (EditEmpresaLocal->text().trimmed().isEmpty())
        return;
    Label10->setText(common::BuscaValor(QStringLiteral("QUIRA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                        QStringLiteral("CODIGO_EMPRESA"), {}, EditEmpresaLocal->text().trimmed().toDouble())
                         .toString());
}

// F3 goes through the button's click, so the keyboard and the mouse share B_LocalClick.
void TF_GerarParcelasContasPagar::EditEmpresaLocalKeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_F3)
        B_Local->click();
}

// With a start on 10 January and 30 days, the passes of a non-leap year fall on 9 February and 11
// March, each counted from the one before. The fixed date mode gives every pass the starting date.
QDate TF_GerarParcelasContasPagar::vencimento(int i, const QDate &anterior, const QDate &inicio) const
{
    switch (modo()) {
    case ModoVencimento::ProjecaoDias:
        return anterior.addDays(Edit2->text().trimmed().toInt());
    case ModoVencimento::DiaFixo:
        // Counts from the start and not from the previous date, so a short month does not shift
        // the later ones: 30 January gives 28 February and then 30 March, whereas one month on
        // from 28 February would be 31 March.
        return somaMeses(inicio, i);
    case ModoVencimento::DataFixa:
        break;
    }
    return inicio;
}

// The order matters: the count and the confirmation come first, then pending edits are saved, then
// the forecast fields are checked, and the transaction opens last. No message box that waits for a
// decision is shown while it is open.
void TF_GerarParcelasContasPagar::B_OKClick(QObject *)
{
    bool inteiro = false;
    const int n = Edit1->text().trimmed().toInt(&inteiro);
    if (!inteiro)
        throw common::EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(Edit1->text()));
    if (vcl::MessageBox(QStringLiteral("Confirma a criação das parcelas?"), QStringLiteral(".:: Confirmação ::."),
                        vcl::MsgType::Confirmation, vcl::mbYesNo)
        != vcl::mrYes) {
        Edit1->setFocus();
        return;
    }
    db::TDataSet &titulo = *m_detalhe->MainTable;
    // The instalments are copied from the stored row, so a title still being edited or inserted
    // has to go through Grava first. This happens before StartTransaction, outside the run's own
    // rollback.
    if (m_detalhe->AtivaOuDesativa && titulo.FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull()
        && (titulo.State() == db::dsEdit || titulo.State() == db::dsInsert))
        m_detalhe->Grava();
    // Nothing is written before the forecast's company and issue date are known.
    if (previsao() && n > 0) {
        if (EditEmpresaLocal->text().trimmed().isEmpty()) {
            vcl::MessageDlg(QStringLiteral("É necessário informar a Empresa Local!  "), vcl::MsgType::Error, vcl::mbOK);
            rtl::Abort();
        }
        if (cxDateEdit2->isEmpty()) {
            vcl::MessageDlg(QStringLiteral("É necessário informar data de Emissão!  "), vcl::MsgType::Error, vcl::mbOK);
            rtl::Abort();
        }
    }
    // Each instalment gets the title's full value; it is not divided by the count. geraParcela
    // takes this variable by reference and may replace it on the last pass.
    double valor = titulo.FieldByName(QStringLiteral("VALOR"))->AsFloat();
    const QDate inicio = cxDateEdit1->date();
    db::TDatabase &base = *db::TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    base.StartTransaction();
    // Runs on each way out before dismiss(), a failed Commit included. The key is cleared as well,
    // since the title it names no longer exists after the rollback and geraParcelas would return
    // it.
    auto desfaz = qScopeGuard([&] {
        base.Rollback();
        v_new_sequencial = 0;
    });
    QDate data = inicio;
    CorteNumero corte;
    // data goes in as the previous due date and comes out as this one; corte is filled on pass 1
    // and reused by the later passes.
    for (int i = 1; i <= n; ++i) {
        data = vencimento(i, data, inicio);
        // Checked again before each instalment; a refusal on a later pass also undoes the earlier
        // ones through desfaz.
        if (!m_detalhe->Verifica_Rateio())
            rtl::Abort();
        geraParcela(i, n, data, corte, valor);
    }
    base.Commit();
    desfaz.dismiss();
    vcl::MessageDlg(QStringLiteral("Parcelas geradas com sucesso !"), vcl::MsgType::Information, vcl::mbOK);
    // The dialog is not closed here. Another run on the same title starts counting from that
    // title's number again, so it meets the numbers just created in the duplicate check.
    Edit1->setFocus();
}

// Writes one instalment: key, value, number, duplicate check, title row, cost rows. The checks
// precede the INSERT, and the value must be final before it because copiaCustos spreads the same
// amount.
void TF_GerarParcelasContasPagar::geraParcela(int i, int total, const QDate &vencimento, CorteNumero &corte,
                                              double &valor)
{
    db::TDataSet &titulo = *m_detalhe->MainTable;
    const QString origem =
        previsao() ? QStringLiteral("P") : titulo.FieldByName(QStringLiteral("ORIGEM"))->AsString();
    const double chave = common::ProximoSequencial(QStringLiteral("QUIRA_FIN.SQ_TITULO_PAGAR"));
    // Overwritten on each pass, so the key of the last instalment is the one the caller gets.
    v_new_sequencial = chave;
    const QVariant fonte = titulo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    // The last instalment of a title tied to an incoming invoice closes that invoice. Forecasts
    // are left out, whether chosen in the dialog or because the title itself already has origin P.
    if (i == total && origem != QLatin1String("P")
        && !titulo.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->IsNull()) {
        // The sum includes the rows this transaction has just inserted. With an invoice of 1000
        // whose one title is 300 and three instalments, two take 300 each, the sum is 900 and the
        // last gets 100.
        const double resto = ValorDaConsulta(kSqlRestoNota, {fonte}).toDouble();
        // Full-value instalments may already have taken the invoice's whole total.
        if (resto <= 0) {
            vcl::MessageDlg(
                QStringLiteral("Operação não permitida! As parcelas ultrapassam o valor total da Nota de Entrada!"),
                vcl::MsgType::Warning, vcl::mbOK);
            rtl::Abort();
        }
        valor = resto;
        Label7->setText(report::formatNumber(rtl::Currency::fromDouble(valor), QStringLiteral("#,##0.00")));
    }
    // The source number is read and cut once; later passes only move the counter.
    if (i == 1)
        corte = CortaNumero(ValorDaConsulta("SELECT NUMERO_TITULO FROM QUIRA_FIN.TITULO_PAGAR"
                                            " WHERE SEQUENCIAL_TITULO_PAGAR = :fonte",
                                            {fonte})
                                .toString());
    // For "123-1" the first counter is 2, so three passes give "123-2", "123-3" and "123-4".
    v_numero_titulo = NumeroParcela(corte, corte.primeiro + i - 1);
    if (ValorDaConsulta(kSqlDuplicado, {fonte, v_numero_titulo}).toInt() > 0) {
        vcl::MessageDlg(QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, "
                                       "fornecedor, espécie e empresa!"),
                        vcl::MsgType::Warning, vcl::mbOK);
        rtl::Abort();
    }
    // When the panel does not apply, :previsao is 0 and the company and issue date go in as nulls,
    // which the CASEs never select.
    const bool comPainel = previsao() && Panel2->isVisible();
    executa(sqlInsereParcela(),
            {{"chave", chave},
             {"numero", v_numero_titulo},
             {"vencimento", vencimento.toString(QStringLiteral("dd/MM/yyyy"))},
             {"valor", valor},
             {"origem", origem},
             {"previsao", comPainel ? 1 : 0},
             {"emissao", comPainel ? QVariant(cxDateEdit2->date()) : QVariant()},
             {"local", comPainel ? QVariant(EditEmpresaLocal->text().trimmed().toDouble()) : QVariant()},
             {"fonte", fonte}});
    // Comes after the title's INSERT, because the cost rows carry the new title's key.
    copiaCustos(fonte.toDouble(), chave, valor);
}

// The title's cost rows, the last one taking what makes them total the instalment's value.
void TF_GerarParcelasContasPagar::copiaCustos(double origem, double destino, double valor)
{
    // If the new title already has cost rows, copying would add a second set and the total would
    // no longer be its value.
    if (ValorDaConsulta("SELECT COUNT(*) FROM QUIRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t", {destino})
            .toInt()
        > 0)
        return;
    db::TQuery linhas(QStringLiteral("Data_Base"));
    // The ORDER BY settles which row is last, and that row absorbs the difference.
    linhas.SQL.SetText(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR"
                                      " FROM QUIRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t"
                                      " ORDER BY ID_CUSTO_TITULO_PAGAR"));
    linhas.ParamByName(QStringLiteral("t"))->SetAsFloat(origem);
    linhas.Open();
    rtl::Currency soma;
    for (linhas.First(); !linhas.Eof(); linhas.Next())
        soma = soma + linhas.FieldByName(QStringLiteral("VALOR"))->AsCurrency();
    // With rows of 60 and 40 and an instalment of 70 the difference is -30: the first row stays 60
    // and the last becomes 10. It is 0 when the rows already total the value.
    const rtl::Currency diferenca = rtl::Currency::fromDouble(valor) - soma;
    // Counts down to 0 on the last row, so the difference is added once. A title without cost rows
    // skips the loop and the instalment gets none.
    int restantes = linhas.RecordCount();
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        rtl::Currency parte = linhas.FieldByName(QStringLiteral("VALOR"))->AsCurrency();
        if (--restantes == 0)
            parte = parte + diferenca;
        executa(QStringLiteral("INSERT INTO QUIRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
                               " CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR)"
                               " VALUES (QUIRA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :destino, :objeto, :empenho, :origem,"
                               " :historico, :valor)"),
                {{"destino", destino},
                 {"objeto", linhas.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value()},
                 {"empenho", linhas.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value()},
                 {"origem", linhas.FieldByName(QStringLiteral("ORIGEM"))->Value()},
                 {"historico", linhas.FieldByName(QStringLiteral("ID_HISTORICO"))->Value()},
                 {"valor", parte.toDouble()}});
    }
}

// --- the detail screen's side: what the dialog starts from, and the key it leaves.

double TF_Titulo_Pagar_Detalhe::geraParcelas()
{
    // The dialog is a shared instance, so its starting values are set again on each call.
    TF_GerarParcelasContasPagar &d = *F_GerarParcelasContasPagar;
    d.Edit1->setText(QStringLiteral("1"));
    d.Label7->setText(report::formatNumber(campo("VALOR")->AsCurrency(), QStringLiteral("##,###,##0.00")));
    // Set although the starting mode hides this control: the first due date is counted from it.
    d.cxDateEdit1->setDate(campo("DATA_VENCIMENTO_ORIGINAL")->AsDate());
    d.AdrockRadioGroup1->setItemIndex(int(ModoVencimento::ProjecaoDias));
    d.AdrockRadioGroup1Click();
    d.ShowModal();
    // ShowModal returns after the dialog closes; by then the key has been set by a committed run
    // or is still the 0 from FormShow.
    return d.v_new_sequencial;
}

} // namespace quira::payables
