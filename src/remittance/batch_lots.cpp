#include "src/remittance/batch_lots.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <algorithm>

namespace quira::remittance {

namespace {

constexpr QLatin1String kCount("QTD_PAGAMENTOS", 14);
constexpr QLatin1String kTotal("VALOR_TOTAL", 11);
static_assert(kCount.size() != kTotal.size());

// A key column's text as fetched, seen where the row holds it (until the next row is
// fetched); false for a value the lot query would compare otherwise (a number, a blob,
// a record no longer as fetched). `null` is set for a null.
bool keyText(const db::TField *field, QByteArrayView &text, bool &null)
{
    db::TFetchedValue v;
    if (!field || (field->DataType() != db::ftString && field->DataType() != db::ftMemo) || !field->Fetched(v))
        return false;
    null = v.kind == db::TFetchedValue::Null;
    if (!null && v.kind != db::TFetchedValue::Text)
        return false;
    text = null ? QByteArrayView() : QByteArrayView(v.bytes, v.length);
    return true;
}

} // namespace

// Every read of a lot's row asks this, so the length and the last letter are looked at
// before a name is compared.
bool LotRow::lotColumn(const QString &column) const
{
    switch (column.size()) {
    case kCount.size(): return column.back() == kCount.back() && column == kCount;
    case kTotal.size(): return column.back() == kTotal.back() && column == kTotal;
    default: return false;
    }
}

// The count and the total read as the query's own numbers do, whole numbers without a
// fraction.
QVariant LotRow::value(const QString &column) const
{
    if (!lotColumn(column))
        return m_row.value(column);
    if (column == kCount)
        return double(m_count);
    return m_total ? QVariant(m_total->toDouble()) : QVariant();
}

bool LotRow::isNull(const QString &column) const
{
    return lotColumn(column) ? value(column).isNull() : m_row.isNull(column);
}

QString LotRow::text(const QString &column) const
{
    if (!lotColumn(column))
        return m_row.text(column);
    if (column == kCount)
        return QString::number(m_count);
    return m_total ? numberText(m_total->toDouble()) : QString();
}

void LotRow::textInto(const QString &column, QString &out) const
{
    if (lotColumn(column))
        out = text(column);
    else
        m_row.textInto(column, out);
}

bool LotRow::plainTextWithin(const QString &column, int width) const
{
    return !lotColumn(column) && m_row.plainTextWithin(column, width);
}

rtl::Currency LotRow::money(const QString &column) const
{
    if (!lotColumn(column))
        return m_row.money(column);
    if (column == kCount)
        return rtl::Currency::fromUnits(m_count);
    return m_total.value_or(rtl::Currency());
}

qint64 LotRow::integer(const QString &column) const
{
    return lotColumn(column) ? Row::integer(column) : m_row.integer(column);
}

QDate LotRow::date(const QString &column) const
{
    return lotColumn(column) ? Row::date(column) : m_row.date(column);
}

void LotCursor::move()
{
    if (m_at < m_recNos.size())
        m_batch.SetRecNo(m_recNos[m_at]);
}

void LotCursor::first()
{
    m_at = 0;
    move();
}

void LotCursor::next()
{
    ++m_at;
    move();
}

void BatchLots::clear()
{
    m_groups.clear();
    m_rows = 0;
    m_ready = false;
    m_cursor.reset();
}

bool BatchLots::group(db::TQuery &batch, const Row &row)
{
    clear();
    const db::TField *finalidade = batch.FindField(QStringLiteral("FINALIDADE_DOC"));
    const db::TField *modalidade = batch.FindField(QStringLiteral("MODALIDADE_PAGAMENTO"));
    const QString amount = QStringLiteral("VALOR_BRUTO");
    QByteArrayView f, m;
    bool fNull = false, mNull = false;
    for (batch.First(); !batch.Eof(); batch.Next()) {
        ++m_rows;
        if (!keyText(finalidade, f, fNull) || !keyText(modalidade, m, mNull)) {
            clear();
            return false;
        }
        // A null equals nothing, so such a row is in no lot.
        if (fNull || mNull)
            continue;
        auto g = std::find_if(m_groups.begin(), m_groups.end(), [&](const Group &x) {
            return QByteArrayView(x.finalidade) == f && QByteArrayView(x.modalidade) == m;
        });
        if (g == m_groups.end())
            g = m_groups.insert(m_groups.end(), Group{f.toByteArray(), m.toByteArray(), {}, {}});
        g->recNos.push_back(batch.RecNo());
        // The total is summed over the amounts there are; a lot with none has none.
        if (!row.isNull(amount))
            g->total = g->total.value_or(rtl::Currency()) + row.money(amount);
    }
    batch.First();
    m_ready = true;
    return true;
}

Cursor &BatchLots::open(db::TQuery &batch, const Row &row, const Lot &lot)
{
    // The lot query binds an empty key as a null, which equals nothing.
    const QByteArray f = lot.finalidade.toUtf8();
    const QByteArray m = lot.modalidade.toUtf8();
    const Group *found = nullptr;
    if (!f.isEmpty() && !m.isEmpty())
        for (const Group &g : m_groups)
            if (g.finalidade == f && g.modalidade == m)
                found = &g;
    m_cursor.reset();
    if (found)
        m_cursor.emplace(batch, row, found->recNos, found->total);
    else
        m_cursor.emplace(batch, row, m_none, std::nullopt);
    m_cursor->first();
    return *m_cursor;
}

} // namespace quira::remittance
