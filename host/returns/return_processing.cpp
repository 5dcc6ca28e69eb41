#include "host/returns/return_processing.h"

#include "host/returns/return_screen.h"
#include "host/statement.h"

#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/vcl/dialogs.h"

#include <QDate>
#include <QStringList>
#include <QToolButton>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

namespace host {

namespace {

enum class Kind { Paid, Refused, Returned, Pending, Ignored };

// What each verdict of the grid asks of processing. An item the file answers more than
// once is decided by the answer of lowest rank: a money fact stands over any other word
// of the same file (the money sent back, then the payment), a refusal over nothing else.
// A row the reader marked as not deciding its item is passed over.
struct VerdictRule {
    const char *situacao;
    Kind kind;
    int rank;
};
constexpr VerdictRule kVerdicts[] = {
    {"DEVOLVIDO", Kind::Returned, 0},  {"OK", Kind::Paid, 1},          {"BLOQUEADO", Kind::Pending, 2},
    {"A CONFERIR", Kind::Pending, 2},  {"REJEITADO", Kind::Refused, 3}, {"RESPONDIDO DE NOVO", Kind::Ignored, 9},
};
// Scheduled, or answered without a verdict; any word no rule knows records nothing either.
constexpr VerdictRule kNoVerdict{"", Kind::Pending, 4};
constexpr VerdictRule kUnknownVerdict{"", Kind::Pending, 2};

// One row of the grid, as processing reads it.
struct Answer {
    Kind kind = Kind::Pending;
    int rank = 0;
    bool transfer = false;
    qint64 item = 0;
    qint64 modality = 0;  // the grid's modality row, 0 when it gives none
    QDate date;
    double amount = 0;
    QString reference;
};

const VerdictRule &ruleFor(const QString &situacao)
{
    if (situacao.isEmpty())
        return kNoVerdict;
    for (const VerdictRule &rule : kVerdicts)
        if (situacao == QLatin1String(rule.situacao))
            return rule;
    return kUnknownVerdict;
}

QString text(db::TDataSet &grid, const char *column)
{
    const db::TField *field = grid.FindField(QLatin1String(column));
    return field ? field->AsString().trimmed() : QString();
}

Answer answerOf(db::TDataSet &grid, bool scheduling)
{
    const VerdictRule &rule = ruleFor(text(grid, "SITUACAO"));
    Answer a{rule.kind, rule.rank};
    // An item the bank only scheduled is not paid yet, whatever its row says.
    const bool scheduled = grid.FieldByName(QStringLiteral("AGENDAMENTO"))->AsInteger() == 1 || scheduling;
    if (a.kind == Kind::Paid && scheduled)
        a = {kNoVerdict.kind, kNoVerdict.rank};
    a.transfer = text(grid, "TIPO") == QLatin1String("T");
    QString digits;
    for (const QChar c : text(grid, "NUMERO_PAGAMENTO"))
        if (c.isDigit())
            digits += c;
    a.item = digits.size() <= 18 ? digits.toLongLong() : 0;
    a.modality = grid.FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->AsLargeInt();
    const db::TField *date = grid.FieldByName(QStringLiteral("DATA_PAGAMENTO"));
    if (!date->IsNull())
        a.date = date->AsDate();
    a.amount = grid.FieldByName(QStringLiteral("VALOR_PAGAMENTO"))->AsFloat();
    a.reference = text(grid, "REFERENCIA_BANCO");
    // A payment without its date or amount cannot be settled: it is left as the bank's
    // other words are, unrecorded.
    if (a.kind == Kind::Paid && (!a.date.isValid() || a.amount <= 0))
        a = {kNoVerdict.kind, kNoVerdict.rank};
    return a;
}

// The deciding answer of each item the grid names, walked without moving the grid.
std::vector<Answer> decidingAnswers(db::TDataSet &grid, bool scheduling, int &unidentified)
{
    std::map<std::pair<bool, qint64>, Answer> items;
    const bool pending = grid.ControlsNotifyPending();
    grid.DisableControls();
    const db::TBookmark at = grid.GetBookmark();
    for (grid.First(); !grid.Eof(); grid.Next()) {
        const Answer a = answerOf(grid, scheduling);
        if (a.kind == Kind::Ignored)
            continue;
        if (a.item <= 0) {
            ++unidentified;
            continue;
        }
        const auto [place, added] = items.try_emplace({a.transfer, a.item}, a);
        if (!added && a.rank < place->second.rank)
            place->second = a;
    }
    if (grid.BookmarkValid(at))
        grid.GotoBookmark(at);
    grid.EnableControlsAfterWalk(pending);
    std::vector<Answer> answers;
    for (auto &[key, a] : items)
        answers.push_back(a);
    return answers;
}

qint64 nextKey(const char *sequence)
{
    Statement q(QStringLiteral("select QUIRA_FIN.%1.NEXTVAL as CHAVE from DUAL").arg(QLatin1String(sequence)));
    q.Open();
    return q.FieldByName(QStringLiteral("CHAVE"))->AsLargeInt();
}

// An electronic item of a batch written to a file, with what settling it needs.
const QString kSqlItem = QStringLiteral(
    "select I.SEQUENCIAL_TITULO_PAGAR, I.ID_TITULO_PAGAR_MODALIDADE, I.RETORNO, I.SEQUENCIAL_PAGAMENTO_TITULO,"
    " I.SEQUENCIAL_PAGAMENTO, P.SEQUENCIAL_CONTA_CORRENTE, P.NUMERO_PAGAMENTO, P.CODIGO_EMPRESA,"
    " coalesce(PP.CODIGO_TIPO_BAIXA, T.CODIGO_TIPO_BAIXA) as CODIGO_TIPO_BAIXA"
    " from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
    " join QUIRA_FIN.PAGAMENTO_ELETRONICO P on P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO"
    " join QUIRA_FIN.TITULO_PAGAR T on T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
    " left join QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO PP on PP.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE"
    " where I.SEQUENCIAL_ITEM_PAGAMENTO = :item and P.NOME_ARQUIVO is not null");

// Each answer moves an item only from the states it may find it in, so a second
// processing of the same answer changes nothing: paid ("O") from unanswered or refused (a
// payment the bank made stands, even after a refusal); refused ("R") from unanswered; sent
// back ("D") from paid, or from unanswered. A title whose items are refused or sent back
// may go into a new batch; one paid and sent back is never settled again by the old
// answer of its payment.
const QString kSqlConfirm = QStringLiteral(
    "update QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO set RETORNO = 'O', REFERENCIA_BANCO = :referencia,"
    " SEQUENCIAL_PAGAMENTO_TITULO = :pagamento_titulo where SEQUENCIAL_ITEM_PAGAMENTO = :item"
    " and (RETORNO is null or RETORNO = 'R')");
const QString kSqlRefuse = QStringLiteral(
    "update QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO set RETORNO = 'R' where SEQUENCIAL_ITEM_PAGAMENTO = :item"
    " and RETORNO is null");
const QString kSqlSentBackUnpaid = QStringLiteral(
    "update QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO set RETORNO = 'D' where SEQUENCIAL_ITEM_PAGAMENTO = :item"
    " and RETORNO is null");
const QString kSqlGiveBack = QStringLiteral(
    "update QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO set RETORNO = 'D', SEQUENCIAL_PAGAMENTO_TITULO = null"
    " where SEQUENCIAL_ITEM_PAGAMENTO = :item and RETORNO = 'O'");
const QString kSqlTransfer = QStringLiteral(
    "update QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA set RETORNO = :retorno,"
    " REFERENCIA_BANCO = case when :retorno = 'O' then :referencia else REFERENCIA_BANCO end"
    " where ID_ITEM_PAGAMENTO_TRANSF = :item and coalesce(RETORNO, '-') = :antes"
    " and exists (select 1 from QUIRA_FIN.PAGAMENTO_ELETRONICO P"
    " where P.SEQUENCIAL_PAGAMENTO = QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA.SEQUENCIAL_PAGAMENTO"
    " and P.NOME_ARQUIVO is not null)");

// The settlement of a paid item, as a payment of its title through a movement of the
// paying account, dated and valued as the bank paid it.
const QString kSqlMovement = QStringLiteral(
    "insert into QUIRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, ESPECIE,"
    " DOCUMENTO, DATA, VALOR, CODIGO_EMPRESA) values (:chave, :conta, 'PE', :documento, :data, :valor, :empresa)");
const QString kSqlPayment = QStringLiteral(
    "insert into QUIRA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
    " SEQUENCIAL_MOVIMENTO_BANCARIO, DATA_PAGAMENTO, VALOR, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA, USUARIO, DATA_CRIACAO,"
    " MOEDA_PAGAMENTO, OBSERVACAO, ID_TITULO_PAGAR_MODALIDADE)"
    " values (:chave, :titulo, :movimento, :data, :valor, :valor, :tipo, USER, SYSDATE,"
    " (select max(C.MOEDA_NACIONAL) from QUIRA.CONFIG_QUIRA C), :observacao, :modalidade)");
// The title is settled once what it owes is paid.
const QString kSqlSettle = QStringLiteral(
    "update QUIRA_FIN.TITULO_PAGAR set VALOR_PAGO = coalesce(VALOR_PAGO, 0) + :valor,"
    " DATA_BAIXA = case when coalesce(VALOR, 0) + coalesce(DESPESAS, 0) - coalesce(ABATIMENTO, 0)"
    " - coalesce(DESCONTO, 0) - coalesce(VALOR_PAGO, 0) - :valor < 0.005 then coalesce(DATA_BAIXA, :data) else DATA_BAIXA end,"
    " USUARIO_BAIXA = case when DATA_BAIXA is null and coalesce(VALOR, 0) + coalesce(DESPESAS, 0) - coalesce(ABATIMENTO, 0)"
    " - coalesce(DESCONTO, 0) - coalesce(VALOR_PAGO, 0) - :valor < 0.005 then USER else USUARIO_BAIXA end,"
    " CODIGO_TIPO_BAIXA = coalesce(:tipo, CODIGO_TIPO_BAIXA), DATA_BAIXA_PAGFOR = :data"
    " where SEQUENCIAL_TITULO_PAGAR = :titulo");

// A payment the bank sent back is reversed as a clerk's reversal is: the payment leaves
// the title's payments for a reversal of its movement, which the history shows beside
// the payment it undid; the title owes it again.
const QString kSqlPaymentOf = QStringLiteral(
    "select P.SEQUENCIAL_TITULO_PAGAR, P.SEQUENCIAL_MOVIMENTO_BANCARIO, P.DATA_PAGAMENTO,"
    " coalesce(P.VALOR_LIQUIDO, P.VALOR) as VALOR_LIQUIDO"
    " from QUIRA_FIN.PAGAMENTO_TITULO P where P.SEQUENCIAL_PAGAMENTO_TITULO = :pagamento_titulo");
const QString kSqlReversingMovement = QStringLiteral(
    "insert into QUIRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, ESPECIE,"
    " DOCUMENTO, DATA, VALOR, CODIGO_EMPRESA)"
    " select :chave, M.SEQUENCIAL_CONTA_CORRENTE, 'EST', M.DOCUMENTO, TRUNC(SYSDATE), M.VALOR, M.CODIGO_EMPRESA"
    " from QUIRA_FIN.MOVIMENTO_BANCARIO M where M.SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento");
const QString kSqlReversal = QStringLiteral(
    "insert into QUIRA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, SEQUENCIAL_MOVIMENTO_ESTORNADO,"
    " SEQUENCIAL_MOVIMENTO_ESTORNO, DATA, USUARIO, DATA_CRIACAO, OBSERVACAO)"
    " values (:chave, :estornado, :estorno, TRUNC(SYSDATE), USER, SYSDATE, :observacao)");
const QString kSqlReversalTitle = QStringLiteral(
    "insert into QUIRA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO,"
    " SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, VALOR, VALOR_JUROS, VALOR_MULTA, VALOR_DESCONTO, VALOR_ABATIMENTO,"
    " VALOR_LIQUIDO, MOEDA_PAGAMENTO, VALOR_COTACAO)"
    " select :chave, :estorno, P.SEQUENCIAL_TITULO_PAGAR, P.CODIGO_TIPO_BAIXA, P.VALOR, P.VALOR_JUROS, P.VALOR_MULTA,"
    " P.VALOR_DESCONTO, P.VALOR_ABATIMENTO, coalesce(P.VALOR_LIQUIDO, P.VALOR), P.MOEDA_PAGAMENTO, P.VALOR_COTACAO"
    " from QUIRA_FIN.PAGAMENTO_TITULO P where P.SEQUENCIAL_PAGAMENTO_TITULO = :pagamento_titulo");
const QString kSqlDropPayment = QStringLiteral(
    "delete from QUIRA_FIN.PAGAMENTO_TITULO where SEQUENCIAL_PAGAMENTO_TITULO = :pagamento_titulo");
const QString kSqlReopen = QStringLiteral(
    "update QUIRA_FIN.TITULO_PAGAR set VALOR_PAGO = coalesce(VALOR_PAGO, 0) - :valor, DATA_BAIXA = null,"
    " USUARIO_BAIXA = null, DATA_BAIXA_PAGFOR = null where SEQUENCIAL_TITULO_PAGAR = :titulo");
const QString kSqlUndoneHistory = QStringLiteral(
    "insert into QUIRA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANCELAMENTO_PAGFOR, SEQUENCIAL_TITULO_PAGAR,"
    " SEQUENCIAL_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE, RETORNO, DATA_BAIXA, USUARIO, DATA)"
    " values (:chave, :titulo, :pagamento, :modalidade, 'R', :baixa, USER, SYSDATE)");

struct Item {
    qint64 title = 0, modality = 0, batch = 0, account = 0, settlement = 0;
    qint64 batchNumber = 0;
    int company = 0;
    QString retorno;
    QVariant settlementKind;
};

std::optional<Item> itemOf(qint64 key)
{
    Statement q(kSqlItem);
    q.ParamByName(QStringLiteral("item"))->SetAsLargeInt(key);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    const auto number = [&](const char *column) { return q.FieldByName(QLatin1String(column))->AsLargeInt(); };
    return Item{number("SEQUENCIAL_TITULO_PAGAR"),
                number("ID_TITULO_PAGAR_MODALIDADE"),
                number("SEQUENCIAL_PAGAMENTO"),
                number("SEQUENCIAL_CONTA_CORRENTE"),
                number("SEQUENCIAL_PAGAMENTO_TITULO"),
                number("NUMERO_PAGAMENTO"),
                int(number("CODIGO_EMPRESA")),
                q.FieldByName(QStringLiteral("RETORNO"))->AsString(),
                q.FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA"))->Value()};
}

int run(const QString &sql, const std::function<void(Statement &)> &bind)
{
    Statement q(sql);
    bind(q);
    q.ExecSQL();
    return q.RowsAffected();
}

void setKey(Statement &q, const char *name, qint64 value) { q.ParamByName(QLatin1String(name))->SetAsLargeInt(value); }

bool settle(qint64 key, const Item &item, const Answer &a)
{
    const qint64 movement = nextKey("SQ_MOVIMENTO_BANCARIO");
    const qint64 payment = nextKey("SQ_PAGAMENTO_TITULO");
    const int claimed = run(kSqlConfirm, [&](Statement &q) {
        q.ParamByName(QStringLiteral("referencia"))->SetAsString(a.reference.left(20));
        setKey(q, "pagamento_titulo", payment);
        setKey(q, "item", key);
    });
    if (claimed == 0)
        return false;
    run(kSqlMovement, [&](Statement &q) {
        setKey(q, "chave", movement);
        setKey(q, "conta", item.account);
        q.ParamByName(QStringLiteral("documento"))->SetAsString(QString::number(key));
        q.ParamByName(QStringLiteral("data"))->SetAsDate(a.date);
        q.ParamByName(QStringLiteral("valor"))->SetAsFloat(a.amount);
        q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(item.company);
    });
    run(kSqlPayment, [&](Statement &q) {
        setKey(q, "chave", payment);
        setKey(q, "titulo", item.title);
        setKey(q, "movimento", movement);
        q.ParamByName(QStringLiteral("data"))->SetAsDate(a.date);
        q.ParamByName(QStringLiteral("valor"))->SetAsFloat(a.amount);
        q.ParamByName(QStringLiteral("tipo"))->SetValue(item.settlementKind);
        q.ParamByName(QStringLiteral("observacao"))
            ->SetAsString(QStringLiteral("Pago pelo banco: pagamento %1, item %2").arg(item.batchNumber).arg(key));
        setKey(q, "modalidade", item.modality);
    });
    run(kSqlSettle, [&](Statement &q) {
        q.ParamByName(QStringLiteral("valor"))->SetAsFloat(a.amount);
        q.ParamByName(QStringLiteral("data"))->SetAsDate(a.date);
        q.ParamByName(QStringLiteral("tipo"))->SetValue(item.settlementKind);
        setKey(q, "titulo", item.title);
    });
    return true;
}

bool giveBack(qint64 key, const Item &item)
{
    if (run(kSqlGiveBack, [&](Statement &q) { setKey(q, "item", key); }) == 0)
        return false;
    if (item.settlement == 0)
        return true;  // confirmed before its settlement was kept: the item alone is freed
    Statement paid(kSqlPaymentOf);
    setKey(paid, "pagamento_titulo", item.settlement);
    paid.Open();
    if (paid.IsEmpty())
        return true;
    const qint64 movement = paid.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"))->AsLargeInt();
    const QDate paidOn = paid.FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDate();
    const double amount = paid.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->AsFloat();
    const qint64 reversing = nextKey("SQ_MOVIMENTO_BANCARIO");
    const qint64 reversal = nextKey("SQ_ESTORNO_PAGAMENTO");
    run(kSqlReversingMovement, [&](Statement &q) {
        setKey(q, "chave", reversing);
        setKey(q, "movimento", movement);
    });
    run(kSqlReversal, [&](Statement &q) {
        setKey(q, "chave", reversal);
        setKey(q, "estornado", movement);
        setKey(q, "estorno", reversing);
        q.ParamByName(QStringLiteral("observacao"))
            ->SetAsString(QStringLiteral("Devolvido pelo banco: pagamento %1, item %2").arg(item.batchNumber).arg(key));
    });
    run(kSqlReversalTitle, [&](Statement &q) {
        setKey(q, "chave", nextKey("SQ_ESTORNO_PAGAMENTO_TITULO"));
        setKey(q, "estorno", reversal);
        setKey(q, "pagamento_titulo", item.settlement);
    });
    run(kSqlDropPayment, [&](Statement &q) { setKey(q, "pagamento_titulo", item.settlement); });
    run(kSqlReopen, [&](Statement &q) {
        q.ParamByName(QStringLiteral("valor"))->SetAsFloat(amount);
        setKey(q, "titulo", item.title);
    });
    run(kSqlUndoneHistory, [&](Statement &q) {
        setKey(q, "chave", nextKey("SQ_HISTORICO_CANCELAMENTO_PAGFOR"));
        setKey(q, "titulo", item.title);
        setKey(q, "pagamento", item.batch);
        setKey(q, "modalidade", item.modality);
        q.ParamByName(QStringLiteral("baixa"))->SetAsDate(paidOn);
    });
    return true;
}

// An electronic item's answer; false when the item was in no state to take it.
bool recordElectronic(const Answer &a, ReturnProcessing &done)
{
    const std::optional<Item> item = itemOf(a.item);
    if (!item || (a.modality != 0 && item->modality != 0 && a.modality != item->modality)) {
        ++done.pending;  // no item of a batch sent: nothing to record
        return true;
    }
    switch (a.kind) {
    case Kind::Paid:
        if (!settle(a.item, *item, a))
            return false;
        ++done.settled;
        return true;
    case Kind::Refused:
        if (run(kSqlRefuse, [&](Statement &q) { setKey(q, "item", a.item); }) == 0)
            return false;
        ++done.refused;
        return true;
    case Kind::Returned:
        // Sent back before it was ever recorded paid: nothing to take back.
        if (item->retorno.isEmpty()) {
            if (run(kSqlSentBackUnpaid, [&](Statement &q) { setKey(q, "item", a.item); }) == 0)
                return false;
        } else if (!giveBack(a.item, *item)) {
            return false;
        }
        ++done.returned;
        return true;
    case Kind::Pending:
    case Kind::Ignored:
        ++done.pending;
        return true;
    }
    return true;
}

bool recordTransfer(const Answer &a, ReturnProcessing &done)
{
    if (a.kind == Kind::Pending || a.kind == Kind::Ignored) {
        ++done.pending;
        return true;
    }
    const bool confirmed = a.kind == Kind::Paid;
    const bool returned = a.kind == Kind::Returned;
    const QString to = confirmed ? QStringLiteral("O") : returned ? QStringLiteral("D") : QStringLiteral("R");
    const auto moved = [&](const char *from) {
        return run(kSqlTransfer, [&](Statement &q) {
                   q.ParamByName(QStringLiteral("retorno"))->SetAsString(to);
                   q.ParamByName(QStringLiteral("referencia"))->SetAsString(a.reference.left(20));
                   setKey(q, "item", a.item);
                   q.ParamByName(QStringLiteral("antes"))->SetAsString(QLatin1String(from));
               }) > 0;
    };
    if (!moved("-") && !(confirmed && moved("R")) && !(returned && moved("O")))
        return false;
    ++(confirmed ? done.transfers : returned ? done.returned : done.refused);
    return true;
}

QString counted(int n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

} // namespace

QString ReturnProcessing::message() const
{
    if (!failure.isEmpty())
        return QStringLiteral("O retorno não foi processado: %1. Nada foi gravado.").arg(failure);
    if (recorded() == 0 && already > 0)
        return QStringLiteral("Este retorno já foi processado: %1, e nada foi gravado de novo.")
            .arg(counted(already, "item já respondido", "itens já respondidos"));
    QStringList parts;
    parts << counted(settled, "pagamento baixado", "pagamentos baixados");
    if (refused)
        parts << counted(refused, "recusado, que pode ir em novo lote", "recusados, que podem ir em novo lote");
    if (returned)
        parts << counted(returned, "devolvido pelo banco, com o título reaberto", "devolvidos pelo banco, com os títulos reabertos");
    if (transfers)
        parts << counted(transfers, "transferência confirmada", "transferências confirmadas");
    if (pending)
        parts << counted(pending, "sem baixa (agendado, bloqueado, a conferir ou sem resposta)",
                         "sem baixa (agendados, bloqueados, a conferir ou sem resposta)");
    if (already)
        parts << counted(already, "já processado antes, nada gravado de novo", "já processados antes, nada gravado de novo");
    return QStringLiteral("Retorno processado: %1.").arg(parts.join(QStringLiteral(", ")));
}

ReturnProcessing processReturn(db::TDataSet &grid, bool scheduling)
{
    ReturnProcessing done;
    const std::vector<Answer> answers = decidingAnswers(grid, scheduling, done.pending);
    db::TDatabase &base = *db::TDatabase::FindDatabase(QStringLiteral("Host_Base"));
    // One transaction, taken for writing before the first item is read: another station
    // processing the same file waits for it and then finds every answer recorded.
    try {
        base.StartTransaction();
        for (const Answer &a : answers)
            if (!(a.transfer ? recordTransfer(a, done) : recordElectronic(a, done)))
                ++done.already;
        base.Commit();
    } catch (const std::exception &e) {
        if (base.InTransaction())
            base.Rollback();
        done = {};
        done.failure = QString::fromUtf8(e.what());
    }
    return done;
}

void processOnScreen(ReturnScreen &screen)
{
    const ReturnProcessing done = processReturn(screen.grid(), screen.form().TipoConfirmacao == 1);
    if (done.failure.isEmpty())
        screen.form().b_processa->setEnabled(false);
    vcl::MessageDlg(done.message(), done.failure.isEmpty() ? vcl::MsgType::Information : vcl::MsgType::Error,
                    vcl::mbOK);
}

} // namespace host
