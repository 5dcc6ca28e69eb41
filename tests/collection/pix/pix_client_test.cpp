/*
 * Drives the Pix provider over real HTTPS against a local stub, then checks the results, the
 * recorded requests and the log lines. A test either queues answers in order with script() or
 * computes them per request with setHandler(). The first location call on a fresh provider fetches
 * a token and later ones reuse it until it expires or a 401 arrives, so the number and order of
 * stub answers depend on the calls made before. Two tests go below the endpoint, through
 * transmit(), to watch redirects without any token request.
 */
#include "tests/collection/pix/pix_fixture.h"

#include "platform/pixkit/brcode.h"
#include "platform/rtl/clock.h"

#include <QRegularExpression>
#include <zlib.h>

using namespace pixtest;

namespace {

// Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer instead of the zlib ones. The
// buffer is sized from deflateBound plus 32 spare bytes, so a single deflate call with Z_FINISH
// can take the whole input, and total_out then cuts the buffer to the bytes really written.
QByteArray gzipOf(const QByteArray &data)
{
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&zs, uLong(data.size()))) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

// Only labels the answer and leaves the body as it is, so a test can pair the header with real
// gzip data, with broken data or with plain JSON.
Response withEncoding(Response r, const QString &encoding)
{
    r.headers.append(qMakePair(QStringLiteral("Content-Encoding"), encoding));
    return r;
}

} // namespace

TEST_F(PixFixture, LocationIsCreatedAfterATokenAndGetsItsQrText)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 0));
    rtl::FixedClock clock(now);
    // Answers are used in order: the token request takes the first, the POST to /loc the second.
    stub->script({Response::json(200, tokenJson()), Response::json(201, locJson())});
    psp.epLoc().LocSolicitada().Clear();
    ASSERT_TRUE(psp.epLoc().CriarLocation(QStringLiteral("TXIGNORADO")));
    // The clock stands still at 09:00:00 and tokenJson() grants 3600 seconds, so the validity is
    // exactly 10:00:00.
    EXPECT_EQ(psp.ValidadeToken(), now.addSecs(3600));
    EXPECT_EQ(psp.epLoc().LocCompleta().loc.id, 77);

    const auto reqs = stub->requests();
    ASSERT_EQ(reqs.size(), 2);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].path(), "/sb/api/jwt");
    EXPECT_EQ(reqs[0].header("content-type"), "application/x-www-form-urlencoded");
    // The secret holds &, =, / and ?, which would split or alter the form if sent raw. Each one
    // must arrive percent-encoded: "s3cr&to=do" becomes "s3cr%26to%3Ddo".
    EXPECT_EQ(reqs[0].body, "grant_type=client_credentials&client_id=cliente-quira-01"
                            "&client_secret=s3cr%26to%3Ddo%2Fcliente%3Fx");
    EXPECT_TRUE(reqs[0].header("authorization").isEmpty());
    EXPECT_EQ(reqs[1].path(), sandboxPix() + "/loc");
    // The TXID passed to CriarLocation must not reach the body, which carries the charge type
    // alone.
    EXPECT_EQ(reqs[1].body, R"({"tipoCob" : "cob"})");
    EXPECT_EQ(reqs[1].header("content-type"), "application/json");
    EXPECT_EQ(reqs[1].header("authorization"), "Bearer " + kToken);
    EXPECT_EQ(reqs[1].header("x-sandbox-token"), kToken);
    EXPECT_EQ(reqs[1].header("accept-encoding"), "gzip, deflate");
    EXPECT_TRUE(QRegularExpression("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$")
                    .match(reqs[1].header("x-correlationid")).hasMatch());
    EXPECT_FALSE(reqs[1].clientCertificate);

    const pixkit::BRCodeDados qr = pixkit::lerBRCode(psp.epLoc().CopiaECola());
    EXPECT_EQ(qr.url, "pix.example.com/qr/v2/loc77");
    EXPECT_EQ(qr.nome, "Empresa Exemplo Ltda");
    // The fixture sets the city as "São Paulo"; the QR text carries it without the accent.
    EXPECT_EQ(qr.cidade, "Sao Paulo");
}

