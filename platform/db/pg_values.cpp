#include "platform/db/pg_values.h"

#include "platform/db/field_type.h"
#include "platform/db/pg_param_places.h"

#include <QLocale>

#include <libpq-fe.h>

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <utility>

namespace db {

namespace {

// The server's type numbers (pg_type's oids) this layer reads and sends.
enum TypeOid : unsigned int {
    kUnknown = 0,
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kOid = 26,
    kBpchar = 1042,
    kVarchar = 1043,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTimestamp = 1114,
    kNumeric = 1700,
    kMoney = 790,
};

int digits(const char *text, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i)
        n = n * 10 + (text[i] - '0');
    return n;
}

bool digitsAt(const char *text, int length, int from, int count)
{
    if (from + count > length)
        return false;
    for (int i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// "yyyy-mm-dd hh:mi:ss[.fff...]" as the server writes a timestamp, read without the
// general parser, which costs more than the rest of the row; false for anything else (a
// year past 9999, BC, infinity), which goes through it.
bool plainTimestamp(const char *text, int length, QDate &date, QTime &time)
{
    if (length >= 19 && digitsAt(text, length, 0, 4) && text[4] == '-' && digitsAt(text, length, 5, 2) && text[7] == '-'
        && digitsAt(text, length, 8, 2) && text[10] == ' ' && digitsAt(text, length, 11, 2) && text[13] == ':'
        && digitsAt(text, length, 14, 2) && text[16] == ':' && digitsAt(text, length, 17, 2)
        && (length == 19 || (text[19] == '.' && length <= 26 && digitsAt(text, length, 20, length - 20)))) {
        int ms = 0;
        if (length > 20)
            ms = digits(text, 20, std::min(3, length - 20)) * (length - 20 >= 3 ? 1 : length - 20 == 2 ? 10 : 100);
        date = QDate(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
        time = QTime(digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2), ms);
        return true;
    }
    return false;
}

QDateTime generalTimestamp(const char *text, int length)
{
    QString iso = QString::fromLatin1(text, length);
    iso.replace(QLatin1Char(' '), QLatin1Char('T'));
    return QDateTime::fromString(iso, Qt::ISODateWithMs);
}

QDateTime timestampOf(const char *text, int length)
{
    QDate date;
    QTime time;
    if (plainTimestamp(text, length, date, time))
        return QDateTime(date, time);
    return generalTimestamp(text, length);
}

// The day number a field reads, straight from the text: the same number DateTimeToSerial
// gives, without the local date and time it would be made from first.
double timestampSerial(const char *text, int length)
{
    QDate date;
    QTime time;
    if (plainTimestamp(text, length, date, time))
        return DateToSerial(date) + double(time.msecsSinceStartOfDay()) / 86400000.0;
    return DateTimeToSerial(generalTimestamp(text, length));
}

QDate dateOf(const char *text, int length)
{
    if (length == 10 && digitsAt(text, length, 0, 4) && text[4] == '-' && digitsAt(text, length, 5, 2) && text[7] == '-'
        && digitsAt(text, length, 8, 2))
        return QDate(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
    return QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate);
}

QByteArray unescapedBytes(const char *text)
{
    size_t size = 0;
    unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
    QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(size));
    PQfreemem(bytes);
    return out;
}

// An amount as the server writes it ("$98,765.43", "-$1.00"): its digits, its point and its sign.
double moneyOf(const char *text, int length)
{
    QByteArray digits;
    bool negative = false;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if ((c >= '0' && c <= '9') || c == '.')
            digits += c;
        else if (c == '-' || c == '(')
            negative = true;
    }
    return (negative ? -1 : 1) * digits.toDouble();
}

QVariant readValue(const PGresult *r, int row, int column)
{
    if (PQgetisnull(r, row, column))
        return QVariant();
    const char *text = PQgetvalue(r, row, column);
    const int length = PQgetlength(r, row, column);
    switch (PQftype(r, column)) {
    case kBool: return QVariant(qint64(text[0] == 't' ? 1 : 0));
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: return QVariant(QByteArray::fromRawData(text, length).toLongLong());
    case kFloat4:
    case kFloat8:
    case kNumeric: return QVariant(QByteArray::fromRawData(text, length).toDouble());
    case kBytea: return QVariant(unescapedBytes(text));
    case kMoney: return QVariant(moneyOf(text, length));
    case kDate: return QVariant(dateOf(text, length));
    case kTimestamp: return QVariant(timestampOf(text, length));
    default: return QVariant(QString::fromUtf8(text, length));
    }
}

// The declaration the column's type would have in a table: the data layer reads a
// field's type and size from it, as it does from the embedded engine's declarations.
QByteArray declaredTypeOf(unsigned int type, int modifier)
{
    switch (type) {
    case kBool: return "BOOLEAN";
    case kBytea: return "BLOB";
    case kInt2:
    case kInt4: return "INTEGER";
    case kInt8:
    case kOid: return "BIGINT";
    case kFloat4:
    case kFloat8: return "DOUBLE PRECISION";
    case kNumeric:
        if (modifier < 4)
            return "NUMERIC";
        return "NUMERIC(" + QByteArray::number((modifier - 4) >> 16) + "," + QByteArray::number((modifier - 4) & 0xFFFF) + ")";
    case kDate: return "DATE";
    case kTimestamp: return "TIMESTAMP";
    case kVarchar:
    case kBpchar: return modifier >= 4 ? "VARCHAR(" + QByteArray::number(modifier - 4) + ")" : QByteArray("VARCHAR");
    case kText: return "TEXT";
    case kMoney: return "MONEY";
    default: return QByteArray();
    }
}

// The type a Null is sent with: its value's kind where it has one (a parameter's Null
// carries its parameter's type), else none, for the server to tell from the statement.
unsigned int nullType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: return kInt8;
    case QMetaType::Double: return kNumeric;
    case QMetaType::QDateTime: return kTimestamp;
    case QMetaType::QDate: return kDate;
    // A text's Null goes untyped: the server takes it into a column of any type.
    default: return kUnknown;
    }
}

} // namespace

