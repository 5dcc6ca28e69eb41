#pragma once
// Which runs holding a batch are alive: a run holds a lock on one byte of a file beside
// the database, at the batch's key, and the system lets it go when the run's program
// ends, however it ends, on this station or another. A database without a file (kept in
// memory) is one program's: its locks are that program's.

#include <QString>

#include <map>

namespace quira::remittance {

class ClaimLocks {
public:
    // The locks of the database file `databasePath` (empty for one kept in memory).
    explicit ClaimLocks(QString databasePath);
    // Lets go of every lock still held.
    ~ClaimLocks();
    ClaimLocks(const ClaimLocks &) = delete;
    ClaimLocks &operator=(const ClaimLocks &) = delete;

    // Takes the lock of batch `key` without waiting; false when another run holds it.
    // Throws when the lock file cannot be opened.
    bool take(qint64 key);
    void release(qint64 key);
    bool holds(qint64 key) const { return m_held.count(key) != 0; }

    // The file the locks are kept in.
    static QString lockFileOf(const QString &databasePath);

private:
    int openLockFile() const;

    QString m_databasePath;
    QString m_file;
    std::map<qint64, int> m_held;  // the key and its own descriptor of the file (-1 in memory)
};

} // namespace quira::remittance
