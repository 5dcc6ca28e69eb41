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
        preencher(*titulo.EmissaoQrCode);
    }

    // An ordinary Itaú title with both kinds of charge data, no charge yet.
    static void preencher(TEmissaoQrCode &e)
    {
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

    void TearDown() override
    {
        TPixItauEnderecos::padrao() = saved;
        StubFixture::TearDown();
    }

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

// A TXID the API takes (26 to 35 letters and digits) that still says what it is.
QString txid(const char *nome)
{
    return QString::fromLatin1(nome).leftJustified(30, '0');
}

bool isNewTxid(const QString &txid)
{
    return QRegularExpression("^[0-9A-F]{32}$").match(txid).hasMatch();
}

} // namespace

TEST_F(TituloPixTest, WithoutGerarNothingIsAsked)
{
    titulo.EmissaoQrCode->Gerar = 0;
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
    titulo.EmissaoQrCode->CodigoBanco = 237;
    titulo.EmissaoQrCode->TXID = QStringLiteral("ANTIGO");
    EXPECT_TRUE(GerarCobrancaPix(titulo).QrCode.isEmpty());
    EXPECT_TRUE(GerarCobrancaImediataPix(titulo).QrCode.isEmpty());
    titulo.EmissaoQrCode->idLocation = QStringLiteral("31");
    titulo.EmissaoQrCode->Location = QStringLiteral("pix.example.com/qr/v2/cob31");
    titulo.EmissaoQrCode->TXID = QStringLiteral("TX31");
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

    titulo.EmissaoQrCode->TXID = first.IdTX;
    titulo.EmissaoQrCode->DescontoModaliade = 3;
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
    titulo.EmissaoQrCode->TXID = txid("ANTERIOR1");
    fillResult();
    EXPECT_EQ(MensagemDeFalha([&] { GerarCobrancaPix(titulo); }),
              QStringLiteral("Não foi possível remover a cobrança Pix anterior %1: 503 - Serviço indisponível")
                  .arg(txid("ANTERIOR1")));
    EXPECT_EQ(titulo.EmissaoQrCode->TXID, txid("ANTERIOR1"));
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
        titulo.EmissaoQrCode->CompradorNome = QString::fromUtf8(c.nome);
        titulo.EmissaoQrCode->CompradorDocumento = QString::fromUtf8(c.documento);
        GerarCobrancaImediataPix(titulo);
        const QJsonObject body = jsonOf(apiRequests().last().body);
        if (c.campo) {
            EXPECT_EQ(body["devedor"].toObject()[c.campo].toString(), c.digitos);
            EXPECT_EQ(body["devedor"].toObject().size(), 2);
        } else {
            EXPECT_FALSE(body.contains("devedor"));
        }
    }
    titulo.EmissaoQrCode->CompradorNome = QStringLiteral("Sem Documento");
    titulo.EmissaoQrCode->CompradorDocumento = QStringLiteral(" - ");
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
            return Response::json(200, cobJson(txid("ATUAL1"), status));
        return Response::json(201, cobJson(r.path().section('/', -1), "ATIVA"));
    });
    TEmissaoQrCode &e = *titulo.EmissaoQrCode;
    e.TXID = txid("ATUAL1");
    e.idLocation = QStringLiteral("31");
    e.Location = QStringLiteral("pix.example.com/qr/v2/cob31");
    TQrCodePIX kept = GerarCobrancaImediataPix(titulo);
    EXPECT_EQ(kept.IdTX, txid("ATUAL1"));
    const pixkit::BRCodeDados read = pixkit::lerBRCode(kept.QrCode);
    EXPECT_EQ(read.url, "pix.example.com/qr/v2/cob31");
    EXPECT_EQ(read.txid, txid("ATUAL1").left(25));  // the BR Code's TxId field holds 25 at most
    EXPECT_TRUE(e.TXID.isEmpty());
    ASSERT_EQ(apiRequests().size(), 1);
    EXPECT_EQ(apiRequests()[0].path(), kPix + "/cob/" + txid("ATUAL1"));

    // Removed by the receiver, or by the provider once expired: a new charge.
    for (const char *removida : {"REMOVIDA_PELO_USUARIO_RECEBEDOR", "REMOVIDA_PELO_PSP"}) {
        e.TXID = txid("ATUAL1");
        status = QString::fromLatin1(removida);
        const int before = int(apiRequests().size());
        const TQrCodePIX fresh = GerarCobrancaImediataPix(titulo);
        EXPECT_TRUE(isNewTxid(fresh.IdTX)) << removida;
        const auto reqs = apiRequests().mid(before);
        ASSERT_EQ(reqs.size(), 2) << removida;
        EXPECT_EQ(reqs[0].method, "GET");
        EXPECT_EQ(reqs[1].method, "PUT");
        EXPECT_EQ(reqs[1].path(), kPix + "/cob/" + fresh.IdTX);
    }
    const QJsonObject body = jsonOf(apiRequests().last().body);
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
    titulo.EmissaoQrCode->TXID = txid("ATUAL2");
    EXPECT_THROW(GerarCobrancaImediataPix(titulo), Exception);
    EXPECT_EQ(apiRequests().size(), 1);
    route([](const Request &r) {
        if (r.method == "GET")
            return Response::json(404, R"({"title":"Não encontrada","status":404})");
        return Response::json(201, cobJson("N", "ATIVA"));
    });
    titulo.EmissaoQrCode->TXID = txid("ATUAL2");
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

    titulo.EmissaoQrCode->idLocation = made.idLocation;
    titulo.EmissaoQrCode->Location = made.Location;
    GerarLocationPix(titulo);
    EXPECT_EQ(apiRequests().size(), 1);
    EXPECT_EQ(titulo.QRCodePix.QrCode, made.QrCode);

    titulo.EmissaoQrCode->idLocation.clear();
    fillResult();
    ConsultarLocation(titulo);
    EXPECT_TRUE(titulo.QRCodePix.QrCode.isEmpty());
    EXPECT_EQ(titulo.QRCodePix.IdTX, "tx");
    titulo.EmissaoQrCode->idLocation = QStringLiteral("44");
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
            return Response::json(200, QStringLiteral(R"({"id":31,"location":"pix.example.com/qr/v2/cob31","txid":"%1"})")
                                           .arg(txid("PAGO1")).toUtf8());
        return Response::json(200, cobJson(txid("PAGO1"), "CONCLUIDA",
            R"(,"pix":[{"endToEndId":"E1234","valor":"150.00","horario":"2026-04-29T15:30:00.000Z"},{"endToEndId":"E2","valor":"1.00"}])"));
    });
    titulo.EmissaoQrCode->idLocation = QStringLiteral("31");
    auto result = ConsultarCobrancaImediataTXId(titulo);
    EXPECT_EQ(result->ConsultaJson, txid("PAGO1"));
    EXPECT_EQ(result->DadosPagamento.Status, pixkit::TKitPIXStatusCobranca::stcCONCLUIDA);
    EXPECT_EQ(result->DadosPagamento.endToEndId, "E1234");
    EXPECT_DOUBLE_EQ(result->DadosPagamento.Valor, 150.0);
    EXPECT_EQ(result->DadosPagamento.DataHora, QDateTime(QDate(2026, 4, 29), QTime(15, 30), Qt::UTC));
    EXPECT_EQ(jsonOf(result->RetornoJson.toUtf8())["status"].toString(), "CONCLUIDA");
    EXPECT_EQ(result->QrCodePIX.IdTX, txid("PAGO1"));
    EXPECT_EQ(titulo.EmissaoQrCode->TXID, txid("PAGO1"));
    EXPECT_EQ(apiRequests().last().path(), kPix + "/cob/" + txid("PAGO1"));
    result.reset();
    EXPECT_EQ(titulo.QRCodePix.IdTX, txid("PAGO1"));
    EXPECT_FALSE(titulo.QRCodePix.QrCode.isEmpty());
}

