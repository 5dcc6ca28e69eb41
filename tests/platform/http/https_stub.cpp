/*
 * Makes a small certificate authority on disk and runs a TLS server that plays back prepared
 * answers. The TestPki constructor writes PEM and PFX files, and the HttpsStub constructor loads a
 * server pair from them, opens a loopback port and starts one worker thread. That thread takes
 * connections one at a time: serve() does the handshake, parses one request, gets its answer from
 * answerFor(), writes it and closes. The answers, the handler and the recorded requests are shared
 * with the test's thread and guarded by m_mutex; m_stop ends the worker.
 */
#include "tests/platform/http/https_stub.h"

#include <QFile>
#include <chrono>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace teststub {

namespace {

EVP_PKEY *newKey()
{
    return EVP_EC_gen("P-256");
}

// Appends one extension built from OpenSSL's text syntax. X509_add_ext stores a copy, so the local
// object is freed here.
void addExt(X509 *cert, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Returns a signed certificate that the caller must free. With a null issuer it is self-signed:
// its own subject becomes the issuer name and its own key signs, which is how the authority is
// made.
X509 *makeCert(const char *cn, EVP_PKEY *key, X509 *issuer, EVP_PKEY *issuerKey, bool ca, const char *san, long serial)
{
    X509 *cert = X509_new();
    // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Valid from one hour ago until 24 hours ahead; the files are meant for a single run.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24);
    X509_set_pubkey(cert, key);
    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cn), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509 *issuerCert = issuer ? issuer : cert;
    addExt(cert, issuerCert, NID_basic_constraints, ca ? "critical,CA:TRUE" : "CA:FALSE");
    if (ca)
        addExt(cert, issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
    if (san)
        addExt(cert, issuerCert, NID_subject_alt_name, san);
    // Signing comes last because the signature covers the names, dates, key and extensions set
    // above.
    X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256());
    return cert;
}

// Writes whichever of the two is not null. A password selects AES-256-CBC for the key; without one
// the key is written in the clear.
void writePem(const QString &path, X509 *cert, EVP_PKEY *key, const char *password = nullptr)
{
    FILE *f = fopen(path.toLocal8Bit().constData(), "wb");
    if (cert)
        PEM_write_X509(f, cert);
    if (key)
        PEM_write_PrivateKey(f, key, password ? EVP_aes_256_cbc() : nullptr, nullptr, 0, nullptr,
                             const_cast<char *>(password));
    fclose(f);
}

} // namespace

TestPki::TestPki()
{
    EVP_PKEY *caKey = newKey();
    X509 *ca = makeCert("QUIRA Teste CA", caKey, nullptr, nullptr, true, nullptr, 1);
    writePem(path("ca.pem"), ca, nullptr);

    EVP_PKEY *serverKey = newKey();
    X509 *server = makeCert("127.0.0.1", serverKey, ca, caKey, false, "IP:127.0.0.1,DNS:localhost", 2);
    writePem(path("server.pem"), server, nullptr);
    writePem(path("server.key"), nullptr, serverKey);

    // Uses the same key and authority as the good server certificate, so the host name is what
    // sets it apart for a client.
    X509 *wrong = makeCert("wrong.example", serverKey, ca, caKey, false, "DNS:wrong.example", 3);
    writePem(path("wronghost.pem"), wrong, nullptr);
    writePem(path("wronghost.key"), nullptr, serverKey);

    EVP_PKEY *clientKey = newKey();
    X509 *client = makeCert("cliente-pix", clientKey, ca, caKey, false, nullptr, 4);
    writePem(path("client.pem"), client, nullptr);
    writePem(path("client.key"), nullptr, clientKey);
    writePem(path("client-enc.key"), nullptr, clientKey, kKeyPassword);
    PKCS12 *p12 = PKCS12_create(kPfxPassword, "cliente", clientKey, client, nullptr, 0, 0, 0, 0, 0);
    FILE *f = fopen(path("client.pfx").toLocal8Bit().constData(), "wb");
    i2d_PKCS12_fp(f, p12);
    fclose(f);
    PKCS12_free(p12);

    // Users of this class work from the files, so the objects in memory can go once those are
    // written.
    for (X509 *c : {ca, server, wrong, client})
        X509_free(c);
    for (EVP_PKEY *k : {caKey, serverKey, clientKey})
        EVP_PKEY_free(k);
}

QByteArray TestPki::read(const QString &name) const
{
    QFile file(path(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

Response Response::json(int status, const QByteArray &body, const QString &reason)
{
    Response r;
    r.status = status;
    // An empty reason is filled in from the status: 200 gives "OK", 201 "Created", and another
    // status, such as 500, "Erro".
    r.reason = reason.isEmpty() ? (status == 201 ? QStringLiteral("Created") : status == 200 ? QStringLiteral("OK") : QStringLiteral("Erro")) : reason;
    r.headers.append(qMakePair(QStringLiteral("Content-Type"), QStringLiteral("application/json")));
    r.body = body;
    return r;
}

Response Response::redirect(int status, const QString &location)
{
    Response r;
    r.status = status;
    r.reason = QStringLiteral("Redirect");
    r.headers.append(qMakePair(QStringLiteral("Location"), location));
    return r;
}

HttpsStub::HttpsStub(const TestPki &pki, const QString &certName, int maxRequests, int lifetimeMs)
    : m_maxRequests(maxRequests), m_lifetimeMs(lifetimeMs)
{
    std::signal(SIGPIPE, SIG_IGN);  // a client that gave up must not end the test run
    SSL_CTX *ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate_chain_file(ctx, pki.path(certName + ".pem").toLocal8Bit().constData());
    SSL_CTX_use_PrivateKey_file(ctx, pki.path(certName + ".key").toLocal8Bit().constData(), SSL_FILETYPE_PEM);
    // Ask for a client certificate without requiring one, so each request records
    // whether one was presented.
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, [](int, X509_STORE_CTX *) { return 1; });
    m_ctx = ctx;

    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname() below reads back the number for
    // baseUrl().
    addr.sin_port = 0;
    bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    listen(m_listen, 16);
    socklen_t len = sizeof addr;
    getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Started last, since run() uses the context, the socket and the limits. The socket already
    // listens, so a client may connect as soon as the constructor returns.
    m_thread = std::thread([this] { run(); });
}

// The worker must be joined before the socket and the context it uses are released. An idle worker
// notices m_stop within about 50 ms; one waiting on a silent client may need some 2 seconds.
HttpsStub::~HttpsStub()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_listen);
    SSL_CTX_free(static_cast<SSL_CTX *>(m_ctx));
}

