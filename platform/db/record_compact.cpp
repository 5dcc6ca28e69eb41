// Records packed into the store's blocks: the fetched ones, and posted ones kept in the
// same form in place of a list of values. A result of thousands of rows then costs a
// fraction of the memory, and closing it hands back blocks instead of freeing each value.

#include "platform/db/record_store.h"

#include <cstring>
#include <vector>

namespace db::detail {

namespace {

constexpr size_t kNarrowEnd = (size_t(1) << 13) - 1;
constexpr size_t kWideEnd = (size_t(1) << 29) - 1;

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "integers are packed by their first bytes");

template <class Entry>
void pack(const CellSource *sources, int count, char *area)
{
    char *out = area + sizeof(Entry) * size_t(count);
    quint32 end = 0;
    for (int i = 0; i < count; ++i) {
        const CellSource &s = sources[i];
        switch (s.type) {
        case 1:
            // Little-endian: the low bytes of the number are its first bytes.
            std::memcpy(out + end, &s.i, s.length);
            break;
        case 2: std::memcpy(out + end, &s.d, 8); break;
        case 3:
        case 4:
            if (s.length)
                std::memcpy(out + end, s.bytes, s.length);
            break;
        default: break;
        }
        end += s.length;
        const Entry entry = Entry((end << 3) | s.type);
        std::memcpy(area + sizeof(Entry) * size_t(i), &entry, sizeof(Entry));
    }
}

} // namespace

bool StorePacked(RecordStore &store, Record &record, const CellSource *sources, int count, size_t bytes)
{
    if (bytes > kWideEnd)
        return false;
    const bool wide = bytes > kNarrowEnd;
    const size_t size = (wide ? 4 : 2) * size_t(count) + bytes;
    char *area = store.allocate(size);
    if (wide)
        pack<quint32>(sources, count, area);
    else
        pack<quint16>(sources, count, area);
    record.data = QVariantList();
    record.compactBytes = area;
    record.compactCount = count;
    record.compactSize = quint32(size);
    record.compactWide = wide;
    return true;
}

namespace {

// The UTF-8 length of a text, or -1 when it holds a lone surrogate (which would not come
// back as it went in).
// Whether a text is plain ASCII, whose UTF-8 is its characters narrowed one to a byte:
// nearly every text a grid keeps, so that case is told first, in one pass.
bool plainAscii(QStringView text)
{
    char16_t high = 0;
    for (const QChar c : text)
        high |= c.unicode();
    return high < 0x80;
}

qsizetype utf8Length(QStringView text)
{
    if (plainAscii(text))
        return text.size();
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            length += 1;
        } else if (c < 0x800) {
            length += 2;
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return -1;
            length += 4;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return -1;
        } else {
            length += 3;
        }
    }
    return length;
}

char *writeUtf8(QStringView text, char *out)
{
    if (plainAscii(text)) {
        for (const QChar c : text)
            *out++ = char(c.unicode());
        return out;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c)) {
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

// A value of a kind other than the engine's, or an empty text or blob (a cell cannot tell
// an empty one from a missing one), or a text with a lone surrogate, would not come back
// from a cell as it is: the record then keeps its list of values. A row of a grid is kept
// for each row posted, so the sources and the texts' UTF-8 are made on the stack while
// they fit there.
bool KeepCompact(RecordStore &store, Record &record, const QVariantList &values)
{
    const int n = int(values.size());
    constexpr int kLocalCells = 64;
    CellSource localSources[kLocalCells];
    std::vector<CellSource> bigSources;
    CellSource *sources = n <= kLocalCells ? localSources : (bigSources.resize(size_t(n)), bigSources.data());
    size_t textBytes = 0;
    for (int i = 0; i < n; ++i) {
        const QVariant &value = values[i];
        CellSource &c = sources[i];
        c.type = 0;
        c.length = 0;
        if (!value.isValid())
            continue;
        switch (value.typeId()) {
        case QMetaType::LongLong:
            c.type = 1;
            c.i = *static_cast<const qint64 *>(value.constData());
            c.length = PackedLength(c);
            break;
        case QMetaType::Double:
            c.type = 2;
            c.d = *static_cast<const double *>(value.constData());
            c.length = 8;
            break;
        case QMetaType::QString: {
            const QString &text = *static_cast<const QString *>(value.constData());
            const qsizetype length = text.isEmpty() ? -1 : utf8Length(text);
            if (length < 0)
                return false;
            c.type = 3;
            c.length = quint32(length);
            textBytes += size_t(length);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray &blob = *static_cast<const QByteArray *>(value.constData());
            if (blob.isEmpty())
                return false;
            c.type = 4;
            c.bytes = blob.constData();
            c.length = quint32(blob.size());
            break;
        }
        default:
            return false;
        }
    }
    char localText[4096];
    std::vector<char> bigText;
    char *next = textBytes <= sizeof localText ? localText : (bigText.resize(textBytes), bigText.data());
    size_t packed = 0;
    for (int i = 0; i < n; ++i) {
        CellSource &c = sources[i];
        if (c.type == 3) {
            c.bytes = next;
            next = writeUtf8(*static_cast<const QString *>(values[i].constData()), next);
        }
        packed += c.length;
    }
    if (!StorePacked(store, record, sources, n, packed))
        return false;
    record.width = n;
    return true;
}

} // namespace db::detail
