#include "src/collection/pix/titulo_pix.h"

#include "src/collection/exception.h"
#include "tests/collection/pix/pix_fixture.h"
#include "tests/collection/mensagem_falha.h"

#include "platform/pixkit/brcode.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace quira::collection;
using teststub::HttpsStub;
using teststub::Request;
using teststub::Response;
using teststub::TestPki;

namespace {

const QString kPix = QStringLiteral("/sb/sandboxapi/pix_recebimentos_ext_v2/v2");

QJsonObject jsonOf(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

QByteArray cobJson(const QString &txid, const QString &status, const QString &extra = {})
{
    return QStringLiteral(R"({"txid":"%1","status":"%2","loc":{"id":31,"location":"pix.example.com/qr/v2/cob31"},
        "location":"pix.example.com/qr/v2/cob31","valor":{"original":"150.00"}%3})")
        .arg(txid, status, extra).toUtf8();
}

class TituloPixTest : public pixtest::StubFixture {
protected:
    void SetUp() override
    {
        StubFixture::SetUp();
        const QString base = stub->baseUrl();
        saved = TPixItauEnderecos::padrao();
        TPixItauEnderecos::padrao() = {base + "/auth", base + "/pix", base + "/sb", pki->path("ca.pem")};
        TEmissaoQrCode &e = titulo.EmissaoQrCode;
        e.Gerar = 1;
        e.CodigoBanco = 341;
        e.ChavePIX = QStringLiteral("11222333000181");
        e.RecebedorNome = QStringLiteral("Indústria Exemplo S.A.");
        e.RecebedorCidade = QStringLiteral("Belo Horizonte");
        e.RecebedorCEP = QStringLiteral("30.130-000");
        e.RecebedorUF = QStringLiteral("MG");
        e.Ambiente = 0;
        e.TimeOut = 5000;
        e.ClientID = QStringLiteral("cliente-id");
        e.ClientSecret = QStringLiteral("segredo-do-cliente");
        e.CompradorNome = QStringLiteral("Maria Pagadora");
        e.CompradorDocumento = QStringLiteral("529.982.247-25");
        e.Vencimento = QDate(2026, 4, 30);
        e.DiasPagarAposVenc = 30;
        e.ValorOriginal = 150;
        e.MultaModaliade = 2;
        e.MultaValorPerc = 2;
        e.JurosModaliade = 2;
        e.JurosValorPerc = 0.033;
        e.DescontoModaliade = 2;
        e.DescontoValorPerc = 5;
        e.TempoExpiracao = 3600;
        e.AlterarValor = true;
    }

    void TearDown() override { TPixItauEnderecos::padrao() = saved; }

    // Token, then `rest`.
    void route(std::function<Response(const Request &)> rest)
    {
        stub->setHandler([rest](const Request &r) {
            if (r.path() == "/sb/api/jwt")
                return Response::json(200, R"({"access_token":"TK","expires_in":3600})");
            return rest(r);
        });
    }

    QList<Request> apiRequests() const
    {
        QList<Request> out;
        for (const Request &r : stub->requests())
            if (r.path() != "/sb/api/jwt")
                out.append(r);
        return out;
    }

    void fillResult()
    {
        titulo.QRCodePix = {QStringLiteral("9"), QStringLiteral("loc"), QStringLiteral("qr"), QStringLiteral("tx")};
    }

    TPixItauEnderecos saved;
    TcbTitulo titulo;
};

bool isNewTxid(const QString &txid)
{
    return QRegularExpression("^[0-9A-F]{32}$").match(txid).hasMatch();
}

} // namespace

