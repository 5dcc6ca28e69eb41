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
void writeEntries(const quint32 *entries, int count, char *area)
{
    for (int i = 0; i < count; ++i) {
        const Entry entry = Entry(entries[i]);
        std::memcpy(area + sizeof(Entry) * size_t(i), &entry, sizeof(Entry));
    }
}

} // namespace

PackedWriter::Spilled PackedWriter::spill(char *old, size_t oldSize, const char *bytes, size_t end, size_t needed)
{
    if (old && needed <= oldSize)
        return {old, oldSize};
    const size_t size = std::max(2 * needed, size_t(4096));
    char *data = new char[size];
    if (end)
        std::memcpy(data, bytes, end);
    delete[] old;
    return {data, size};
}

bool PackedWriter::keep(RecordStore &store, Record &record, const Written &w)
{
    if (w.end > kWideEnd)
        return false;
    const bool wide = w.end > kNarrowEnd;
    const size_t head = (wide ? 4 : 2) * size_t(w.count);
    const size_t size = head + w.end;
    char *area;
    if (!wide && !w.spilled && w.head) {
        area = w.head;
        store.keepTail(size);
    } else {
        // The bytes may lie where the area now goes, a little further on: memmove.
        area = store.allocate(size);
        if (w.end)
            std::memmove(area + head, w.bytes, w.end);
    }
    if (wide)
        writeEntries<quint32>(w.entries, w.count, area);
    else
        writeEntries<quint16>(w.entries, w.count, area);
    record.data = QVariantList();
    record.compactBytes = area;
    record.compactCount = w.count;
    record.compactSize = quint32(size);
    record.compactWide = wide;
    return true;
}

namespace {

// Whether a text is plain ASCII, whose UTF-8 is its characters narrowed one to a byte:
// nearly every text a grid keeps, so that case is told first, in one pass.
bool plainAscii(QStringView text)
{
    char16_t high = 0;
    for (const QChar c : text)
        high |= c.unicode();
    return high < 0x80;
}

// The UTF-8 length of a text, or -1 when it holds a lone surrogate (which would not come
// back as it went in). It is the text's own length only for plain ASCII.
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

// Writes the `length` bytes (utf8Length's) of a text's UTF-8 at `out`.
char *writeUtf8(QStringView text, qsizetype length, char *out)
{
    if (length == text.size()) {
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

// The entry of column `index` made the kind `type`, its slot's eight bytes `bytes`.
template <class Entry>
void fillPacked(char *area, int count, int index, quint8 type, const void *bytes)
{
    Entry entry;
    std::memcpy(&entry, area + sizeof(Entry) * size_t(index), sizeof(Entry));
    entry = Entry((entry & ~Entry(7)) | type);
    std::memcpy(area + sizeof(Entry) * size_t(index), &entry, sizeof(Entry));
    const PackedSpan span = PackedSpanOf<Entry>(area, count, index);
    std::memcpy(const_cast<char *>(span.at), bytes, 8);
}

} // namespace

void FillSlot(Record &record, int index, const QVariant &value)
{
    if (!record.compactBytes) {
        record.values()[index] = value;
        return;
    }
    quint8 type = 0;
    char bytes[8] = {};
    if (value.typeId() == QMetaType::LongLong) {
        type = 1;
        std::memcpy(bytes, value.constData(), 8);
    } else if (value.typeId() == QMetaType::Double) {
        type = 2;
        std::memcpy(bytes, value.constData(), 8);
    }
    char *area = const_cast<char *>(record.compactBytes);
    if (record.compactWide)
        fillPacked<quint32>(area, record.compactCount, index, type, bytes);
    else
        fillPacked<quint16>(area, record.compactCount, index, type, bytes);
}

// A value of a kind other than the engine's, or an empty text or blob (a cell cannot tell
// an empty one from a missing one), or a text with a lone surrogate, would not come back
// from a cell as it is: the record then keeps its list of values. A row of a grid is kept
// for each row posted, so its texts' UTF-8 is written straight into the record's area.
bool KeepCompact(RecordStore &store, Record &record, const QVariantList &values)
{
    const int n = int(values.size());
    PackedEntries entries(n);
    PackedWriter out(store, n, entries);
    for (int i = 0; i < n; ++i) {
        const QVariant &value = values[i];
        if (!value.isValid()) {
            out.null();
            continue;
        }
        switch (value.typeId()) {
        case QMetaType::LongLong: out.integer(*static_cast<const qint64 *>(value.constData())); break;
        case QMetaType::Double: out.real(*static_cast<const double *>(value.constData())); break;
        case QMetaType::QString: {
            const QString &text = *static_cast<const QString *>(value.constData());
            const qsizetype length = text.isEmpty() ? -1 : utf8Length(text);
            if (length < 0)
                return false;
            writeUtf8(text, length, out.reserve(3, quint32(length)));
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray &blob = *static_cast<const QByteArray *>(value.constData());
            if (blob.isEmpty())
                return false;
            out.bytes(4, blob.constData(), quint32(blob.size()));
            break;
        }
        default:
            return false;
        }
    }
    if (!out.finish(record))
        return false;
    record.width = n;
    return true;
}

} // namespace db::detail
