#include "platform/db/pg_values.h"

#include <libpq-fe.h>

#include <QDate>
#include <QDateTime>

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
};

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
    case kBytea: {
        size_t size = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
        QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return QVariant(out);
    }
    case kDate: return QVariant(QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate));
    case kTimestamp: {
        QString iso = QString::fromLatin1(text, length);
        iso.replace(QLatin1Char(' '), QLatin1Char('T'));
        return QVariant(QDateTime::fromString(iso, Qt::ISODateWithMs));
    }
    default: return QVariant(QString::fromUtf8(text, length));
    }
}

// The declaration the column's type would have in a table: the data layer reads a
// field's type and size from it, as it does from the embedded engine's declarations.
QByteArray declaredType(unsigned int type, int modifier)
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
    case QMetaType::Double: return kFloat8;
    case QMetaType::QDateTime: return kTimestamp;
    case QMetaType::QDate: return kDate;
    // A text's Null goes untyped: the server takes it into a column of any type.
    default: return kUnknown;
    }
}

} // namespace

BoundValues::BoundValues(const QVariantList &values)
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
            case QMetaType::Float: type = kFloat8; text = QByteArray::number(v.toDouble(), 'g', 17); break;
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
    for (size_t i = 0; i < m_text.size(); ++i)
        m_pointers.push_back(m_lengths[i] == 0 && m_text[i].isNull() ? nullptr : m_text[i].constData());
}

EngineRows ReadRows(const PGresult *result)
{
    EngineRows rows;
    const int columns = PQnfields(result);
    for (int c = 0; c < columns; ++c) {
        rows.columns << QString::fromUtf8(PQfname(result, c));
        rows.declaredTypes << declaredType(PQftype(result, c), PQfmod(result, c));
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

} // namespace db
