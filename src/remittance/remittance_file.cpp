#include "src/remittance/remittance_file.h"

#include "platform/rtl/text_file.h"

#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quira::remittance {

namespace {
[[noreturn]] void ioError(const QString &path, const QString &what)
{
    throw std::runtime_error(
        QStringLiteral("Erro de gravação no arquivo %1: %2").arg(path, what).toStdString());
}
} // namespace

RemittanceFile::RemittanceFile(const QString &path) : m_path(path), m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        ioError(path, m_file.errorString());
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
    const qint64 written = m_file.write(m_buffer);
    if (written != m_buffer.size()) {
        // What reached the file is not written again when the file is closed as written.
        if (written > 0)
            m_buffer.remove(0, written);
        ioError(m_path, m_file.errorString());
    }
    m_buffer.clear();
}

void RemittanceFile::discard()
{
    m_buffer.clear();
    if (m_file.isOpen())
        m_file.close();
    m_file.remove();
}

void RemittanceFile::closeAsWritten() noexcept
{
    if (!m_file.isOpen())
        return;
    m_file.write(m_buffer);
    m_buffer.clear();
    m_file.close();
}

void RemittanceFile::close()
{
    if (!m_file.isOpen())
        return;
    flush();
    if (!m_file.flush())
        ioError(m_path, m_file.errorString());
    m_file.close();
}

} // namespace quira::remittance
