#pragma once
// The rows of a kind of claim, kept as every run that does a thing one run at a time keeps
// them: the run takes the lock of each key it claims (ClaimLocks, a lock that dies with
// its program), reads under the lock whether a run cut off left a row for the key, and
// writes its own row, which says who holds the claim, since when and how far its run got.
// A row whose lock is free is a run's that ended without letting go: whoever takes its
// lock mends what the run left, then drops it.
//
// The table is the caller's: the claim's key in a column it names, and SITUACAO,
// USUARIO, ESTACAO and INICIO; other columns hold what the caller writes. A new row says
// SITUACAO 'G'. Kinds of claim sharing one table are told apart by `scope`, columns and
// values every row of the kind has.

#include "platform/db/claim_locks.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace db {

class TDatabase;

struct ClaimRow {
    qint64 key = 0;
    QString situacao;
    QString usuario;
    QString estacao;
    QDateTime inicio;
    QVariantMap columns;  // every column of the row, by its name in capitals

    QVariant value(const char *column) const { return columns.value(QString::fromLatin1(column).toUpper()); }
};

class ClaimTable {
public:
    ClaimTable(TDatabase &database, ClaimKind kind, QString table, QString keyColumn, QVariantMap scope = {});
    ClaimTable(const ClaimTable &) = delete;
    ClaimTable &operator=(const ClaimTable &) = delete;

    enum class Outcome {
        Taken,      // every key is this run's, each with its row
        Held,       // a run alive holds `row`'s key: nothing was taken
        Abandoned,  // a run cut off left `row`, whose lock is now this run's: nothing else was taken
    };
    struct Answer {
        Outcome outcome = Outcome::Taken;
        ClaimRow row;
    };

    // Takes every key of `keys` or none: their locks first, then, in one transaction (the
    // caller's when one is open), a row for each with this station, its user, the time and
    // `values`.
    Answer take(const std::vector<qint64> &keys, const QVariantMap &values);
    // The rows left by runs cut off, each one's lock now held by this program.
    std::vector<ClaimRow> abandoned();
    // The row of `key` as its table holds it, if any.
    std::optional<ClaimRow> row(qint64 key);
    // Whether the run that took `claim` is provably gone: its lock free on this very file,
    // or, on a copy of its database, its program ended on this station.
    bool holderGone(const ClaimRow &claim) const;
    // Writes `values` into the rows of `keys`, in the caller's transaction when one is open.
    void set(const std::vector<qint64> &keys, const QVariantMap &values);
    // Deletes the rows of `keys` and lets go of their locks.
    void drop(const std::vector<qint64> &keys);
    // Lets go of the locks; the rows stay, for a later run to find.
    void leave(const std::vector<qint64> &keys);
    bool holds(qint64 key) const { return m_locks.holds(key); }

private:
    QString where() const;
    void bindScope(class TQuery &q) const;

    TDatabase &m_database;
    ClaimLocks m_locks;
    QString m_table;
    QString m_keyColumn;
    QVariantMap m_scope;
};

} // namespace db
