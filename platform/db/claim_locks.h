#pragma once
// Which claims on a database are held by a program still running: a program holds a
// claim by a lock on one byte of the database file itself, at the claim's key, and the
// system lets it go when the program ends, however it ends, on this station or another.
// The lock is the file's, not a name's: programs reaching the database under two names
// (a link, another mount) meet on it, and no file beside the database can be removed or
// replaced under a live claim. The bytes lie far beyond any the engine locks or writes.
// A database without a file (kept in memory) is one program's: its locks are that
// program's. Each holder takes its locks on a description of the file of its own, so
// that two windows or connections of one program conflict as two programs do.
// A copy of the database carries the claims' rows but none of their locks: each claim
// records its holder's mark (the station, the program and the database file it was taken
// on), and a lock free on another file than the mark's proves nothing of its holder.
// On a database server there is no file to lock: a claim is a lock of the holder's own
// server connection (a session lock of the server), which the server lets go when that
// connection ends, however it ends: the program closing it, killed, its backend ended or
// the network cut (the server sees that by its keep-alives, set on the connection with the
// first claim). A lock free on the server is then proof enough that its holder is gone.

#include <QString>

#include <set>

namespace db {

class PgConnection;
class TDatabase;

// What kind of claim a set of locks stands for. Kinds share the database file, each in a
// stretch of bytes of its own.
struct ClaimKind {
    int range;         // 0 to 127: the kind's stretch of the file
    const char *what;  // what a claim holds, as the messages name it ("o pagamento")
};

class ClaimLocks {
public:
    // The locks of `kind` on the database file `databasePath` (empty for one kept in memory).
    ClaimLocks(QString databasePath, ClaimKind kind);
    // The same for the database `database` is connected to; on a server, the locks of its
    // connection, which must outlive this holder.
    ClaimLocks(const TDatabase &database, ClaimKind kind);
    // Lets go of every lock still held.
    ~ClaimLocks();
    ClaimLocks(const ClaimLocks &) = delete;
    ClaimLocks &operator=(const ClaimLocks &) = delete;

    // Takes the lock of claim `key` without waiting; false when another holds it.
    // Throws when the database file cannot be opened for it, or the server is not reached.
    bool take(qint64 key);
    void release(qint64 key);
    bool holds(qint64 key) const { return m_held.count(key) != 0 && !locksLost(); }

    // The file of the database `database` is connected to; empty for one kept in memory.
    static QString databaseFileOf(const TDatabase &database);
    // The station and the program a claim names as its holder: "caixa-3 (processo 4711)".
    static QString thisStation();

    // What a claim taken by this holder records of it: the station, the program and the
    // database file (device and inode) the lock is on; empty for a database in memory or on
    // a server, whose lock is the only proof of its holder.
    // Throws when the database file cannot be looked at.
    QString holderMark() const;
    // Whether the holder that recorded `mark` is gone for sure, now that this holder took
    // the claim's lock: the lock proves it when it was the mark's file that was locked (a
    // claim recorded without a mark has its lock for the only proof), and otherwise only a
    // program of this station that no longer runs is gone. A claim read on a copy of the
    // database, while its holder works on the database itself, is not.
    bool holderGone(const QString &mark) const;

    // The server's lock of claim `key` of `kind`: the kind in the bits above the key's, as on
    // the file (pg_locks shows it split in classid, the high half, and objid).
    static qint64 serverKeyOf(ClaimKind kind, qint64 key);

private:
    qint64 byteOf(qint64 key) const;
    PgConnection *server() const;
    // The server's connection the locks were taken on is closed, replaced or lost, and the
    // locks with it.
    bool locksLost() const;
    void forgetLostLocks();
    bool takeOnServer(qint64 key);
    void releaseOnServer(qint64 key);

    QString m_databasePath;
    ClaimKind m_kind;
    int m_description = -1;  // this holder's description of the database file, once it took a lock
    qint64 m_openedBy = 0;   // the program that opened it
    const TDatabase *m_database = nullptr;
    PgConnection *m_server = nullptr;  // the connection the locks held were taken on
    int m_backend = 0;                 // and the server's session of it
    std::set<qint64> m_held;
};

} // namespace db
