/*
 * Runs the HTTP client against a local TLS server and compares both ends: what execute() left in
 * the client, and what the server recorded. Each test starts its own stub, points the client at
 * the test authority's ca.pem and then makes the exchange. Where a connection has to be refused,
 * the stub's request count must stay at zero, which shows that the failure came before any HTTP
 * was sent.
 */
#include "platform/http/http_client.h"

#include "tests/platform/http/https_stub.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using teststub::HttpsStub;
using teststub::Response;
using teststub::TestPki;

namespace {

// The keys and certificates are made once and shared by the tests of this suite, which just read
// them; stubs and clients are made anew in each test.
class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pki = new TestPki; }
    static void TearDownTestSuite() { delete pki; pki = nullptr; }
    static TestPki *pki;

    // Makes the client accept the stub's certificate and gives it 5 seconds. It overwrites
    // timeoutMs, so a test that needs another limit sets it after this call.
    static void trust(http::HttpClient &c)
    {
        c.trustStoreFile = pki->path("ca.pem");
        c.timeoutMs = 5000;
    }
};

TestPki *HttpClientTest::pki = nullptr;

} // namespace

TEST_F(HttpClientTest, ExchangeThroughTheTrustStoreWithBodyAndHeaders)
{
    HttpsStub stub(*pki);
    Response r = Response::json(201, "{\"ok\":true}", "Created");
    r.headers.append(qMakePair(QString("X-Extra"), QString("1")));
    stub.script({r});
    http::HttpClient c;
    c.trustStoreFile = pki->path("ca.pem");
    c.headers << "Authorization: Bearer abc";
    c.document = "{\"a\":1}";
    c.mimeType = "application/json";
    ASSERT_TRUE(c.execute("PATCH", stub.baseUrl() + "/cobv/T1")) << c.transportError.toStdString();
    EXPECT_EQ(c.resultCode, 201);
    EXPECT_EQ(c.resultString, "Created");
    EXPECT_TRUE(c.responseHeaders.contains("X-Extra: 1"));
    EXPECT_EQ(c.responseBody, "{\"ok\":true}");
    const auto reqs = stub.requests();
    ASSERT_EQ(reqs.size(), 1);
    EXPECT_EQ(reqs[0].method, "PATCH");
    EXPECT_EQ(reqs[0].target, "/cobv/T1");
    EXPECT_EQ(reqs[0].body, "{\"a\":1}");
    EXPECT_EQ(reqs[0].header("content-type"), "application/json");
    EXPECT_EQ(reqs[0].header("authorization"), "Bearer abc");
    // The stub asks for a certificate but does not insist, and this client has none set, so the
    // exchange succeeds without one.
    EXPECT_FALSE(reqs[0].clientCertificate);
}

TEST_F(HttpClientTest, ServerCertificatesThatDoNotCheckOutAreRefused)
{
    {
        HttpsStub wrongName(*pki, "wronghost");
        http::HttpClient c;
        trust(c);
        EXPECT_FALSE(c.execute("GET", wrongName.baseUrl() + "/"));
        EXPECT_EQ(c.resultCode, 0);
        EXPECT_FALSE(c.transportError.isEmpty());
        // The client breaks off in the handshake, and the stub records a request after reading its
        // headers, so nothing is counted.
        EXPECT_EQ(wrongName.requestCount(), 0);
    }
    {
        HttpsStub unknownAuthority(*pki);
        http::HttpClient c;  // the system's store does not know the test authority
        c.timeoutMs = 5000;
        EXPECT_FALSE(c.execute("GET", unknownAuthority.baseUrl() + "/"));
        EXPECT_EQ(unknownAuthority.requestCount(), 0);
    }
}

TEST_F(HttpClientTest, TimeOutIsATransportFailure)
{
    HttpsStub stub(*pki);
    Response slow = Response::json(200, "{}");
    slow.delayMs = 3000;
    stub.script({slow});
    http::HttpClient c;
        trust(c);
    c.timeoutMs = 300;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(c.execute("GET", stub.baseUrl() + "/lento"));
    // The limit is 300 ms and the answer is held for 3000 ms; a bound of 2500 ms lies between
    // them, so passing means the client gave up and did not wait for the answer.
    EXPECT_LT(timer.elapsed(), 2500);
    EXPECT_EQ(c.resultCode, 0);
    EXPECT_TRUE(c.responseBody.isEmpty());
}

