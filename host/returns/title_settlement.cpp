/*
 * Records in the database what the bank did with an electronic payment item: paid it, or sent the
 * money back. A caller reads the item with sentItem and hands that snapshot to settle or giveBack.
 * Both start with a conditional update of the item row, and its row count, not the snapshot's own
 * answer, decides whether the movement, payment and title statements follow. The steps commit
 * nothing themselves, so the caller's transaction must hold them together.
 */
#include "host/returns/title_settlement.h"

#include "host/returns/processing_statements.h"

namespace host {

using processing::nextKey;
using processing::run;
using processing::setKey;

namespace {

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

// Paid from unanswered, or from refused: a payment the bank made stands, even after a
// refusal. Never from sent back: the old answer of a payment the bank took back.
const QString kSqlConfirm = QStringLiteral(
    "update QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO set RETORNO = 'O', REFERENCIA_BANCO = :referencia,"
    " SEQUENCIAL_PAGAMENTO_TITULO = :pagamento_titulo where SEQUENCIAL_ITEM_PAGAMENTO = :item"
    " and (RETORNO is null or RETORNO = 'R')");
// Matches only an item answered 'O', so a second run finds 'D' and changes no row. It also clears
// the item's link to its payment, which from then on is known only from the snapshot.
const QString kSqlGiveBack = QStringLiteral(
    "update QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO set RETORNO = 'D', SEQUENCIAL_PAGAMENTO_TITULO = null"
    " where SEQUENCIAL_ITEM_PAGAMENTO = :item and RETORNO = 'O'");

// The settlement of a paid item, as a payment of its title through a movement of the
// paying account, dated and valued as the bank paid it.
const QString kSqlMovement = QStringLiteral(
    "insert into QUIRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, ESPECIE,"
    " DOCUMENTO, DATA, VALOR, CODIGO_EMPRESA) values (:chave, :conta, 'PE', :documento, :data, :valor, :empresa)");
// One :valor fills both the gross and the net amount. The max() makes the currency subquery yield
// exactly one value, null if the configuration table is empty.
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
// Account, document, amount and company are copied from the movement being undone. The amount
// keeps its sign; the kind 'EST' and today's date set the new row apart. If the old movement does
// not exist, no row is inserted.
const QString kSqlReversingMovement = QStringLiteral(
    "insert into QUIRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, ESPECIE,"
    " DOCUMENTO, DATA, VALOR, CODIGO_EMPRESA)"
    " select :chave, M.SEQUENCIAL_CONTA_CORRENTE, 'EST', M.DOCUMENTO, TRUNC(SYSDATE), M.VALOR, M.CODIGO_EMPRESA"
    " from QUIRA_FIN.MOVIMENTO_BANCARIO M where M.SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento");
// Here :estorno is the key of the reversing movement; in kSqlReversalTitle the same parameter name
// carries the key of the row inserted here.
const QString kSqlReversal = QStringLiteral(
    "insert into QUIRA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, SEQUENCIAL_MOVIMENTO_ESTORNADO,"
    " SEQUENCIAL_MOVIMENTO_ESTORNO, DATA, USUARIO, DATA_CRIACAO, OBSERVACAO)"
    " values (:chave, :estornado, :estorno, TRUNC(SYSDATE), USER, SYSDATE, :observacao)");
// Copies its amounts from the payment row, so it has to run before kSqlDropPayment; afterwards the
// select would find nothing and insert nothing.
const QString kSqlReversalTitle = QStringLiteral(
    "insert into QUIRA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO,"
    " SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, VALOR, VALOR_JUROS, VALOR_MULTA, VALOR_DESCONTO, VALOR_ABATIMENTO,"
    " VALOR_LIQUIDO, MOEDA_PAGAMENTO, VALOR_COTACAO)"
    " select :chave, :estorno, P.SEQUENCIAL_TITULO_PAGAR, P.CODIGO_TIPO_BAIXA, P.VALOR, P.VALOR_JUROS, P.VALOR_MULTA,"
    " P.VALOR_DESCONTO, P.VALOR_ABATIMENTO, coalesce(P.VALOR_LIQUIDO, P.VALOR), P.MOEDA_PAGAMENTO, P.VALOR_COTACAO"
    " from QUIRA_FIN.PAGAMENTO_TITULO P where P.SEQUENCIAL_PAGAMENTO_TITULO = :pagamento_titulo");
const QString kSqlDropPayment = QStringLiteral(
    "delete from QUIRA_FIN.PAGAMENTO_TITULO where SEQUENCIAL_PAGAMENTO_TITULO = :pagamento_titulo");
// The closing date is cleared whatever remains paid. A title of 100 paid by 60 and then 40 goes
// back to 60 paid and open when the 40 is returned.
const QString kSqlReopen = QStringLiteral(
    "update QUIRA_FIN.TITULO_PAGAR set VALOR_PAGO = coalesce(VALOR_PAGO, 0) - :valor, DATA_BAIXA = null,"
    " USUARIO_BAIXA = null, DATA_BAIXA_PAGFOR = null where SEQUENCIAL_TITULO_PAGAR = :titulo");
const QString kSqlUndoneHistory = QStringLiteral(
    "insert into QUIRA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANCELAMENTO_PAGFOR, SEQUENCIAL_TITULO_PAGAR,"
    " SEQUENCIAL_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE, RETORNO, DATA_BAIXA, USUARIO, DATA)"
    " values (:chave, :titulo, :pagamento, :modalidade, 'R', :baixa, USER, SYSDATE)");

} // namespace

// Empty when the item does not exist, when its batch has no file name yet, or when its batch or
// title row is missing, since both are inner joins. The paying account's parameters are a left
// join, so an account without them still yields the item, with the title's own settlement kind.
std::optional<SentItem> sentItem(qint64 key)
{
    Statement q(kSqlItem);
    setKey(q, "item", key);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    const auto number = [&](const char *column) { return q.FieldByName(QLatin1String(column))->AsLargeInt(); };
    // Filled by position, so the order must follow the fields of SentItem. Most are qint64, and
    // two swapped lines would still compile.
    return SentItem{key,
                    number("SEQUENCIAL_TITULO_PAGAR"),
                    number("ID_TITULO_PAGAR_MODALIDADE"),
                    number("SEQUENCIAL_PAGAMENTO"),
                    number("SEQUENCIAL_CONTA_CORRENTE"),
                    number("SEQUENCIAL_PAGAMENTO_TITULO"),
                    number("NUMERO_PAGAMENTO"),
                    int(number("CODIGO_EMPRESA")),
                    q.FieldByName(QStringLiteral("RETORNO"))->AsString(),
                    q.FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA"))->Value()};
}

bool settle(const SentItem &item, const QDate &date, double amount, const QString &reference)
{
    // Both keys are drawn before the item is claimed because kSqlConfirm already writes the
    // payment's key into the item. If the claim fails they are simply not used.
    const qint64 movement = nextKey("SQ_MOVIMENTO_BANCARIO");
    const qint64 payment = nextKey("SQ_PAGAMENTO_TITULO");
    // The claim: the update succeeds only while the item is unanswered or refused, so reading the
    // same return twice cannot pay the title twice.
    const int claimed = run(kSqlConfirm, [&](Statement &q) {
        // Only the first 20 characters of the bank's reference are kept.
        q.ParamByName(QStringLiteral("referencia"))->SetAsString(reference.left(20));
        setKey(q, "pagamento_titulo", payment);
        setKey(q, "item", item.key);
    });
    if (claimed == 0)
        return false;
    // The movement goes in before the payment that refers to it. Its document is the item's key as
    // text.
    run(kSqlMovement, [&](Statement &q) {
        setKey(q, "chave", movement);
        setKey(q, "conta", item.account);
        q.ParamByName(QStringLiteral("documento"))->SetAsString(QString::number(item.key));
        q.ParamByName(QStringLiteral("data"))->SetAsDate(date);
        q.ParamByName(QStringLiteral("valor"))->SetAsFloat(amount);
        q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(item.company);
    });
    run(kSqlPayment, [&](Statement &q) {
        setKey(q, "chave", payment);
        setKey(q, "titulo", item.title);
        setKey(q, "movimento", movement);
        q.ParamByName(QStringLiteral("data"))->SetAsDate(date);
        q.ParamByName(QStringLiteral("valor"))->SetAsFloat(amount);
        q.ParamByName(QStringLiteral("tipo"))->SetValue(item.settlementKind);
        q.ParamByName(QStringLiteral("observacao"))
            ->SetAsString(QStringLiteral("Pago pelo banco: pagamento %1, item %2").arg(item.batchNumber).arg(item.key));
        setKey(q, "modalidade", item.modality);
    });
    // The expressions in the update see the row as it was before it, so VALOR_PAGO in the closing
    // test does not yet include this payment. With value 100, expenses 5, discount 5 and 60
    // already paid, an amount of 40 leaves 0 and closes the title; 39.99 leaves 0.01 and keeps it
    // open. The 0.005 limit absorbs floating-point remainders below half a cent.
    run(kSqlSettle, [&](Statement &q) {
        q.ParamByName(QStringLiteral("valor"))->SetAsFloat(amount);
        q.ParamByName(QStringLiteral("data"))->SetAsDate(date);
        // A null kind leaves the title's own code in place, through the coalesce in kSqlSettle.
        q.ParamByName(QStringLiteral("tipo"))->SetValue(item.settlementKind);
        setKey(q, "titulo", item.title);
    });
    return true;
}

// Undoes what settle recorded, working from the payment row rather than from the bank's figures.
// True means the item was changed to sent back, even where there was no payment left to reverse.
bool giveBack(const SentItem &item)
{
    if (run(kSqlGiveBack, [&](Statement &q) { setKey(q, "item", item.key); }) == 0)
        return false;
    if (item.settlement == 0)
        return true;  // confirmed before its settlement was kept: the item alone is freed
    // Looked up by the snapshot's key, because the update above has just emptied that column in
    // the item.
    Statement paid(kSqlPaymentOf);
    setKey(paid, "pagamento_titulo", item.settlement);
    paid.Open();
    // The payment row is already gone, so there is nothing to reverse and the title is left as it
    // stands.
    if (paid.IsEmpty())
        return true;
    // These three values are taken now because the payment row is deleted further down, while the
    // title and the history still need its amount and date.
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
            ->SetAsString(QStringLiteral("Devolvido pelo banco: pagamento %1, item %2").arg(item.batchNumber).arg(item.key));
    });
    // Last step that reads the payment row; the delete that follows must stay after it.
    run(kSqlReversalTitle, [&](Statement &q) {
        setKey(q, "chave", nextKey("SQ_ESTORNO_PAGAMENTO_TITULO"));
        setKey(q, "estorno", reversal);
        setKey(q, "pagamento_titulo", item.settlement);
    });
    run(kSqlDropPayment, [&](Statement &q) { setKey(q, "pagamento_titulo", item.settlement); });
    // Subtracts the net amount, which for a payment written by settle equals the amount it added.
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

} // namespace host
