/*
 * Runs the schema validator over small request bodies and compares the path at the head of its
 * single message with the expected one. Bodies for charges with a due date start from one complete
 * text that cobV edits by replacement; the others are written out in the table. The table goes
 * through the overload that parses JSON text, while the TxId test hands a bare string to the
 * QJsonValue overload.
 */
#include "tests/platform/pixkit/esquema_api_pix.h"

#include <gtest/gtest.h>

using pixtest::violacoesDoEsquema;

namespace {

// Conforms as it stands, and each edited body is measured against that. The line breaks and
// indentation are part of the string: JSON ignores them, but a text searched for by cobV has to
// lie within one line and match the quoting exactly.
const QByteArray kCobV = R"({"calendario":{"dataDeVencimento":"2026-04-30","validadeAposVencimento":30},
    "devedor":{"cpf":"52998224725","nome":"Maria"},"chave":"fulano@example.com",
    "valor":{"original":"150.00","multa":{"modalidade":2,"valorPerc":"2.00"},"juros":{"modalidade":2,"valorPerc":"0.03"},
    "desconto":{"modalidade":1,"descontoDataFixa":[{"data":"2026-04-30","valorPerc":"5.00"}]}}})";

// Replaces every occurrence of `from`, so it must carry enough context to hit one place.
// "2026-04-30" stands twice in kCobV, as due date and as discount date; the row with the
// impossible date therefore searches on into "validade" to change the first alone.
QByteArray cobV(const QString &from, const QString &to)
{
    const QByteArray out = QString::fromUtf8(kCobV).replace(from, to).toUtf8();
    // A `from` that is not found would leave a conforming body; this reports the text at fault,
    // not just a violation missing later on. EXPECT and not ASSERT, as ASSERT cannot be used in a
    // function that returns a value.
    EXPECT_NE(out, kCobV) << from.toStdString();
    return out;
}

} // namespace

