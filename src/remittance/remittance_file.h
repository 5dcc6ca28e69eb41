#pragma once
// The remittance file being written: one record a line, CR LF, one byte a character in
// Windows-1252. Every write is checked; a failure is a FileWriteError.

#include <QFile>
#include <QString>

#include <stdexcept>

namespace quira::remittance {

// The file could not be created or written. `cause` says why in the clerk's words
// (a full disk, a read-only folder), never in the system's English.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const QString &path, const QString &cause);
    const QString &path() const { return m_path; }
    const QString &cause() const { return m_cause; }

private:
    QString m_path;
    QString m_cause;
};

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
    // Writes what is left and waits until the file is on the disk.
    void close();
    // Closes and deletes the file: what was written of it must not reach the bank.
    void discard();
    const QString &path() const { return m_path; }
    int lines() const { return m_lines; }

private:
    QString m_path;
    QFile m_file;
    QByteArray m_buffer;
    int m_lines = 0;
    void flush();
    [[noreturn]] void fail(int error) const;
};

} // namespace quira::remittance
