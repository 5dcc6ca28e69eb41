/*
 * Runs one blocking HTTP exchange through libcurl functions that are looked up at run time.
 * execute() clears the old results, parses the client credentials into an Exchange on its stack,
 * sets up a fresh easy handle and performs it. While it performs, libcurl calls back into that
 * Exchange to fill in the TLS context and to collect header lines and body. The collected answer
 * is copied to the public fields only when the transfer succeeds, and credentials that cannot be
 * parsed end the call before any connection is tried.
 */
#include "platform/http/http_client.h"

#include "platform/http/curl_library.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QFile>
#include <memory>

namespace http {

namespace {

// Never lets OpenSSL ask for a password on the terminal.
int passwordCallback(char *buf, int size, int, void *userdata)
{
    const QByteArray *password = static_cast<const QByteArray *>(userdata);
    // A password that would fill the buffer is refused, not truncated: with size 1024, 1023 bytes
    // pass and 1024 give 0.
    if (!password || password->isEmpty() || password->size() >= size)
        return 0;
    memcpy(buf, password->constData(), size_t(password->size()));
    return int(password->size());
}

using BioPtr = std::unique_ptr<BIO, decltype(&BIO_free)>;
using X509Ptr = std::unique_ptr<X509, decltype(&X509_free)>;
using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// The marker may stand anywhere, so PEM with explanatory text before it still counts; everything
// else is parsed as DER.
bool isPem(const QByteArray &data)
{
    return data.contains("-----BEGIN");
}

// The BIO reads the array's own memory without copying it, so `data` must outlive the returned
// pointer.
BioPtr memBio(const QByteArray &data)
{
    return BioPtr(BIO_new_mem_buf(data.constData(), int(data.size())), BIO_free);
}

// False means the file could not be opened. An empty file gives true and empty contents, which
// loadCredentials() treats as not set.
bool readFile(const QString &path, QByteArray &out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    out = file.readAll();
    return true;
}

// Reads a single certificate and gives null when parsing fails. The callback is passed even
// without a password, because OpenSSL's default one would prompt on the terminal.
X509Ptr loadCertificate(const QByteArray &data)
{
    BioPtr bio = memBio(data);
    X509 *cert = isPem(data) ? PEM_read_bio_X509(bio.get(), nullptr, passwordCallback, nullptr)
                             : d2i_X509_bio(bio.get(), nullptr);
    return X509Ptr(cert, X509_free);
}

// The password reaches only the PEM reader, through the callback's userdata; DER data is parsed
// without it.
KeyPtr loadKey(const QByteArray &data, QByteArray &password)
{
    BioPtr bio = memBio(data);
    EVP_PKEY *key = isPem(data) ? PEM_read_bio_PrivateKey(bio.get(), nullptr, passwordCallback, &password)
                                : d2i_PrivateKey_bio(bio.get(), nullptr);
    return KeyPtr(key, EVP_PKEY_free);
}

} // namespace

// The credentials of one exchange, loaded before the connection and installed on the
// TLS context by libcurl's context callback.
struct HttpClient::Exchange {
    const CurlLibrary *api = nullptr;
    X509Ptr cert{nullptr, X509_free};
    KeyPtr key{nullptr, EVP_PKEY_free};
    // Extra certificates of a PFX, owned here; stays null for a separate certificate and key.
    STACK_OF(X509) *chain = nullptr;
    QStringList headerLines;
    QString statusText;
    QByteArray body;

    ~Exchange() { if (chain) sk_X509_pop_free(chain, X509_free); }

    // libcurl calls this inside easyPerform, before the handshake. A result other than CURLE_OK
    // ends the transfer and comes back as execute()'s transportErrorCode.
    static CURLcode installOnContext(CURL *, void *sslctx, void *userdata)
    {
        auto *self = static_cast<Exchange *>(userdata);
        SSL_CTX *ctx = static_cast<SSL_CTX *>(sslctx);
        if (!self->cert)
            return CURLE_OK;
        const CurlLibrary &api = *self->api;
        // A separately supplied key that does not belong to the certificate is detected here, not
        // by loadCredentials(), which only parses the two.
        if (api.sslUseCertificate(ctx, self->cert.get()) != 1 || api.sslUsePrivateKey(ctx, self->key.get()) != 1
            || api.sslCheckPrivateKey(ctx) != 1)
            return CURLE_SSL_CERTPROBLEM;
        // SSL_CTX_add1_chain_cert, through the library's own entry point.
        for (int i = 0; self->chain && i < sk_X509_num(self->chain); ++i)
            api.sslCtrl(ctx, SSL_CTRL_CHAIN_CERT, 1, sk_X509_value(self->chain, i));
        return CURLE_OK;
    }

