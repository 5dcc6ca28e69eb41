// A posted record kept in the form a fetched one has: its cells and text in the store's
// blocks, in place of a list of values. A result grid of thousands of rows then costs a
// fraction of the memory, and closing it hands back blocks instead of freeing each value.

#include "platform/db/record_store.h"

#include <cstring>

namespace db::detail {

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
    const size_t n = size_t(values.size());
    size_t bytes = 0;
    for (const QVariant &value : values) {
        const qsizetype extra = extraBytes(value);
        if (extra < 0)
            return false;
        bytes += size_t(extra);
    }
    const size_t cellsSize = sizeof(Cell) * n;
    if (cellsSize + bytes > 0xFFFFFFFFu)
        return false;
    char *area = store.allocate(cellsSize + bytes);
    auto *cells = reinterpret_cast<Cell *>(area);
    char *text = area + cellsSize;
    for (size_t i = 0; i < n; ++i) {
        const QVariant &value = values[qsizetype(i)];
        Cell &c = cells[i];
        c.i = 0;
        c.type = 0;
        if (!value.isValid())
            continue;
        switch (value.typeId()) {
        case QMetaType::LongLong: c.type = 1; c.i = value.toLongLong(); break;
        case QMetaType::Double: c.type = 2; c.d = value.toDouble(); break;
        case QMetaType::QString: {
            char *end = writeUtf8(*static_cast<const QString *>(value.constData()), text);
            c.type = 3;
            c.bytes = {quint32(text - area), quint32(end - text)};
            text = end;
            break;
        }
        default: {
            const QByteArray &blob = *static_cast<const QByteArray *>(value.constData());
            std::memcpy(text, blob.constData(), size_t(blob.size()));
            c.type = 4;
            c.bytes = {quint32(text - area), quint32(blob.size())};
            text += blob.size();
            break;
        }
        }
    }
    record.data = QVariantList();
    record.compact = cells;
    record.compactBytes = area;
    record.compactCount = int(n);
    record.compactSize = quint32(cellsSize + bytes);
    record.width = int(n);
    return true;
}

} // namespace db::detail
