/*
 * Exercises four independent helpers: telling the kind of a Pix key from its text, checking and
 * folding Brazilian text, scrambling a held secret, and unpacking compressed data. The tests share
 * no state. Compressed input is made at run time with zlib, through deflateWith and zipOf, so the
 * expected output is simply the data that went in.
 */
#include "platform/pixkit/chave_pix.h"
#include "platform/pixkit/decompress.h"
#include "platform/pixkit/scrambler.h"
#include "platform/pixkit/text_utils.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace pixkit;

TEST(ChavePix, DetectsEachKindOfKey)
{
    struct Case { const char *key; TKitPIXTipoChave type; };
    // 11111111111 satisfies the CPF check digits (the first: 54 * 10 mod 11 = 1), so repeated
    // digits need a refusal of their own. The mobile number needs its plus sign and 14 characters.
    // Blanks around a key are ignored. The last malformed random key still has 36 characters: only
    // its misplaced hyphens give it away.
    const Case cases[] = {
        {"52998224725", TKitPIXTipoChave::tchCPF},
        {"52998224724", TKitPIXTipoChave::tchNenhuma},        // wrong check digit
        {"11111111111", TKitPIXTipoChave::tchNenhuma},
        {"11222333000181", TKitPIXTipoChave::tchCNPJ},
        {"11222333000182", TKitPIXTipoChave::tchNenhuma},
        {"+5511987654321", TKitPIXTipoChave::tchCelular},
        {"+551198765432", TKitPIXTipoChave::tchNenhuma},       // 13 characters
        {"5511987654321", TKitPIXTipoChave::tchNenhuma},
        {"  fulano.tal@example.com.br ", TKitPIXTipoChave::tchEmail},
        {"fulano@", TKitPIXTipoChave::tchNenhuma},
        {"fulano@@example.com", TKitPIXTipoChave::tchNenhuma},
        {"123e4567-e12b-12d1-a456-426655440000", TKitPIXTipoChave::tchAleatoria},
        {"123e4567-e12b-12d1-a456_426655440000", TKitPIXTipoChave::tchNenhuma},
        {"123e4567e12b-12d1-a456-4266554400000", TKitPIXTipoChave::tchNenhuma},
        {"", TKitPIXTipoChave::tchNenhuma},
    };
    for (const Case &c : cases)
        EXPECT_EQ(detectarTipoChave(QString::fromUtf8(c.key)), c.type) << c.key;
}

TEST(TextUtils, StateCodesAndAccentFolding)
{
    // The result is the error message, so empty means valid.
    EXPECT_TRUE(validarUF(QStringLiteral("SP")).isEmpty());
    // Blanks and case do not matter in a state code.
    EXPECT_TRUE(validarUF(QStringLiteral(" df ")).isEmpty());
    EXPECT_EQ(validarUF(QStringLiteral("XX")), QStringLiteral("UF inválida: XX"));
    // An accented letter falls back to its base letter; Œ has no single one and is dropped, which
    // leaves "uvre".
    EXPECT_EQ(foldAccents(QStringLiteral("Ação Çedilha Ñandú Œuvre Őrs")), QStringLiteral("Acao Cedilha Nandu uvre Ors"));
    EXPECT_EQ(onlyDigits(QStringLiteral("529.982.247-25")), QStringLiteral("52998224725"));
}

TEST(Scrambler, RoundTripsAndHidesTheValue)
{
    const QString secret = QStringLiteral("s3gr3d0-do-cliente");
    const QString key = newScrambleKey();
    const QByteArray held = scramble(secret, key);
    EXPECT_FALSE(held.contains(secret.toUtf8()));
    EXPECT_EQ(unscramble(held, key), secret);
    // A wrong key is not reported as an error: it just yields some other text.
    EXPECT_NE(unscramble(held, key + "x"), secret);
}

namespace {

// windowBits picks the wrapping: MAX_WBITS gives a zlib stream, 16 more gives gzip, and the
// negative value gives bare deflate data with no header or checksum.
QByteArray deflateWith(const QByteArray &data, int windowBits)
{
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst case, so the single Z_FINISH call below can end the stream;
    // with less room it would stop halfway.
    QByteArray out(int(deflateBound(&zs, uLong(data.size()))) + 32, '\0');
    // zlib declares next_in without const by default, but deflate only reads from it.
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    // Cuts the buffer to the bytes written; the zeros left over would otherwise trail the stream.
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

// Builds just a local file header, the name and the data, with no central directory, so decompress
// has to manage from the local header alone.
QByteArray zipOf(const QByteArray &data)
{
    // A ZIP entry holds bare deflate data, hence the negative window.
    const QByteArray raw = deflateWith(data, -MAX_WBITS);
    QByteArray header("PK\x03\x04", 4);
    // ZIP numbers are little-endian, low byte first: 20 is written as 14 00 in hexadecimal.
    auto le16 = [&](quint16 v) { header.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto le32 = [&](quint32 v) { le16(quint16(v & 0xFFFF)); le16(quint16(v >> 16)); };
    // Version needed, flags, method 8 (deflate), then time and date left at zero.
    le16(20); le16(0); le16(8); le16(0); le16(0);
    // The CRC is of the uncompressed data.
    le32(quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()))));
    // Compressed size first, then the original size.
    le32(quint32(raw.size())); le32(quint32(data.size()));
    // 6 is the length of "a.json" and must change with that name; there is no extra field.
    le16(6); le16(0);
    return header + "a.json" + raw;
}

} // namespace

TEST(Decompress, GzipZlibZipAndPlainData)
{
    const QByteArray json = QByteArrayLiteral("{\"txid\":\"ABC\",\"status\":\"ATIVA\"}");
    EXPECT_EQ(decompress(deflateWith(json, 16 + MAX_WBITS)).value(), json);
    EXPECT_EQ(decompress(deflateWith(json, MAX_WBITS)).value(), json);
    EXPECT_EQ(decompress(zipOf(json)).value(), json);
    EXPECT_EQ(decompress(json).value(), json);  // not compressed: as it is
}

TEST(Decompress, BrokenOrOversizedStreamGivesNothing)
{
    const QByteArray json(4000, 'x');
    QByteArray gz = deflateWith(json, 16 + MAX_WBITS);
    // Half a stream never reaches its end mark, and what was unpacked so far is not handed out.
    EXPECT_FALSE(decompress(gz.left(gz.size() / 2)).has_value());
    // The gzip header made here takes 10 bytes, so byte 12 lies in the compressed data.
    gz[12] = char(gz[12] ^ 0x55);
    EXPECT_FALSE(decompress(gz).has_value());
    // A sound stream this time: its 4000 bytes pass the limit of 1000 on the unpacked size, which
    // keeps a small input from filling memory.
    EXPECT_FALSE(decompress(deflateWith(json, 16 + MAX_WBITS), 1000).has_value());
}