    // libcurl hands over one complete header line per call; returning a length other than the one
    // received would abort the transfer.
    static size_t onHeader(char *data, size_t size, size_t count, void *userdata)
    {
        auto *self = static_cast<Exchange *>(userdata);
        const size_t length = size * count;
        QString line = QString::fromLatin1(data, qsizetype(length)).trimmed();
        if (line.startsWith(QLatin1String("HTTP/"))) {
            // A new status line (after 100 Continue or a proxy's answer): start over.
            self->headerLines.clear();
            // "HTTP/1.1 404 Not Found" splits into four parts, and those from index 2 give "Not
            // Found"; "HTTP/1.1 200" has two and gives an empty text.
            const QStringList parts = line.split(' ');
            self->statusText = parts.size() > 2 ? QStringList(parts.mid(2)).join(' ') : QString();
        } else if (!line.isEmpty()) {
            self->headerLines.append(line);
        }
        return length;
    }

    static size_t onBody(char *data, size_t size, size_t count, void *userdata)
    {
        auto *self = static_cast<Exchange *>(userdata);
        // The body arrives in pieces of arbitrary size, so each is appended as raw bytes.
        self->body.append(data, qsizetype(size * count));
        return size * count;
    }

    // Empty when the credentials loaded (or none were set), else why not.
    QString loadCredentials(const HttpClient &c)
    {
        QByteArray password = c.keyPassword.toUtf8();
        QByteArray pfx = c.pfx;
        if (pfx.isEmpty() && !c.pfxFile.isEmpty() && !readFile(c.pfxFile, pfx))
            return QStringLiteral("Arquivo PFX não encontrado: %1").arg(c.pfxFile);
        // Once there is PFX data this branch returns either way, so a bad PFX never falls back to
        // the certificate and key.
        if (!pfx.isEmpty()) {
            BioPtr bio = memBio(pfx);
            PKCS12 *p12 = d2i_PKCS12_bio(bio.get(), nullptr);
            X509 *x = nullptr;
            EVP_PKEY *k = nullptr;
            // The parser writes the extra certificates straight into the member, so the destructor
            // frees them even when the checks below fail.
            const bool ok = p12 && PKCS12_parse(p12, password.constData(), &k, &x, &chain) == 1;
            PKCS12_free(p12);
            // Ownership is taken before the result is tested, so a PFX holding only a key or only
            // a certificate is released on the error path.
            cert.reset(x);
            key.reset(k);
            if (!ok || !cert || !key)
                return QStringLiteral("Não foi possível abrir o PFX (senha incorreta ou arquivo inválido)");
            return {};
        }
        QByteArray certData = c.certificate, keyData = c.privateKey;
        if (certData.isEmpty() && !c.certificateFile.isEmpty() && !readFile(c.certificateFile, certData))
            return QStringLiteral("Arquivo de certificado não encontrado: %1").arg(c.certificateFile);
        if (keyData.isEmpty() && !c.privateKeyFile.isEmpty() && !readFile(c.privateKeyFile, keyData))
            return QStringLiteral("Arquivo de chave privada não encontrado: %1").arg(c.privateKeyFile);
        // No credentials at all is a valid setup; just one half of the pair is refused below.
        if (certData.isEmpty() && keyData.isEmpty())
            return {};
        if (certData.isEmpty() || keyData.isEmpty())
            return QStringLiteral("Certificado do cliente sem a chave privada correspondente, ou o contrário");
        cert = loadCertificate(certData);
        if (!cert)
            return QStringLiteral("Certificado do cliente inválido");
        key = loadKey(keyData, password);
        if (!key)
            return QStringLiteral("Chave privada inválida ou senha incorreta");
        return {};
    }
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() = default;

// Leaves the answer of the last exchange alone; execute() resets that itself.
void HttpClient::clear()
{
    headers.clear();
    document.clear();
    mimeType = QStringLiteral("text/html");
    userName.clear();
    password.clear();
}

// Call this before switching to another kind of credential: leftover contents would win over a new
// file, and a leftover PFX over a new certificate.
void HttpClient::clearCredentials()
{
    certificate.clear();
    privateKey.clear();
    pfx.clear();
    certificateFile.clear();
    privateKeyFile.clear();
    pfxFile.clear();
    keyPassword.clear();
}

bool HttpClient::execute(const QString &method, const QString &url)
{
    // Reset first, so that the early returns below cannot leave values of a previous exchange.
    resultCode = 0;
    resultString.clear();
    responseHeaders.clear();
    responseBody.clear();
    transportError.clear();
    transportErrorCode = 0;
    clientCertificatePresented = false;

    const CurlLibrary *api = curlLibrary(transportError);
    if (!api) {
        transportErrorCode = CURLE_FAILED_INIT;
        return false;
    }
    Exchange exchange;
    exchange.api = api;
    if (const QString problem = exchange.loadCredentials(*this); !problem.isEmpty()) {
        transportError = problem;
        transportErrorCode = CURLE_SSL_CERTPROBLEM;
        // OpenSSL's error queue belongs to the thread; entries left in it could be taken for
        // failures of a later TLS call.
        ERR_clear_error();
        return false;
    }
    // Tells that credentials were loaded for this exchange, and stays true if the transfer then
    // fails.
    clientCertificatePresented = bool(exchange.cert);

    // Declared after `exchange`, so the handle, which holds pointers to it, is destroyed first.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(api->easyInit(), api->easyCleanup);
    CURL *h = curl.get();
    const QByteArray urlBytes = url.toUtf8();
    const QByteArray methodBytes = method.toUpper().toLatin1();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    api->easySetopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    api->easySetopt(h, CURLOPT_URL, urlBytes.constData());
    // libcurl would otherwise accept the other schemes it was built with, such as file or ftp.
    api->easySetopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    api->easySetopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its time-outs, which does not suit a program with
    // threads.
    api->easySetopt(h, CURLOPT_NOSIGNAL, 1L);
    // The reason text read by onHeader() exists only in HTTP/1.x status lines. The cast matters
    // because the variadic setopt reads a long.
    api->easySetopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    api->easySetopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    api->easySetopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray trustStore = trustStoreFile.toLocal8Bit();
    if (!trustStore.isEmpty())
        api->easySetopt(h, CURLOPT_CAINFO, trustStore.constData());
    if (exchange.cert) {
        api->easySetopt(h, CURLOPT_SSL_CTX_FUNCTION, &Exchange::installOnContext);
        api->easySetopt(h, CURLOPT_SSL_CTX_DATA, &exchange);
    }
    // The first limit covers the whole exchange, connecting included: 5000 ends it after five
    // seconds at the latest. Negative values act like 0.
    if (timeoutMs > 0) {
        api->easySetopt(h, CURLOPT_TIMEOUT_MS, long(timeoutMs));
        api->easySetopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(timeoutMs));
    }
    QByteArray proxyUrl, proxyAuth;
    if (!proxy.host.trimmed().isEmpty()) {
        // Host " gate " with port "8080" gives "gate:8080"; without a port the host goes alone and
        // libcurl picks its default.
        proxyUrl = (proxy.host.trimmed() + (proxy.port.trimmed().isEmpty() ? QString() : ":" + proxy.port.trimmed())).toUtf8();
        api->easySetopt(h, CURLOPT_PROXY, proxyUrl.constData());
        if (!proxy.user.isEmpty()) {
            proxyAuth = (proxy.user + ":" + proxy.pass).toUtf8();
            api->easySetopt(h, CURLOPT_PROXYUSERPWD, proxyAuth.constData());
        }
    }
    QByteArray basicAuth;
    if (!userName.isEmpty()) {
        // libcurl splits this at the first colon, so the password may contain colons but the user
        // name must not.
        basicAuth = (userName + ":" + password).toUtf8();
        api->easySetopt(h, CURLOPT_USERPWD, basicAuth.constData());
    }

