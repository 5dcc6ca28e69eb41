/*
 * Copies a title's payment destination rows into the table of kept ones, either replacing all of
 * the title's rows or adding a single row not kept yet.
 */
#include "host/approval/kept_destination.h"

#include "host/statement.h"

#include <memory>

namespace host {

namespace {

const QString kSqlForget = QStringLiteral("delete from QUIRA_FIN.DESTINO_APROVADO where SEQUENCIAL_TITULO_PAGAR = :titulo");
// `V.*` goes in by position, followed by user and time, so the table's columns must follow the
// view's in number and order.
const QString kSqlKeepTitle = QStringLiteral(
    "insert into QUIRA_FIN.DESTINO_APROVADO select V.*, USER, SYSDATE from QUIRA_FIN.V_DESTINO_PAGAMENTO V"
    " where V.SEQUENCIAL_TITULO_PAGAR = :titulo");
const QString kSqlKeepRow = QStringLiteral(
    "insert into QUIRA_FIN.DESTINO_APROVADO select V.*, USER, SYSDATE from QUIRA_FIN.V_DESTINO_PAGAMENTO V"
    " where V.SEQUENCIAL_TITULO_PAGAR = :titulo and V.ID_TITULO_PAGAR_MODALIDADE = :linha"
    " and not exists (select 1 from QUIRA_FIN.DESTINO_APROVADO K where K.ID_TITULO_PAGAR_MODALIDADE = :linha)");

// A `row` of 0 leaves `:linha` unset, for the statements that do not have it.
void run(const QString &sql, qint64 title, qint64 row = 0)
{
    const auto q = std::make_unique<Statement>(sql);
    q->ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(title);
    if (row)
        q->ParamByName(QStringLiteral("linha"))->SetAsLargeInt(row);
    q->ExecSQL();
}

} // namespace

void keepDestination(qint64 title, KeepWhen when, qint64 modalityRow)
{
    // This case needs a real `modalityRow`, as its statement names `:linha`.
    if (when == KeepWhen::Batched) {
        run(kSqlKeepRow, title, modalityRow);
        return;
    }
    // Deleted first, or the rows of an earlier approval would stay beside the new ones.
    run(kSqlForget, title);
    run(kSqlKeepTitle, title);
}

} // namespace host
