/*
 * Takes Pix request types out to JSON and reads reply types back from it. The due-date charge is
 * filled member by member, written with AsJSON and parsed again by Qt, so its checks do not depend
 * on member order or spacing; it is then held against the transcribed schema. Replies go through
 * fromJson, whose result says whether the text could be read.
 */
#include "platform/pixkit/schemas.h"
#include "tests/platform/pixkit/esquema_api_pix.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace pixkit;

TEST(Schemas, DueDateChargeJsonHasTheApiShapeWithTwoDecimals)
{
    TKitPIXCobVSolicitada cobv;
    cobv.chave = QStringLiteral("fulano@example.com");
    cobv.dataDeVencimento = QDate(2026, 1, 20);
    cobv.validadeAposVencimento = 30;
    cobv.devedor.cpf = QStringLiteral("52998224725");
    cobv.devedor.nome = QStringLiteral("Maria");
    // Three decimals on purpose: 123.456 has to leave as 123.46, rounded and not cut to 123.45.
    cobv.valorOriginal = rtl::Currency::fromDouble(123.456);
    cobv.multa = {2, rtl::Currency::fromDouble(2)};
    // This discount carries no percentage of its own; its values go in the dated list filled on
    // the next line, and the two meet in one "desconto" object.
    cobv.desconto = {1, {}};
    // A tie at the third decimal: 5.005 must go up to 5.01.
    cobv.descontoDataFixa.append({QDate(2026, 1, 20), rtl::Currency::fromDouble(5.005)});
    const QJsonObject json = QJsonDocument::fromJson(cobv.AsJSON().toUtf8()).object();
    const QJsonObject valor = json.value("valor").toObject();
    EXPECT_EQ(valor.value("original").toString(), "123.46");
    EXPECT_EQ(valor.value("multa").toObject().value("valorPerc").toString(), "2.00");
    // Interest was never set, so the member has to be absent altogether, not present with empty
    // contents.
    EXPECT_FALSE(valor.contains("juros"));
    const QJsonObject desconto = valor.value("desconto").toObject();
    EXPECT_EQ(desconto.value("modalidade").toInt(), 1);
    EXPECT_EQ(desconto.value("descontoDataFixa").toArray().at(0).toObject().value("data").toString(), "2026-01-20");
    EXPECT_EQ(desconto.value("descontoDataFixa").toArray().at(0).toObject().value("valorPerc").toString(), "5.01");
    EXPECT_EQ(json.value("calendario").toObject().value("dataDeVencimento").toString(), "2026-01-20");
    EXPECT_EQ(json.value("devedor").toObject().value("cpf").toString(), "52998224725");
    // Covers the rest of the body, such as stray members or wrong types that the picks above would
    // not notice.
    const QStringList problemas = pixtest::violacoesDoEsquema(QStringLiteral("CobVSolicitada"), cobv.AsJSON().toUtf8());
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join('\n').toStdString();
}

TEST(Schemas, CompleteChargeReadsPaymentsAndProblemReadsViolations)
{
    TKitPIXCobCompleta cob;
    // ASSERT, because everything after it reads what this call filled in.
    ASSERT_TRUE(cob.fromJson(R"({"txid":"T1","status":"CONCLUIDA","loc":{"id":77,"location":"pix.example.com/qr/1"},
        "pix":[{"endToEndId":"E1","valor":"10.50","horario":"2026-01-02T10:11:12.000Z"}]})"));
    EXPECT_EQ(cob.status, TKitPIXStatusCobranca::stcCONCLUIDA);
    EXPECT_EQ(cob.loc.id, 77);
    ASSERT_EQ(cob.pix.size(), 1);
    EXPECT_EQ(cob.pix[0].valor, rtl::Currency::fromCents(1050));
    // The trailing Z means UTC, so the expected time is built in UTC as well and not in the
    // machine's zone.
    EXPECT_EQ(cob.pix[0].horario, QDateTime(QDate(2026, 1, 2), QTime(10, 11, 12), Qt::UTC));
    EXPECT_FALSE(cob.fromJson("not json"));
    // The same object was read successfully before, with txid "T1". A failed read must clear it,
    // or a caller could go on with the previous charge's data.
    EXPECT_TRUE(cob.txid.isEmpty());

    TKitPIXProblema problema;
    ASSERT_TRUE(problema.fromJson(R"({"type":"https://pix.bcb.gov.br/api/v2/error/CobOperacaoInvalida","title":"Cobrança inválida.",
        "status":400,"violacoes":[{"razao":"valor.original não respeita o schema.","propriedade":"cob.valor.original"}]})"));
    EXPECT_EQ(problema.status, 400);
    ASSERT_EQ(problema.violacoes.size(), 1);
    EXPECT_EQ(problema.violacoes[0].propriedade, "cob.valor.original");

    TKitPIXCobVRevisada revisada;
    revisada.status = TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
    // Compared as exact text: with only the status set, no other member may be written, not even
    // as null.
    EXPECT_EQ(revisada.AsJSON(), R"({"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})");
}