QString HttpsStub::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_port);
}

void HttpsStub::script(QList<Response> answers)
{
    std::lock_guard lock(m_mutex);
    m_answers = std::move(answers);
}

void HttpsStub::setHandler(Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_handler = std::move(handler);
}

QList<Request> HttpsStub::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int HttpsStub::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_requests.size());
}

// Records the request first, then picks the next scripted answer, else the handler's, else a 500.
// The handler runs with m_mutex held, so it must not call script(), setHandler(), requests() or
// requestCount() on the same stub, which would deadlock.
Response HttpsStub::answerFor(const Request &request)
{
    std::lock_guard lock(m_mutex);
    m_requests.append(request);
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    if (m_handler)
        return m_handler(request);
    return Response::json(500, "{\"title\":\"stub sem resposta\"}");
}

void HttpsStub::run()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_lifetimeMs);
    int served = 0;
    while (!m_stop && served < m_maxRequests && std::chrono::steady_clock::now() < deadline) {
        pollfd pfd{m_listen, POLLIN, 0};
        // The short wait lets the loop look at m_stop and the deadline again when no client comes.
        if (poll(&pfd, 1, 50) <= 0)
            continue;
        const int fd = accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            continue;
        serve(fd);
        // Counts connections, not answers: a failed handshake also uses up one of m_maxRequests.
        ++served;
        ::close(fd);
    }
}

namespace {

// Reads until `want` bytes or the end; waits at most two seconds in all.
bool readSome(SSL *ssl, int fd, QByteArray &buffer)
{
    pollfd pfd{fd, POLLIN, 0};
    // Bytes that OpenSSL has already decrypted no longer make the socket readable, so they are
    // checked before polling; otherwise the poll could wait for data already here.
    if (SSL_pending(ssl) == 0 && poll(&pfd, 1, 2000) <= 0)
        return false;
    char chunk[8192];
    const int n = SSL_read(ssl, chunk, sizeof chunk);
    if (n <= 0)
        return false;
    buffer.append(chunk, n);
    return true;
}

} // namespace

void HttpsStub::serve(int fd)
{
    SSL *ssl = SSL_new(static_cast<SSL_CTX *>(m_ctx));
    SSL_set_fd(ssl, fd);
    // Bounds each blocking receive, including those inside SSL_accept(), so a client that connects
    // and stays silent cannot hold the worker for good.
    timeval tv{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    if (SSL_accept(ssl) != 1) {
        SSL_free(ssl);
        ERR_clear_error();
        return;
    }
    QByteArray data;
    qsizetype headerEnd = -1;
    while ((headerEnd = data.indexOf("\r\n\r\n")) < 0)
        if (!readSome(ssl, fd, data)) {
            SSL_free(ssl);
            return;
        }
    Request request;
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = QString::fromLatin1(first.value(0));
    request.target = QString::fromLatin1(first.value(1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromLatin1(lines[i]).trimmed();
        request.headerLines.append(line);
        request.headers.insert(line.section(':', 0, 0).trimmed().toLower(), line.section(':', 1).trimmed());
    }
    // A missing length reads as 0, meaning no body. With headerEnd at 100 and a length of 7,
    // reading goes on until data holds 111 bytes: 100, the 4 of the blank line, and 7.
    const qsizetype length = request.header(QStringLiteral("content-length")).toLongLong();
    while (data.size() - headerEnd - 4 < length)
        if (!readSome(ssl, fd, data))
            break;
    request.body = data.mid(headerEnd + 4, length);
    // This call hands over a reference of its own, hence the X509_free() below.
    if (X509 *peer = SSL_get1_peer_certificate(ssl)) {
        request.clientCertificate = true;
        char cn[256] = {};
        X509_NAME_get_text_by_NID(X509_get_subject_name(peer), NID_commonName, cn, sizeof cn);
        request.clientCommonName = QString::fromUtf8(cn);
        X509_free(peer);
    }
    // The request is recorded before the delay, so a test sees it even if its client times out
    // meanwhile.
    const Response response = answerFor(request);
    // Sleeps in steps of 20 ms so that a long delay does not hold up the destructor.
    for (int waited = 0; waited < response.delayMs && !m_stop; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " " + response.reason.toUtf8() + "\r\n";
    for (const auto &[name, value] : response.headers)
        out += name.toUtf8() + ": " + value.toUtf8() + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    out += response.body;
    SSL_write(ssl, out.constData(), int(out.size()));
    SSL_shutdown(ssl);
    SSL_free(ssl);
    ERR_clear_error();
}

} // namespace teststub
