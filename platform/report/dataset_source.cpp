/*
 * Passes cursor calls and field reads on to a database data set, first checking that it is open; a
 * closed one behaves as a source at its end, with no fields.
 */
#include "platform/report/dataset_source.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace report {

void DataSetSource::first()
{
    if (m_dataSet.Active())
        m_dataSet.First();
}

void DataSetSource::next()
{
    if (m_dataSet.Active())
        m_dataSet.Next();
}

bool DataSetSource::eof() const
{
    return !m_dataSet.Active() || m_dataSet.Eof();
}

QVariant DataSetSource::value(const QString &name) const
{
    if (!m_dataSet.Active())
        return QVariant();
    const db::TField *field = m_dataSet.FindField(name);
    // An unknown name and a null field both end as an invalid QVariant, so the typed reads below
    // only meet real values.
    if (!field || field->IsNull())
        return QVariant();
    switch (field->DataType()) {
    case db::ftCurrency: return QVariant::fromValue(field->AsCurrency());
    case db::ftDate: return field->AsDate();
    case db::ftDateTime: return field->AsDateTime();
    case db::ftString: case db::ftMemo: return field->AsString();
    default: return field->Value();
    }
}

QStringList DataSetSource::fieldNames() const
{
    return m_dataSet.Active() ? m_dataSet.FieldNames() : QStringList();
}

} // namespace report
