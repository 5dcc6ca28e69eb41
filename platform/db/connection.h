#pragma once
// One connection to one engine, the embedded SQLite or a PostgreSQL server, behind one
// interface: a statement runs with its values bound ($1, $2, ... in either engine) and
// gives back its rows whole, and a transaction is begun, committed or rolled back. An
// engine's faults reach the caller as EDatabaseError in Portuguese, saying what to do.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace db {

struct EngineRows {
    QStringList columns;
    // Each column's type as a declaration would write it ("VARCHAR(40)", "NUMERIC(15,2)",
    // "TIMESTAMP"); empty where the engine tells none.
    QList<QByteArray> declaredTypes;
    std::vector<QVariantList> rows;
    int changed = 0;  // rows a statement without a result changed
};

class Connection {
public:
    virtual ~Connection() = default;
    // "SQLite" or "PostgreSQL".
    virtual QString EngineName() const = 0;
    // Null, integers (and Booleans) as 64-bit integers, reals, text (an empty text is
    // Null), bytes; dates and times as QDate and QDateTime.
    virtual EngineRows Run(const QString &sql, const QVariantList &values = {}) = 0;
    // The write lock is taken when the transaction begins, waiting for another's.
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;
};

} // namespace db
