#include "host/payment/day_batch.h"

#include "host/approval/kept_destination.h"
#include "host/payment/screen_tables.h"
#include "host/statement.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <algorithm>
#include <memory>

namespace host {

namespace {

const QString kSqlAccounts = QStringLiteral(
    "select C.SEQUENCIAL_CONTA_CORRENTE, A.CODIGO_BANCO, B.NOME, A.CODIGO_AGENCIA, A.DIGITO_AGENCIA, C.NUMERO_CONTA,"
    " C.DIGITO_CONTA, C.NOME_CONTA"
    " from QUIRA_FIN.CONTA_CORRENTE C"
    " join QUIRA_FIN.AGENCIA A on A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
    " join QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO P on P.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE"
    " left join QUIRA_FIN.BANCO B on B.CODIGO_BANCO = A.CODIGO_BANCO"
    " where C.CODIGO_EMPRESA = :empresa"
    " order by A.CODIGO_BANCO, C.SEQUENCIAL_CONTA_CORRENTE");

// The rows a batch may take. A title sent and rejected by the bank, or whose payment the
// bank sent back, may go again; one waiting for its answer, or paid, may not.
const QString kSqlPayments = QStringLiteral(
    "select T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, F.RAZAO_SOCIAL, T.DATA_VENCIMENTO,"
    " M.ID_TITULO_PAGAR_MODALIDADE, M.MODALIDADE_PAGAMENTO, M.DESCRICAO_MODALIDADE, M.VALOR"
    " from QUIRA_FIN.TITULO_PAGAR T"
    " join QUIRA_FIN.TITULO_PAGAR_MODALIDADE M on M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
    " left join QUIRA_MAT.FORNECEDOR F on F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    " where T.CODIGO_EMPRESA = :empresa and T.DATA_BAIXA is null and T.SITUACAO_APROVACAO = 'A'"
    " and trunc(T.DATA_VENCIMENTO) <= :dia and M.CODIGO_BANCO_MODALIDADE = :banco"
    " and not exists (select 1 from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
    " where I.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR and (I.RETORNO is null or I.RETORNO not in ('R', 'D')))"
    " /*LINHA*/ order by T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR, M.ID_TITULO_PAGAR_MODALIDADE");

const QString kSqlLockTitle = QStringLiteral(
    "update QUIRA_FIN.TITULO_PAGAR set SEQUENCIAL_TITULO_PAGAR = SEQUENCIAL_TITULO_PAGAR"
    " where SEQUENCIAL_TITULO_PAGAR = :titulo");
// The account's parameters row taken before its number is read, so that of two stations
// batching on one account the second reads the number the first kept: on a server the
// row stays locked to the first until it commits, and the embedded file's writer is one.
const QString kSqlLockNumber = QStringLiteral(
    "update QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO set NUMERO_PAGAMENTO = NUMERO_PAGAMENTO"
    " where SEQUENCIAL_CONTA_CORRENTE = :conta");
// The account's last batch number, as its parameters keep it or its batches reached.
const QString kSqlNextNumber = QStringLiteral(
    "select coalesce(max(N), 0) + 1 as NUMERO from ("
    "select P.NUMERO_PAGAMENTO as N from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO P"
    " where P.SEQUENCIAL_CONTA_CORRENTE = :conta"
    " union all select B.NUMERO_PAGAMENTO from QUIRA_FIN.PAGAMENTO_ELETRONICO B where B.SEQUENCIAL_CONTA_CORRENTE = :conta)");
const QString kSqlKeepNumber = QStringLiteral(
    "update QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO set NUMERO_PAGAMENTO = :numero where SEQUENCIAL_CONTA_CORRENTE = :conta");
const QString kSqlBatchKey = QStringLiteral("select QUIRA_FIN.SQ_PAGAMENTO_ELETRONICO.NEXTVAL as CHAVE from DUAL");
const QString kSqlHeader = QStringLiteral(
    "insert into QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, DATA,"
    " DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO, REMESSA_PIX)"
    " values (:pagamento, :empresa, :conta, SYSDATE, :dia, :numero, 'E', 'A', :pix)");
const QString kSqlItem = QStringLiteral(
    "insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
    " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)"
    " values (QUIRA_FIN.SQ_ITEM_PAGAMENTO_ELETRONICO.NEXTVAL, :pagamento, :titulo, :linha)");

// The banks whose remittance files carry Pix in a file of their own.
const int kPixApartBanks[] = {341, 237};

bool isPixModality(const QString &code) { return code == QLatin1String("45") || code == QLatin1String("47"); }

QString columnText(const db::TQuery &q, const char *column) { return q.FieldByName(QLatin1String(column))->AsString(); }

// The rows a batch may take; only row `row` when it is not 0.
std::unique_ptr<Statement> paymentsQuery(int company, const PayingAccount &account, const QDate &day, qint64 row)
{
    QString sql = kSqlPayments;
    sql.replace(QStringLiteral("/*LINHA*/"), row ? QStringLiteral("and M.ID_TITULO_PAGAR_MODALIDADE = :linha") : QString());
    auto q = std::make_unique<Statement>(sql);
    q->ParamByName(QStringLiteral("empresa"))->SetAsInteger(company);
    q->ParamByName(QStringLiteral("dia"))->SetAsDate(day);
    q->ParamByName(QStringLiteral("banco"))->SetAsInteger(account.bank);
    if (row)
        q->ParamByName(QStringLiteral("linha"))->SetAsLargeInt(row);
    q->Open();
    return q;
}

// The batches the rows go in: Pix apart where the bank's files want them so.
std::vector<std::vector<const DayPayment *>> batchesOf(const PayingAccount &account, const std::vector<DayPayment> &chosen)
{
    const bool apart = std::find(std::begin(kPixApartBanks), std::end(kPixApartBanks), account.bank) != std::end(kPixApartBanks);
    std::vector<const DayPayment *> others, pix;
    for (const DayPayment &p : chosen)
        (apart && p.pix ? pix : others).push_back(&p);
    std::vector<std::vector<const DayPayment *>> batches;
    for (auto *rows : {&others, &pix})
        if (!rows->empty())
            batches.push_back(std::move(*rows));
    return batches;
}

// The chosen titles taken, in the order of their keys, before they are read again: of two
// stations batching one title the second waits for the first and then reads it batched.
void lockTitles(const std::vector<DayPayment> &chosen)
{
    std::vector<qint64> titles;
    for (const DayPayment &p : chosen)
        titles.push_back(p.title);
    std::sort(titles.begin(), titles.end());
    titles.erase(std::unique(titles.begin(), titles.end()), titles.end());
    const auto lock = std::make_unique<Statement>(kSqlLockTitle);
    for (const qint64 title : titles) {
        lock->ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(title);
        lock->ExecSQL();
    }
}

qint64 writeBatch(int company, const PayingAccount &account, const QDate &day, const std::vector<const DayPayment *> &rows)
{
    const auto key = std::make_unique<Statement>(kSqlBatchKey);
    key->Open();
    const qint64 batch = key->FieldByName(QStringLiteral("CHAVE"))->AsLargeInt();
    const auto lock = std::make_unique<Statement>(kSqlLockNumber);
    lock->ParamByName(QStringLiteral("conta"))->SetAsLargeInt(account.key);
    lock->ExecSQL();
    const auto next = std::make_unique<Statement>(kSqlNextNumber);
    next->ParamByName(QStringLiteral("conta"))->SetAsLargeInt(account.key);
    next->Open();
    const qint64 number = next->FieldByName(QStringLiteral("NUMERO"))->AsLargeInt();
    const auto keep = std::make_unique<Statement>(kSqlKeepNumber);
    keep->ParamByName(QStringLiteral("numero"))->SetAsLargeInt(number);
    keep->ParamByName(QStringLiteral("conta"))->SetAsLargeInt(account.key);
    keep->ExecSQL();

    const bool allPix = std::all_of(rows.begin(), rows.end(), [](const DayPayment *p) { return p->pix; });
    const auto header = std::make_unique<Statement>(kSqlHeader);
    header->ParamByName(QStringLiteral("pagamento"))->SetAsLargeInt(batch);
    header->ParamByName(QStringLiteral("empresa"))->SetAsInteger(company);
    header->ParamByName(QStringLiteral("conta"))->SetAsLargeInt(account.key);
    header->ParamByName(QStringLiteral("dia"))->SetAsDate(day);
    header->ParamByName(QStringLiteral("numero"))->SetAsLargeInt(number);
    header->ParamByName(QStringLiteral("pix"))->SetAsInteger(allPix ? 1 : 0);
    header->ExecSQL();
    const auto item = std::make_unique<Statement>(kSqlItem);
    for (const DayPayment *p : rows) {
        item->ParamByName(QStringLiteral("pagamento"))->SetAsLargeInt(batch);
        item->ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(p->title);
        item->ParamByName(QStringLiteral("linha"))->SetAsLargeInt(p->modalityRow);
        item->ExecSQL();
        // A title no approval asked for is sent as its row stands when it enters a batch.
        keepDestination(p->title, KeepWhen::Batched, p->modalityRow);
    }
    return batch;
}

} // namespace

std::vector<PayingAccount> payingAccounts(int company)
{
    const auto accountsQuery = std::make_unique<Statement>(kSqlAccounts);
    db::TQuery &q = *accountsQuery;
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(company);
    q.Open();
    std::vector<PayingAccount> accounts;
    for (q.First(); !q.Eof(); q.Next())
        accounts.push_back({q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsLargeInt(),
                            q.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsInteger(),
                            accountCaption({columnText(q, "CODIGO_BANCO"), columnText(q, "NOME"),
                                            columnText(q, "CODIGO_AGENCIA"), columnText(q, "DIGITO_AGENCIA"),
                                            columnText(q, "NUMERO_CONTA"), columnText(q, "DIGITO_CONTA"),
                                            columnText(q, "NOME_CONTA")})});
    return accounts;
}

std::vector<DayPayment> dayPayments(int company, const PayingAccount &account, const QDate &day)
{
    const auto rows = paymentsQuery(company, account, day, 0);
    db::TQuery &q = *rows;
    std::vector<DayPayment> payments;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString code = columnText(q, "MODALIDADE_PAGAMENTO");
        const QString description = columnText(q, "DESCRICAO_MODALIDADE").trimmed();
        payments.push_back({q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsLargeInt(),
                            columnText(q, "NUMERO_TITULO"), columnText(q, "RAZAO_SOCIAL"),
                            q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDate(),
                            q.FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->AsLargeInt(),
                            description.isEmpty() ? code : code + QStringLiteral(" - ") + description,
                            q.FieldByName(QStringLiteral("VALOR"))->AsCurrency(), isPixModality(code)});
    }
    return payments;
}

