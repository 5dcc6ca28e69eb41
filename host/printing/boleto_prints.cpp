#include "host/printing/boleto_prints.h"

#include "host/statement.h"

#include "platform/db/field.h"

namespace host {

namespace {

const QString kSqlEsquece =
    QStringLiteral("delete from QUIRA_FIN.BOLETO_IMPRESSO where SEQUENCIAL_TITULO_RECEBER = :titulo");
const QString kSqlGuarda = QStringLiteral(
    "insert into QUIRA_FIN.BOLETO_IMPRESSO (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO_BANCO, BANCO)"
    " values (:titulo, :numero, :banco)");
const QString kSqlBanco = QStringLiteral(
    "select BANCO from QUIRA_FIN.BOLETO_IMPRESSO"
    " where SEQUENCIAL_TITULO_RECEBER = :titulo and NUMERO_TITULO_BANCO = :numero");

} // namespace

BankNumbers bankNumbers(db::TQuery &boletos)
{
    BankNumbers numbers;
    db::TField *key = boletos.FieldByName(QStringLiteral("sequencial_titulo_receber"));
    db::TField *number = boletos.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO"));
    for (boletos.First(); !boletos.Eof(); boletos.Next())
        numbers.insert(key->AsLargeInt(), number->AsString().trimmed());
    boletos.First();
    return numbers;
}

void keepPrints(const BankNumbers &before, const BankNumbers &after, const QString &bank)
{
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (it.value().isEmpty() || before.value(it.key()) == it.value())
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
    Statement q(kSqlBanco);
    q.ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(key);
    q.ParamByName(QStringLiteral("numero"))->SetAsString(number);
    q.Open();
    return q.Eof() ? QString() : q.FieldByName(QStringLiteral("BANCO"))->AsString();
}

} // namespace host