TEST_F(TituloPixTest, WithoutGerarNothingIsAsked)
{
    titulo.EmissaoQrCode.Gerar = 0;
    for (auto op : {&GerarCobrancaPix, &GerarCobrancaImediataPix, &GerarLocationPix}) {
        fillResult();
        TQrCodePIX &qr = op(titulo);
        EXPECT_EQ(&qr, &titulo.QRCodePix);
        EXPECT_TRUE(qr.QrCode.isEmpty() && qr.IdTX.isEmpty() && qr.Location.isEmpty() && qr.idLocation.isEmpty());
    }
    fillResult();
    ConsultarLocation(titulo);
    EXPECT_EQ(titulo.QRCodePix.QrCode, "qr");
    EXPECT_TRUE(ConsultarCobrancaImediataTXId(titulo)->QrCodePIX.QrCode.isEmpty());
    EXPECT_EQ(stub->requestCount(), 0);
}

TEST_F(TituloPixTest, OtherBanksGetNoChargeButStillTheLocalQr)
{
    titulo.EmissaoQrCode.CodigoBanco = 237;
    titulo.EmissaoQrCode.TXID = QStringLiteral("ANTIGO");
    EXPECT_TRUE(GerarCobrancaPix(titulo).QrCode.isEmpty());
    EXPECT_TRUE(GerarCobrancaImediataPix(titulo).QrCode.isEmpty());
    titulo.EmissaoQrCode.idLocation = QStringLiteral("31");
    titulo.EmissaoQrCode.Location = QStringLiteral("pix.example.com/qr/v2/cob31");
    titulo.EmissaoQrCode.TXID = QStringLiteral("TX31");
    const TQrCodePIX &qr = GerarLocationPix(titulo);
    const pixkit::BRCodeDados read = pixkit::lerBRCode(qr.QrCode);
    EXPECT_EQ(read.url, "pix.example.com/qr/v2/cob31");
    EXPECT_EQ(read.txid, "TX31");
    EXPECT_EQ(read.nome, "Industria Exemplo S.A.");
    EXPECT_EQ(read.cep, "30130000");
    EXPECT_EQ(qr.idLocation, "31");
    EXPECT_EQ(stub->requestCount(), 0);
}

TEST_F(TituloPixTest, DueDateChargeRevisesThePreviousOneAndGoesOutInTheApiShape)
{
    route([](const Request &r) {
        if (r.method == "PATCH")
            return Response::json(200, cobJson(r.path().section('/', -1), "REMOVIDA_PELO_USUARIO_RECEBEDOR"));
        return Response::json(201, cobJson(r.path().section('/', -1), "ATIVA", R"(,"pixCopiaECola":" 00020101021226COPIA ")"));
    });
    const TQrCodePIX first = GerarCobrancaPix(titulo);
    EXPECT_TRUE(isNewTxid(first.IdTX));
    EXPECT_EQ(first.QrCode, "00020101021226COPIA");
    EXPECT_EQ(first.idLocation, "31");
    EXPECT_EQ(first.Location, "pix.example.com/qr/v2/cob31");

    auto reqs = apiRequests();
    ASSERT_EQ(reqs.size(), 1);
    EXPECT_EQ(reqs[0].method, "PUT");
    EXPECT_EQ(reqs[0].path(), kPix + "/cobv/" + first.IdTX);
    const QJsonObject body = jsonOf(reqs[0].body);
    EXPECT_EQ(body["chave"].toString(), "11222333000181");
    EXPECT_EQ(body["calendario"].toObject()["dataDeVencimento"].toString(), "2026-04-30");
    EXPECT_EQ(body["calendario"].toObject()["validadeAposVencimento"].toInt(), 30);
    EXPECT_EQ(body["devedor"].toObject()["cpf"].toString(), "52998224725");
    EXPECT_EQ(body["devedor"].toObject()["nome"].toString(), "Maria Pagadora");
    const QJsonObject valor = body["valor"].toObject();
    EXPECT_EQ(valor["original"].toString(), "150.00");
    EXPECT_EQ(valor["multa"].toObject()["valorPerc"].toString(), "2.00");
    EXPECT_EQ(valor["juros"].toObject()["valorPerc"].toString(), "0.03");
    const QJsonObject desconto = valor["desconto"].toObject();
    EXPECT_EQ(desconto["modalidade"].toInt(), 2);
    EXPECT_EQ(desconto["descontoDataFixa"].toArray()[0].toObject()["data"].toString(), "2026-04-30");
    EXPECT_EQ(desconto["descontoDataFixa"].toArray()[0].toObject()["valorPerc"].toString(), "5.00");

    titulo.EmissaoQrCode.TXID = first.IdTX;
    titulo.EmissaoQrCode.DescontoModaliade = 3;
    const TQrCodePIX second = GerarCobrancaPix(titulo);
    EXPECT_NE(second.IdTX, first.IdTX);
    reqs = apiRequests();
    ASSERT_EQ(reqs.size(), 3);
    EXPECT_EQ(reqs[1].method, "PATCH");
    EXPECT_EQ(reqs[1].path(), kPix + "/cobv/" + first.IdTX);
    EXPECT_EQ(reqs[1].body, R"({"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})");
    EXPECT_EQ(reqs[2].method, "PUT");
    EXPECT_EQ(reqs[2].path(), kPix + "/cobv/" + second.IdTX);
    const QJsonObject d3 = jsonOf(reqs[2].body)["valor"].toObject()["desconto"].toObject();
    EXPECT_EQ(d3["modalidade"].toInt(), 3);
    EXPECT_EQ(d3["valorPerc"].toString(), "5.00");
    EXPECT_FALSE(d3.contains("descontoDataFixa"));
}

