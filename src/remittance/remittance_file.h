#pragma once
// The remittance file being written: one record a line, CR LF, one byte a character in
// Windows-1252. Every write is checked; a failure is an input/output error.

#include <QFile>
#include <QString>

namespace quira::remittance {

class RemittanceFile {
public:
    // Creates the file; an existing file is never replaced.
    explicit RemittanceFile(const QString &path);
    ~RemittanceFile();
    RemittanceFile(const RemittanceFile &) = delete;
    RemittanceFile &operator=(const RemittanceFile &) = delete;

    void writeLine(const QString &record);
    // The end-of-file byte (1A) some banks want after the last record's CR LF.
    void writeEndOfFileMark();
    void close();
    // Closes and deletes the file: what was written of it must not reach the bank.
    void discard();
    // Closes the file with what could still be written of it; never fails.
    void closeAsWritten() noexcept;
    const QString &path() const { return m_path; }
    int lines() const { return m_lines; }

private:
    QString m_path;
    QFile m_file;
    QByteArray m_buffer;
    int m_lines = 0;
    void flush();
};

} // namespace quira::remittance
