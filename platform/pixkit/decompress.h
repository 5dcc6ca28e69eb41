#pragma once
// Inflation of the provider's gzip, zlib ("deflate") and zip answers.

#include <QByteArray>
#include <optional>

namespace pixkit {

enum class CompressedKind { None, Gzip, Zlib, Zip };

// What the data begins like.
CompressedKind compressedKind(const QByteArray &data);

// The inflated bytes; data that does not begin like a gzip, zlib or zip stream comes
// back as it is. A stream that begins like one but is broken, truncated, or would
// inflate beyond `limit` bytes gives nothing, never a partial answer.
std::optional<QByteArray> decompress(const QByteArray &data, qsizetype limit = 64 * 1024 * 1024);

} // namespace pixkit