// The request checks of the Pix tests rely on the validator seeing each rule: a body
// that breaks one rule gives one violation at that rule's path; a null path, none.
TEST(EsquemaApiPix, EachRuleOfTheTranscribedSchemasIsSeen)
{
    const QByteArray nome201 = cobV("\"Maria\"", '"' + QString(201, 'a') + '"');
    // U+00E1 takes two bytes in UTF-8, so these 200 characters are 400 bytes: the limit has to be
    // counted in characters.
    const QByteArray nome200 = cobV("\"Maria\"", '"' + QString(200, QChar(0xE1)) + '"');
    // Each row is schema, body, expected path. The amount takes two decimals and at most ten
    // digits before the point, so 12345678901.00 fails with eleven; 3000000000 is beyond a 32-bit
    // signed integer, whose top is 2147483647. Faults in the payer's document or name are expected
    // at "devedor" itself, not at the member inside it.
    const QByteArray rows[][3] = {
        {"CobSolicitada", R"({"valor":{"original":"10.00"},"chave":"k"})", {}},
        {"CobSolicitada", R"({"valor":{"original":"10.00"}})", "chave"},
        {"CobSolicitada", R"({"valor":{"original":"10.5"},"chave":"k"})", "valor.original"},
        {"CobSolicitada", R"({"valor":{"original":"12345678901.00"},"chave":"k"})", "valor.original"},
        {"CobSolicitada", R"({"valor":{"original":"-1.00"},"chave":"k"})", "valor.original"},
        {"CobSolicitada", R"({"valor":{"original":10.00},"chave":"k"})", "valor.original"},
        {"CobSolicitada", R"({"valor":{"original":"1.00","modalidadeAlteracao":2},"chave":"k"})", "valor.modalidadeAlteracao"},
        {"CobSolicitada", R"({"valor":{"original":"1.00"},"chave":"k","valr":1})", "valr"},
        {"CobSolicitada", R"({"valor":{"original":"1.00"},"chave":"k","devedor":{"cpf":"5299822472","nome":"M"}})", "devedor"},
        {"CobSolicitada", R"({"valor":{"original":"1.00"},"chave":"k","devedor":{"cpf":"52998224725"}})", "devedor"},
        {"CobSolicitada", R"({"valor":{"original":"1.00"},"chave":"k",
            "devedor":{"cpf":"52998224725","cnpj":"11222333000181","nome":"M"}})", "devedor"},
        {"CobSolicitada", R"({"valor":{"original":"1.00"},"chave":"k","calendario":{"expiracao":3000000000}})",
         "calendario.expiracao"},
        {"CobVSolicitada", kCobV, {}},
        {"CobVSolicitada", nome200, {}},
        {"CobVSolicitada", nome201, "devedor"},
        {"CobVSolicitada", cobV("\"dataDeVencimento\":\"2026-04-30\",", ""), "calendario.dataDeVencimento"},
        {"CobVSolicitada", cobV("2026-04-30\",\"validade", "2026-02-30\",\"validade"), "calendario.dataDeVencimento"},
        {"CobVSolicitada", cobV("\"devedor\":{\"cpf\":\"52998224725\",\"nome\":\"Maria\"},", ""), "devedor"},
        {"CobVSolicitada", cobV("{\"modalidade\":2,\"valorPerc\":\"2.00\"}", "{\"modalidade\":3,\"valorPerc\":\"2.00\"}"),
         "valor.multa.modalidade"},
        {"CobVSolicitada", cobV("{\"modalidade\":2,\"valorPerc\":\"0.03\"}", "{\"modalidade\":9,\"valorPerc\":\"0.03\"}"),
         "valor.juros.modalidade"},
        {"CobVSolicitada", cobV("{\"modalidade\":1,", "{\"modalidade\":7,"), "valor.desconto.modalidade"},
        {"CobVSolicitada", cobV("\"valorPerc\":\"5.00\"", "\"valorPerc\":\"5\""), "valor.desconto.descontoDataFixa[0].valorPerc"},
        {"CobVSolicitada", cobV("{\"modalidade\":2,\"valorPerc\":\"2.00\"}", "{\"modalidade\":2}"), "valor.multa.valorPerc"},
        {"CobVRevisada", R"({"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})", {}},
        {"CobVRevisada", R"({"status":"CONCLUIDA"})", "status"},
        {"LocSolicitada", R"({"tipoCob" : "cob"})", {}},
        {"LocSolicitada", R"({"tipoCob":"boleto"})", "tipoCob"},
        {"LocSolicitada", R"({})", "tipoCob"},
        {"CobSolicitada", "{\"valor\":", ""},
    };
    for (const auto &row : rows) {
        const QString esquema = QString::fromLatin1(row[0]);
        const QStringList found = violacoesDoEsquema(esquema, row[1]);
        const std::string context = esquema.toStdString() + " " + row[1].toStdString();
        // isNull, not isEmpty: a path that is empty without being null still asks for one
        // violation.
        if (row[2].isNull()) {
            EXPECT_TRUE(found.isEmpty()) << context << "\n" << found.join('\n').toStdString();
            continue;
        }
        // Guards the found[0] below; a wrong count ends the whole test, so later rows are not run.
        ASSERT_EQ(found.size(), 1) << context << "\n" << found.join('\n').toStdString();
        // The path is what comes before the first colon of the message.
        EXPECT_EQ(found[0].section(':', 0, 0), QString::fromUtf8(row[2])) << found[0].toStdString();
    }
}

TEST(EsquemaApiPix, TxIdIsTwentySixToThirtyFiveLettersAndDigits)
{
    // Both ends of the range, and 32 hexadecimal digits, a UUID without its hyphens.
    for (const QString &valid : {QString(26, 'a'), QString(35, '9'), QStringLiteral("0D1F2E3C4B5A69788796A5B4C3D2E1F0")})
        EXPECT_TRUE(violacoesDoEsquema(QStringLiteral("TxId"), QJsonValue(valid)).isEmpty()) << valid.toStdString();
    // 25 and 36 are one step outside the range. The hyphenated UUID has 36 characters and so
    // breaks both length and alphabet, yet has to count as a single violation.
    for (const QString &invalid : {QStringLiteral("ANTIGO"), QString(25, 'a'), QString(36, 'a'),
                                   QStringLiteral("0d1f2e3c-4b5a-6978-8796-a5b4c3d2e1f0")})
        EXPECT_EQ(violacoesDoEsquema(QStringLiteral("TxId"), QJsonValue(invalid)).size(), 1) << invalid.toStdString();
}