TEST_F(PixFixture, OnlyTheExpectedSuccessCodeCounts)
{
    // The codes are swapped on purpose: creating expects 201 but gets 200, consulting expects 200
    // but gets 201. Both bodies are valid locations, so only the status can make the calls fail.
    routeToken([](const Request &r) {
        if (r.method == "POST")
            return Response::json(200, locJson());
        return Response::json(201, locJson());
    });
    EXPECT_FALSE(psp.epLoc().CriarLocation({}));
    EXPECT_FALSE(psp.epLoc().ConsultarLocation(QStringLiteral("77")));
    EXPECT_EQ(stub->requests().last().path(), sandboxPix() + "/loc/77");
    EXPECT_EQ(psp.epLoc().Problema().status, 201);

    // An empty id is refused before anything is sent, hence the unchanged request count.
    const int before = stub->requestCount();
    EXPECT_FALSE(psp.epLoc().ConsultarLocation(QString()));
    EXPECT_EQ(stub->requestCount(), before);

    pix.Recebedor().setNome(QString());
    // This handler replaces the token route too. That works because the token from the first call
    // is still valid, so no token request is made.
    stub->setHandler([](const Request &) { return Response::json(201, locJson()); });
    ASSERT_TRUE(psp.epLoc().CriarLocation({}));
    EXPECT_TRUE(psp.epLoc().CopiaECola().isEmpty());  // no receiver name, no QR text
}

TEST_F(PixFixture, ErrorAnswerIsDecodedAndA401AuthenticatesAgain)
{
    int tokens = 0;
    int locs = 0;
    // Tokens are numbered so that the header of a later request shows which one it used. Only the
    // first location request is answered with 401.
    stub->setHandler([&](const Request &r) {
        if (r.path().endsWith("/api/jwt")) {
            ++tokens;
            return Response::json(200, tokenJson(kToken + QString::number(tokens)));
        }
        if (++locs == 1)
            return Response::json(401, R"({"title":"Não autorizado","status":401,"detail":"token expirado"})", "Unauthorized");
        return Response::json(201, locJson());
    });
    // The 401 drops the token but the call is not repeated on its own: a retry would have met the
    // 201 and returned true. The next call fetches token 2 and succeeds.
    EXPECT_FALSE(psp.epLoc().CriarLocation({}));
    EXPECT_FALSE(psp.Autenticado());
    EXPECT_EQ(psp.epLoc().Problema().detail, "token expirado");
    ASSERT_TRUE(psp.epLoc().CriarLocation({}));
    EXPECT_EQ(tokens, 2);
    EXPECT_EQ(stub->requests().last().header("authorization"), "Bearer " + kToken + "2");

    // When the body is not JSON, the problem is built from the HTTP answer itself: status 404, the
    // reason phrase as title and the raw body as detail.
    stub->setHandler([](const Request &) { Response r; r.status = 404; r.reason = "Not Found"; r.body = "sem json"; return r; });
    EXPECT_FALSE(psp.epLoc().ConsultarLocation("5"));
    EXPECT_EQ(psp.epLoc().Problema().status, 404);
    EXPECT_EQ(psp.epLoc().Problema().title, "Not Found");
    EXPECT_EQ(psp.epLoc().Problema().detail, "sem json");
}

TEST_F(PixFixture, ExpiredTokenIsRenewedBeforeTheNextRequest)
{
    QDateTime now(QDate(2026, 3, 10), QTime(9, 0));
    // The source reads the local variable by reference, so moving `now` moves the client's clock
    // without waiting.
    rtl::Clock::setWorkstationSource([&] { return now; });
    int tokens = 0;
    stub->setHandler([&](const Request &r) {
        if (r.path().endsWith("/api/jwt"))
            return ++tokens, Response::json(200, tokenJson());
        return Response::json(200, locJson());
    });
    EXPECT_TRUE(psp.epLoc().ConsultarLocation("1"));
    // The token runs from 09:00:00 to 10:00:00. At 09:59:59 it is still reused; two seconds later,
    // at 10:00:01, a second one is fetched.
    now = now.addSecs(3599);
    EXPECT_TRUE(psp.epLoc().ConsultarLocation("1"));
    EXPECT_EQ(tokens, 1);
    now = now.addSecs(2);
    EXPECT_TRUE(psp.epLoc().ConsultarLocation("1"));
    EXPECT_EQ(tokens, 2);
    // The source is global and refers to a local of this test, so it must be removed before
    // returning. An ASSERT that returned earlier would leave later tests with a dangling
    // reference.
    rtl::Clock::setWorkstationSource({});
}

