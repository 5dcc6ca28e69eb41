/*
 * Hides a text by XORing its UTF-8 bytes with a SHA-256 keystream derived from the key. XOR undoes
 * itself, so unscramble repeats the same step and needs the very key that scramble used.
 */
#include "platform/pixkit/scrambler.h"

#include <QCryptographicHash>
#include <QTime>

namespace pixkit {

namespace {

QByteArray keystream(const QString &key, qsizetype length)
{
    QByteArray stream;
    const QByteArray seed = key.toUtf8();
    // Each block hashes the key plus a running counter and yields 32 bytes; 40 bytes take two
    // blocks, cut from 64.
    for (quint32 block = 0; stream.size() < length; ++block) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(seed);
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(&block), sizeof block));
        stream.append(hash.result());
    }
    stream.truncate(length);
    return stream;
}

QByteArray xorWith(QByteArray data, const QString &key)
{
    const QByteArray stream = keystream(key, data.size());
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(data[i] ^ stream[i]);
    return data;
}

} // namespace

QByteArray scramble(const QString &value, const QString &key)
{
    return xorWith(value.toUtf8(), key);
}

QString unscramble(const QByteArray &scrambled, const QString &key)
{
    return QString::fromUtf8(xorWith(scrambled, key));
}

QString newScrambleKey()
{
    // At 14:25:30.123 this gives "142530123".
    return QTime::currentTime().toString(QStringLiteral("hhmmsszzz"));
}

} // namespace pixkit
