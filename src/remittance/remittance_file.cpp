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

void RemittanceFile::writeLine(const QString &record)
{
    // Records are folded before they are written: nearly every one is plain ASCII, whose
    // bytes are the same in every code page, and goes straight into the buffer.
    const qsizetype at = m_buffer.size();
    m_buffer.resize(at + record.size());
    char *to = m_buffer.data() + at;
    for (qsizetype i = 0; i < record.size(); ++i) {
        const char16_t c = record.at(i).unicode();
        if (c >= 0x80) {
            m_buffer.truncate(at);
            m_buffer += rtl::Windows1252::encode(record);
            break;
        }
        to[i] = char(c);
    }
    m_buffer += "\r\n";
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