// A failed token request throws, unlike a failed location request, which returns false and fills
// Problema().
TEST_F(PixFixture, TokenFailuresRaiseAndTransportFailuresSaySo)
{
    // Status 200 alone is not enough: without an access_token the answer counts as a failed
    // authentication.
    stub->script({Response::json(200, R"({"token_type":"Bearer"})")});
    try {
        psp.epLoc().ConsultarLocation("1");
        ADD_FAILURE();
    } catch (const EKitPixHttpException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erro de Autenticação"));
    }
    EXPECT_TRUE(logLines.contains(QStringLiteral("EKitPixHttpException: Erro de Autenticação")));
    stub->script({Response::json(400, R"({"error":"invalid_client"})")});
    try {
        psp.epLoc().ConsultarLocation("1");
        ADD_FAILURE();
    } catch (const EKitPixHttpException &e) {
        EXPECT_EQ(e.message(), "Erro HTTP: 400, Metodo: POST, URL: " + stub->baseUrl() + "/sb/api/jwt");
    }
    EXPECT_FALSE(psp.Autenticado());

    const QString deadBase = stub->baseUrl();
    // The provider keeps the addresses of the destroyed stub, so the connection itself fails.
    // TearDown returns early when there is no stub, which skips the schema check for this test.
    stub.reset();  // nothing listens there any more
    try {
        psp.epLoc().ConsultarLocation("1");
        ADD_FAILURE();
    } catch (const EKitPixHttpException &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Falha de comunicação com o PSP: "))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("500")));
    }
}

TEST_F(PixFixture, EndpointTimeOutIsATransportFailureNotA500)
{
    Response slow = Response::json(200, locJson());
    slow.delayMs = 3000;
    // The token is answered at once and only the location is late, by 3000 ms against a limit of
    // 300 ms. The timeout therefore hits the endpoint call, which returns false instead of
    // throwing. Status 0 stands for no HTTP answer at all.
    stub->script({Response::json(200, tokenJson()), slow});
    pix.TimeOut = 300;
    EXPECT_FALSE(psp.epLoc().ConsultarLocation("1"));
    EXPECT_EQ(psp.epLoc().Problema().status, 0);
    EXPECT_EQ(psp.epLoc().Problema().title, QStringLiteral("Falha de comunicação com o PSP"));
    EXPECT_FALSE(psp.epLoc().Problema().detail.isEmpty());
}

TEST_F(PixFixture, CompressedAnswersAreInflatedAndBrokenOnesAreNotTakenForSuccess)
{
    stub->script({Response::json(200, tokenJson()), withEncoding(Response::json(200, gzipOf(locJson(91))), "gzip"),
                  withEncoding(Response::json(200, QByteArray("\x1f\x8b\x08\x00garbage", 12)), "gzip"),
                  withEncoding(Response::json(200, locJson(92)), "gzip")});
    ASSERT_TRUE(psp.epLoc().ConsultarLocation("91"));
    EXPECT_EQ(psp.epLoc().LocCompleta().loc.id, 91);
    EXPECT_FALSE(psp.epLoc().ConsultarLocation("91"));
    EXPECT_EQ(psp.epLoc().Problema().title, QStringLiteral("Resposta do PSP não é um JSON válido"));
    ASSERT_TRUE(psp.epLoc().ConsultarLocation("92"));  // says gzip, is plain: taken as it is
    EXPECT_EQ(psp.epLoc().LocCompleta().loc.id, 92);
}

namespace {

struct Sent {
    int code = 0;
    QByteArray answer;
    bool ok = false;
};

// Calls the provider's transmission directly, with no endpoint object and no authentication. `ok`
// tells that an HTTP answer came back, whatever its code: a 302 that is not followed still gives
// true.
Sent transmit(TPixCDPSP &psp, const QString &method, const QString &url, const QByteArray &body = {})
{
    psp.LimparHTTP();
    psp.Http().document = body;
    psp.Http().mimeType = QStringLiteral("application/json");
    Sent s;
    s.ok = psp.TransmitirHttp(method, url, s.code, s.answer);
    return s;
}

} // namespace

TEST_F(PixFixture, RedirectsStayOnTheServerAndReplaceThePathAsRfc3986Says)
{
    const QString base = stub->baseUrl();
    struct Case {
        QString location;
        QString followedTo;  // empty: not followed
    };
    const Case cases[] = {
        {"x/9;sessao=1", "/a/x/9"},
        {"/x/9", "/x/9"},
        {base + "/z", "/z"},
        {"//127.0.0.1:" + QString::number(stub->port()) + "/w", "/w"},
        {"https://localhost:" + QString::number(stub->port()) + "/outro-host", {}},
        {"http://127.0.0.1:" + QString::number(stub->port()) + "/sem-tls", {}},
        {"ftp://127.0.0.1/arquivo", {}},
        {"www.example.com/x", {}},
    };
    for (const Case &c : cases) {
        stub->script({Response::redirect(302, c.location), Response::json(200, "{}")});
        const int before = stub->requestCount();
        const Sent s = transmit(psp, "GET", base + "/a/b");
        ASSERT_TRUE(s.ok) << c.location.toStdString();
        if (c.followedTo.isEmpty()) {
            EXPECT_EQ(s.code, 302) << c.location.toStdString();
            EXPECT_EQ(stub->requestCount(), before + 1) << c.location.toStdString();
            // The queued 200 was not requested here, and must not be left to answer the next case.
            stub->script({});
        } else {
            EXPECT_EQ(s.code, 200) << c.location.toStdString();
            EXPECT_EQ(stub->requests().last().target, c.followedTo) << c.location.toStdString();
        }
    }
}