    curl_slist *list = nullptr;
    std::vector<QByteArray> headerBytes;
    const bool sendsBody = methodBytes != "GET" && methodBytes != "HEAD";
    auto addHeader = [&](const QByteArray &line) {
        headerBytes.push_back(line);
        list = api->slistAppend(list, headerBytes.back().constData());
    };
    for (const QString &line : headers)
        addHeader(line.toUtf8());
    // The type is added to the caller's lines without looking for one there, so it should be set
    // through mimeType and not in `headers`.
    if (sendsBody && !document.isEmpty())
        addHeader("Content-Type: " + mimeType.toUtf8());
    // An empty value removes the header. libcurl could otherwise announce a larger body with
    // "Expect: 100-continue" and wait for the server's consent.
    addHeader("Expect:");
    api->easySetopt(h, CURLOPT_HTTPHEADER, list);

    if (methodBytes == "GET") {
        api->easySetopt(h, CURLOPT_HTTPGET, 1L);
    } else if (methodBytes == "HEAD") {
        api->easySetopt(h, CURLOPT_NOBODY, 1L);
    } else {
        // libcurl keeps this pointer without copying, so `document` must not change until
        // easyPerform returns. The explicit size lets the body contain zero bytes.
        api->easySetopt(h, CURLOPT_POSTFIELDS, document.constData());
        api->easySetopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(document.size()));
        if (methodBytes != "POST")
            api->easySetopt(h, CURLOPT_CUSTOMREQUEST, methodBytes.constData());
    }
    api->easySetopt(h, CURLOPT_HEADERFUNCTION, &Exchange::onHeader);
    api->easySetopt(h, CURLOPT_HEADERDATA, &exchange);
    api->easySetopt(h, CURLOPT_WRITEFUNCTION, &Exchange::onBody);
    api->easySetopt(h, CURLOPT_WRITEDATA, &exchange);

    const CURLcode rc = api->easyPerform(h);
    // Freed before the result is tested, so both paths release it; the handle needed the list
    // until the transfer ended.
    api->slistFreeAll(list);
    // Only transport failures land here: a 404 or 500 answer is CURLE_OK, and execute() returns
    // true with that resultCode.
    if (rc != CURLE_OK) {
        transportErrorCode = int(rc);
        // The buffer holds the more specific message when libcurl wrote one; it was zeroed, so its
        // first byte tells.
        transportError = QString::fromUtf8(errorBuffer[0] ? errorBuffer : api->easyStrerror(rc));
        ERR_clear_error();
        return false;
    }
    long status = 0;
    api->easyGetinfo(h, CURLINFO_RESPONSE_CODE, &status);
    resultCode = int(status);
    resultString = exchange.statusText;
    responseHeaders = exchange.headerLines;
    responseBody = exchange.body;
    return true;
}

} // namespace http