TEST_F(TituloPixTest, AFailedConsultationIsReportedNotTakenForUnpaid)
{
    route([](const Request &r) {
        if (r.path().contains("/loc/"))
            return Response::json(200, QStringLiteral(R"({"id":31,"location":"pix.example.com/qr/v2/cob31","txid":"%1"})")
                                           .arg(txid("T9")).toUtf8());
        return Response::json(503, R"({"title":"Indisponível","status":503})");
    });
    titulo.EmissaoQrCode->idLocation = QStringLiteral("31");
    EXPECT_EQ(MensagemDeFalha([&] { ConsultarCobrancaImediataTXId(titulo); }),
              QStringLiteral("Não foi possível consultar a cobrança %1 no PSP: 503 - Indisponível").arg(txid("T9")));
    route([](const Request &) { return Response::json(500, R"({"title":"Erro","status":500})"); });
    EXPECT_THROW(ConsultarLocation(titulo), Exception);
}

namespace {

// Problem bodies as the Pix API documents them.
const QByteArray kCobInvalida = R"({"type":"https://pix.bcb.gov.br/api/v2/error/CobOperacaoInvalida",
    "title":"Cobrança inválida.","status":400,
    "detail":"A requisição que busca alterar ou criar uma cobrança para pagamento imediato não respeita o schema ou está semanticamente errada.",
    "violacoes":[{"razao":"O campo cob.valor.original não respeita o schema.","propriedade":"cob.valor.original"}]})";
