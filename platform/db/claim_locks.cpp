#include "platform/db/claim_locks.h"

#include "platform/db/database.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// A kind's keys are the low bits of its bytes' places; the kind, the bits above them.
constexpr int kKeyBits = 56;
constexpr quint64 kKeyMask = (quint64(1) << kKeyBits) - 1;

// The bytes held on databases kept in memory, by every window of this program.
QMutex &memoryMutex()
{
    static QMutex mutex;
    return mutex;
}
std::set<qint64> &memoryBytes()
{
    static std::set<qint64> bytes;
    return bytes;
}

bool lockByte(int descriptor, qint64 byte, const char *what)
{
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = off_t(byte);
    range.l_len = 1;
    while (::fcntl(descriptor, F_OFD_SETLK, &range) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EACCES)
            return false;
        throw std::runtime_error(QStringLiteral("Não foi possível reservar %1 no arquivo de controle de envios: %2.")
                                     .arg(QString::fromUtf8(what), QString::fromLocal8Bit(std::strerror(errno)))
                                     .toStdString());
    }
    return true;
}

} // namespace

ClaimLocks::ClaimLocks(QString databasePath, ClaimKind kind)
    : m_databasePath(std::move(databasePath)),
      m_file(m_databasePath.isEmpty() ? QString() : lockFileOf(m_databasePath)),
      m_kind(kind)
{
}

ClaimLocks::ClaimLocks(const TDatabase &database, ClaimKind kind) : ClaimLocks(databaseFileOf(database), kind) {}

ClaimLocks::~ClaimLocks()
{
    while (!m_held.empty())
        release(m_held.begin()->first);
}

QString ClaimLocks::lockFileOf(const QString &databasePath) { return databasePath + QStringLiteral("-envios"); }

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

// Made with the database's own permissions: whoever may write the database may hold its
// claims.
int ClaimLocks::openLockFile() const
{
    const QByteArray path = QFile::encodeName(m_file);
    const int made = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made < 0)
        return errno == EEXIST ? ::open(path.constData(), O_RDWR | O_CLOEXEC) : -1;
    struct stat database {};
    if (::stat(QFile::encodeName(m_databasePath).constData(), &database) == 0)
        (void)::fchmod(made, database.st_mode & 0666);
    return made;
}

qint64 ClaimLocks::byteOf(qint64 key) const
{
    return qint64((quint64(m_kind.range & 0x7f) << kKeyBits) | (quint64(key) & kKeyMask));
}

bool ClaimLocks::take(qint64 key)
{
    if (holds(key))
        return true;
    if (m_file.isEmpty()) {
        const QMutexLocker lock(&memoryMutex());
        if (!memoryBytes().insert(byteOf(key)).second)
            return false;
        m_held.emplace(key, -1);
        return true;
    }
    const int descriptor = openLockFile();
    if (descriptor < 0)
        throw std::runtime_error(QStringLiteral("Não foi possível abrir o arquivo de controle de envios %1: %2.")
                                     .arg(m_file, QString::fromLocal8Bit(std::strerror(errno)))
                                     .toStdString());
    try {
        if (!lockByte(descriptor, byteOf(key), m_kind.what)) {
            ::close(descriptor);
            return false;
        }
    } catch (...) {
        ::close(descriptor);
        throw;
    }
    m_held.emplace(key, descriptor);
    return true;
}

void ClaimLocks::release(qint64 key)
{
    const auto held = m_held.find(key);
    if (held == m_held.end())
        return;
    if (held->second < 0) {
        const QMutexLocker lock(&memoryMutex());
        memoryBytes().erase(byteOf(key));
    } else {
        ::close(held->second);  // the lock goes with the description
    }
    m_held.erase(held);
}

} // namespace db
