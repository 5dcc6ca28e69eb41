#pragma once
// A bank file's lines read in place. The file's Windows-1252 bytes stay as they are
// (mapped when the system allows) and each line is a view into them, turned into text
// only where a reader asks; a file whose byte-order mark says UTF-8 or UTF-16 is decoded
// into text lines instead. Lines split as readTextLines splits them (CR LF, LF or CR; a
// last line end adds no empty line), so both give the same lines.
//
//   const rtl::TextLines lines = rtl::TextLines::read(path, rtl::bankFileBound(240));
//   QString kind = lines.at(0).mid(0, 3);   // the first three characters
//
// A TextLine is a view: it lives as long as the TextLines it came from.

#include "platform/rtl/input_bound.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <memory>
#include <vector>

namespace rtl {

class TextLine {
public:
    TextLine() = default;
    TextLine(QStringView text) : m_chars(text.data()), m_size(text.size()) {}
    // Windows-1252 bytes.
    TextLine(const char *bytes, qsizetype size) : m_bytes(bytes), m_size(size) {}

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    QChar at(qsizetype i) const;
    bool startsWith(QChar c) const { return m_size > 0 && at(0) == c; }
    // The characters from `from` (0-based), at most `n` of them, into `out`; answers how
    // many (none beyond the line's end).
    qsizetype copy(qsizetype from, qsizetype n, char16_t *out) const;
    QString mid(qsizetype from, qsizetype n = -1) const;
    QString toString() const { return mid(0); }

    // The line when it is already text; empty when it is bytes.
    QStringView chars() const { return m_chars ? QStringView(m_chars, m_size) : QStringView(); }

private:
    const char *m_bytes = nullptr;
    const QChar *m_chars = nullptr;
    qsizetype m_size = 0;
};

class TextLines {
public:
    TextLines() = default;
    // Lines already text (what a caller built, or a decoded file).
    TextLines(const QStringList &lines);
    TextLines(std::initializer_list<QString> lines) : TextLines(QStringList(lines)) {}
    // Throws TextFileError naming the file, as readTextLines does, and for a file beyond
    // `bound` (too large, too many lines, no regular file) before its lines are kept.
    static TextLines read(const QString &path, const InputBound &bound);
    // The lines of file contents held in memory.
    static TextLines fromBytes(const QByteArray &bytes);

    qsizetype size() const { return qsizetype(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }
    TextLine at(qsizetype i) const { return m_lines[size_t(i)]; }
    TextLine first() const { return m_lines.front(); }
    QStringList toStringList() const;

private:
    struct Storage;
    // False, with nothing kept, when the bytes hold more than `maxLines` lines (0: any).
    bool splitBytes(const char *data, qsizetype size, qsizetype maxLines = 0);
    void keepText(const QStringList &lines);
    static TextLines fromBytesWithin(const QByteArray &bytes, const QString &path, const InputBound &bound);

    std::shared_ptr<Storage> m_storage;
    std::vector<TextLine> m_lines;
};

} // namespace rtl
