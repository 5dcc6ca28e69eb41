// What the batch's items would send now against what was kept when their titles were
// approved, and the approvals their titles lack.

#include "src/remittance/host_form_data.h"

#include "src/common/rotinas_globais.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

namespace quira::remittance {

namespace {

// A batch item pays by the row the batch was made of; one that names none, by its title's.
#define QUIRA_ITEMS_OF_BATCH(SOURCE)                                                                                  \
    "select I.SEQUENCIAL_ITEM_PAGAMENTO as CHAVE_ITEM_PAGAMENTO, D.* from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"      \
    " join QUIRA_FIN.TITULO_PAGAR T on T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"                          \
    " join " SOURCE " D on D.ID_TITULO_PAGAR_MODALIDADE = coalesce(I.ID_TITULO_PAGAR_MODALIDADE,"                      \
    " T.ID_TITULO_PAGAR_MODALIDADE) where I.SEQUENCIAL_PAGAMENTO = :pagamento"
const QString kSqlNow = QStringLiteral(QUIRA_ITEMS_OF_BATCH("QUIRA_FIN.V_DESTINO_PAGAMENTO"));
const QString kSqlKept = QStringLiteral(QUIRA_ITEMS_OF_BATCH("QUIRA_FIN.DESTINO_APROVADO"));
#undef QUIRA_ITEMS_OF_BATCH

// The titles of the batch that need an approval they lack: the payment approval is in use,
// or their species asks for one.
const QString kSqlLacking = QStringLiteral(
    "select I.SEQUENCIAL_ITEM_PAGAMENTO, coalesce(T.SITUACAO_APROVACAO, 'N') as SITUACAO_APROVACAO"
    " from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
    " join QUIRA_FIN.TITULO_PAGAR T on T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
    " left join QUIRA_FIN.ESPECIE_TITULO E on E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
    " where I.SEQUENCIAL_PAGAMENTO = :pagamento and coalesce(T.SITUACAO_APROVACAO, 'N') <> 'A'"
    " and (:em_uso = 1 or coalesce(E.NECESSITA_APROVACAO, 0) = 1)");

// The columns that say who kept what, and when, and the key the rows are found by.
bool bookkeeping(const QString &column)
{
    for (const char *name : {"CHAVE_ITEM_PAGAMENTO", "ID_TITULO_PAGAR_MODALIDADE", "SEQUENCIAL_TITULO_PAGAR",
                             "USUARIO", "DATA"})
        if (column == QLatin1String(name))
            return true;
    return false;
}

QString situacaoTexto(const QString &situacao)
{
    if (situacao == QLatin1String("V"))
        return QStringLiteral("Vistado");
    if (situacao == QLatin1String("R"))
        return QStringLiteral("Não Aprovado");
    return QStringLiteral("Pendente");
}

} // namespace

void HostFormData::findApprovedDestinations()
{
    m_destinationsRead = true;
    m_destinationChanges.clear();
    m_approvalsLacking.clear();
    const QVariant batch = m_payment.value(QStringLiteral("SEQUENCIAL_PAGAMENTO"));

    std::unordered_map<qint64, QVariantMap> kept;
    auto keptQuery = statement(kSqlKept);
    keptQuery->ParamByName(QStringLiteral("pagamento"))->SetValue(batch);
    keptQuery->Open();
    const QStringList names = keptQuery->FieldNames();
    for (keptQuery->First(); !keptQuery->Eof(); keptQuery->Next()) {
        QVariantMap row;
        for (const QString &name : names)
            if (!bookkeeping(name))
                row.insert(name, keptQuery->FieldByName(name)->Value());
        kept.emplace(keptQuery->FieldByName(QStringLiteral("CHAVE_ITEM_PAGAMENTO"))->AsLargeInt(), std::move(row));
    }

    auto now = statement(kSqlNow);
    now->ParamByName(QStringLiteral("pagamento"))->SetValue(batch);
    now->Open();
    for (now->First(); !now->Eof(); now->Next()) {
        const auto found = kept.find(now->FieldByName(QStringLiteral("CHAVE_ITEM_PAGAMENTO"))->AsLargeInt());
        if (found == kept.end())
            continue;
        QStringList changed;
        for (auto column = found->second.cbegin(); column != found->second.cend(); ++column) {
            const db::TField *field = now->FindField(column.key());
            // The view writes every value as the table keeps it: a text, the same each time.
            if (!field || field->Value().toString() != column.value().toString())
                changed << column.key();
        }
        if (!changed.isEmpty())
            m_destinationChanges.emplace(found->first, changed);
    }

    const QVariant inUse = common::ValorConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO"));
    auto lacking = statement(kSqlLacking);
    lacking->ParamByName(QStringLiteral("pagamento"))->SetValue(batch);
    lacking->ParamByName(QStringLiteral("em_uso"))->SetAsInteger(!inUse.isNull() && inUse.toLongLong() == 1 ? 1 : 0);
    lacking->Open();
    for (lacking->First(); !lacking->Eof(); lacking->Next())
        m_approvalsLacking.emplace(lacking->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO"))->AsLargeInt(),
                                   situacaoTexto(lacking->FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsString()));
}

QStringList HostFormData::destinationChanges(const Row &item)
{
    if (!m_destinationsRead)
        findApprovedDestinations();
    const auto found = m_destinationChanges.find(item.integer(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO")));
    return found == m_destinationChanges.end() ? QStringList() : found->second;
}

QString HostFormData::approvalLacking(const Row &item)
{
    if (!m_destinationsRead)
        findApprovedDestinations();
    const auto found = m_approvalsLacking.find(item.integer(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO")));
    return found == m_approvalsLacking.end() ? QString() : found->second;
}

} // namespace quira::remittance