BoundValues::BoundValues(const QVariantList &values, const QByteArray &sql)
{
    for (const QVariant &v : values) {
        unsigned int type = kUnknown;
        int format = 0;
        QByteArray text;
        const bool null = !v.isValid() || v.isNull();
        if (null) {
            type = nullType(v);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
            case QMetaType::Bool: type = kInt8; text = QByteArray::number(v.toLongLong()); break;
            case QMetaType::Double:
            case QMetaType::Float:
                // A fractional value goes as a number of the module's kind (NUMBER), in the
                // fewest digits that give it back, so that it is the 0.1 the clerk typed and
                // the routines and columns that take a NUMERIC take it as it is.
                type = kNumeric;
                text = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toLatin1();
                break;
            case QMetaType::QByteArray:
                // No bytes are still a value, as on the embedded engine.
                type = kBytea;
                format = 1;
                text = v.toByteArray().isEmpty() ? QByteArray("", 0) : v.toByteArray();
                break;
            case QMetaType::QDate: type = kDate; text = v.toDate().toString(Qt::ISODate).toLatin1(); break;
            case QMetaType::QDateTime:
                type = kTimestamp;
                text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
                break;
            default:
                // Empty text is Null, as on the server the module came from.
                text = v.toString().toUtf8();
            }
        }
        const bool none = null || (format == 0 && text.isEmpty());
        m_types.push_back(type);
        m_formats.push_back(format);
        m_lengths.push_back(none ? 0 : int(text.size()));
        m_text.push_back(none ? QByteArray() : text);
    }
    if (!sql.isEmpty()) {
        const std::vector<bool> noType = ParamsOfNoType(sql, count());
        for (size_t i = 0; i < m_types.size(); ++i)
            if (m_types[i] == kUnknown && noType[i])
                m_types[i] = kText;
    }
    for (size_t i = 0; i < m_text.size(); ++i)
        m_pointers.push_back(m_lengths[i] == 0 && m_text[i].isNull() ? nullptr : m_text[i].constData());
}

EngineRows ReadRows(const PGresult *result)
{
    EngineRows rows;
    const int columns = PQnfields(result);
    for (int c = 0; c < columns; ++c) {
        rows.columns << QString::fromUtf8(PQfname(result, c));
        rows.declaredTypes << declaredTypeOf(PQftype(result, c), PQfmod(result, c));
    }
    const int count = PQntuples(result);
    rows.rows.reserve(size_t(count));
    for (int r = 0; r < count; ++r) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << readValue(result, r, c);
        rows.rows.push_back(std::move(row));
    }
    if (columns == 0)
        rows.changed = QByteArray(PQcmdTuples(const_cast<PGresult *>(result))).toInt();
    return rows;
}

