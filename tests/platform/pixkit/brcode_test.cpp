/*
 * Checks the Pix QR code text both ways: building it from a filled-in static or dynamic object
 * through AsString, and reading it back with lerBRCode. The text is a chain of fields, each a
 * two-digit tag, a two-digit length and a value, closed by a four-digit hexadecimal CRC. The two
 * constants serve as expected output for the builders and as input for the reader. Refusals in
 * either direction must surface as EKitPixException, in most cases with an exact message.
 */
#include "platform/pixkit/brcode.h"
#include "platform/pixkit/crc16.h"
#include "platform/pixkit/pix_exception.h"

#include <gtest/gtest.h>

using namespace pixkit;

namespace {

// The Central Bank's BR Code manual, static and dynamic examples.
const QString kStaticExample = QStringLiteral(
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
    "5913Fulano de Tal6008BRASILIA62070503***63041D3D");
// The address sits in subfield 25 without its scheme, 48 characters long; with the 18 of the
// identifier subfield and 4 of its own tag and length, field 26 comes to 70.
const QString kDynamicExample = QStringLiteral(
    "00020101021226700014br.gov.bcb.pix2548pix.example.com/8b3da2f39a4140d1a91abd93113bd441"
    "5204000053039865802BR5913Fulano de Tal6008BRASILIA62070503***630464E4");

} // namespace

TEST(Crc16, CheckValueOfTheStandard)
{
    // 0x29B1 is the published check value of the CRC-16 variant that starts from 0xFFFF.
    EXPECT_EQ(crc16Ccitt("123456789"), 0x29B1);
    char hex[4];
    crc16Hex(0x0A1F, hex);
    // The buffer has no room for a terminator, so the length is given; the value shows that a
    // leading zero is kept and letters are upper case.
    EXPECT_EQ(std::string(hex, 4), "0A1F");
}

TEST(BRCode, StaticTextMatchesTheManualByteForByte)
{
    TKitPIXQRCodeEstatico qr;
    qr.MerchantName = QStringLiteral("Fulano de Tal");
    qr.MerchantCity = QStringLiteral("BRASILIA");
    qr.ChavePix = QStringLiteral("123e4567-e12b-12d1-a456-426655440000");
    EXPECT_EQ(qr.AsString(), kStaticExample);
}

TEST(BRCode, DynamicTextMatchesTheManualByteForByte)
{
    TKitPIXQRCodeDinamico qr;
    qr.MerchantName = QStringLiteral("Fulano de Tal");
    qr.MerchantCity = QStringLiteral("BRASILIA");
    // Given with its scheme, yet the expected text carries it without.
    qr.URL = QStringLiteral("https://pix.example.com/8b3da2f39a4140d1a91abd93113bd441");
    EXPECT_EQ(qr.AsString(), kDynamicExample);
}

TEST(BRCode, AccentsFoldedAndLengthsCountedAfterFolding)
{
    TKitPIXQRCodeEstatico qr;
    qr.MerchantName = QStringLiteral("José Conceição Ávila Müller Gonçalves");  // 37 characters
    qr.MerchantCity = QStringLiteral("São João del-Rei do Sul");
    qr.PostalCode = QStringLiteral("36.300-000");
    qr.ChavePix = QStringLiteral("fulano@example.com");
    qr.Valor = rtl::Currency::fromCents(12345);
    qr.TxId = QStringLiteral("PED-2024/001");
    qr.infoAdicional = QStringLiteral("Referência nº 7");
    const QString text = qr.AsString();
    // Folded first, then cut to 25 characters, which lands inside the surname; the city is cut to
    // 15 the same way.
    EXPECT_TRUE(text.contains(QStringLiteral("5925Jose Conceicao Avila Mull")));
    EXPECT_TRUE(text.contains(QStringLiteral("6015Sao Joao del-Re")));
    // Guards against an amount written in cents; 123.45 takes six characters, point included.
    EXPECT_TRUE(text.contains(QStringLiteral("540612345")) == false);
    EXPECT_TRUE(text.contains(QStringLiteral("5406123.45")));
    EXPECT_TRUE(text.contains(QStringLiteral("610836300000")));
    // The identifier loses its dash and slash, leaving 10 characters; its tag and length add 4,
    // hence 14 for the enclosing field.
    EXPECT_TRUE(text.contains(QStringLiteral("62140510PED2024001")));
    EXPECT_TRUE(text.contains(QStringLiteral("0214Referencia n 7")));
    // With nothing but ASCII, a length counted in characters is also the length in bytes.
    for (QChar ch : text)
        EXPECT_LT(ch.unicode(), 0x7F);

    // Reading gives back the folded and cut values, not the ones that were set.
    const BRCodeDados read = lerBRCode(text);
    EXPECT_FALSE(read.dinamico);
    EXPECT_EQ(read.chave, QStringLiteral("fulano@example.com"));
    EXPECT_EQ(read.nome, QStringLiteral("Jose Conceicao Avila Mull"));
    EXPECT_EQ(read.cidade, QStringLiteral("Sao Joao del-Re"));
    EXPECT_EQ(read.cep, QStringLiteral("36300000"));
    EXPECT_EQ(read.txid, QStringLiteral("PED2024001"));
    ASSERT_TRUE(read.valor.has_value());
    EXPECT_EQ(*read.valor, rtl::Currency::fromCents(12345));
}

