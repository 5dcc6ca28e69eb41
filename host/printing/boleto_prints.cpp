/*
 * Compares a data set's bank numbers before and after a print run and stores, for each title,
 * which bank's form gave the new number. bankNumbers takes the two snapshots, keepPrints writes
 * the differences, and bankOfPrint later answers from stored rows. inAPrintRun separately tells
 * whether a title is claimed by a run.
 */
#include "host/printing/boleto_prints.h"

#include "host/statement.h"

#include "platform/db/field.h"

namespace host {

namespace {

// Run before the insert, so that a title keeps one row here, that of its latest number.
const QString kSqlEsquece =
    QStringLiteral("delete from QUIRA_FIN.BOLETO_IMPRESSO where SEQUENCIAL_TITULO_RECEBER = :titulo");
const QString kSqlGuarda = QStringLiteral(
    "insert into QUIRA_FIN.BOLETO_IMPRESSO (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO_BANCO, BANCO)"
    " values (:titulo, :numero, :banco)");
const QString kSqlBanco = QStringLiteral(
    "select BANCO from QUIRA_FIN.BOLETO_IMPRESSO"
    " where SEQUENCIAL_TITULO_RECEBER = :titulo and NUMERO_TITULO_BANCO = :numero");
// The form whose series the module took the number in, written with the title's mark.
const QString kSqlFormulario = QStringLiteral(
    "select FORMULARIO from QUIRA_FIN.BOLETO_NUMERO"
    " where SEQUENCIAL_TITULO_RECEBER = :titulo and NUMERO = :numero");
const QString kSqlReivindicado = QStringLiteral(
    "select count(*) as N from QUIRA_FIN.IMPRESSAO_FORMULARIO where TIPO = 'B' and CHAVE = :titulo");

} // namespace

BankNumbers bankNumbers(db::TQuery &boletos)
{
    // Numbers are trimmed so that padding alone does not count as a change in keepPrints.
    BankNumbers numbers;
    db::TField *key = boletos.FieldByName(QStringLiteral("sequencial_titulo_receber"));
    db::TField *number = boletos.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO"));
    for (boletos.First(); !boletos.Eof(); boletos.Next())
        numbers.insert(key->AsLargeInt(), number->AsString().trimmed());
    boletos.First();
    return numbers;
}

void keepPrints(const BankNumbers &before, const BankNumbers &after, const QString &bank, qint64 first, int count)
{
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        bool numeric = false;
        const qint64 number = it.value().toLongLong(&numeric);
        // With first 500 and count 3, a title going from 480 to 501 is kept. One still at 501 is
        // skipped as unchanged, and one now at 503 as outside this run's numbers.
        if (!numeric || number < first || number >= first + count || before.value(it.key()) == it.value())
            continue;
        Statement forget(kSqlEsquece);
        forget.ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(it.key());
        forget.ExecSQL();
        Statement keep(kSqlGuarda);
        keep.ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(it.key());
        keep.ParamByName(QStringLiteral("numero"))->SetAsString(it.value());
        keep.ParamByName(QStringLiteral("banco"))->SetAsString(bank);
        keep.ExecSQL();
    }
}

QString bankOfPrint(qint64 key, const QString &number)
{
    // The module's own record comes with the mark; the host's comes after the entry
    // returns, and never when the run that printed was cut off first.
    bool numeric = false;
    const qint64 asNumber = number.toLongLong(&numeric);
    // The module's table is matched on the number's value, the host's on its text, so a number
    // with letters goes straight to the second lookup.
    if (numeric) {
        Statement form(kSqlFormulario);
        form.ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(key);
        form.ParamByName(QStringLiteral("numero"))->SetAsLargeInt(asNumber);
        form.Open();
        if (!form.Eof())
            return form.FieldByName(QStringLiteral("FORMULARIO"))->AsString();
    }
    Statement q(kSqlBanco);
    q.ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(key);
    q.ParamByName(QStringLiteral("numero"))->SetAsString(number);
    q.Open();
    return q.Eof() ? QString() : q.FieldByName(QStringLiteral("BANCO"))->AsString();
}

} // namespace host

namespace host {

bool inAPrintRun(qint64 key)
{
    Statement q(kSqlReivindicado);
    q.ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(key);
    q.Open();
    // A count returns one row even when nothing matches, so no Eof test is needed before reading
    // N.
    return q.FieldByName(QStringLiteral("N"))->AsInteger() > 0;
}

} // namespace host
