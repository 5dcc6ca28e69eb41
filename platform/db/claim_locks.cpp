#include "platform/db/claim_locks.h"

#include "platform/db/database.h"
#include "platform/db/pg_connection.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <tuple>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace db {

namespace {

// The engine locks bytes from 1 GiB on, a few hundred of them, and writes pages only where
// the database has them: the claims' bytes start at 2^62, past both, a kind's keys in the
// low bits and the kind in the bits above them.
constexpr int kKeyBits = 55;
constexpr quint64 kKeyMask = (quint64(1) << kKeyBits) - 1;
constexpr quint64 kClaimsStart = quint64(1) << 62;

// The bytes held on databases kept in memory, by every window of this program.
QMutex &claimsMutex()
{
    static QMutex mutex;
    return mutex;
}
std::set<qint64> &memoryBytes()
{
    static std::set<qint64> bytes;
    return bytes;
}
// The server's locks held by the holders of this program, by connection and its session
// (a connection made again may lie where a lost one lay): the server gives a session's
// lock again to the same session, and two windows sharing a connection must conflict all
// the same.
using ServerLock = std::tuple<const PgConnection *, int, qint64>;
std::set<ServerLock> &serverLocks()
{
    static std::set<ServerLock> locks;
    return locks;
}
// The sessions whose keep-alives were set, by connection and backend.
std::set<std::pair<const PgConnection *, int>> &keptAlive()
{
    static std::set<std::pair<const PgConnection *, int>> sessions;
    return sessions;
}

// The server sees a station killed at once (its system closes the connection), but one cut
// off from the network only by the server's own keep-alives, two hours away by default:
// the session that holds claims probes its station after 30 s of silence, every 10 s, and
// lets the station and its locks go after 3 probes unanswered or 60 s of data unacknowledged.
// The settings are the session's; a connection by a Unix socket has no use for them.
void keepAlive(PgConnection &server)
{
    const std::pair<const PgConnection *, int> session{&server, server.BackendPid()};
    {
        const QMutexLocker lock(&claimsMutex());
        if (keptAlive().count(session))
            return;
    }
    server.Run(QStringLiteral("select set_config('tcp_keepalives_idle', '30', false),"
                              " set_config('tcp_keepalives_interval', '10', false),"
                              " set_config('tcp_keepalives_count', '3', false),"
                              " set_config('tcp_user_timeout', '60000', false)"));
    // Set in a transaction, they go with its rollback: set again with the next claim.
    if (server.InTransaction())
        return;
    const QMutexLocker lock(&claimsMutex());
    keptAlive().insert(session);
}

// A description of a database file no holder uses now. It is never closed: closing any
// descriptor of a file drops every lock the engine's connections of this program hold on
// it (the system ties those locks to the program, not to a descriptor), so a description
// once opened is kept for the next holder instead. There are never more of them than
// holders at once.
struct SpareDescription {
    int descriptor;
    dev_t device;
    ino_t inode;
    qint64 openedBy;  // a forked child shares its parent's descriptions, and their locks
};
std::vector<SpareDescription> &spareDescriptions()
{
    static std::vector<SpareDescription> spares;
    return spares;
}

// Why the system refused the database file, as the clerk can act on it.
QString systemError(int error)
{
    static const struct {
        int error;
        const char *cause;
    } causes[] = {
        {EACCES, "o usuário não tem permissão para gravar nele"},
        {EPERM, "o usuário não tem permissão para gravar nele"},
        {EROFS, "ele está num disco que só permite leitura"},
        {ENOENT, "o arquivo não existe"},
    };
    for (const auto &c : causes)
        if (c.error == error)
            return QString::fromUtf8(c.cause);
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void cannotOpen(const QString &path, const char *what, int error)
{
    throw std::runtime_error(QStringLiteral("Não foi possível abrir o banco de dados %1 para reservar %2: %3.")
                                 .arg(path, QString::fromUtf8(what), systemError(error))
                                 .toStdString());
}

// A description of the file `path` names now, whatever name it is reached by.
int borrowDescription(const QString &path, const char *what)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat file {};
    if (::stat(name.constData(), &file) != 0)
        cannotOpen(path, what, errno);
    {
        const QMutexLocker lock(&claimsMutex());
        auto &spares = spareDescriptions();
        for (auto spare = spares.begin(); spare != spares.end(); ++spare) {
            if (spare->device == file.st_dev && spare->inode == file.st_ino && spare->openedBy == ::getpid()) {
                const int descriptor = spare->descriptor;
                spares.erase(spare);
                return descriptor;
            }
        }
    }
    const int descriptor = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0)
        cannotOpen(path, what, errno);
    return descriptor;
}