TEST(BRCode, ReadingTheManualExamples)
{
    const BRCodeDados dynamic = lerBRCode(kDynamicExample);
    EXPECT_TRUE(dynamic.dinamico);
    EXPECT_EQ(dynamic.url, QStringLiteral("pix.example.com/8b3da2f39a4140d1a91abd93113bd441"));
    // The example's *** stands for no identifier and reads as empty.
    EXPECT_TRUE(dynamic.txid.isEmpty());
    EXPECT_FALSE(dynamic.valor.has_value());
    const BRCodeDados stat = lerBRCode(kStaticExample);
    EXPECT_EQ(stat.chave, QStringLiteral("123e4567-e12b-12d1-a456-426655440000"));
    EXPECT_EQ(stat.nome, QStringLiteral("Fulano de Tal"));
}

TEST(BRCode, BrokenTextsAreRefusedWithTheirReason)
{
    struct Case { QString text; const char *reason; };
    QString wrongCrc = kStaticExample;
    wrongCrc.replace(wrongCrc.size() - 4, 4, QStringLiteral("1D3E"));
    QString tampered = kStaticExample;
    // Same number of letters, so every field length still holds and only the CRC can reveal the
    // change.
    tampered.replace(QStringLiteral("Fulano"), QStringLiteral("Fulana"));
    const Case cases[] = {
        {QStringLiteral(""), "Texto não é um QR Code Pix (formato 01)"},
        {QStringLiteral("hello world, not a code"), "Texto não é um QR Code Pix (formato 01)"},
        {wrongCrc, "CRC do QR Code Pix não confere"},
        {tampered, "CRC do QR Code Pix não confere"},
        {kStaticExample.left(kStaticExample.size() - 8), "QR Code Pix sem CRC no fim"},
    };
    // Getting no exception counts as a failure too, and the message must match in full.
    for (const Case &c : cases) {
        try {
            lerBRCode(c.text);
            ADD_FAILURE() << c.text.toStdString();
        } catch (const EKitPixException &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.reason)) << c.text.toStdString();
        }
    }
}

TEST(BRCode, FieldThatCannotFitIsRefusedNotCut)
{
    TKitPIXQRCodeDinamico qr;
    qr.MerchantName = QStringLiteral("Loja");
    qr.MerchantCity = QStringLiteral("Recife");
    // 96 characters plus 4 for tag and length and 18 for the identifier make 118, more than the 99
    // a two-digit length can state.
    qr.URL = QStringLiteral("pix.example.com/") + QString(80, 'a');
    EXPECT_THROW(qr.AsString(), EKitPixException);
}

// The amount's field holds 13 characters: ten billion reais and up cannot be charged.
TEST(BRCode, AnAmountBeyondItsThirteenCharactersIsRefused)
{
    const struct {
        const char *valor;
        bool fits;
    } cases[] = {{"9999999999.99", true}, {"10000000000.00", false}, {"12345678901234.50", false}};
    for (const auto &c : cases) {
        TKitPIXQRCodeEstatico qr;
        qr.ChavePix = QStringLiteral("fulano@example.com");
        qr.MerchantName = QStringLiteral("Fulano");
        qr.MerchantCity = QStringLiteral("Curitiba");
        // Each text in the table must parse as an amount, since the result is dereferenced
        // unchecked.
        qr.Valor = *rtl::Currency::parse(QString::fromLatin1(c.valor));
        if (c.fits) {
            EXPECT_TRUE(qr.AsString().contains(QStringLiteral("5413") + QLatin1String(c.valor))) << c.valor;
            continue;
        }
        try {
            qr.AsString();
            ADD_FAILURE() << c.valor << " was taken";
        } catch (const EKitPixException &e) {
            // The message quotes the amount with both decimals, trailing zero included.
            EXPECT_EQ(e.message(), QStringLiteral("Valor do QR Code Pix excede 13 caracteres: %1").arg(c.valor));
        }
    }
}