TEST_F(TituloPixTest, AFailedRevisionStopsInsteadOfOpeningASecondCharge)
{
    route([](const Request &r) {
        if (r.method == "PATCH")
            return Response::json(503, R"({"title":"Serviço indisponível","status":503})");
        return Response::json(201, cobJson("X", "ATIVA"));
    });
    titulo.EmissaoQrCode.TXID = QStringLiteral("ANTERIOR1");
    fillResult();
    EXPECT_EQ(MensagemDeFalha([&] { GerarCobrancaPix(titulo); }).toStdString(),
              "Não foi possível remover a cobrança Pix anterior ANTERIOR1: 503 - Serviço indisponível");
    EXPECT_EQ(titulo.EmissaoQrCode.TXID, "ANTERIOR1");
    EXPECT_EQ(titulo.QRCodePix.IdTX, "tx");
    ASSERT_EQ(apiRequests().size(), 1);

    // A charge the provider does not know cannot be live: a new one is made.
    route([](const Request &r) {
        if (r.method == "PATCH")
            return Response::json(404, R"({"title":"Cobrança não encontrada","status":404})");
        return Response::json(201, cobJson("X", "ATIVA"));
    });
    EXPECT_TRUE(isNewTxid(GerarCobrancaPix(titulo).IdTX));
}

