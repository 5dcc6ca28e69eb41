/*
 * Holds one private key and one certificate, fills them from PEM, DER or PFX bytes, and writes
 * them back as PEM or uses the key to sign a certificate request. The loaders parse through a
 * memory BIO and hand each result to Data, which owns it and ignores null, so a failed load leaves
 * the earlier key or certificate in place. A key has to be loaded before a request is made.
 */
#include "platform/pixkit/openssl_utils.h"

#include "platform/pixkit/pix_exception.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QFile>

namespace pixkit {

namespace {

// Gives the password to OpenSSL as a byte count without a terminating zero; having a callback also
// keeps OpenSSL from prompting on the terminal. A buffer of 1024 bytes takes at most 1023 password
// bytes.
int passwordCallback(char *buf, int size, int, void *userdata)
{
    const QByteArray *password = static_cast<const QByteArray *>(userdata);
    if (!password || password->isEmpty() || password->size() >= size)
        return 0;
    memcpy(buf, password->constData(), size_t(password->size()));
    return int(password->size());
}

// Copies the bytes out, because the memory belongs to the BIO and goes away with BIO_free.
QByteArray bioText(BIO *bio)
{
    char *data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return QByteArray(data, qsizetype(length));
}

} // namespace

struct TKitOpenSSLUtils::Data {
    EVP_PKEY *key = nullptr;
    X509 *cert = nullptr;
    // Takes ownership and frees the key it replaces, so the caller must not free what it passed
    // in.
    void setKey(EVP_PKEY *k) { if (k) { EVP_PKEY_free(key); key = k; } }
    void setCert(X509 *c) { if (c) { X509_free(cert); cert = c; } }
    ~Data() { EVP_PKEY_free(key); X509_free(cert); }
};

TKitOpenSSLUtils::TKitOpenSSLUtils() : d(std::make_unique<Data>()) {}
TKitOpenSSLUtils::~TKitOpenSSLUtils() = default;

void TKitOpenSSLUtils::Clear()
{
    d = std::make_unique<Data>();
}

bool TKitOpenSSLUtils::hasPrivateKey() const
{
    return d->key != nullptr;
}

bool TKitOpenSSLUtils::LoadPrivateKeyFromFile(const QString &path, const QString &password)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return LoadPrivateKeyFromString(file.readAll(), password);
}

bool TKitOpenSSLUtils::LoadPrivateKeyFromString(const QByteArray &text, const QString &password)
{
    QByteArray pass = password.toUtf8();
    // The BIO reads the bytes in place without copying them, so text must outlive it.
    BIO *bio = BIO_new_mem_buf(text.constData(), int(text.size()));
    EVP_PKEY *key = text.contains("-----BEGIN") ? PEM_read_bio_PrivateKey(bio, nullptr, passwordCallback, &pass)
                                                : d2i_PrivateKey_bio(bio, nullptr);
    BIO_free(bio);
    // Empties this thread's OpenSSL error queue, so that a failed parse does not surface in a
    // later, unrelated call.
    ERR_clear_error();
    d->setKey(key);
    return key != nullptr;
}

bool TKitOpenSSLUtils::LoadCertificateFromString(const QByteArray &data, const QString &password)
{
    QByteArray pass = password.toUtf8();
    bool loaded = false;
    BIO *bio = BIO_new_mem_buf(data.constData(), int(data.size()));
    if (data.contains("-----BEGIN")) {
        if (X509 *cert = PEM_read_bio_X509(bio, nullptr, passwordCallback, &pass)) {
            d->setCert(cert);
            loaded = true;
        }
        // Reading the certificate moved the BIO forward; starting again from the first byte finds
        // a key that stands before the certificate as well as one after it.
        BIO_free(bio);
        bio = BIO_new_mem_buf(data.constData(), int(data.size()));
        if (EVP_PKEY *key = PEM_read_bio_PrivateKey(bio, nullptr, passwordCallback, &pass)) {
            d->setKey(key);
            loaded = true;
        }
    } else if (X509 *cert = d2i_X509_bio(bio, nullptr)) {
        d->setCert(cert);
        loaded = true;
    } else {
        // The X.509 attempt has consumed input, so the PFX attempt needs a fresh BIO.
        BIO_free(bio);
        bio = BIO_new_mem_buf(data.constData(), int(data.size()));
        if (PKCS12 *p12 = d2i_PKCS12_bio(bio, nullptr)) {
            EVP_PKEY *key = nullptr;
            X509 *cert = nullptr;
            // The last null leaves out any extra chain certificates. The key and certificate come
            // back owned by the caller and pass on to Data.
            if (PKCS12_parse(p12, pass.constData(), &key, &cert, nullptr) == 1) {
                d->setKey(key);
                d->setCert(cert);
                loaded = key || cert;
            }
            PKCS12_free(p12);
        }
    }
    BIO_free(bio);
    ERR_clear_error();
    return loaded;
}

QByteArray TKitOpenSSLUtils::PrivateKeyAsString() const
{
    if (!d->key)
        return {};
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, d->key, nullptr, nullptr, 0, nullptr, nullptr);
    QByteArray text = bioText(bio);
    BIO_free(bio);
    return text;
}

QByteArray TKitOpenSSLUtils::CertificateAsString() const
{
    if (!d->cert)
        return {};
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, d->cert);
    QByteArray text = bioText(bio);
    BIO_free(bio);
    return text;
}

QByteArray TKitOpenSSLUtils::CreateCertificateSignRequest(const CsrSubject &subject) const
{
    if (!d->key)
        throw EKitPixException(QStringLiteral("Chave privada não carregada"));
    X509_REQ *req = X509_REQ_new();
    X509_REQ_set_version(req, 0);
    // This name lives inside req and is released with it.
    X509_NAME *name = X509_REQ_get_subject_name(req);
    const std::pair<const char *, QString> entries[] = {
        {"CN", subject.CN}, {"O", subject.O}, {"OU", subject.OU},
        {"L", subject.L}, {"ST", subject.ST}, {"C", subject.C}};
    for (const auto &[field, value] : entries) {
        if (value.isEmpty())
            continue;
        const QByteArray utf8 = value.toUtf8();
        // -1 appends after the earlier entries and 0 starts a new name component, so the subject
        // keeps the array's order, from CN to C.
        X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()), -1, 0);
    }
    X509_REQ_set_pubkey(req, d->key);
    const bool signedOk = X509_REQ_sign(req, d->key, EVP_sha512()) > 0;
    QByteArray text;
    if (signedOk) {
        BIO *bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509_REQ(bio, req);
        text = bioText(bio);
        BIO_free(bio);
    }
    // Released before the throw below, so the failure path frees it too.
    X509_REQ_free(req);
    ERR_clear_error();
    if (!signedOk)
        throw EKitPixException(QStringLiteral("Não foi possível assinar a requisição de certificado"));
    return text;
}

} // namespace pixkit
