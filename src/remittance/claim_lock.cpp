#include "src/remittance/claim_lock.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <stdexcept>
#include <unistd.h>

namespace quira::remittance {

namespace {

// The keys held on databases kept in memory, by every window of this program.
QMutex &memoryMutex()
{
    static QMutex mutex;
    return mutex;
}
std::set<qint64> &memoryKeys()
{
    static std::set<qint64> keys;
    return keys;
}

// Each lock is taken on a description of its own, so that two windows of one program
// holding the same batch conflict as two programs do.
bool lockByte(int descriptor, qint64 key)
{
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = off_t(quint64(key) & 0x3fffffffffffffffull);
    range.l_len = 1;
    while (::fcntl(descriptor, F_OFD_SETLK, &range) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EACCES)
            return false;
        throw std::runtime_error(QStringLiteral("Não foi possível reservar o pagamento no arquivo de controle de "
                                                "envios: %1.")
                                     .arg(QString::fromLocal8Bit(std::strerror(errno)))
                                     .toStdString());
    }
    return true;
}

} // namespace

ClaimLocks::ClaimLocks(QString databasePath)
    : m_databasePath(std::move(databasePath)), m_file(m_databasePath.isEmpty() ? QString() : lockFileOf(m_databasePath))
{
}

ClaimLocks::~ClaimLocks()
{
    while (!m_held.empty())
        release(m_held.begin()->first);
}

// Made with the database's own permissions: whoever may write the database may send its
// batches.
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

QString ClaimLocks::lockFileOf(const QString &databasePath) { return databasePath + QStringLiteral("-envios"); }

bool ClaimLocks::take(qint64 key)
{
    if (holds(key))
        return true;
    if (m_file.isEmpty()) {
        const QMutexLocker lock(&memoryMutex());
        if (!memoryKeys().insert(key).second)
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
        if (!lockByte(descriptor, key)) {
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
        memoryKeys().erase(key);
    } else {
        ::close(held->second);  // the lock goes with the description
    }
    m_held.erase(held);
}

} // namespace quira::remittance
