#include "platform/rtl/text_lines.h"

#include "platform/rtl/ascii.h"
#include "platform/rtl/text_file.h"

#include <QFile>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rtl {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes, read as Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

inline char16_t decoded(char c)
{
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b < 0xA0 && kHighControls[b - 0x80] != 0)
        return kHighControls[b - 0x80];
    return b;
}

bool hasByteOrderMark(const char *data, qsizetype size)
{
    const auto starts = [&](const char *mark, qsizetype n) { return size >= n && QByteArrayView(data, n) == QByteArrayView(mark, n); };
    return starts("\xEF\xBB\xBF", 3) || starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2);
}

} // namespace

QChar TextLine::at(qsizetype i) const { return m_bytes ? QChar(decoded(m_bytes[i])) : m_chars[i]; }

qsizetype TextLine::copy(qsizetype from, qsizetype n, char16_t *out) const
{
    if (from >= m_size || n <= 0)
        return 0;
    const qsizetype count = std::min(n, m_size - from);
    if (m_bytes) {
        const auto *in = reinterpret_cast<const unsigned char *>(m_bytes + from);
        // Up to the first byte beyond ASCII; the rest is read as Windows-1252.
        qsizetype i = widenAscii(in, count, out);
        for (; i < count; ++i)
            out[i] = in[i] < 0x80 ? char16_t(in[i]) : decoded(char(in[i]));
    } else {
        std::copy_n(reinterpret_cast<const char16_t *>(m_chars) + from, count, out);
    }
    return count;
}

QString TextLine::mid(qsizetype from, qsizetype n) const
{
    if (from >= m_size)
        return QString();
    const qsizetype count = n < 0 ? m_size - from : std::min(n, m_size - from);
    if (!m_bytes)
        return QString(m_chars + from, count);
    QString text(count, Qt::Uninitialized);
    copy(from, count, reinterpret_cast<char16_t *>(text.data()));
    return text;
}

// What the lines point into: the file mapped, its bytes read, or decoded text.
struct TextLines::Storage {
    std::unique_ptr<QFile> mapped;
    QByteArray bytes;
    QStringList text;
};

TextLines::TextLines(const QStringList &lines) { keepText(lines); }

void TextLines::keepText(const QStringList &lines)
{
    m_storage = std::make_shared<Storage>();
    m_storage->text = lines;
    m_lines.clear();
    m_lines.reserve(size_t(lines.size()));
    for (const QString &line : std::as_const(m_storage->text))
        m_lines.emplace_back(QStringView(line));
}

namespace {

// Calls `at` with the position of each CR and each LF, in order; sixteen bytes are
// looked at together where the processor allows.
template <class At>
void forEachLineBreak(const char *data, qsizetype size, At &&at)
{
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        unsigned breaks = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
        for (; breaks; breaks &= breaks - 1)
            at(i + qsizetype(__builtin_ctz(breaks)));
    }
#endif
    for (; i < size; ++i)
        if (data[i] == '\r' || data[i] == '\n')
            at(i);
}

} // namespace

bool TextLines::splitBytes(const char *data, qsizetype size, qsizetype maxLines)
{
    // A CR LF is one line end; the LF of it is found after its CR.
    const auto secondOfPair = [&](qsizetype i) { return data[i] == '\n' && i > 0 && data[i - 1] == '\r'; };
    // One pass to count, so the list is sized once, and a file of more lines than its
    // bound takes no room for them.
    qsizetype ends = 0;
    forEachLineBreak(data, size, [&](qsizetype i) { ends += !secondOfPair(i); });
    const bool lastUnended = size > 0 && data[size - 1] != '\r' && data[size - 1] != '\n';
    if (maxLines > 0 && ends + (lastUnended ? 1 : 0) > maxLines)
        return false;
    m_lines.clear();
    m_lines.reserve(size_t(ends + 1));
    qsizetype start = 0;
    forEachLineBreak(data, size, [&](qsizetype i) {
        if (secondOfPair(i))
            return;
        m_lines.emplace_back(data + start, i - start);
        start = data[i] == '\r' && i + 1 < size && data[i + 1] == '\n' ? i + 2 : i + 1;
    });
    if (start < size)
        m_lines.emplace_back(data + start, size - start);
    return true;
}

TextLines TextLines::fromBytes(const QByteArray &bytes)
{
    TextLines lines;
    if (hasByteOrderMark(bytes.constData(), bytes.size())) {
        lines.keepText(splitLines(decodeTextFile(bytes)));
        return lines;
    }
    lines.m_storage = std::make_shared<Storage>();
    lines.m_storage->bytes = bytes;
    lines.splitBytes(lines.m_storage->bytes.constData(), lines.m_storage->bytes.size());
    return lines;
}

TextLines TextLines::fromBytesWithin(const QByteArray &bytes, const QString &path, const InputBound &bound)
{
    TextLines lines;
    if (hasByteOrderMark(bytes.constData(), bytes.size())) {
        const QString text = decodeTextFile(bytes);
        const qsizetype breaks = text.count(QLatin1Char('\n')) + text.count(QLatin1Char('\r'));
        // Each CR LF counted twice: only a text past twice the bound needs its lines counted.
        if (bound.lines > 0 && (breaks > 2 * bound.lines || (breaks > bound.lines && splitLines(text).size() > bound.lines)))
            throw TextFileError(tooManyLines(path, bound).toStdString());
        lines.keepText(splitLines(text));
        return lines;
    }
    lines.m_storage = std::make_shared<Storage>();
    lines.m_storage->bytes = bytes;
    if (!lines.splitBytes(lines.m_storage->bytes.constData(), lines.m_storage->bytes.size(), bound.lines))
        throw TextFileError(tooManyLines(path, bound).toStdString());
    return lines;
}

TextLines TextLines::read(const QString &path, const InputBound &bound)
{
    checkInputFile(path, bound);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        throw TextFileError(QString("Não foi possível abrir o arquivo \"%1\": %2")
                                .arg(path, file->errorString()).toStdString());
    const qint64 size = file->size();
    // Mapped, the file's bytes are not copied; what cannot be mapped (an empty file) is
    // read, never past the bound.
    if (const uchar *map = size > 0 && size <= bound.bytes ? file->map(0, size) : nullptr) {
        const auto *data = reinterpret_cast<const char *>(map);
        if (hasByteOrderMark(data, qsizetype(size)))
            return fromBytesWithin(QByteArray(data, qsizetype(size)), path, bound);
        TextLines lines;
        lines.m_storage = std::make_shared<Storage>();
        if (!lines.splitBytes(data, qsizetype(size), bound.lines))
            throw TextFileError(tooManyLines(path, bound).toStdString());
        lines.m_storage->mapped = std::move(file);
        return lines;
    }
    const QByteArray bytes = file->read(bound.bytes + 1);
    if (file->error() != QFileDevice::NoError)
        throw TextFileError(QString("Erro ao ler o arquivo \"%1\": %2")
                                .arg(path, file->errorString()).toStdString());
    if (bytes.size() > bound.bytes)
        throw TextFileError(streamTooLarge(QStringLiteral("O arquivo \"%1\"").arg(path), bound).toStdString());
    return fromBytesWithin(bytes, path, bound);
}

QStringList TextLines::toStringList() const
{
    QStringList list;
    list.reserve(size());
    for (const TextLine &line : m_lines)
        list.append(line.toString());
    return list;
}

} // namespace rtl
