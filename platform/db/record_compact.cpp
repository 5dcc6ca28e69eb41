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
    size_t packed = 0;
    for (CellSource &c : sources) {
        c.length = PackedLength(c);
        packed += c.length;
    }
    if (!StorePacked(store, record, sources.data(), n, packed))
        return false;
    record.width = n;
    return true;
}

} // namespace db::detail