namespace {

// The engine form of each column read once from the row's text.
void readCell(const PGresult *r, int row, int column, CellSink &sink)
{
    if (PQgetisnull(r, row, column)) {
        sink.null();
        return;
    }
    const char *text = PQgetvalue(r, row, column);
    const int length = PQgetlength(r, row, column);
    switch (PQftype(r, column)) {
    case kBool: sink.integer(text[0] == 't' ? 1 : 0); break;
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: sink.integer(QByteArray::fromRawData(text, length).toLongLong()); break;
    case kFloat4:
    case kFloat8:
    case kNumeric: sink.real(QByteArray::fromRawData(text, length).toDouble()); break;
    case kMoney: sink.real(moneyOf(text, length)); break;
    case kBytea: {
        const QByteArray bytes = unescapedBytes(text);
        sink.blob(bytes.constData(), quint32(bytes.size()));
        break;
    }
    // A whole day number comes as an integer, as the embedded engine keeps it in a date's column.
    case kDate: sink.integer(qint64(DateToSerial(dateOf(text, length)))); break;
    case kTimestamp: {
        const double serial = timestampSerial(text, length);
        if (serial == std::floor(serial) && std::abs(serial) < 1e15)
            sink.integer(qint64(serial));
        else
            sink.real(serial);
        break;
    }
    default: sink.text(text, quint32(length));
    }
}

class ValueSink : public CellSink {
public:
    explicit ValueSink(QVariantList &values) : m_values(values) {}
    void null() override { m_values.append(QVariant()); }
    void integer(qint64 value) override { m_values.append(QVariant(value)); }
    void real(double value) override { m_values.append(QVariant(value)); }
    void text(const char *bytes, quint32 length) override { m_values.append(QVariant(QString::fromUtf8(bytes, length))); }
    void blob(const char *bytes, quint32 length) override { m_values.append(QVariant(QByteArray(bytes, length))); }

private:
    QVariantList &m_values;
};

} // namespace

ServerResult::ServerResult(pg_result *result) : m_result(result) {}

ServerResult::~ServerResult() { PQclear(m_result); }

ServerResult::ServerResult(ServerResult &&other) noexcept
    : m_result(std::exchange(other.m_result, nullptr)), m_declared(std::move(other.m_declared))
{
}

ServerResult &ServerResult::operator=(ServerResult &&other) noexcept
{
    if (this != &other) {
        PQclear(m_result);
        m_result = std::exchange(other.m_result, nullptr);
        m_declared = std::move(other.m_declared);
    }
    return *this;
}

int ServerResult::rowCount() const { return PQntuples(m_result); }

int ServerResult::columnCount() const { return PQnfields(m_result); }

QString ServerResult::columnName(int column) const { return QString::fromUtf8(PQfname(m_result, column)); }

QByteArray ServerResult::declaredType(int column) const
{
    if (column < m_declared.size() && !m_declared[column].isEmpty())
        return m_declared[column];
    return declaredTypeOf(PQftype(m_result, column), PQfmod(m_result, column));
}

void ServerResult::declare(int column, const QByteArray &type)
{
    if (m_declared.size() <= column)
        m_declared.resize(column + 1);
    m_declared[column] = type;
}

int ServerResult::changed() const
{
    return columnCount() == 0 ? QByteArray(PQcmdTuples(m_result)).toInt() : 0;
}

void ServerResult::readRow(int row, CellSink &sink) const
{
    const int columns = PQnfields(m_result);
    for (int c = 0; c < columns; ++c)
        readCell(m_result, row, c, sink);
}

QVariantList ServerResult::rowValues(int row) const
{
    QVariantList values;
    values.reserve(columnCount());
    ValueSink sink(values);
    readRow(row, sink);
    return values;
}

EngineRows ServerResult::all() const
{
    EngineRows rows = ReadRows(m_result);
    for (int c = 0; c < rows.declaredTypes.size() && c < m_declared.size(); ++c)
        if (!m_declared[c].isEmpty())
            rows.declaredTypes[c] = m_declared[c];
    return rows;
}

} // namespace db
