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

QString electronicItemSql(bool anyBank)
{
    return QStringLiteral("select I.SEQUENCIAL_TITULO_PAGAR, I.ID_TITULO_PAGAR_MODALIDADE "
                          "from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I "
                          "where I.SEQUENCIAL_ITEM_PAGAMENTO = :sequencial "
                          "and (I.RETORNO is null or I.RETORNO <> 'O') and ")
        + sentToBankSql(anyBank);
}

QString transferItemSql(bool anyBank)
{
    return QStringLiteral("select I.ID_ITEM_PAGAMENTO_TRANSF "
                          "from QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA I "
                          "where I.ID_ITEM_PAGAMENTO_TRANSF = :sequencial "
                          "and (I.RETORNO is null or I.RETORNO <> 'O') and ")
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
    return QStringLiteral("select I.SEQUENCIAL_ITEM_PAGAMENTO, I.SEQUENCIAL_TITULO_PAGAR, I.ID_TITULO_PAGAR_MODALIDADE "
                          "from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I "
                          "where I.SEQUENCIAL_ITEM_PAGAMENTO in (%1) "
                          "and (I.RETORNO is null or I.RETORNO <> 'O') and ")
               .arg(db::sqlparams::NumberedList(QStringLiteral("n"), kGroupSize))
        + sentToBankSql(anyBank);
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
    m_electronicGroup.reset();
    m_readAhead.clear();
    m_found.clear();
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
        db::TQuery &query = reopened(m_electronicGroup, electronicGroupSql);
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
    db::TQuery &query = reopened(m_electronic, electronicItemSql);
    query.Params[0]->SetAsFloat(sequencial);
    query.Open();
    if (query.IsEmpty())
        return std::nullopt;
    return FoundItem{query.Fields[0]->AsLargeInt(), query.Fields[1]->AsLargeInt()};
}

std::optional<FoundItem> DatabaseItemLookup::transferItem(double sequencial)
{
    db::TQuery &query = reopened(m_transfer, transferItemSql);
    query.ParamByName(QStringLiteral("sequencial"))->SetAsFloat(sequencial);
    query.Open();
    if (query.IsEmpty())
        return std::nullopt;
    return FoundItem{query.FieldByName("ID_ITEM_PAGAMENTO_TRANSF")->AsLargeInt(), 0};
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