TEST_F(TituloPixTest, PayerDocumentGoesOutAsItsDigits)
{
    route([](const Request &r) { return Response::json(201, cobJson(r.path().section('/', -1), "ATIVA")); });
    struct Case { const char *nome, *documento, *campo, *digitos; };
    const Case cases[] = {
        {"Maria", "529.982.247-25", "cpf", "52998224725"},
        {"Empresa Pagadora", "11.222.333/0001-81", "cnpj", "11222333000181"},
        {"", "529.982.247-25", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        titulo.EmissaoQrCode.CompradorNome = QString::fromUtf8(c.nome);
        titulo.EmissaoQrCode.CompradorDocumento = QString::fromUtf8(c.documento);
        GerarCobrancaImediataPix(titulo);
        const QJsonObject body = jsonOf(apiRequests().last().body);
        if (c.campo) {
            EXPECT_EQ(body["devedor"].toObject()[c.campo].toString(), c.digitos);
            EXPECT_EQ(body["devedor"].toObject().size(), 2);
        } else {
            EXPECT_FALSE(body.contains("devedor"));
        }
    }
    titulo.EmissaoQrCode.CompradorNome = QStringLiteral("Sem Documento");
    titulo.EmissaoQrCode.CompradorDocumento = QStringLiteral(" - ");
    const int before = stub->requestCount();
    EXPECT_EQ(MensagemDeFalha([&] { GerarCobrancaPix(titulo); }),
              QStringLiteral("Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ"));
    EXPECT_EQ(stub->requestCount(), before);
}

TEST_F(TituloPixTest, ImmediateChargeIsReusedWhileActiveAndReplacedOtherwise)
{
    QString status = "ATIVA";
    route([&](const Request &r) {
        if (r.method == "GET")
            return Response::json(200, cobJson("ATUAL1", status));
        return Response::json(201, cobJson(r.path().section('/', -1), "ATIVA"));
    });
    TEmissaoQrCode &e = titulo.EmissaoQrCode;
    e.TXID = QStringLiteral("ATUAL1");
    e.idLocation = QStringLiteral("31");
    e.Location = QStringLiteral("pix.example.com/qr/v2/cob31");
    TQrCodePIX kept = GerarCobrancaImediataPix(titulo);
    EXPECT_EQ(kept.IdTX, "ATUAL1");
    EXPECT_EQ(pixkit::lerBRCode(kept.QrCode).txid, "ATUAL1");
    EXPECT_TRUE(e.TXID.isEmpty());
    ASSERT_EQ(apiRequests().size(), 1);
    EXPECT_EQ(apiRequests()[0].path(), kPix + "/cob/ATUAL1");

    e.TXID = QStringLiteral("ATUAL1");
    status = "CONCLUIDA";
    const TQrCodePIX fresh = GerarCobrancaImediataPix(titulo);
    EXPECT_TRUE(isNewTxid(fresh.IdTX));
    const auto reqs = apiRequests();
    ASSERT_EQ(reqs.size(), 3);
    EXPECT_EQ(reqs[2].method, "PUT");
    EXPECT_EQ(reqs[2].path(), kPix + "/cob/" + fresh.IdTX);
    const QJsonObject body = jsonOf(reqs[2].body);
    EXPECT_EQ(body["calendario"].toObject()["expiracao"].toInt(), 3600);
    EXPECT_EQ(body["valor"].toObject()["original"].toString(), "150.00");
    EXPECT_EQ(body["valor"].toObject()["modalidadeAlteracao"].toInt(), 1);
    EXPECT_EQ(body["chave"].toString(), "11222333000181");
}

TEST_F(TituloPixTest, AnImmediateChargeThatCannotBeConsultedIsNotReplaced)
{
    route([](const Request &r) {
        if (r.method == "GET")
            return Response::json(500, R"({"title":"Erro interno","status":500})");
        return Response::json(201, cobJson("N", "ATIVA"));
    });
    titulo.EmissaoQrCode.TXID = QStringLiteral("ATUAL2");
    EXPECT_THROW(GerarCobrancaImediataPix(titulo), Exception);
    EXPECT_EQ(apiRequests().size(), 1);
    route([](const Request &r) {
        if (r.method == "GET")
            return Response::json(404, R"({"title":"Não encontrada","status":404})");
        return Response::json(201, cobJson("N", "ATIVA"));
    });
    titulo.EmissaoQrCode.TXID = QStringLiteral("ATUAL2");
    EXPECT_TRUE(isNewTxid(GerarCobrancaImediataPix(titulo).IdTX));
}

TEST_F(TituloPixTest, LocationsAreMadeOnceAndThenBuiltLocally)
{
    route([](const Request &r) {
        if (r.method == "POST")
            return Response::json(201, R"({"id":44,"location":"pix.example.com/qr/v2/loc44","tipoCob":"cob"})");
        return Response::json(200, R"({"id":44,"location":"pix.example.com/qr/v2/loc44","txid":"TXLOC"})");
    });
    const TQrCodePIX made = GerarLocationPix(titulo);
    EXPECT_EQ(made.idLocation, "44");
    EXPECT_EQ(pixkit::lerBRCode(made.QrCode).url, "pix.example.com/qr/v2/loc44");
    ASSERT_EQ(apiRequests().size(), 1);
    EXPECT_EQ(apiRequests()[0].path(), kPix + "/loc");

    titulo.EmissaoQrCode.idLocation = made.idLocation;
    titulo.EmissaoQrCode.Location = made.Location;
    GerarLocationPix(titulo);
    EXPECT_EQ(apiRequests().size(), 1);
    EXPECT_EQ(titulo.QRCodePix.QrCode, made.QrCode);

    titulo.EmissaoQrCode.idLocation.clear();
    fillResult();
    ConsultarLocation(titulo);
    EXPECT_TRUE(titulo.QRCodePix.QrCode.isEmpty());
    EXPECT_EQ(titulo.QRCodePix.IdTX, "tx");
    titulo.EmissaoQrCode.idLocation = QStringLiteral("44");
    ConsultarLocation(titulo);
    EXPECT_EQ(apiRequests().last().path(), kPix + "/loc/44");
    EXPECT_EQ(titulo.QRCodePix.IdTX, "TXLOC");
    EXPECT_EQ(titulo.QRCodePix.idLocation, "44");
    EXPECT_FALSE(titulo.QRCodePix.QrCode.isEmpty());
}

TEST_F(TituloPixTest, ConsultationOfAPaidChargeGivesThePayment)
{
    route([](const Request &r) {
        if (r.path().contains("/loc/"))
            return Response::json(200, R"({"id":31,"location":"pix.example.com/qr/v2/cob31","txid":"PAGO1"})");
        return Response::json(200, cobJson("PAGO1", "CONCLUIDA",
            R"(,"pix":[{"endToEndId":"E1234","valor":"150.00","horario":"2026-04-29T15:30:00.000Z"},{"endToEndId":"E2","valor":"1.00"}])"));
    });
    titulo.EmissaoQrCode.idLocation = QStringLiteral("31");
    auto result = ConsultarCobrancaImediataTXId(titulo);
    EXPECT_EQ(result->ConsultaJson, "PAGO1");
    EXPECT_EQ(result->DadosPagamento.Status, pixkit::TKitPIXStatusCobranca::stcCONCLUIDA);
    EXPECT_EQ(result->DadosPagamento.endToEndId, "E1234");
    EXPECT_DOUBLE_EQ(result->DadosPagamento.Valor, 150.0);
    EXPECT_EQ(result->DadosPagamento.DataHora, QDateTime(QDate(2026, 4, 29), QTime(15, 30), Qt::UTC));
    EXPECT_EQ(jsonOf(result->RetornoJson.toUtf8())["status"].toString(), "CONCLUIDA");
    EXPECT_EQ(result->QrCodePIX.IdTX, "PAGO1");
    EXPECT_EQ(titulo.EmissaoQrCode.TXID, "PAGO1");
    EXPECT_EQ(apiRequests().last().path(), kPix + "/cob/PAGO1");
    result.reset();
    EXPECT_EQ(titulo.QRCodePix.IdTX, "PAGO1");
    EXPECT_FALSE(titulo.QRCodePix.QrCode.isEmpty());
}

TEST_F(TituloPixTest, AFailedConsultationIsReportedNotTakenForUnpaid)
{
    route([](const Request &r) {
        if (r.path().contains("/loc/"))
            return Response::json(200, R"({"id":31,"location":"pix.example.com/qr/v2/cob31","txid":"T9"})");
        return Response::json(503, R"({"title":"Indisponível","status":503})");
    });
    titulo.EmissaoQrCode.idLocation = QStringLiteral("31");
    EXPECT_EQ(MensagemDeFalha([&] { ConsultarCobrancaImediataTXId(titulo); }).toStdString(),
              "Não foi possível consultar a cobrança T9 no PSP: 503 - Indisponível");
    route([](const Request &) { return Response::json(500, R"({"title":"Erro","status":500})"); });
    EXPECT_THROW(ConsultarLocation(titulo), Exception);
}
