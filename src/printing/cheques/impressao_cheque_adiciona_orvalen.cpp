/*
 * Lets the user pick cheques of one account and add them to the print list kept in WORK_CHEQUE.
 * The radio buttons choose between cheques without a number and those already numbered within a
 * period; consulta fills the grid accordingly. OK or a double click goes to adiciona, which writes
 * the current row to the list, has the calling screen reopen its own list and runs the query
 * again. The account comes from that screen, m_tela, which must be set up before any query runs.
 */
#include "src/printing/cheques/impressao_cheque_adiciona_orvalen.h"

#include "src/printing/cheques/impressao_cheque_orvalen.h"

#include "platform/db/field.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quira::printing {

namespace {

// A cheque already in the list is not offered again.
const QString kSqlNaoImpressos = QStringLiteral(
    "select m.DOCUMENTO, m.NOMINAL, m.VALOR, m.SEQUENCIAL_MOVIMENTO_BANCARIO"
    " from QUIRA_FIN.MOVIMENTO_BANCARIO m"
    " where m.SEQUENCIAL_CONTA_CORRENTE = :seq_conta and m.CODIGO_ESPECIE_MOVIMENTO = 'CHE' and m.DOCUMENTO = '-'"
    " and not exists (select 1 from WORK_CHEQUE w"
    "                  where w.SEQUENCIAL_MOVIMENTO_BANCARIO = m.SEQUENCIAL_MOVIMENTO_BANCARIO and w.IMPRIME = 1)"
    " order by m.DOCUMENTO, m.SEQUENCIAL_MOVIMENTO_BANCARIO");
// A document other than "-" marks a cheque that already has its number. trunc drops the time of
// day, so a cheque entered at 15:30 on the last day of the period is still found.
const QString kSqlImpressos = QStringLiteral(
    "select m.DOCUMENTO, m.NOMINAL, m.VALOR, m.SEQUENCIAL_MOVIMENTO_BANCARIO"
    " from QUIRA_FIN.MOVIMENTO_BANCARIO m"
    " where m.SEQUENCIAL_CONTA_CORRENTE = :seq_conta and m.CODIGO_ESPECIE_MOVIMENTO = 'CHE' and m.DOCUMENTO <> '-'"
    " and trunc(m.DATA) between :de and :ate"
    " and not exists (select 1 from WORK_CHEQUE w"
    "                  where w.SEQUENCIAL_MOVIMENTO_BANCARIO = m.SEQUENCIAL_MOVIMENTO_BANCARIO and w.IMPRIME = 1)"
    " order by m.DOCUMENTO, m.SEQUENCIAL_MOVIMENTO_BANCARIO");
// Looks for the row whatever its flag, since a row with IMPRIME off has to be updated and not
// inserted a second time.
const QString kSqlLinhaDaLista =
    QStringLiteral("select IMPRIME from WORK_CHEQUE where SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento");
const QString kSqlVoltaALista =
    QStringLiteral("update WORK_CHEQUE set IMPRIME = 1 where SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento");
// Copies the data from the bank movement itself rather than from the grid, and turns IMPRIME on
// from the start.
const QString kSqlPoeNaLista = QStringLiteral(
    "insert into WORK_CHEQUE (DOCUMENTO, NOMINAL, VALOR, IMPRIME, RECIBO, SEQUENCIAL_MOVIMENTO_BANCARIO,"
    " SEQUENCIAL_CONTA_CORRENTE, DATA)"
    " select DOCUMENTO, NOMINAL, VALOR, 1, IMPRIME_RECIBO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA"
    " from QUIRA_FIN.MOVIMENTO_BANCARIO where SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento");

// Does not return: Abort leaves the running action, so callers need no return after it and nothing
// below the call is executed.
[[noreturn]] void recusa(const QString &texto, QWidget *foco)
{
    vcl::MessageDlg(texto, vcl::MsgType::Error, vcl::mbOK);
    foco->setFocus();
    rtl::Abort();
}

// Uses a query of its own, so the rows shown by Q_Cheques stay open. The statement must have the
// parameter `movimento`.
void executa(const QString &sql, qint64 movimento)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("movimento"))->SetAsLargeInt(movimento);
    q.ExecSQL();
}

} // namespace

