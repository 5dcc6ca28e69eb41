#include "src/remittance/remittance_file.h"

#include "platform/rtl/text_file.h"

#include <stdexcept>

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

// The characters' bytes put at `to`, four characters tested together; false, with part
// written, at the first character beyond ASCII.
bool asciiInto(const char16_t *from, qsizetype length, char *to)
{
    qsizetype i = 0;
    for (; i + 4 <= length; i += 4) {
        const char16_t a = from[i], b = from[i + 1], c = from[i + 2], d = from[i + 3];
        if ((a | b | c | d) >= 0x80)
            break;
        to[i] = char(a);
        to[i + 1] = char(b);
        to[i + 2] = char(c);
        to[i + 3] = char(d);
    }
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