const QByteArray kCobVInvalida = R"({"type":"https://pix.bcb.gov.br/api/v2/error/CobVOperacaoInvalida",
    "title":"Cobrança inválida.","status":400,
    "detail":"A requisição que busca alterar ou criar uma cobrança com vencimento não respeita o schema ou está semanticamente errada.",
    "violacoes":[{"razao":"A data de vencimento é anterior à data de criação.","propriedade":"cobv.calendario.dataDeVencimento"},
                 {"razao":"O campo cobv.devedor.nome não respeita o schema.","propriedade":"cobv.devedor.nome"}]})";
const QByteArray kLocInvalida = R"({"type":"https://pix.bcb.gov.br/api/v2/error/PayloadLocationOperacaoInvalida",
    "title":"Location inválida.","status":400,
    "detail":"A requisição que busca criar uma location não respeita o schema ou está semanticamente errada.",
    "violacoes":[{"razao":"O campo tipoCob não respeita o schema.","propriedade":"payloadLocation.tipoCob"}]})";
const QByteArray kAcessoNegado = R"({"type":"https://pix.bcb.gov.br/api/v2/error/AcessoNegado","title":"Acesso Negado",
    "status":403,"detail":"Requisição de participante autenticado que viola alguma regra de autorização."})";
const QByteArray kNaoEncontrado = R"({"type":"https://pix.bcb.gov.br/api/v2/error/NaoEncontrado","title":"Não Encontrado",
    "status":404,"detail":"Entidade não encontrada."})";
const QByteArray kIndisponivel = R"({"type":"https://pix.bcb.gov.br/api/v2/error/ServicoIndisponivel",
    "title":"Serviço Indisponível","status":503,
    "detail":"Serviço não está disponível no momento. Serviço solicitado pode estar em manutenção ou fora da janela de funcionamento."})";

bool vazio(const TQrCodePIX &qr)
{
    return qr.idLocation.isEmpty() && qr.Location.isEmpty() && qr.QrCode.isEmpty() && qr.IdTX.isEmpty();
}

} // namespace