TEST_F(HttpClientTest, ClientCredentialsInEveryForm)
{
    struct Case {
        const char *name;
        std::function<void(http::HttpClient &)> set;
        bool presented;
    };
    const Case cases[] = {
        {"pem files", [](http::HttpClient &c) { c.certificateFile = pki->path("client.pem"); c.privateKeyFile = pki->path("client.key"); }, true},
        {"pem contents", [](http::HttpClient &c) { c.certificate = pki->read("client.pem"); c.privateKey = pki->read("client.key"); }, true},
        {"encrypted key", [](http::HttpClient &c) { c.certificate = pki->read("client.pem"); c.privateKey = pki->read("client-enc.key"); c.keyPassword = TestPki::kKeyPassword; }, true},
        {"pfx", [](http::HttpClient &c) { c.pfx = pki->read("client.pfx"); c.keyPassword = TestPki::kPfxPassword; }, true},
        {"pfx file", [](http::HttpClient &c) { c.pfxFile = pki->path("client.pfx"); c.keyPassword = TestPki::kPfxPassword; }, true},
        {"none", [](http::HttpClient &) {}, false},
    };
    HttpsStub stub(*pki);
    // A handler answers however many rows the table has, where a script would need one answer per
    // row.
    stub.setHandler([](const teststub::Request &) { return Response::json(200, "{}"); });
    for (const Case &k : cases) {
        http::HttpClient c;
        trust(c);
        k.set(c);
        // Spaces become hyphens to keep the request line in three parts: "pem files" asks for
        // /pem-files.
        ASSERT_TRUE(c.execute("GET", stub.baseUrl() + "/" + QString(k.name).replace(QChar(0x20), QChar(0x2d)))) << k.name << c.transportError.toStdString();
        const auto last = stub.requests().last();
        EXPECT_EQ(last.clientCertificate, k.presented) << k.name;
        if (k.presented) {
            EXPECT_EQ(last.clientCommonName, "cliente-pix") << k.name;
        }
    }
}

TEST_F(HttpClientTest, UnreadableCredentialsFailBeforeConnecting)
{
    HttpsStub stub(*pki);
    // In order: a wrong key password, no password for an encrypted key, a wrong PFX password, a
    // certificate file that does not exist, and a certificate without its key.
    const std::function<void(http::HttpClient &)> cases[] = {
        [](http::HttpClient &c) { c.certificate = pki->read("client.pem"); c.privateKey = pki->read("client-enc.key"); c.keyPassword = "errada"; },
        [](http::HttpClient &c) { c.certificate = pki->read("client.pem"); c.privateKey = pki->read("client-enc.key"); },
        [](http::HttpClient &c) { c.pfx = pki->read("client.pfx"); c.keyPassword = "errada"; },
        [](http::HttpClient &c) { c.certificateFile = "/nao/existe.pem"; c.privateKeyFile = pki->path("client.key"); },
        [](http::HttpClient &c) { c.certificate = pki->read("client.pem"); },
    };
    for (const auto &set : cases) {
        http::HttpClient c;
        trust(c);
        set(c);
        EXPECT_FALSE(c.execute("GET", stub.baseUrl() + "/"));
        EXPECT_FALSE(c.transportError.isEmpty());
    }
    EXPECT_EQ(stub.requestCount(), 0);
}

TEST_F(HttpClientTest, RedirectsAndEncodingsAreLeftToTheCaller)
{
    HttpsStub stub(*pki);
    // The body is 13 bytes, 2 of gzip signature and 11 of plain text, so it is not a valid gzip
    // stream; a client that tried to decode it could not return these bytes unchanged.
    Response gz = Response::json(200, QByteArray("\x1f\x8b not really", 13));
    gz.headers.append(qMakePair(QString("Content-Encoding"), QString("gzip")));
    stub.script({Response::redirect(302, "/outro"), gz});
    http::HttpClient c;
        trust(c);
    ASSERT_TRUE(c.execute("GET", stub.baseUrl() + "/a"));
    EXPECT_EQ(c.resultCode, 302);
    EXPECT_TRUE(c.responseHeaders.contains("Location: /outro"));
    ASSERT_TRUE(c.execute("GET", stub.baseUrl() + "/b"));
    EXPECT_EQ(c.responseBody, QByteArray("\x1f\x8b not really", 13));
    // Following the redirect would have used up the second scripted answer inside the first call
    // and raised this count to 3.
    EXPECT_EQ(stub.requestCount(), 2);
}
