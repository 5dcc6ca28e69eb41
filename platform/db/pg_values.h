#pragma once
// How values cross into and out of the server: parameters as text the server reads by
// the type each is sent with (bytes as bytes), and a result's columns read back by their
// types into the values the data layer holds.

#include "platform/db/connection.h"

#include <QByteArray>
#include <vector>

struct pg_result;

namespace db {

class BoundValues {
public:
    // `sql`, when given, is the statement the values go with: a parameter of no type of its
    // own that the server cannot type there goes as a text (platform/db/pg_param_places.h).
    explicit BoundValues(const QVariantList &values, const QByteArray &sql = {});
    int count() const { return int(m_text.size()); }
    const unsigned int *types() const { return m_types.data(); }
    const char *const *values() const { return m_pointers.data(); }
    const int *lengths() const { return m_lengths.data(); }
    const int *formats() const { return m_formats.data(); }

private:
    std::vector<QByteArray> m_text;
    std::vector<unsigned int> m_types;
    std::vector<const char *> m_pointers;
    std::vector<int> m_lengths;
    std::vector<int> m_formats;
};

EngineRows ReadRows(const pg_result *result);

// Where a row's values go as they are read from a result, in the form the embedded
// engine gives them: integers (and Booleans), reals, dates and times as day numbers (an
// integer when whole, as a date's column keeps it there), text as its UTF-8 bytes, bytes.
class CellSink {
public:
    virtual ~CellSink() = default;
    virtual void null() = 0;
    virtual void integer(qint64 value) = 0;
    virtual void real(double value) = 0;
    virtual void text(const char *bytes, quint32 length) = 0;
    virtual void blob(const char *bytes, quint32 length) = 0;
};

// A statement's result as the server gave it, kept whole and read a row at a time where
// its rows are wanted, without a copy of every value made first.
class ServerResult {
public:
    explicit ServerResult(pg_result *result);
    ~ServerResult();
    ServerResult(ServerResult &&other) noexcept;
    ServerResult &operator=(ServerResult &&other) noexcept;
    ServerResult(const ServerResult &) = delete;
    ServerResult &operator=(const ServerResult &) = delete;

    int rowCount() const;
    int columnCount() const;
    QString columnName(int column) const;
    // As EngineRows::declaredTypes: the server's type of the column, or the one declared
    // for it where the server's does not tell it (declare()).
    QByteArray declaredType(int column) const;
    void declare(int column, const QByteArray &type);
    const pg_result *handle() const { return m_result; }
    // Rows a statement without a result changed.
    int changed() const;
    void readRow(int row, CellSink &sink) const;
    // The row's values in the same form, as values.
    QVariantList rowValues(int row) const;
    EngineRows all() const;

private:
    pg_result *m_result = nullptr;
    QList<QByteArray> m_declared;
};

} // namespace db