TEST_F(TituloPixTest, ARefusedCreationIsRaisedWithTheProvidersReasons)
{
    struct Operacao {
        TQrCodePIX &(*gerar)(TcbTitulo &);
        const char *metodo, *recurso;
        QByteArray invalida;  // the API's 400 answer for this resource
        QString prefixo;
    };
    const Operacao operacoes[] = {
        {&GerarCobrancaPix, "PUT", "/cobv/", kCobVInvalida,
         QStringLiteral("Não foi possível criar a cobrança Pix com vencimento no PSP: ")},
        {&GerarCobrancaImediataPix, "PUT", "/cob/", kCobInvalida,
         QStringLiteral("Não foi possível criar a cobrança Pix imediata no PSP: ")},
        {&GerarLocationPix, "POST", "/loc", kLocInvalida, QStringLiteral("Não foi possível criar a location Pix no PSP: ")},
    };
    const QString invalidas[] = {
        QStringLiteral("400 - Cobrança inválida. - A requisição que busca alterar ou criar uma cobrança com vencimento não "
                       "respeita o schema ou está semanticamente errada. (cobv.calendario.dataDeVencimento: A data de "
                       "vencimento é anterior à data de criação.; cobv.devedor.nome: O campo cobv.devedor.nome não "
                       "respeita o schema.)"),
        QStringLiteral("400 - Cobrança inválida. - A requisição que busca alterar ou criar uma cobrança para pagamento "
                       "imediato não respeita o schema ou está semanticamente errada. (cob.valor.original: O campo "
                       "cob.valor.original não respeita o schema.)"),
        QStringLiteral("400 - Location inválida. - A requisição que busca criar uma location não respeita o schema ou "
                       "está semanticamente errada. (payloadLocation.tipoCob: O campo tipoCob não respeita o schema.)"),
    };
    struct Resposta {
        int status;
        QByteArray corpo;
        QString falha;
    };
    const Resposta comuns[] = {
        {403, kAcessoNegado,
         QStringLiteral("403 - Acesso Negado - Requisição de participante autenticado que viola alguma regra de autorização.")},
        {404, kNaoEncontrado, QStringLiteral("404 - Não Encontrado - Entidade não encontrada.")},
        // An answer that is no error and yet does not confirm the creation.
        {200, "{}", QStringLiteral("o PSP respondeu 200 (OK), e não 201, que confirmaria o pedido")},
        {503, kIndisponivel,
         QStringLiteral("503 - Serviço Indisponível - Serviço não está disponível no momento. Serviço solicitado pode estar "
                        "em manutenção ou fora da janela de funcionamento.")},
    };
    for (int i = 0; i < 3; ++i) {
        const Operacao &op = operacoes[i];
        QList<Resposta> respostas{{400, op.invalida, invalidas[i]}};
        respostas.append(QList<Resposta>(std::begin(comuns), std::end(comuns)));
        for (const Resposta &resposta : respostas) {
            route([&](const Request &) { return Response::json(resposta.status, resposta.corpo); });
            fillResult();
            const int before = int(apiRequests().size());
            EXPECT_EQ(MensagemDeFalha([&] { op.gerar(titulo); }), op.prefixo + resposta.falha);
            EXPECT_TRUE(vazio(titulo.QRCodePix)) << op.recurso << resposta.status;
            const auto sent = apiRequests().mid(before);
            ASSERT_EQ(sent.size(), 1) << op.recurso << resposta.status;
            EXPECT_EQ(sent[0].method, op.metodo);
            EXPECT_TRUE(sent[0].path().startsWith(kPix + op.recurso)) << sent[0].path().toStdString();
        }
    }
}

