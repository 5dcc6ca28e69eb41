#include "src/returns/database_item_lookup.h"

#include "platform/db/query.h"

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
        slot->SQL.SetText(sql);
    }
    slot->Close();
    return *slot;
}

std::optional<FoundItem> DatabaseItemLookup::electronicItem(double sequencial)
{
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
