#include "src/remittance/remittance_file.h"

#include "platform/rtl/file_errors.h"
#include "platform/rtl/final_name.h"
#include "platform/rtl/text_file.h"

#include <cerrno>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quira::remittance {

FileWriteError::FileWriteError(const QString &path, const QString &cause)
    : std::runtime_error(QStringLiteral("%1: %2").arg(path, cause).toStdString()), m_path(path), m_cause(cause)
{
}

void RemittanceFile::fail(int error) const
{
    throw FileWriteError(m_path, rtl::fileErrorCause(error, rtl::folderOf(m_path)));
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
    if (const int error = rtl::syncToDisk(m_file.handle()); error != 0)
        fail(error);
    m_file.close();
}

} // namespace quira::remittance
