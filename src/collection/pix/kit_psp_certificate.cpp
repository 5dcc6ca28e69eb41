/*
 * Keeps the client certificate, private key, PFX bundle and their password, and hands them to the
 * HTTP client whenever headers are configured. Each credential is held either as a file path or as
 * content, and setting one form drops the other. A PFX takes precedence over the separate
 * certificate and key. The same class supplies the values the log has to mask and a summary of
 * what was attached.
 */
#include "src/collection/pix/kit_psp_certificate.h"

#include "src/collection/pix/log_mask.h"

#include "platform/pixkit/scrambler.h"

namespace quira::collection {

TKitPSPCertificate::TKitPSPCertificate() = default;

void TKitPSPCertificate::setArquivoCertificado(const QString &path)
{
    // Even an empty path drops the content, so setting an empty path removes the credential
    // altogether.
    m_arquivoCertificado = path.trimmed();
    m_certificado.clear();
}

void TKitPSPCertificate::setArquivoChavePrivada(const QString &path)
{
    m_arquivoChavePrivada = path.trimmed();
    m_chavePrivada.clear();
}

void TKitPSPCertificate::setArquivoPFX(const QString &path)
{
    m_arquivoPFX = path.trimmed();
    m_pfx.clear();
}

void TKitPSPCertificate::setCertificado(const QByteArray &content)
{
    m_certificado = content;
    m_arquivoCertificado.clear();
}

void TKitPSPCertificate::setChavePrivada(const QByteArray &content)
{
    m_chavePrivada = content;
    m_arquivoChavePrivada.clear();
}

void TKitPSPCertificate::setPFX(const QByteArray &content)
{
    m_pfx = content;
    m_arquivoPFX.clear();
}

QString TKitPSPCertificate::SenhaPFX() const
{
    return pixkit::unscramble(m_senhaPFX, fK);
}

void TKitPSPCertificate::setSenhaPFX(const QString &value)
{
    // An unchanged password keeps its present key and scrambled bytes.
    if (value == SenhaPFX())
        return;
    // The new key must be stored before scrambling and kept with the result, since SenhaPFX can
    // only read the bytes back with the key that made them.
    fK = pixkit::newScrambleKey();
    m_senhaPFX = pixkit::scramble(value, fK);
}

bool TKitPSPCertificate::DeveAnexarPFX(const QString &, const QString &)
{
    // The default answer ignores method and URL; a derived provider can override these three tests
    // to present a credential on some requests only.
    return !m_pfx.isEmpty() || !m_arquivoPFX.isEmpty();
}

bool TKitPSPCertificate::DeveAnexarCertificado(const QString &, const QString &)
{
    return !m_certificado.isEmpty() || !m_arquivoCertificado.isEmpty();
}

bool TKitPSPCertificate::DeveAnexarChavePrivada(const QString &, const QString &)
{
    return !m_chavePrivada.isEmpty() || !m_arquivoChavePrivada.isEmpty();
}

void TKitPSPCertificate::ConfigurarHeaders(const QString &Method, const QString &AURL)
{
    TPixCDPSP::ConfigurarHeaders(Method, AURL);
    http::HttpClient &h = Http();
    h.clearCredentials();  // each send decides afresh what it presents
    const QString senha = SenhaPFX();
    if (DeveAnexarPFX(Method, AURL)) {
        // Content goes before the path, though the setters leave at most one of the two filled.
        if (!m_pfx.isEmpty())
            h.pfx = m_pfx;
        else
            h.pfxFile = m_arquivoPFX;
        h.keyPassword = senha;
        // A PFX bundles certificate and key, so the separate pair is not offered beside it.
        return;
    }
    if (DeveAnexarCertificado(Method, AURL)) {
        if (!m_certificado.isEmpty())
            h.certificate = m_certificado;
        else
            h.certificateFile = m_arquivoCertificado;
        // The key is considered only once a certificate is attached; a key set on its own is not
        // presented. The password goes along only with a key.
        if (DeveAnexarChavePrivada(Method, AURL)) {
            if (!m_chavePrivada.isEmpty())
                h.privateKey = m_chavePrivada;
            else
                h.privateKeyFile = m_arquivoChavePrivada;
            h.keyPassword = senha;
        }
    }
}

QStringList TKitPSPCertificate::segredos() const
{
    QStringList list = TPixCDPSP::segredos();
    // RegistrarLog passes this list to mascararLog. Latin-1 maps each byte of the key to one
    // character, so the text matches a key logged the same way; entries under four characters,
    // such as an unset password, are skipped there.
    list << SenhaPFX() << QString::fromLatin1(m_chavePrivada);
    return list;
}

QString TKitPSPCertificate::resumoTLS() const
{
    // Contents are never written: only that they were set, and the file paths.
    QString out;
    // Read from the HTTP client rather than from the members, so the summary shows what is
    // attached to the request, not what is merely configured.
    const http::HttpClient &h = Http();
    if (!h.pfx.isEmpty())
        out += QStringLiteral("Http.Sock.SSL.PFX: ") + kLogMask + "\n";
    if (!h.privateKey.isEmpty())
        out += QStringLiteral("Http.Sock.SSL.PrivateKey: ") + kLogMask + "\n";
    if (!h.certificate.isEmpty())
        out += QStringLiteral("Http.Sock.SSL.Certificate: ") + kLogMask + "\n";
    if (!h.privateKeyFile.isEmpty())
        out += QStringLiteral("Http.Sock.SSL.PrivateKeyFile: ") + h.privateKeyFile + "\n";
    if (!h.certificateFile.isEmpty())
        out += QStringLiteral("Http.Sock.SSL.CertificateFile: ") + h.certificateFile + "\n";
    if (!h.pfxFile.isEmpty())
        out += QStringLiteral("Http.Sock.SSL.PFXFile: ") + h.pfxFile + "\n";
    return out;
}

} // namespace quira::collection
