/*
 * Carries values between QVariant and SQLite in both directions. Binding a parameter and returning
 * a function result share one choice of engine kind, deliver, which calls a small adapter wrapping
 * the matching SQLite calls; reading a column goes the other way. The trip does not keep every
 * type: a bool true goes in as integer 1 and reads back as a qint64.
 */
#include "platform/db/engine_value.h"

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

namespace db {

namespace {

// Calls the one member of `to` that takes the value's engine kind.
template <class Target>
void deliver(const QVariant &v, Target &&to)
{
    if (!v.isValid() || v.isNull()) {
        to.null();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool: to.integer(v.toLongLong()); return;
    case QMetaType::Double:
    case QMetaType::Float: to.real(v.toDouble()); return;
    case QMetaType::QByteArray: to.blob(v.toByteArray()); return;
    default: {
        // Every type not listed above crosses as its string form; one that QVariant cannot turn
        // into a string gives an empty one and so becomes Null.
        const QString s = v.toString();
        if (s.isEmpty())
            to.null();
        else
            to.text(s.toUtf8());
    }
    }
}

struct Parameter {
    sqlite3_stmt *stmt;
    int index;
    void null() { sqlite3_bind_null(stmt, index); }
    void integer(qint64 i) { sqlite3_bind_int64(stmt, index, i); }
    void real(double d) { sqlite3_bind_double(stmt, index, d); }
    // SQLITE_TRANSIENT makes the engine copy the bytes at once; they belong to a temporary that is
    // gone when deliver returns, before the statement runs.
    void blob(const QByteArray &b) { sqlite3_bind_blob64(stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT); }
    void text(const QByteArray &u)
    {
        sqlite3_bind_text64(stmt, index, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
};

// Has the same member names as Parameter, which is all deliver needs to serve both.
struct Result {
    sqlite3_context *context;
    void null() { sqlite3_result_null(context); }
    void integer(qint64 i) { sqlite3_result_int64(context, i); }
    void real(double d) { sqlite3_result_double(context, d); }
    void blob(const QByteArray &b) { sqlite3_result_blob64(context, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT); }
    void text(const QByteArray &u)
    {
        sqlite3_result_text64(context, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
};

} // namespace

void BindEngineValue(sqlite3_stmt *stmt, int index, const QVariant &value) { deliver(value, Parameter{stmt, index}); }

void SetEngineResult(sqlite3_context *context, const QVariant &value) { deliver(value, Result{context}); }

QVariant EngineColumnValue(sqlite3_stmt *stmt, int i)
{
    // The type is asked before any value is read, since SQLite leaves it undefined after a
    // conversion. Text and blobs are copied out, as the engine's pointers last only until the next
    // step or reset.
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)), sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
    default: return QVariant();
    }
}

} // namespace db
