#pragma once
// The kit's OpenSSL utility: loads a private key (PEM or DER, possibly encrypted),
// loads certificate text (PEM, X.509 DER or a PFX bundle), gives the key back as PEM
// and makes PKCS #10 certificate requests signed with SHA-512.

#include <QByteArray>
#include <QString>
#include <memory>

namespace pixkit {

enum class TKitOpenSSLCredential { crePubKey, crePrivKey, crePFX, creCertX09 };

struct CsrSubject {
    QString CN, O, OU, L, ST, C;
};

class TKitOpenSSLUtils {
public:
    TKitOpenSSLUtils();
    ~TKitOpenSSLUtils();
    TKitOpenSSLUtils(const TKitOpenSSLUtils &) = delete;
    TKitOpenSSLUtils &operator=(const TKitOpenSSLUtils &) = delete;

    // Each gives false (and keeps what was loaded before) when the data cannot be read.
    bool LoadPrivateKeyFromFile(const QString &path, const QString &password = {});
    bool LoadPrivateKeyFromString(const QByteArray &text, const QString &password = {});
    // PEM (key and/or certificate), X.509 DER or PFX data.
    bool LoadCertificateFromString(const QByteArray &data, const QString &password = {});

    bool hasPrivateKey() const;
    QByteArray PrivateKeyAsString() const;    // PEM, unencrypted; empty without a key
    QByteArray CertificateAsString() const;   // PEM; empty without a certificate

    // The request as PEM text. Throws EKitPixException "Chave privada não carregada"
    // when no key was loaded.
    QByteArray CreateCertificateSignRequest(const CsrSubject &subject) const;

    void Clear();

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace pixkit
