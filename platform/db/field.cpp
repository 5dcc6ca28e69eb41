/*
 * Reads and writes one column of a data set's current record, and keeps the ordered list of such
 * columns. A typed read first asks the data set for the packed span of the value as fetched and
 * switches on its kind: 0 is Null, 1 an integer, 2 a float, 3 text. Without a span, or for a kind
 * with no direct case, it goes through readField and the convert functions. Writes end in the data
 * set's writeField, mostly after convertForStore. A field holds no value of its own, so what it
 * returns depends on the state of the data set.
 */
#include "platform/db/field.h"

#include "platform/db/convert.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/record_store.h"

#include <QFile>

#include <cmath>

namespace db {

TField::TField(TDataSet *dataSet, const QString &fieldName, TFieldType type, int size, int index, TFieldKind kind)
    : m_dataSet(dataSet), m_fieldName(fieldName), m_dataType(type), m_size(size), m_index(index), m_kind(kind)
{
}

bool TField::IsNumeric() const
{
    // Dates and booleans do not count as numeric, even when their cells hold numbers.
    const TFieldCategory c = Category();
    return c == TFieldCategory::Integer || c == TFieldCategory::Float || c == TFieldCategory::Currency;
}

int TField::DisplayWidth() const
{
    // A width of zero or less falls back to the type's default, so SetDisplayWidth(0) undoes an
    // earlier setting. A text column of unknown size gets 20.
    if (m_displayWidth > 0)
        return m_displayWidth;
    switch (m_dataType) {
    case ftString: return m_size > 0 ? m_size : 20;
    case ftInteger: return 10;
    case ftFloat:
    case ftCurrency: return 15;
    case ftDate: return 10;
    case ftDateTime: return 18;
    case ftBoolean: return 5;
    default: return 10;
    }
}

QVariant TField::Value() const
{
    // Kind and declared type are tested together, because the variant must carry the declared
    // type: an integer cell 5 in an ftFloat field comes back as the double 5.0. Pairs not written
    // out here, such as any value that is not Null in a currency, date or boolean field, break out
    // to the general conversion below.
    if (detail::PackedSpan s; m_dataSet->fetchedSpan(m_index, s)) {
        switch (s.type) {
        case 0: return QVariant();
        // A number of the other kind converts as the general way converts it.
        case 1:
            if (m_dataType == ftInteger)
                return QVariant(detail::PackedInteger(s.at, s.length));
            if (m_dataType == ftFloat)
                return QVariant(double(detail::PackedInteger(s.at, s.length)));
            // The kept date-time is a reference good only until the thread's next call, so the
            // variant takes its copy at once.
            if (m_dataType == ftDateTime)
                return QVariant(detail::KeptSerialDateTime(double(detail::PackedInteger(s.at, s.length))));
            break;
        case 2:
            if (m_dataType == ftFloat)
                return QVariant(detail::PackedFloat(s.at));
            if (m_dataType == ftDateTime)
                return QVariant(detail::KeptSerialDateTime(detail::PackedFloat(s.at)));
            // llround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
            if (m_dataType == ftInteger)
                return QVariant(qint64(std::llround(detail::PackedFloat(s.at))));
            break;
        case 3:
            if (m_dataType == ftString || m_dataType == ftMemo)
                return QVariant(QString::fromUtf8(s.at, qsizetype(s.length)));
            break;
        default: break;
        }
    }
    return convert::toQt(m_dataSet->readField(*this), m_dataType);
}
QVariant TField::OldValue() const { return convert::toQt(m_dataSet->readOldField(*this), m_dataType); }
bool TField::IsNull() const
{
    // Only kind 0 is Null, so the value itself needs no decoding.
    if (detail::PackedSpan s; m_dataSet->fetchedSpan(m_index, s))
        return s.type == 0;
    return m_dataSet->readField(*this).isNull();
}

bool TField::Fetched(TFetchedValue &value) const
{
    detail::PackedSpan s;
    // On false the caller's value is left untouched.
    if (!m_dataSet->fetchedSpan(m_index, s))
        return false;
    detail::FetchedOf(s, value);
    return true;
}

QVariant TField::convertForStore(const QVariant &value) const { return convert::toEngine(value, m_dataType); }

void TField::SetValue(const QVariant &value) { m_dataSet->writeField(*this, convertForStore(value)); }
// An invalid variant is the Null of every type, so no conversion is needed.
void TField::Clear() { m_dataSet->writeField(*this, QVariant()); }

// The typed reads take a value straight from its cell while the record is as fetched
// and the value of one of the engine's common kinds, giving what the general way
// (through a QVariant) gives; anything else goes the general way.

QString TField::AsString() const
{
    // A date or boolean cell can hold a number whose digits are not its text: without this test an
    // ftDate cell of 45000 would read as "45000" instead of a date.
    const bool plainText = m_dataType != ftDate && m_dataType != ftDateTime && m_dataType != ftBoolean && m_dataType != ftBlob;
    if (detail::PackedSpan s; plainText && m_dataSet->fetchedSpan(m_index, s)) {
        switch (s.type) {
        case 0: return QString();
        case 1: return QString::number(detail::PackedInteger(s.at, s.length));
        case 2: return convert::floatToText(detail::PackedFloat(s.at));
        case 3:
        case 4: return QString::fromUtf8(s.at, qsizetype(s.length));
        default: break;
        }
    }
    return convert::toText(m_dataSet->readField(*this), m_dataType);
}

// A grid row is written cell by cell: a text into a text field and a number into a
// float field go in as the general conversion would leave them (an empty text as Null),
// without going through it.
void TField::SetAsString(const QString &value)
{
    if (m_dataType == ftString || m_dataType == ftMemo) {
        m_dataSet->writeField(*this, value.isEmpty() ? QVariant() : QVariant(value));
        return;
    }
    SetValue(value);
}
// Narrowed from 64 bits; a value outside the range of int has to be read with AsLargeInt.
int TField::AsInteger() const { return int(AsLargeInt()); }
void TField::SetAsInteger(int value) { SetValue(QVariant(qint64(value))); }

qint64 TField::AsLargeInt() const
{
    // Unlike Value(), this looks at the cell's kind alone, whatever the declared type. Text has no
    // direct case and is left to convert::toInt.
    if (detail::PackedSpan s; m_dataSet->fetchedSpan(m_index, s)) {
        switch (s.type) {
        case 0: return 0;
        case 1: return detail::PackedInteger(s.at, s.length);
        case 2: return qint64(std::llround(detail::PackedFloat(s.at)));
        default: break;
        }
    }
    return convert::toInt(m_dataSet->readField(*this));
}

void TField::SetAsLargeInt(qint64 value) { SetValue(QVariant(value)); }

double TField::AsFloat() const
{
    if (detail::PackedSpan s; m_dataSet->fetchedSpan(m_index, s)) {
        switch (s.type) {
        case 0: return 0.0;
        case 1: return double(detail::PackedInteger(s.at, s.length));
        case 2: return detail::PackedFloat(s.at);
        default: break;
        }
    }
    return convert::toFloat(m_dataSet->readField(*this));
}

void TField::SetAsFloat(double value)
{
    if (m_dataType == ftFloat) {
        m_dataSet->writeField(*this, QVariant(value));
        return;
    }
    SetValue(QVariant(value));
}

rtl::Currency TField::AsCurrency() const
{
    if (detail::PackedSpan s; m_dataSet->fetchedSpan(m_index, s)) {
        switch (s.type) {
        case 0: return rtl::Currency();
        // The integer is handed over without passing through a double, which holds whole numbers
        // exactly only up to 2^53.
        case 1: return convert::currencyFromUnits(detail::PackedInteger(s.at, s.length));
        case 2: return rtl::Currency::fromDouble(detail::PackedFloat(s.at));
        default: break;
        }
    }
    return convert::toCurrency(m_dataSet->readField(*this));
}

void TField::SetAsCurrency(rtl::Currency value)
{
    // A text field gets the amount written out by toString(4), and through SetValue. The other
    // types skip convertForStore: an integer field takes the amount rounded half to even, the rest
    // take a double.
    if (m_dataType == ftString || m_dataType == ftMemo)
        SetValue(value.toString(4));
    else
        m_dataSet->writeField(*this, m_dataType == ftInteger ? QVariant(qint64(value.units(rtl::Rounding::HalfEven)))
                                                            : QVariant(value.toDouble()));
}

QDateTime TField::AsDateTime() const
{
    if (detail::PackedSpan s; m_dataSet->fetchedSpan(m_index, s)) {
        switch (s.type) {
        // Null comes back as a valid date-time, and AsDate() builds on it, so only IsNull() tells
        // Null from a stored 30/12/1899.
        case 0: return ZeroDateTime();
        case 1: return SerialToDateTime(double(detail::PackedInteger(s.at, s.length)));
        // The whole part counts days and the fraction is the time of day: 2.5 is 01/01/1900 12:00.
        case 2: return SerialToDateTime(detail::PackedFloat(s.at));
        default: break;
        }
    }
    return convert::toDateTime(m_dataSet->readField(*this), m_dataType);
}

void TField::SetAsDateTime(const QDateTime &value) { SetValue(value.isValid() ? QVariant(value) : QVariant()); }
namespace {

// A date's midnight in local time. Working out a local time asks the C library, which
// looks at the time zone's file each time; the rows of one file mostly carry the same
// few dates, so the last one is kept.
QDateTime localMidnight(const QDate &date)
{
    // Both start out invalid, so the first valid date differs and is worked out. Each thread has
    // its own pair, so no lock is needed.
    thread_local QDate lastDate;
    thread_local QDateTime lastMidnight;
    if (date != lastDate) {
        lastMidnight = QDateTime(date, QTime(0, 0));
        lastDate = date;
    }
    return lastMidnight;
}

} // namespace

void TField::SetAsDate(const QDate &value)
{
    // A date field keeps the day's serial, which the date alone gives: its midnight's
    // hour (never a whole day, even where midnight is skipped) would be cut off anyway.
    if (m_dataType == ftDate && value.isValid()) {
        // The serial is already the stored form, so it skips convertForStore: 01/01/1900 is
        // written as 2.0.
        m_dataSet->writeField(*this, QVariant(DateToSerial(value)));
        return;
    }
    SetValue(value.isValid() ? QVariant(localMidnight(value)) : QVariant());
}

bool TField::AsBoolean() const
{
    // Null is false; any number other than zero is true, 0.5 and -1 included.
    if (detail::PackedSpan s; m_dataSet->fetchedSpan(m_index, s)) {
        switch (s.type) {
        case 0: return false;
        case 1: return detail::PackedInteger(s.at, s.length) != 0;
        case 2: return detail::PackedFloat(s.at) != 0.0;
        default: break;
        }
    }
    return convert::toBool(m_dataSet->readField(*this));
}

void TField::SetAsBoolean(bool value) { SetValue(QVariant(value)); }
QByteArray TField::AsBytes() const { return convert::toBytes(m_dataSet->readField(*this)); }
void TField::SetAsBytes(const QByteArray &value)
{
    // Only a null array becomes Null here; an empty array that is not null still goes to
    // convertForStore as bytes.
    m_dataSet->writeField(*this, value.isNull() ? QVariant() : convertForStore(QVariant(value)));
}

void TField::LoadFromFile(const QString &path)
{
    QFile file(path);
    // Raised before anything is written, so the field keeps its value when the file cannot be
    // opened.
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Não foi possível abrir o arquivo %1").arg(path));
    const QByteArray content = file.readAll();
    // A memo holds text, so the bytes are decoded as UTF-8; any other type takes them as they are,
    // without convertForStore.
    m_dataSet->writeField(*this, m_dataType == ftMemo ? QVariant(QString::fromUtf8(content)) : QVariant(content));
}

void TField::SaveToFile(const QString &path) const
{
    QFile file(path);
    // Opening empties an existing file, so its former content is gone before AsBytes() is called.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EDatabaseError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
    file.write(AsBytes());
}

bool TField::BlobModified() const { return m_dataSet->fieldBlobModified(*this); }

TField *TFields::operator[](int index) const
{
    // Checked while still signed: cast to size_t, -1 would become a huge position.
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("Índice de campo fora dos limites (%1)").arg(index));
    return m_fields[size_t(index)].get();
}