void giveBack(int descriptor, qint64 openedBy)
{
    struct stat file {};
    if (::fstat(descriptor, &file) != 0)
        return;  // kept open all the same, for the reason above
    const QMutexLocker lock(&claimsMutex());
    spareDescriptions().push_back({descriptor, file.st_dev, file.st_ino, openedBy});
}

// Locks (F_WRLCK) or lets go (F_UNLCK) of `byte` on `descriptor`'s description alone.
bool setLock(int descriptor, qint64 byte, short type, const QString &path, const char *what)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = off_t(byte);
    range.l_len = 1;
    while (::fcntl(descriptor, F_OFD_SETLK, &range) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EACCES)
            return false;
        throw std::runtime_error(QStringLiteral("Não foi possível reservar %1 no banco de dados %2: %3.")
                                     .arg(QString::fromUtf8(what), path, systemError(errno))
                                     .toStdString());
    }
    return true;
}

} // namespace

ClaimLocks::ClaimLocks(QString databasePath, ClaimKind kind) : m_databasePath(std::move(databasePath)), m_kind(kind) {}

ClaimLocks::ClaimLocks(const TDatabase &database, ClaimKind kind) : ClaimLocks(databaseFileOf(database), kind)
{
    m_database = &database;
}

ClaimLocks::~ClaimLocks()
{
    while (!m_held.empty()) {
        const qint64 key = *m_held.begin();
        try {
            release(key);
        } catch (const std::exception &) {
            m_held.erase(key);  // a destructor cannot report; the lock ends with the program or connection
        }
    }
    if (m_description >= 0)
        giveBack(m_description, m_openedBy);
}

QString ClaimLocks::databaseFileOf(const TDatabase &database)
{
    const QString path = database.FilePath();
    if (path == QLatin1String(":memory:") || path.contains(QLatin1String("mode=memory")))
        return QString();
    return path;
}

QString ClaimLocks::thisStation()
{
    return QStringLiteral("%1 (processo %2)").arg(QSysInfo::machineHostName()).arg(QCoreApplication::applicationPid());
}

namespace {

// "caixa-3|4711|2049|131077": station, program, device and inode of the database file.
const QChar kMarkSeparator = QLatin1Char('|');

struct HolderMark {
    QString station;
    qint64 program = 0;
    quint64 device = 0;
    quint64 inode = 0;
};

std::optional<HolderMark> readMark(const QString &mark)
{
    const QStringList parts = mark.split(kMarkSeparator);
    if (parts.size() != 4)
        return std::nullopt;
    HolderMark read;
    bool programRead = false, deviceRead = false, inodeRead = false;
    read.station = parts.at(0);
    read.program = parts.at(1).toLongLong(&programRead);
    read.device = parts.at(2).toULongLong(&deviceRead);
    read.inode = parts.at(3).toULongLong(&inodeRead);
    if (!programRead || !deviceRead || !inodeRead || read.program <= 0)
        return std::nullopt;
    return read;
}

struct stat fileIdentity(const QString &path, const char *what)
{
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        cannotOpen(path, what, errno);
    return file;
}

// A program of this station that no longer runs. One that runs, or a number another
// program took since, is taken for the holder still at work.
bool programEnded(qint64 program)
{
    return ::kill(pid_t(program), 0) != 0 && errno == ESRCH;
}

} // namespace

QString ClaimLocks::holderMark() const
{
    if (m_databasePath.isEmpty())
        return QString();
    const struct stat file = fileIdentity(m_databasePath, m_kind.what);
    return QStringList{QSysInfo::machineHostName(), QString::number(QCoreApplication::applicationPid()),
                       QString::number(quint64(file.st_dev)), QString::number(quint64(file.st_ino))}
        .join(kMarkSeparator);
}

