#pragma once
// Bank files are single-byte Windows-1252 text. Reading accepts what banks and editors
// actually send: a byte-order mark (UTF-8 or UTF-16), CR LF, LF or a lone CR, and a last
// line with or without its line end. Writing replaces the file only once every byte is on
// the disk (whole_file.h), so a failed run never leaves half a file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace rtl {

struct Windows1252 {
    // Characters with no Windows-1252 byte become '?'.
    static QByteArray encode(const QString &text);
    static QString decode(const QByteArray &bytes);
    static bool canEncode(QChar ch);
};

// Splits decoded text into lines on CR LF, LF or CR. A final line end adds no empty line.
QStringList splitLines(const QString &text);

// Decodes file contents: UTF-8 or UTF-16 when a byte-order mark says so, else Windows-1252.
QString decodeTextFile(const QByteArray &bytes);

class TextFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the whole file as lines; throws TextFileError naming the file when it cannot be
// opened or read.
QStringList readTextLines(const QString &path);

// Writes the lines in Windows-1252, each ended by CR LF; throws TextFileError on failure,
// leaving any earlier file of that name untouched.
void writeTextLines(const QString &path, const QStringList &lines);

} // namespace rtl
