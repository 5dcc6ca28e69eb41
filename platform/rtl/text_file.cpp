/*
 * Turns file bytes into lines of text and back. Reading takes the whole file, picks the decoding
 * from its first bytes and splits only afterwards, so line ends are found in characters whatever
 * the encoding. Writing goes the other way but always in Windows-1252, so a file read as UTF-8 or
 * UTF-16 does not keep its encoding. One table serves both directions for the bytes 0x80 to 0x9F.
 */
#include "platform/rtl/text_file.h"

#include "platform/rtl/whole_file.h"

#include <QFile>
#include <QStringDecoder>
#include <array>

namespace rtl {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes, read as Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

int byteFor(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // The euro sign, U+20AC, is entry 0 and so becomes byte 0x80.
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == u && u != 0)
            return int(0x80 + i);
    // U+0081 has a zero entry and goes back to byte 0x81, while U+0080 gives -1 because that byte
    // belongs to the euro sign.
    if (u >= 0x80 && u < 0xA0) {
        size_t i = u - 0x80;
        if (kHighControls[i] == 0)
            return u;  // the unassigned bytes round-trip
    }
    return -1;
}

} // namespace

bool Windows1252::canEncode(QChar ch) { return byteFor(ch) >= 0; }

QByteArray Windows1252::encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        int b = byteFor(ch);
        out.append(b >= 0 ? char(b) : '?');
    }
    return out;
}

QString Windows1252::decode(const QByteArray &bytes)
{
    // Each byte gives exactly one UTF-16 unit, so the size is known beforehand and the loop fills
    // every position.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    for (char c : bytes) {
        unsigned char b = static_cast<unsigned char>(c);
        *to++ = b >= 0x80 && b < 0xA0 && kHighControls[b - 0x80] != 0 ? kHighControls[b - 0x80] : char16_t(b);
    }
    return out;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = text.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(text.mid(start, i - start));
            // Skipping the LF of a CR LF keeps the pair from adding an empty line; "a\n\nb" still
            // gives three lines, the middle one empty.
            if (c == '\r' && i + 1 < n && text.at(i + 1) == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString decodeTextFile(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringConverter::Utf16LE);
        return decoder.decode(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringConverter::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    return Windows1252::decode(bytes);
}

QStringList readTextLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TextFileError(QString("Não foi possível abrir o arquivo \"%1\": %2")
                                .arg(path, file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so without this test a cut file would pass
    // for a whole one.
    if (file.error() != QFileDevice::NoError)
        throw TextFileError(QString("Erro ao ler o arquivo \"%1\": %2")
                                .arg(path, file.errorString()).toStdString());
    return splitLines(decodeTextFile(bytes));
}

// A character without a Windows-1252 byte is written as '?' with no error, so a caller that cares
// asks canEncode first. A line break inside an entry is written as it is and reads back as two
// lines.
void writeTextLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += Windows1252::encode(line) + QByteArrayLiteral("\r\n");
    writeWholeFile(path, bytes);
}

} // namespace rtl