bool ClaimLocks::holderGone(const QString &mark) const
{
    // On a server the lock free is the proof: it lived and died with its holder's connection,
    // whatever file a mark copied from an embedded database names.
    if (mark.isEmpty() || m_databasePath.isEmpty())
        return true;
    const std::optional<HolderMark> holder = readMark(mark);
    if (!holder)
        return false;
    const struct stat file = fileIdentity(m_databasePath, m_kind.what);
    const bool thisStation = holder->station == QSysInfo::machineHostName();
    // Another station reaches the file through a mount of its own, under a device number of
    // its own: the inode is the file's wherever it is mounted.
    const bool sameFile = holder->inode == quint64(file.st_ino) && (!thisStation || holder->device == quint64(file.st_dev));
    if (sameFile)
        return true;
    return thisStation && programEnded(holder->program);
}

qint64 ClaimLocks::serverKeyOf(ClaimKind kind, qint64 key)
{
    return qint64((quint64(kind.range & 0x7f) << kKeyBits) | (quint64(key) & kKeyMask));
}

qint64 ClaimLocks::byteOf(qint64 key) const { return qint64(kClaimsStart | quint64(serverKeyOf(m_kind, key))); }

PgConnection *ClaimLocks::server() const { return m_database ? m_database->Server() : nullptr; }

bool ClaimLocks::locksLost() const
{
    // The connection is compared before it is asked anything: one closed may be gone.
    const PgConnection *connection = server();
    return m_server && (connection != m_server || !connection->Reachable() || connection->BackendPid() != m_backend);
}

void ClaimLocks::forgetLostLocks()
{
    if (!locksLost())
        return;
    const QMutexLocker lock(&claimsMutex());
    for (const qint64 held : m_held)
        serverLocks().erase({m_server, m_backend, serverKeyOf(m_kind, held)});
    m_held.clear();
    m_server = nullptr;
}

bool ClaimLocks::takeOnServer(qint64 key)
{
    PgConnection &connection = *server();
    const ServerLock held{&connection, connection.BackendPid(), serverKeyOf(m_kind, key)};
    const qint64 lockKey = std::get<2>(held);
    {
        const QMutexLocker lock(&claimsMutex());
        if (!serverLocks().insert(held).second)
            return false;
    }
    bool taken = false;
    try {
        keepAlive(connection);
        taken = connection.Run(QStringLiteral("select pg_try_advisory_lock($1)"), {QVariant(lockKey)})
                    .rows.front()
                    .front()
                    .toBool();
    } catch (...) {
        const QMutexLocker lock(&claimsMutex());
        serverLocks().erase(held);
        throw;
    }
    if (!taken) {
        const QMutexLocker lock(&claimsMutex());
        serverLocks().erase(held);
        return false;
    }
    m_server = &connection;
    m_backend = connection.BackendPid();
    m_held.insert(key);
    return true;
}

// Let go on this program's side first: a connection lost took the lock with it, and one
// that refuses to let go (its transaction failed) keeps it only for itself.
void ClaimLocks::releaseOnServer(qint64 key)
{
    const qint64 lockKey = serverKeyOf(m_kind, key);
    m_held.erase(key);
    {
        const QMutexLocker lock(&claimsMutex());
        serverLocks().erase({m_server, m_backend, lockKey});
    }
    if (locksLost())
        return;
    m_server->Run(QStringLiteral("select pg_advisory_unlock($1)"), {QVariant(lockKey)});
}

bool ClaimLocks::take(qint64 key)
{
    forgetLostLocks();
    if (holds(key))
        return true;
    if (server())
        return takeOnServer(key);
    if (m_databasePath.isEmpty()) {
        const QMutexLocker lock(&claimsMutex());
        if (!memoryBytes().insert(byteOf(key)).second)
            return false;
        m_held.insert(key);
        return true;
    }
    if (m_description < 0) {
        m_description = borrowDescription(m_databasePath, m_kind.what);
        m_openedBy = ::getpid();
    }
    if (!setLock(m_description, byteOf(key), F_WRLCK, m_databasePath, m_kind.what))
        return false;
    m_held.insert(key);
    return true;
}

void ClaimLocks::release(qint64 key)
{
    forgetLostLocks();
    if (!holds(key))
        return;
    if (m_server)
        return releaseOnServer(key);
    if (m_databasePath.isEmpty()) {
        const QMutexLocker lock(&claimsMutex());
        memoryBytes().erase(byteOf(key));
    } else {
        setLock(m_description, byteOf(key), F_UNLCK, m_databasePath, m_kind.what);
    }
    m_held.erase(key);
}

} // namespace db