TF_Impressao_Cheque_Adiciona_Orvalen::TF_Impressao_Cheque_Adiciona_Orvalen(TF_Impressao_Cheque_Orvalen *tela)
    : TF_Single_Form(tela), m_tela(tela)
{
    setObjectName(QStringLiteral("F_Impressao_Cheque_Adiciona_Orvalen"));
    setWindowTitle(QStringLiteral("Adicionar Cheques"));
    // B_Sair serves here as the button that adds, because its click runs adiciona; leaving the
    // form without adding is the job of B_Cancela, created just below.
    B_Sair->setText(QStringLiteral("&OK"));
    B_Sair->setToolTip(QString());
    B_Cancela = new vcl::TSpeedButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {}, ToolBar1);
    Q_Cheques.Name = QStringLiteral("Q_Cheques");
    Q_Cheques.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Cheques.AfterOpen = [](db::TDataSet &d) {
        d.FieldByName(QStringLiteral("VALOR"))->DisplayFormat = QStringLiteral("###,###,##0.00");
    };
    DS_Cheques.SetDataSet(&Q_Cheques);

    auto *layout = new QVBoxLayout(Client);
    auto *escolha = new QHBoxLayout;
    layout->addLayout(escolha);
    RadioButton_NaoImpressos = new vcl::TRadioButton(QStringLiteral("RadioButton_NaoImpressos"), QStringLiteral("Não Impressos"));
    RadioButton_Impressos = new vcl::TRadioButton(QStringLiteral("RadioButton_Impressos"), QStringLiteral("Impressos"));
    DateEdit1 = new vcl::TDateEdit(QStringLiteral("DateEdit1"));
    DateEdit2 = new vcl::TDateEdit(QStringLiteral("DateEdit2"));
    b_executa = new vcl::TButton(QStringLiteral("b_executa"), QStringLiteral("Executa a consulta"));
    b_executa->setToolTip(QStringLiteral("Executa a consulta"));
    for (QWidget *w : std::initializer_list<QWidget *>{RadioButton_NaoImpressos, RadioButton_Impressos, DateEdit1,
                                                       DateEdit2, b_executa})
        escolha->addWidget(w);
    escolha->addStretch();
    DBGrid1 = new vcl::TDBGrid(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{QStringLiteral("DOCUMENTO"), QStringLiteral("Nº"), 90},
                         {QStringLiteral("NOMINAL"), QStringLiteral("Nominal"), 320},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 120, Qt::AlignRight}});
    DBGrid1->setReadOnly(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setDataSource(&DS_Cheques);
    layout->addWidget(DBGrid1, 1);

    RadioButton_NaoImpressos->setChecked(true);
    // Called by hand because setChecked does not emit clicked; without it the date fields would
    // start enabled.
    RadioButtonClick();
    // Nothing has been queried yet. From here on consulta decides whether the button is enabled.
    B_Sair->setEnabled(false);
    for (vcl::TRadioButton *r : {RadioButton_NaoImpressos, RadioButton_Impressos})
        connect(r, &QRadioButton::clicked, this, [this, r] { vcl::guarded(r, [this] { RadioButtonClick(); }); });
    vcl::events(B_Cancela).OnClick = [this](QObject *s) { B_CancelaClick(s); };
    vcl::events(b_executa).OnClick = [this](QObject *s) { b_executaClick(s); };
    // Qt delivers a scroll area's mouse events to its viewport, so the handler is attached there
    // and passes on the grid as the sender.
    vcl::events(DBGrid1->viewport()).OnDblClick = [this](QObject *) { DBGrid1DblClick(DBGrid1); };
    resize(640, 400);
}

// The member DS_Cheques is destroyed before the base class deletes the grid, so the grid is
// detached first.
TF_Impressao_Cheque_Adiciona_Orvalen::~TF_Impressao_Cheque_Adiciona_Orvalen() { DBGrid1->setDataSource(nullptr); }