TEST_F(TituloPixTest, ARefusalAfterTheOldChargeWasRemovedSaysTheTitleHasNone)
{
    route([](const Request &r) {
        if (r.method == "PATCH")
            return Response::json(200, cobJson(r.path().section('/', -1), "REMOVIDA_PELO_USUARIO_RECEBEDOR"));
        return Response::json(503, kIndisponivel);
    });
    titulo.EmissaoQrCode->TXID = txid("ANTERIOR2");
    fillResult();
    EXPECT_EQ(MensagemDeFalha([&] { GerarCobrancaPix(titulo); }),
              QStringLiteral("O título está sem cobrança Pix ativa: a cobrança anterior %1 foi removida e a nova não foi "
                             "criada no PSP: 503 - Serviço Indisponível - Serviço não está disponível no momento. Serviço "
                             "solicitado pode estar em manutenção ou fora da janela de funcionamento.")
                  .arg(txid("ANTERIOR2")));
    EXPECT_TRUE(vazio(titulo.QRCodePix));
    EXPECT_TRUE(titulo.EmissaoQrCode->TXID.isEmpty());  // the old one is gone: nothing to revise next time
    const auto reqs = apiRequests();
    ASSERT_EQ(reqs.size(), 2);
    EXPECT_EQ(reqs[0].method, "PATCH");
    EXPECT_EQ(reqs[0].path(), kPix + "/cobv/" + txid("ANTERIOR2"));
    EXPECT_EQ(reqs[1].method, "PUT");
}

TEST_F(TituloPixTest, APaidImmediateChargeIsReportedAndNeverReplaced)
{
    route([](const Request &r) {
        if (r.method == "GET")
            return Response::json(200, cobJson(txid("PAGO2"), "CONCLUIDA",
                R"(,"pix":[{"endToEndId":"E60701190202604291530DY5K9XQ2ZB1","valor":"150.00","horario":"2026-04-29T15:30:00.000Z"}])"));
        return Response::json(201, cobJson(r.path().section('/', -1), "ATIVA"));
    });
    TEmissaoQrCode &e = *titulo.EmissaoQrCode;
    e.TXID = txid("PAGO2");
    e.idLocation = QStringLiteral("31");
    e.Location = QStringLiteral("pix.example.com/qr/v2/cob31");
    titulo.QRCodePix.QrCode = QStringLiteral("qr antigo");
    EXPECT_EQ(MensagemDeFalha([&] { GerarCobrancaImediataPix(titulo); }),
              QStringLiteral("A cobrança Pix %1 deste título já foi paga (pagamento E60701190202604291530DY5K9XQ2ZB1); "
                             "nenhuma nova cobrança foi criada")
                  .arg(txid("PAGO2")));
    EXPECT_TRUE(titulo.QRCodePix.QrCode.isEmpty());  // nothing left to pay again
    const auto reqs = apiRequests();
    ASSERT_EQ(reqs.size(), 1);
    EXPECT_EQ(reqs[0].method, "GET");
    EXPECT_EQ(reqs[0].path(), kPix + "/cob/" + txid("PAGO2"));
}

