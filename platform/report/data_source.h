#pragma once
// The rows a report walks: a cursor over records of named values. The database layer's
// data sets reach a report through an adapter to this interface.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace report {

class DataSource {
public:
    virtual ~DataSource() = default;
    // Goes to the first record (eof() when there is none).
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The value of field `name` in the current record; an unknown name gives an invalid
    // QVariant (printed as empty text).
    virtual QVariant value(const QString &name) const = 0;
    // The names of the fields every record has.
    virtual QStringList fieldNames() const = 0;
    virtual bool isEmpty() { first(); return eof(); }
};

// Rows held in memory, for reports fed by code and for tests.
class MemoryDataSource : public DataSource {
public:
    MemoryDataSource() = default;
    explicit MemoryDataSource(QStringList fields) : m_fields(std::move(fields)) {}

    void setFields(QStringList fields) { m_fields = std::move(fields); }
    // Values in the order of the fields; missing ones are null.
    void appendRow(QVariantList values) { m_rows.append(std::move(values)); }
    void clear() { m_rows.clear(); m_pos = 0; }
    int rowCount() const { return int(m_rows.size()); }

    void first() override { m_pos = 0; }
    void next() override { if (m_pos < m_rows.size()) ++m_pos; }
    bool eof() const override { return m_pos >= m_rows.size(); }
    QVariant value(const QString &name) const override;
    QStringList fieldNames() const override { return m_fields; }

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    qsizetype m_pos = 0;
};

} // namespace report
