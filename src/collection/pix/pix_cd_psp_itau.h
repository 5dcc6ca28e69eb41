#pragma once
// Itaú's Pix API for receivables: OAuth client-credentials tokens, the client's own
// certificate on the TLS connection in production, and the certificate request and
// renewal with a PKCS #10 request.

#include "src/collection/pix/kit_psp_certificate.h"

#include "platform/pixkit/openssl_utils.h"

class QSettings;

namespace quira::collection {

// The three services of the bank and what secures the connection to them. They are
// settings of the installation (group "PixItau": "URLAutenticacao", "URLPix",
// "URLSandbox", "ArquivoCA" for the trust store and "SenhaChavePrivada" for a
// password-protected private key), never values in code.
struct TPixItauEnderecos {
    QString autenticacao;  // production: tokens and certificates
    QString pix;           // production: Pix API
    QString sandbox;       // every other environment
    QString arquivoCA;     // CA bundle that verifies the bank's servers; empty: the system's
    QString senhaChavePrivada;  // opens the client's private key when it is encrypted

    static TPixItauEnderecos lerDe(QSettings &settings);
    // What a new provider takes (the host sets it at start-up from its settings).
    static TPixItauEnderecos &padrao();
};

using TKitQuandoNecessitarCredencial =
    std::function<void(pixkit::TKitOpenSSLCredential TipoCredencial, QByteArray &Resposta)>;

class TPixCDPSPItau : public TKitPSPCertificate {
public:
    TPixCDPSPItau();
    QString className() const override { return QStringLiteral("TPixCDPSPItau"); }

    QString SandboxStatusCode;
    QString xCorrelationID;
    TKitQuandoNecessitarCredencial QuandoNecessitarCredenciais;
    TPixItauEnderecos Enderecos;

    QString ObterURLAmbiente(TKitPixCDAmbienteLoc Ambiente) override;
    void ConfigurarHeaders(const QString &Method, const QString &AURL) override;
    void ConfigurarParametrosConsulta(const QString &Method, const QString &EndPoint) override;
    void Autenticar() override;
    bool DeveAnexarCertificado(const QString &Method, const QString &AURL) override;
    bool DeveAnexarChavePrivada(const QString &Method, const QString &AURL) override;

    QString SolicitarCertificado(const QString &TokenTemporario);
    QString RenovarCertificado();
    QString GerarCertificadoCSR();

    QStringList segredos() const override;

private:
    bool producao() const;
    // Production takes only a client that shows its certificate and key: a request there
    // without them is refused by name before it goes out (the certificate request aside,
    // made before the client has one).
    void exigirCertificado(const QString &Method, const QString &AURL);
    QString base(bool servicoAutenticacao) const;
    QString urlToken() const;
    QString urlCertificado(const char *acao) const;
    QString ObterChavePrivada();
    [[noreturn]] void erroHttp(int code, const QString &url);
    QString enviarCSR(const QString &url);

    pixkit::TKitOpenSSLUtils fSSLUtils;
    QString m_tokenTemporario;
};

} // namespace quira::collection
