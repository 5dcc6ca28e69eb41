#include "src/returns/database_item_lookup.h"

#include "platform/db/query.h"
#include "platform/db/sql_params.h"

#include <cmath>

namespace quira::returns {

namespace {

// The item's batch (alias I) was written to a file for the bank whose return is read:
// a return answers only what was sent to its bank, and another company's or bank's
// file must not settle items of batches never written or written for another bank.
QString sentToBankSql(bool anyBank)
{
    if (anyBank)
        return QStringLiteral("exists (select 1 from QUIRA_FIN.PAGAMENTO_ELETRONICO P "
                              "where P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO "
                              "and P.NOME_ARQUIVO is not null)");
    return QStringLiteral("exists (select 1 from QUIRA_FIN.PAGAMENTO_ELETRONICO P "
                          "join QUIRA_FIN.CONTA_CORRENTE C on C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE "
                          "join QUIRA_FIN.AGENCIA A on A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
                          "where P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO "
                          "and P.NOME_ARQUIVO is not null and A.CODIGO_BANCO = :banco)");
}

// Whether an earlier return confirmed the item, the bank's reference of the sending it
// confirmed, and the day the item's batch was paid.
QString confirmationColumnsSql()
{
    return QStringLiteral("I.RETORNO, I.REFERENCIA_BANCO, (select P.DATA_PAGAMENTO from QUIRA_FIN.PAGAMENTO_ELETRONICO P "
                          "where P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO) ");
}

QString electronicItemSql(bool anyBank)
{
    return QStringLiteral("select I.SEQUENCIAL_TITULO_PAGAR, I.ID_TITULO_PAGAR_MODALIDADE, ")
        + confirmationColumnsSql()
        + QStringLiteral("from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I "
                          "where I.SEQUENCIAL_ITEM_PAGAMENTO = :sequencial "
                          "and ")
        + sentToBankSql(anyBank);
}

// A transfer with the company's own account it credits (alias D, its agency G).
QString transferColumnsSql()
{
    return QStringLiteral("select I.ID_ITEM_PAGAMENTO_TRANSF, G.CODIGO_BANCO, G.CODIGO_AGENCIA, D.NUMERO_CONTA, ")
        + confirmationColumnsSql()
        + QStringLiteral("from QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA I "
                          "left join QUIRA_FIN.CONTA_CORRENTE D on D.SEQUENCIAL_CONTA_CORRENTE = I.SEQUENCIAL_CONTA_DESTINO "
                          "left join QUIRA_FIN.AGENCIA G on G.SEQUENCIAL_AGENCIA = D.SEQUENCIAL_AGENCIA ");
}

QString transferItemSql(bool anyBank)
{
    return transferColumnsSql()
        + QStringLiteral("where I.ID_ITEM_PAGAMENTO_TRANSF = :sequencial and ")
        + sentToBankSql(anyBank);
}

// A modality row whose electronic-payment item was already confirmed is not found again,
// nor one no item of a batch sent to the bank pays.
QString trackingCodeSql(bool anyBank)
{
    return QStringLiteral("select M.ID_TITULO_PAGAR_MODALIDADE "
                          "from QUIRA_FIN.TITULO_PAGAR_MODALIDADE M "
                          "where M.CODIGO_RASTREAMENTO = :codigo_rastreamento "
                          "and not exists (select 1 from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO O "
                          "where O.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE "
                          "and O.RETORNO = 'O') "
                          "and exists (select 1 from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I "
                          "where I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE and ")
        + sentToBankSql(anyBank) + QStringLiteral(")");
}

// The same items as the statement of one, for a group of numbers at once.
constexpr int kGroupSize = 200;

QString electronicGroupSql(bool anyBank)
{
    return QStringLiteral("select I.SEQUENCIAL_ITEM_PAGAMENTO, I.SEQUENCIAL_TITULO_PAGAR, I.ID_TITULO_PAGAR_MODALIDADE, ")
        + confirmationColumnsSql()
        + QStringLiteral("from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I "
                         "where I.SEQUENCIAL_ITEM_PAGAMENTO in (%1) and ")
              .arg(db::sqlparams::NumberedList(QStringLiteral("n"), kGroupSize))
        + sentToBankSql(anyBank);
}

QString transferGroupSql(bool anyBank)
{
    return transferColumnsSql()
        + QStringLiteral("where I.ID_ITEM_PAGAMENTO_TRANSF in (%1) and ")
              .arg(db::sqlparams::NumberedList(QStringLiteral("n"), kGroupSize))
        + sentToBankSql(anyBank);
}

// The confirmation columns, from `first` on.
void takeConfirmation(FoundItem &item, db::TQuery &query, int first)
{
    item.confirmed = query.Fields[first]->AsString() == QLatin1String("O");
    item.referenciaBanco = query.Fields[first + 1]->AsString().trimmed();
    if (!query.Fields[first + 2]->IsNull())
        item.paidOn = query.Fields[first + 2]->AsDateTime().date();
}

// A transfer row of the statements above: key, bank, agency, account, confirmation.
FoundItem transferFrom(db::TQuery &query)
{
    FoundItem item{query.Fields[0]->AsLargeInt(), 0,
                   CreditedAccount{query.Fields[1]->AsString(), query.Fields[2]->AsString(), query.Fields[3]->AsString()}};
    takeConfirmation(item, query, 4);
    return item;
}

FoundItem electronicFrom(db::TQuery &query, int first)
{
    FoundItem item{query.Fields[first]->AsLargeInt(), query.Fields[first + 1]->AsLargeInt(), {}};
    takeConfirmation(item, query, first + 2);
    return item;
}

// The item key a number names when the statement of one would find it by that key: a
// whole number an integer holds exactly.
std::optional<qint64> wholeKey(double number)
{
    if (!(number >= -9.0e18 && number <= 9.0e18) || number != std::trunc(number))
        return std::nullopt;
    return qint64(number);
}

} // namespace

DatabaseItemLookup::DatabaseItemLookup(QString databaseName)
    : m_databaseName(std::move(databaseName))
{
}

DatabaseItemLookup::~DatabaseItemLookup() = default;

void DatabaseItemLookup::forBank(int codigoBanco)
{
    m_bank = codigoBanco;
    m_electronic.reset();
    m_transfer.reset();
    m_tracking.reset();
    m_electronicAhead = {};
    m_transferAhead = {};
}

db::TQuery &DatabaseItemLookup::reopened(std::unique_ptr<db::TQuery> &slot, QString (*sql)(bool anyBank))
{
    if (!slot) {
        slot = std::make_unique<db::TQuery>(m_databaseName);
        slot->SQL.SetText(sql(m_bank == 0));
        if (m_bank != 0)
            slot->ParamByName(QStringLiteral("banco"))->SetAsInteger(m_bank);
    }
    slot->Close();
    return *slot;
}

void DatabaseItemLookup::expectItems(ReadAhead &ahead, const std::vector<double> &sequenciais)
{
    ahead.asked.clear();
    ahead.found.clear();
    std::vector<qint64> numbers;
    numbers.reserve(sequenciais.size());
    for (const double number : sequenciais)
        if (const std::optional<qint64> key = wholeKey(number); key && ahead.asked.insert(*key).second)
            numbers.push_back(*key);
    try {
        for (size_t first = 0; first < numbers.size(); first += kGroupSize) {
            db::TQuery &query = reopened(ahead.group, ahead.sql);
            // The last group repeats its last number: one statement serves every group.
            for (int i = 0; i < kGroupSize; ++i)
                query.Params[i]->SetAsFloat(double(numbers[std::min(first + size_t(i), numbers.size() - 1)]));
            for (query.Open(); !query.Eof(); query.Next())
                ahead.found.emplace(query.Fields[0]->AsLargeInt(), ahead.row(query));
        }
    } catch (...) {
        // Each detail then asks alone, and meets the failure where it always did.
        ahead.asked.clear();
        ahead.found.clear();
    }
}

void DatabaseItemLookup::expectElectronicItems(const std::vector<double> &sequenciais)
{
    m_electronicAhead.sql = electronicGroupSql;
    m_electronicAhead.row = [](db::TQuery &query) { return electronicFrom(query, 1); };
    expectItems(m_electronicAhead, sequenciais);
}

void DatabaseItemLookup::expectTransferItems(const std::vector<double> &sequenciais)
{
    m_transferAhead.sql = transferGroupSql;
    m_transferAhead.row = transferFrom;
    expectItems(m_transferAhead, sequenciais);
}

// What a number read ahead answers; nothing said when it was not read ahead.
std::optional<std::optional<FoundItem>> DatabaseItemLookup::readAhead(const ReadAhead &ahead, double sequencial)
{
    const std::optional<qint64> key = wholeKey(sequencial);
    if (!key || !ahead.asked.count(*key))
        return std::nullopt;
    const auto found = ahead.found.find(*key);
    return found == ahead.found.end() ? std::optional<FoundItem>() : std::optional<FoundItem>(found->second);
}

std::optional<FoundItem> DatabaseItemLookup::electronicItem(double sequencial)
{
    if (const auto known = readAhead(m_electronicAhead, sequencial))
        return asAsked(*known);
    // The statement's one parameter and its two columns, by position: a return looks up
    // every detail, and the names would be hashed each time.
    db::TQuery &query = reopened(m_electronic, electronicItemSql);
    query.Params[0]->SetAsFloat(sequencial);
    query.Open();
    if (query.IsEmpty())
        return std::nullopt;
    return asAsked(electronicFrom(query, 0));
}

std::optional<FoundItem> DatabaseItemLookup::transferItem(double sequencial)
{
    if (const auto known = readAhead(m_transferAhead, sequencial))
        return asAsked(*known);
    db::TQuery &query = reopened(m_transfer, transferItemSql);
    query.Params[0]->SetAsFloat(sequencial);
    query.Open();
    if (query.IsEmpty())
        return std::nullopt;
    return asAsked(transferFrom(query));
}

std::optional<qint64> DatabaseItemLookup::modalityByTrackingCode(const QString &codigoRastreamento)
{
    db::TQuery &query = reopened(m_tracking, trackingCodeSql);
    query.ParamByName("codigo_rastreamento")->SetAsString(codigoRastreamento);
    query.Open();
    if (query.IsEmpty())
        return std::nullopt;
    return query.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsLargeInt();
}

} // namespace quira::returns