TEST_F(TituloPixTest, DataThePixApiWouldRefuseIsNeverSent)
{
    route([](const Request &r) {
        if (r.method == "PUT")
            return Response::json(201, cobJson(r.path().section('/', -1), "ATIVA"));
        return Response::json(500, R"({"title":"não devia ter sido pedido","status":500})");
    });
    using Altera = std::function<void(TEmissaoQrCode &)>;
    struct Case {
        const char *oque;
        Altera altera;
        TQrCodePIX &(*gerar)(TcbTitulo &);
        QString mensagem;
    };
    const auto cobv = &GerarCobrancaPix;
    const auto cob = &GerarCobrancaImediataPix;
    const QString semFalha = QStringLiteral("(sem falha)");
    const Case cases[] = {
        {"sem nome do pagador", [](TEmissaoQrCode &e) { e.CompradorNome = QStringLiteral("  "); }, cobv,
         QStringLiteral("A cobrança Pix com vencimento exige o nome e o CPF ou CNPJ do pagador")},
        {"sem vencimento", [](TEmissaoQrCode &e) { e.Vencimento = QDate(); }, cobv,
         QStringLiteral("A cobrança Pix com vencimento exige a data de vencimento")},
        {"documento de 10 dígitos", [](TEmissaoQrCode &e) { e.CompradorDocumento = QStringLiteral("529.982.247-2"); }, cobv,
         QStringLiteral("O CPF ou CNPJ do pagador deve ter 11 ou 14 dígitos; o informado tem 10")},
        {"documento de 13 dígitos", [](TEmissaoQrCode &e) { e.CompradorDocumento = QStringLiteral("11.222.333/0001-8"); },
         cob, QStringLiteral("O CPF ou CNPJ do pagador deve ter 11 ou 14 dígitos; o informado tem 13")},
        {"multa 3", [](TEmissaoQrCode &e) { e.MultaModaliade = 3; }, cobv,
         QStringLiteral("Modalidade de multa 3 inválida na cobrança Pix: use 1 (valor fixo) ou 2 (percentual)")},
        {"juros 9", [](TEmissaoQrCode &e) { e.JurosModaliade = 9; }, cobv,
         QStringLiteral("Modalidade de juros 9 inválida na cobrança Pix: use de 1 a 8")},
        {"desconto 7", [](TEmissaoQrCode &e) { e.DescontoModaliade = 7; }, cobv,
         QStringLiteral("Modalidade de desconto 7 inválida na cobrança Pix: use de 1 a 6")},
        {"valor de 11 dígitos", [](TEmissaoQrCode &e) { e.ValorOriginal = 12345678901.0; }, cob,
         QStringLiteral("O valor original da cobrança Pix tem mais de 10 dígitos inteiros")},
        {"valor negativo", [](TEmissaoQrCode &e) { e.ValorOriginal = -0.01; }, cobv,
         QStringLiteral("O valor original da cobrança Pix não pode ser negativo")},
        {"multa negativa", [](TEmissaoQrCode &e) { e.MultaValorPerc = -2; }, cobv,
         QStringLiteral("O valor da multa da cobrança Pix não pode ser negativo")},
        {"nome de 250 caracteres", [](TEmissaoQrCode &e) { e.CompradorNome = QString(250, QChar(0xE9)); }, cob,
         QStringLiteral("O nome do pagador tem 250 caracteres; a cobrança Pix aceita no máximo 200")},
        {"TXID guardado ANTIGO, com vencimento", [](TEmissaoQrCode &e) { e.TXID = QStringLiteral("ANTIGO"); }, cobv,
         semFalha},
        {"TXID guardado ANTIGO, imediata", [](TEmissaoQrCode &e) { e.TXID = QStringLiteral("ANTIGO"); }, cob, semFalha},
    };
    for (const Case &c : cases) {
        TcbTitulo t;
        preencher(*t.EmissaoQrCode);
        // A live charge that bad data must not cost the title.
        t.EmissaoQrCode->TXID = txid("VIVA");
        c.altera(*t.EmissaoQrCode);
        const int before = stub->requestCount();
        EXPECT_EQ(MensagemDeFalha([&] { c.gerar(t); }), c.mensagem) << c.oque;
        const auto sent = stub->requests().mid(before);
        if (c.mensagem != semFalha) {
            EXPECT_TRUE(sent.isEmpty()) << c.oque;
            continue;
        }
        // An unknown TXID stands for no charge at all: only the new one is asked for.
        ASSERT_FALSE(sent.isEmpty()) << c.oque;
        EXPECT_EQ(sent.last().method, "PUT") << c.oque;
        EXPECT_TRUE(isNewTxid(t.QRCodePix.IdTX)) << c.oque;
        for (const Request &r : sent) {
            EXPECT_FALSE(r.target.contains(QStringLiteral("ANTIGO"))) << c.oque;
            EXPECT_TRUE(r.method == "PUT" || r.path() == "/sb/api/jwt") << c.oque << " " << r.method.toStdString();
        }
    }
}