BatchesMade makeBatches(int company, const PayingAccount &account, const QDate &day, const std::vector<DayPayment> &chosen)
{
    BatchesMade made;
    if (chosen.empty()) {
        made.refusal = QStringLiteral("Marque os títulos que vão no lote.");
        return made;
    }
    db::TDatabase &base = *db::TDatabase::FindDatabase(QStringLiteral("Host_Base"));
    base.StartTransaction();
    try {
        lockTitles(chosen);
        // Read again inside the transaction that writes: what another clerk batched, or
        // anyone settled or disapproved, since the list was shown does not go.
        for (const DayPayment &p : chosen)
            if (paymentsQuery(company, account, day, p.modalityRow)->IsEmpty()) {
                made.refusal = QStringLiteral("O título %1 não pode mais ir neste lote: entrou em outro lote, foi liquidado ou"
                                              " perdeu a aprovação desde que a lista foi mostrada. Nenhum lote foi gerado.")
                                   .arg(p.title);
                base.Rollback();
                return made;
            }
        for (const auto &rows : batchesOf(account, chosen))
            made.batches.push_back(writeBatch(company, account, day, rows));
        base.Commit();
    } catch (...) {
        if (base.InTransaction())
            base.Rollback();
        throw;
    }
    return made;
}

} // namespace host