TField *TFields::FindField(const QString &name) const
{
    // The key is the exact spelling asked for, so "total" and "TOTAL" get an entry each for the
    // same field. Names not found are not remembered and search the list again. A lookup may write
    // to m_found although the method is const, so one list must not be searched from two threads
    // at once.
    if (TField *known = m_found.value(name))
        return known;
    for (const auto &f : m_fields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) {
            m_found.insert(name, f.get());
            return f.get();
        }
    return nullptr;
}

void TFields::clear()
{
    // The entries are plain pointers into m_fields, so they go before the fields they point at.
    m_found.clear();
    m_fields.clear();
}

void TFields::add(std::unique_ptr<TField> field)
{
    m_found.clear();
    // Growth moves the owning pointers, not the fields, so a TField pointer held by a caller stays
    // valid until clear().
    m_fields.push_back(std::move(field));
}

TField *TFields::FieldByName(const QString &name) const
{
    if (TField *f = FindField(name))
        return f;
    // The data set is reached through the first field, so an empty list gives a message with no
    // prefix. With a data set named Itens the text starts "Itens: Campo".
    const TDataSet *ds = m_fields.empty() ? nullptr : m_fields.front()->DataSet();
    const QString owner = ds && !ds->Name.isEmpty() ? ds->Name + QStringLiteral(": ") : QString();
    throw EDatabaseError(QStringLiteral("%1Campo '%2' não encontrado").arg(owner, name));
}

int TFields::IndexOf(const QString &name) const
{
    // The result is the index the field was built with, not a position counted in the list.
    const TField *f = FindField(name);
    return f ? f->Index() : -1;
}

} // namespace db
