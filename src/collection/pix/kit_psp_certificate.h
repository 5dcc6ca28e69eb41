#pragma once
// A provider that presents a client certificate and private key, or a PFX bundle, on
// the TLS connection, and holds the OAuth client id and secret.

#include "src/collection/pix/pix_cd_psp.h"

namespace quira::collection {

class TKitPSPCertificate : public TPixCDPSP {
public:
    TKitPSPCertificate();
    QString className() const override { return QStringLiteral("TKitPSPCertificate"); }

    // The last one set of a file path and its content wins.
    const QString &ArquivoCertificado() const { return m_arquivoCertificado; }
    const QString &ArquivoChavePrivada() const { return m_arquivoChavePrivada; }
    const QString &ArquivoPFX() const { return m_arquivoPFX; }
    const QByteArray &Certificado() const { return m_certificado; }
    const QByteArray &ChavePrivada() const { return m_chavePrivada; }
    const QByteArray &PFX() const { return m_pfx; }
    void setArquivoCertificado(const QString &path);
    void setArquivoChavePrivada(const QString &path);
    void setArquivoPFX(const QString &path);
    void setCertificado(const QByteArray &content);
    void setChavePrivada(const QByteArray &content);
    void setPFX(const QByteArray &content);
    // Opens the PFX, or an encrypted private key; held scrambled.
    QString SenhaPFX() const;
    void setSenhaPFX(const QString &value);

    void ConfigurarHeaders(const QString &Method, const QString &AURL) override;
    virtual bool DeveAnexarPFX(const QString &Method, const QString &AURL);
    virtual bool DeveAnexarCertificado(const QString &Method, const QString &AURL);
    virtual bool DeveAnexarChavePrivada(const QString &Method, const QString &AURL);

    QStringList segredos() const override;

protected:
    QString resumoTLS() const override;

private:
    QString fK;
    QString m_arquivoCertificado, m_arquivoChavePrivada, m_arquivoPFX;
    QByteArray m_senhaPFX, m_certificado, m_chavePrivada, m_pfx;
};

} // namespace quira::collection
