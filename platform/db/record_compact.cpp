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

// The fewest bytes of 1, 2, 4 or 8 that hold `value` with its sign.
quint32 integerWidth(qint64 value)
{
    if (value >= INT8_MIN && value <= INT8_MAX)
        return 1;
    if (value >= INT16_MIN && value <= INT16_MAX)
        return 2;
    if (value >= INT32_MIN && value <= INT32_MAX)
        return 4;
    return 8;
}

quint32 payloadLength(const CellSource &source)
{
    switch (source.type) {
    case 1: return integerWidth(source.i);
    case 2: return 8;
    case 3:
    case 4: return source.length;
    default: return 0;
    }
}

quint32 entryAt(const char *area, bool wide, int index)
{
    if (wide) {
        quint32 e;
        std::memcpy(&e, area + 4 * size_t(index), 4);
        return e;
    }
    quint16 e;
    std::memcpy(&e, area + 2 * size_t(index), 2);
    return e;
}

} // namespace

bool PackedSize(const CellSource *sources, int count, size_t &size, bool &wide)
{
    size_t bytes = 0;
    for (int i = 0; i < count; ++i)
        bytes += payloadLength(sources[i]);
    if (bytes > kWideEnd)
        return false;
    wide = bytes > kNarrowEnd;
    size = (wide ? 4 : 2) * size_t(count) + bytes;
    return true;
}

void Pack(const CellSource *sources, int count, bool wide, char *area)
{
    char *out = area + (wide ? 4 : 2) * size_t(count);
    quint32 end = 0;
    for (int i = 0; i < count; ++i) {
        const CellSource &s = sources[i];
        const quint32 length = payloadLength(s);
        switch (s.type) {
        case 1:
            switch (length) {
            case 1: { const qint8 v = qint8(s.i); std::memcpy(out + end, &v, 1); break; }
            case 2: { const qint16 v = qint16(s.i); std::memcpy(out + end, &v, 2); break; }
            case 4: { const qint32 v = qint32(s.i); std::memcpy(out + end, &v, 4); break; }
            default: std::memcpy(out + end, &s.i, 8); break;
            }
            break;
        case 2: std::memcpy(out + end, &s.d, 8); break;
        case 3:
        case 4:
            if (length)
                std::memcpy(out + end, s.bytes, length);
            break;
        default: break;
        }
        end += length;
        const quint32 entry = (end << 3) | (s.type <= 4 ? s.type : 0);
        if (wide) {
            std::memcpy(area + 4 * size_t(i), &entry, 4);
        } else {
            const quint16 narrow = quint16(entry);
            std::memcpy(area + 2 * size_t(i), &narrow, 2);
        }
    }
}

Cell PackedRecord::cell(int index) const
{
    Cell c;
    c.i = 0;
    const quint32 entry = entryAt(area, wide, index);
    c.type = quint8(entry & 7);
    const quint32 start = index == 0 ? 0 : entryAt(area, wide, index - 1) >> 3;
    const quint32 length = (entry >> 3) - start;
    const quint32 offset = quint32((wide ? 4 : 2) * size_t(count)) + start;
    const char *at = area + offset;
    switch (c.type) {
    case 1:
        switch (length) {
        case 1: { qint8 v; std::memcpy(&v, at, 1); c.i = v; break; }
        case 2: { qint16 v; std::memcpy(&v, at, 2); c.i = v; break; }
        case 4: { qint32 v; std::memcpy(&v, at, 4); c.i = v; break; }
        default: std::memcpy(&c.i, at, 8); break;
        }
        break;
    case 2: std::memcpy(&c.d, at, 8); break;
    case 3:
    case 4: c.bytes = {offset, length}; break;
    default: break;
    }
    return c;
}

bool StorePacked(RecordStore &store, Record &record, const CellSource *sources, int count)
{
    size_t size = 0;
    bool wide = false;
    if (!PackedSize(sources, count, size, wide))
        return false;
    char *area = store.allocate(size);
    Pack(sources, count, wide, area);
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
qsizetype utf8Length(QStringView text)
{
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

// The bytes a value takes beyond its cell, or -1 when a cell would not give it back as
// it is: a kind other than the engine's, or an empty text or blob (a cell cannot tell an
// empty one from a missing one).
qsizetype extraBytes(const QVariant &value)
{
    if (!value.isValid())
        return 0;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Double:
        return 0;
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        return text.isEmpty() ? -1 : utf8Length(text);
    }
    case QMetaType::QByteArray: {
        const QByteArray &bytes = *static_cast<const QByteArray *>(value.constData());
        return bytes.isEmpty() ? -1 : bytes.size();
    }
    default:
        return -1;
    }
}

} // namespace

bool KeepCompact(RecordStore &store, Record &record, const QVariantList &values)
{
    const int n = int(values.size());
    size_t bytes = 0;
    for (const QVariant &value : values) {
        const qsizetype extra = extraBytes(value);
        if (extra < 0)
            return false;
        bytes += size_t(extra);
    }
    std::vector<char> text(bytes);
    std::vector<CellSource> sources(static_cast<size_t>(n));
    char *next = text.data();
    for (int i = 0; i < n; ++i) {
        const QVariant &value = values[i];
        CellSource &c = sources[size_t(i)];
        if (!value.isValid())
            continue;
        switch (value.typeId()) {
        case QMetaType::LongLong: c.type = 1; c.i = value.toLongLong(); break;
        case QMetaType::Double: c.type = 2; c.d = value.toDouble(); break;
        case QMetaType::QString: {
            char *end = writeUtf8(*static_cast<const QString *>(value.constData()), next);
            c.type = 3;
            c.bytes = next;
            c.length = quint32(end - next);
            next = end;
            break;
        }
        default: {
            const QByteArray &blob = *static_cast<const QByteArray *>(value.constData());
            std::memcpy(next, blob.constData(), size_t(blob.size()));
            c.type = 4;
            c.bytes = next;
            c.length = quint32(blob.size());
            next += blob.size();
            break;
        }
        }
    }
    if (!StorePacked(store, record, sources.data(), n))
        return false;
    record.width = n;
    return true;
}

} // namespace db::detail
