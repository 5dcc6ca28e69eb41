#pragma once
// The collection files being written, one run a file: a run takes its titles for a file in
// one transaction together with a claim that says the file is being written (the station,
// the user, the time and the hidden name it is written under), and holds the claim by a
// lock that dies with its program. The file is whole under its hidden name before the
// claim says so, takes its final name after, and the claim then goes. A claim whose
// program died is mended by the next run that looks, which tells the clerk what it found:
// a file not known whole goes and its titles are let go again, a whole one takes its name.
// A claim read on a copy of the database, while its run works on the database itself, is
// that run's: the copy leaves it and its files alone.

#include "platform/db/claim_locks.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class TDatabase;
}

namespace host::collection {

inline constexpr db::ClaimKind kCollectionClaims{1, "a remessa de cobrança"};

// What the mending of a claim tells the clerk, one text at a time.
using Tell = std::function<void(const QString &)>;

struct FileClaim {
    qint64 key = 0;      // SEQUENCIAL_ENVIO
    qint64 account = 0;  // the collecting account
    int number = 0;      // the account's file number the file took
    bool whole = false;  // whole under its hidden name, still to take its final name
    QString path;        // the final name, which the titles carry
    QString temporary;   // the hidden name it is written under
    QString station;
    QString mark;        // its holder's mark: the station, program and database file of its lock
    QDateTime since;
};

class CollectionClaims {
public:
    explicit CollectionClaims(db::TDatabase &database);
    CollectionClaims(const CollectionClaims &) = delete;
    CollectionClaims &operator=(const CollectionClaims &) = delete;

    // Mends every claim whose program ended, and tells what each one left.
    void mendAbandoned(const Tell &tell);
    // Another run's claim on the file `path`, while it writes it.
    std::optional<FileClaim> writing(const QString &path);

    // Takes the titles `keys` of `account` for the day's first free file of `folder`, with
    // the account's next file number, in one transaction: raises CollectionError, with
    // nothing taken, when one of them was taken meanwhile or the day has no name left.
    FileClaim take(qint64 account, const QString &folder, const std::vector<qint64> &keys);
    // The file is whole under its hidden name.
    void markWhole(FileClaim &claim);
    // The file has its final name: the claim goes.
    void confirm(const FileClaim &claim);
    // The file does not go: what was written of it goes, its titles are let go, the
    // account's number given back when no later file took one, and the claim goes. False
    // when the database refused: the claim stays for a later look to let go.
    bool release(const FileClaim &claim);

private:
    std::optional<FileClaim> row(const QString &sql, const QString &param, const QVariant &value);
    void mend(const FileClaim &claim, const Tell &tell);
    void mendWhole(const FileClaim &claim, int titles, const Tell &tell);
    bool letGo(const FileClaim &claim);

    db::TDatabase &m_database;
    db::ClaimLocks m_locks;
};

} // namespace host::collection