TEST_F(PixFixture, ElevenRedirectsAreFollowedAndMethodsChangeAsHttpSays)
{
    stub->setHandler([](const Request &) { return Response::redirect(302, "/de-novo"); });
    const Sent loop = transmit(psp, "GET", stub->baseUrl() + "/inicio");
    EXPECT_EQ(loop.code, 302);
    // The first request plus eleven followed redirects make 12; the twelfth 302 is handed back to
    // the caller.
    EXPECT_EQ(stub->requestCount(), 12);

    stub->setHandler({});
    // The three calls use two answers each. 303 turns the PUT into a GET without body, 307 repeats
    // the POST with its body, and 301 turns the POST into a GET. These paths lack /v2/, so
    // TearDown does not hold their made-up bodies against the API schemas.
    stub->script({Response::redirect(303, "/visto"), Response::json(200, "{}"), Response::redirect(307, "/mesmo"),
                  Response::json(200, "{}"), Response::redirect(301, "/movido"), Response::json(200, "{}")});
    transmit(psp, "PUT", stub->baseUrl() + "/cob/T1", "{\"a\":1}");
    transmit(psp, "POST", stub->baseUrl() + "/loc", "{\"b\":2}");
    transmit(psp, "POST", stub->baseUrl() + "/loc", "{\"c\":3}");
    // Skips the 12 requests of the loop. Even indexes are then the original sends and odd ones the
    // redirected sends.
    const auto reqs = stub->requests().mid(12);
    ASSERT_EQ(reqs.size(), 6);
    EXPECT_EQ(reqs[1].method, "GET");
    EXPECT_TRUE(reqs[1].body.isEmpty());
    EXPECT_EQ(reqs[3].method, "POST");
    EXPECT_EQ(reqs[3].body, "{\"b\":2}");
    EXPECT_EQ(reqs[5].method, "GET");
    // Every send of a redirected request takes its own correlation id.
    EXPECT_NE(reqs[2].header("x-correlationid"), reqs[3].header("x-correlationid"));
    // A correlation id set by the host replaces the generated ones and stays the same across the
    // redirect.
    psp.xCorrelationID = QStringLiteral("correlacao-fixa");
    stub->script({Response::redirect(307, "/fixo"), Response::json(200, "{}")});
    transmit(psp, "GET", stub->baseUrl() + "/x");
    const auto last = stub->requests().mid(18);
    ASSERT_EQ(last.size(), 2);
    EXPECT_EQ(last[0].header("x-correlationid"), "correlacao-fixa");
    EXPECT_EQ(last[1].header("x-correlationid"), "correlacao-fixa");
}

TEST_F(PixFixture, EventsMayChangeTheRequestAndTheAnswer)
{
    // Only /loc/2 is answered with 200, so consulting id 1 can succeed only if the event's change
    // to the URL is what gets sent.
    routeToken([](const Request &r) { return Response::json(r.path().endsWith("/loc/2") ? 200 : 404, locJson(2)); });
    psp.QuandoTransmitirHttp = [](QString &url, QString &, QStringList &headers, const QByteArray &) {
        url.replace("/loc/1", "/loc/2");
        headers.append("X-Evento: 1");
    };
    ASSERT_TRUE(psp.epLoc().ConsultarLocation("1"));
    EXPECT_EQ(stub->requests().last().header("x-evento"), "1");
    EXPECT_TRUE(logLines.contains(QStringLiteral("  URL modificada: %1%2/loc/1 -> %1%2/loc/2").arg(stub->baseUrl(), sandboxPix())));

    psp.QuandoTransmitirHttp = nullptr;
    // The stub answers 404 for id 9. The event overwrites code and body before the client judges
    // them, so the call succeeds with id 3, and the log keeps both codes.
    psp.QuandoReceberRespostaHttp = [](const QString &, const QString &, const QStringList &, int &code, QByteArray &answer) {
        code = 200;
        answer = locJson(3);
    };
    ASSERT_TRUE(psp.epLoc().ConsultarLocation("9"));
    EXPECT_EQ(psp.epLoc().LocCompleta().loc.id, 3);
    EXPECT_TRUE(logLines.contains(QStringLiteral("  ResultCode modificado: 404 -> 200")));
}
