#pragma once
// The folder a remittance goes to, as a bank's transfer program sees it: the files under
// a final name, which it takes, and the hidden ones (a dot first), which it never takes.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace quira::test {

// Where a layout's records end and its trailer says what it is and how many records the
// file holds, in six digits (positions from 1).
struct TrailerPlace {
    int width;
    int kindAt;
    int countAt;
};
inline constexpr TrailerPlace kCnab240Trailer{240, 8, 24};
inline constexpr TrailerPlace kCnab400Trailer{400, 1, 395};

// The records of a file the bank can take: CR LF records of the layout's width, the last
// the trailer ("9") that counts them all; 0 for any other file.
inline qsizetype wholeRecords(const QString &path, const TrailerPlace &layout)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    const qsizetype line = layout.width + 2;
    if (bytes.isEmpty() || bytes.size() % line != 0)
        return 0;
    const qsizetype count = bytes.size() / line;
    for (qsizetype i = 0; i < count; ++i)
        if (bytes.mid(i * line + layout.width, 2) != "\r\n")
            return 0;
    const QByteArray last = bytes.mid((count - 1) * line, layout.width);
    return last.at(layout.kindAt - 1) == '9' && last.mid(layout.countAt - 1, 6).toInt() == count ? count : 0;
}

class RemittanceFolder {
public:
    explicit RemittanceFolder(QString path) : m_path(std::move(path)) {}

    QStringList finalFiles() const { return QDir(m_path).entryList(QDir::Files); }
    QStringList hiddenFiles() const
    {
        QStringList hidden = everyFile();
        for (const QString &name : finalFiles())
            hidden.removeAll(name);
        return hidden;
    }
    QStringList everyFile() const { return QDir(m_path).entryList(QDir::Files | QDir::Hidden); }
    // Every file goes, for another try.
    void empty() const
    {
        QDir folder(m_path);
        for (const QString &name : everyFile())
            folder.remove(name);
    }

private:
    QString m_path;
};

} // namespace quira::test