void TF_Impressao_Cheque_Adiciona_Orvalen::RadioButtonClick()
{
    const bool impressos = RadioButton_Impressos->isChecked();
    // Dates are meaningless for cheques not yet printed; clearing them means that going back to
    // the printed ones asks for a new period.
    if (!impressos) {
        DateEdit1->setEmpty();
        DateEdit2->setEmpty();
    }
    DateEdit1->setEnabled(impressos);
    DateEdit2->setEnabled(impressos);
}

void TF_Impressao_Cheque_Adiciona_Orvalen::b_executaClick(QObject *)
{
    // Takes the focus out of the date fields before their values are read. If the period is
    // refused, recusa puts it back on the first date.
    DBGrid1->setFocus();
    consulta();
}

void TF_Impressao_Cheque_Adiciona_Orvalen::consulta()
{
    const bool impressos = RadioButton_Impressos->isChecked();
    if (impressos) {
        // Checked before the query is closed, so a refused period leaves the previous rows on the
        // screen.
        if (DateEdit1->isEmpty() || DateEdit2->isEmpty())
            recusa(QStringLiteral("Período inicial e/ou final não pode ficar em branco !"), DateEdit1);
        // Equal dates pass and give a period of a single day.
        if (DateEdit2->date() < DateEdit1->date())
            recusa(QStringLiteral("Período inicial não pode ser maior que o final !"), DateEdit1);
    }
    Q_Cheques.Close();
    // The text goes in before the parameters because they belong to it: `de` and `ate` exist only
    // in the query for printed cheques, so they are bound only in that case.
    Q_Cheques.SQL.SetText(impressos ? kSqlImpressos : kSqlNaoImpressos);
    Q_Cheques.ParamByName(QStringLiteral("seq_conta"))->SetAsInteger(m_tela->seq_conta);
    if (impressos) {
        Q_Cheques.ParamByName(QStringLiteral("de"))->SetAsDate(DateEdit1->date());
        Q_Cheques.ParamByName(QStringLiteral("ate"))->SetAsDate(DateEdit2->date());
    }
    Q_Cheques.Open();
    // Without rows there is nothing to add, and the double click obeys this same state.
    B_Sair->setEnabled(!Q_Cheques.IsEmpty());
}

void TF_Impressao_Cheque_Adiciona_Orvalen::B_SairClick(QObject *) { adiciona(); }

void TF_Impressao_Cheque_Adiciona_Orvalen::DBGrid1DblClick(QObject *)
{
    // A double click does not go through the button, so the button's state has to be checked here.
    if (B_Sair->isEnabled())
        adiciona();
}

void TF_Impressao_Cheque_Adiciona_Orvalen::adiciona()
{
    // Covers a call made before the first query or on an empty result, where there is no current
    // row to read.
    if (!Q_Cheques.Active() || Q_Cheques.IsEmpty())
        return;
    const qint64 movimento = Q_Cheques.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"))->AsLargeInt();
    // The grid may be older than the list: a cheque added since the query ran would still be
    // showing. The flag is therefore read again just before writing.
    db::TQuery linha(QStringLiteral("Data_Base"));
    linha.SQL.SetText(kSqlLinhaDaLista);
    linha.ParamByName(QStringLiteral("movimento"))->SetAsLargeInt(movimento);
    linha.Open();
    // IsEmpty is tested first because without a row there is no flag to read. What remains after
    // this check is either no row, which is inserted, or a row with IMPRIME off, which is turned
    // on again.
    if (!linha.IsEmpty() && linha.Fields[0]->AsInteger() == 1)
        recusa(QStringLiteral("Este registro já existe !"), DBGrid1);
    // A row a Cheque action took off comes back with the number it was given.
    executa(linha.IsEmpty() ? kSqlPoeNaLista : kSqlVoltaALista, movimento);
    linha.Close();
    // Must come after the write, so that the calling screen picks up the new row.
    m_tela->ReabreLista();
    // The added cheque now has IMPRIME = 1 and drops out of the grid; if it was the last one, the
    // button is disabled. The options and dates are read afresh, so the result follows what is on
    // the screen now, not what the previous query used.
    consulta();
}

// Cheques already added stay in the list, since each one was written when it was chosen.
void TF_Impressao_Cheque_Adiciona_Orvalen::B_CancelaClick(QObject *) { Close(); }

} // namespace quira::printing
