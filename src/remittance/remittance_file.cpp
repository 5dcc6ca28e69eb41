#include "src/remittance/remittance_file.h"

#include "platform/rtl/text_file.h"


#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quira::remittance {

FileWriteError::FileWriteError(const QString &path, const QString &cause)
    : std::runtime_error(QStringLiteral("%1: %2").arg(path, cause).toStdString()), m_path(path), m_cause(cause)
{
}

namespace {

struct RemittanceIoCause {
    int error;
    const char *text;  // %1: the folder
};
// The failures a clerk can mend, said as the clerk would say them.
const RemittanceIoCause kRemittanceIoCauses[] = {
    {ENOSPC, "não há espaço livre no disco da pasta %1"},
    {EDQUOT, "acabou a cota de espaço em disco do usuário na pasta %1"},
    {EFBIG, "o arquivo passou do tamanho máximo que o sistema permite na pasta %1"},
    {EROFS, "a pasta %1 está num disco que só permite leitura"},
    {EACCES, "o usuário não tem permissão para gravar na pasta %1"},
    {EPERM, "o usuário não tem permissão para gravar na pasta %1"},
    {ENOENT, "a pasta %1 não existe"},
    {ENOTDIR, "a pasta %1 não existe"},
    {EEXIST, "outro arquivo com o mesmo nome foi criado na pasta %1"},
    {EIO, "o disco da pasta %1 falhou ao gravar"},
    {ENAMETOOLONG, "o caminho da pasta %1 é longo demais"},
};

QString remittanceFolderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

QString fileErrorCause(int error, const QString &folder)
{
    for (const RemittanceIoCause &c : kRemittanceIoCauses)
        if (c.error == error)
            return QString::fromUtf8(c.text).arg(folder);
    return QStringLiteral("o sistema recusou a gravação na pasta %1 (erro número %2)").arg(folder).arg(error);
}

void RemittanceFile::fail(int error) const
{
    throw FileWriteError(m_path, fileErrorCause(error, remittanceFolderOf(m_path)));
}

// Unbuffered: every write reaches the system at once, so that its refusal is told here,
// with its error number, and not later by a close that cannot report it.
RemittanceFile::RemittanceFile(const QString &path) : m_path(path), m_file(path)
{
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        fail(errno);
    m_buffer.reserve(1 << 16);
}

RemittanceFile::~RemittanceFile()
{
    if (m_file.isOpen()) {
        m_file.write(m_buffer);
        m_file.close();
    }
}

namespace {

// The characters' bytes put at `to`, eight at a time where the processor has SSE2 (one
// test for all eight: none has a bit at or above 0x80); false, with part written, at
// the first character beyond ASCII.
bool asciiInto(const char16_t *from, qsizetype length, char *to)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    for (; i + 8 <= length; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
        const __m128i beyond = _mm_and_si128(chars, high);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(beyond, _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(to + i), _mm_packus_epi16(chars, chars));
    }
#endif
    for (; i < length; ++i) {
        if (from[i] >= 0x80)
            return false;
        to[i] = char(from[i]);
    }
    return true;
}

} // namespace

void RemittanceFile::writeLine(const QString &record)
{
    // Records are folded before they are written: nearly every one is plain ASCII, whose
    // bytes are the same in every code page, and goes straight into the buffer.
    const qsizetype at = m_buffer.size();
    const qsizetype length = record.size();
    m_buffer.resize(at + length + 2);
    char *to = m_buffer.data() + at;
    if (asciiInto(reinterpret_cast<const char16_t *>(record.constData()), length, to)) {
        to[length] = '\r';
        to[length + 1] = '\n';
    } else {
        m_buffer.truncate(at);
        m_buffer += rtl::Windows1252::encode(record);
        m_buffer += "\r\n";
    }
    ++m_lines;
    if (m_buffer.size() >= (1 << 16))
        flush();
}

void RemittanceFile::writeEndOfFileMark()
{
    m_buffer += '\x1A';
}

void RemittanceFile::flush()
{
    if (m_buffer.isEmpty())
        return;
    errno = 0;
    const qint64 written = m_file.write(m_buffer);
    if (written != m_buffer.size())
        fail(errno);
    m_buffer.clear();
}

void RemittanceFile::discard()
{
    m_buffer.clear();
    if (!m_file.isOpen())
        return;  // never created: a file of that name is someone else's
    m_file.close();
    m_file.remove();
}

void RemittanceFile::close()
{
    if (!m_file.isOpen())
        return;
    flush();
    // The file is given its final name, and recorded sent, only once it is whole on the
    // disk: a system that stops then must not leave the bank a name without its records.
    if (::fsync(m_file.handle()) != 0)
        fail(errno);
    m_file.close();
}

namespace {

// The new name lasts through a stop of the system. A folder that cannot be synced (some
// shared folders refuse it) keeps the name all the same: it is given already.
void syncFolderOf(const QByteArray &path)
{
    const int folder = ::open(QFile::encodeName(remittanceFolderOf(QFile::decodeName(path))).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    (void)::fsync(folder);
    ::close(folder);
}

bool unsupported(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM; }

// Where the file system cannot rename without replacing, a second name is made and the
// first one taken away: the name is never taken from another file either way. A shared
// folder that has neither (a Windows share, a memory card) is looked at first: the
// batch's claim keeps every run of this system off the name, and only another program
// could take it in between.
int renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (!unsupported(errno))
        return errno;
    // The name is given once the link is made; a first name that cannot be taken away
    // stays a second, hidden name of the same file, which no bank's program takes.
    if (::link(from.constData(), to.constData()) == 0) {
        (void)::unlink(from.constData());
        return 0;
    }
    if (!unsupported(errno))
        return errno;
    struct stat existing {};
    if (::lstat(to.constData(), &existing) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

} // namespace

int giveFinalName(const QString &from, const QString &to)
{
    const QByteArray target = QFile::encodeName(to);
    const int error = renameNoReplace(QFile::encodeName(from), target);
    if (error == 0)
        syncFolderOf(target);
    return error;
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat first {}, second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 && ::stat(QFile::encodeName(b).constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace quira::remittance
