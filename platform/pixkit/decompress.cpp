/*
 * Recognises gzip, zlib and zip data by its first bytes and unpacks it in memory; other data comes
 * back unchanged. decompress picks the route, and the three compressed forms share inflateStream,
 * differing in the window bits that tell zlib which wrapper to expect.
 */
#include "platform/pixkit/decompress.h"

#include <zlib.h>

namespace pixkit {

namespace {

// Inflates through a fixed buffer until the stream ends. Only Z_STREAM_END counts as success, so a
// truncated, damaged or too large stream gives nullopt and no partial output.
std::optional<QByteArray> inflateStream(const char *data, qsizetype size, int windowBits,
                                        qsizetype limit)
{
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK)
        return std::nullopt;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    zs.avail_in = uInt(size);
    QByteArray out;
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef *>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        out.append(buffer, qsizetype(sizeof buffer - zs.avail_out));
        // Tested after each buffer, so the output passes the limit by at most 16384 bytes before
        // it is dropped.
        if (out.size() > limit) {
            rc = Z_MEM_ERROR;
            break;
        }
        // A full output buffer with no input left is not yet the end: zlib may still hold output,
        // so the loop goes round again.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_BUF_ERROR;  // input ended before the stream did
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return out;
}

// Low byte first: 50 4B reads as 0x4B50. The caller ensures that both bytes exist.
quint16 le16(const QByteArray &d, qsizetype at)
{
    return quint16(uchar(d[at]) | (uchar(d[at + 1]) << 8));
}

quint32 le32(const QByteArray &d, qsizetype at)
{
    return quint32(le16(d, at)) | (quint32(le16(d, at + 2)) << 16);
}

// The first entry of a zip archive, stored or deflated.
std::optional<QByteArray> unzipFirst(const QByteArray &d, qsizetype limit)
{
    if (d.size() < 30)
        return std::nullopt;
    const quint16 method = le16(d, 8);
    const quint32 compressedSize = le32(d, 18);
    // The name and the extra field follow the 30-byte header, so a name of 8 bytes and no extra
    // field put the data at 38.
    const qsizetype start = 30 + le16(d, 26) + le16(d, 28);
    if (start > d.size())
        return std::nullopt;
    const qsizetype available = d.size() - start;
    if (method == 0) {
        if (compressedSize > quint32(available) || compressedSize > quint32(limit))
            return std::nullopt;
        return d.mid(start, qsizetype(compressedSize));
    }
    if (method != 8)
        return std::nullopt;
    // Negative window bits mean raw deflate, without header or checksum. The stream marks its own
    // end, so the bytes after the entry may be passed along.
    return inflateStream(d.constData() + start, available, -MAX_WBITS, limit);
}

} // namespace

CompressedKind compressedKind(const QByteArray &d)
{
    if (d.size() >= 2 && uchar(d[0]) == 0x1F && uchar(d[1]) == 0x8B)
        return CompressedKind::Gzip;
    if (d.size() >= 4 && d.startsWith(QByteArrayLiteral("PK\x03\x04")))
        return CompressedKind::Zip;
    // A zlib header has 8 in the low four bits, and its two bytes read as one big-endian number
    // divide by 31: 0x789C is 30876, or 31 times 996.
    if (d.size() >= 2 && (uchar(d[0]) & 0x0F) == 8 && ((uchar(d[0]) << 8) | uchar(d[1])) % 31 == 0)
        return CompressedKind::Zlib;
    return CompressedKind::None;
}

std::optional<QByteArray> decompress(const QByteArray &data, qsizetype limit)
{
    switch (compressedKind(data)) {
    case CompressedKind::None: return data;
    // Adding 16 makes zlib expect a gzip header and trailer.
    case CompressedKind::Gzip: return inflateStream(data.constData(), data.size(), 16 + MAX_WBITS, limit);
    case CompressedKind::Zlib: return inflateStream(data.constData(), data.size(), MAX_WBITS, limit);
    case CompressedKind::Zip: return unzipFirst(data, limit);
    }
    return std::nullopt;
}

} // namespace pixkit
