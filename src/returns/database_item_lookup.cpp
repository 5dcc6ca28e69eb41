#include "src/returns/database_item_lookup.h"

#include "platform/db/query.h"
#include "platform/db/sql_params.h"

#include <cmath>

namespace quira::returns {

namespace {

const char *const kElectronicItemSql =
    "select SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE "
    "from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO "
    "where SEQUENCIAL_ITEM_PAGAMENTO = :sequencial "
    "and (RETORNO is null or RETORNO <> 'O')";

const char *const kTransferItemSql =
    "select ID_ITEM_PAGAMENTO_TRANSF "
    "from QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA "
    "where ID_ITEM_PAGAMENTO_TRANSF = :sequencial "
    "and (RETORNO is null or RETORNO <> 'O')";

// A modality row whose electronic-payment item was already confirmed is not found again.
const char *const kTrackingCodeSql =
    "select M.ID_TITULO_PAGAR_MODALIDADE "
    "from QUIRA_FIN.TITULO_PAGAR_MODALIDADE M "
    "where M.CODIGO_RASTREAMENTO = :codigo_rastreamento "
    "and not exists (select 1 from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I "
    "where I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE "
    "and I.RETORNO = 'O')";

// The same items as the statement of one, for a group of numbers at once.
constexpr int kGroupSize = 200;

QString electronicGroupSql()
{
    return QStringLiteral("select SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE "
                          "from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO "
                          "where SEQUENCIAL_ITEM_PAGAMENTO in (%1) "
                          "and (RETORNO is null or RETORNO <> 'O')")
        .arg(db::sqlparams::NumberedList(QStringLiteral("n"), kGroupSize));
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

db::TQuery &DatabaseItemLookup::reopened(std::unique_ptr<db::TQuery> &slot, const char *sql)
{
    if (!slot) {
        slot = std::make_unique<db::TQuery>(m_databaseName);
        slot->SQL.SetText(sql ? QString::fromLatin1(sql) : electronicGroupSql());
    }
    slot->Close();
    return *slot;
}

void DatabaseItemLookup::expectElectronicItems(const std::vector<double> &sequenciais)
{
    m_readAhead.clear();
    m_found.clear();
    std::vector<qint64> numbers;
    numbers.reserve(sequenciais.size());
    for (const double number : sequenciais)
        if (const std::optional<qint64> key = wholeKey(number); key && m_readAhead.insert(*key).second)
            numbers.push_back(*key);
    try {
        readAhead(numbers);
    } catch (...) {
        // Each detail then asks alone, and meets the failure where it always did.
        m_readAhead.clear();
        m_found.clear();
    }
}

void DatabaseItemLookup::readAhead(const std::vector<qint64> &numbers)
{
    for (size_t first = 0; first < numbers.size(); first += kGroupSize) {
        db::TQuery &query = reopened(m_electronicGroup, nullptr);
        // The last group repeats its last number: one statement serves every group.
        for (int i = 0; i < kGroupSize; ++i)
            query.Params[i]->SetAsFloat(double(numbers[std::min(first + size_t(i), numbers.size() - 1)]));
        for (query.Open(); !query.Eof(); query.Next())
            m_found.emplace(query.Fields[0]->AsLargeInt(),
                            FoundItem{query.Fields[1]->AsLargeInt(), query.Fields[2]->AsLargeInt()});
    }
}

std::optional<FoundItem> DatabaseItemLookup::electronicItem(double sequencial)
{
    if (const std::optional<qint64> key = wholeKey(sequencial); key && m_readAhead.count(*key)) {
        const auto found = m_found.find(*key);
        if (found == m_found.end())
            return std::nullopt;
        return found->second;
    }
    // The statement's one parameter and its two columns, by position: a return looks up
    // every detail, and the names would be hashed each time.
    db::TQuery &query = reopened(m_electronic, kElectronicItemSql);
    query.Params[0]->SetAsFloat(sequencial);
    query.Open();
    if (query.IsEmpty())
        return std::nullopt;
    return FoundItem{query.Fields[0]->AsLargeInt(), query.Fields[1]->AsLargeInt()};
}

std::optional<FoundItem> DatabaseItemLookup::transferItem(double sequencial)
{
    db::TQuery &query = reopened(m_transfer, kTransferItemSql);
    query.ParamByName(QStringLiteral("sequencial"))->SetAsFloat(sequencial);
    query.Open();
    if (query.IsEmpty())
        return std::nullopt;
    return FoundItem{query.FieldByName("ID_ITEM_PAGAMENTO_TRANSF")->AsLargeInt(), 0};
}

std::optional<qint64> DatabaseItemLookup::modalityByTrackingCode(const QString &codigoRastreamento)
{
    db::TQuery &query = reopened(m_tracking, kTrackingCodeSql);
    query.ParamByName("codigo_rastreamento")->SetAsString(codigoRastreamento);
    query.Open();
    if (query.IsEmpty())
        return std::nullopt;
    return query.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsLargeInt();
}

} // namespace quira::returns
