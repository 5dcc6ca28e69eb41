#pragma once
// The abstract payment-service provider: one HTTP client, the request pipeline (clear,
// authenticate, build the URL, add headers, transmit, follow redirects, decompress,
// hand the answer to events), error decoding and the token life cycle. Every step is
// virtual so that a concrete provider may replace it.

#include "src/collection/pix/pix_values.h"

#include "platform/http/http_client.h"
#include "platform/pixkit/schemas.h"

#include <memory>

namespace quira::collection {

class TPixCDLoc;
class TKitPixEndPointLoc;

class TPixCDPSP {
public:
    TPixCDPSP();
    virtual ~TPixCDPSP();
    TPixCDPSP(const TPixCDPSP &) = delete;
    TPixCDPSP &operator=(const TPixCDPSP &) = delete;

    virtual QString className() const { return QStringLiteral("TPixCDPSP"); }
    QString Name;

    TKitPIXAPIVersion APIVersion = TKitPIXAPIVersion::ver262;
    TKitPSPScopes Scopes;
    bool IsBacen = true;

    const QString &ChavePIX() const { return m_chavePIX; }
    void setChavePIX(const QString &value);
    TKitPIXTipoChave TipoChave() const { return m_tipoChave; }
    void setTipoChave(TKitPIXTipoChave) {}

    QString ClientID() const;
    void setClientID(const QString &value);
    QString ClientSecret() const;
    void setClientSecret(const QString &value);

    TPixCDLoc *KitPixCD() const { return m_pixCD; }
    void setKitPixCD(TPixCDLoc *component);

    http::HttpClient &Http() { return m_http; }
    const http::HttpClient &Http() const { return m_http; }
    TKitPixEndPointLoc &epLoc() { return *m_epLoc; }

    bool Autenticado() const { return fpAutenticado; }
    const QDateTime &ValidadeToken() const { return fpValidadeToken; }

    TKitQuandoTransmitirHttp QuandoTransmitirHttp;
    TKitQuandoReceberRespostaHttp QuandoReceberRespostaHttp;
    TKitOnAntesAutenticar OnAntesAutenticar;
    TKitOnDepoisAutenticar OnDepoisAutenticar;

    virtual void Clear();
    virtual void Autenticar();
    virtual void VerificarValidadeToken();
    virtual void RenovarToken();
    virtual void VerificarAutenticacao();

    // For providers and endpoints.
    virtual QString ObterURLAmbiente(TKitPixCDAmbienteLoc Ambiente);
    virtual void ConfigurarHTTP();
    virtual void ConfigurarProxy();
    virtual void ConfigurarTimeOut();
    virtual void ConfigurarHeaders(const QString &Method, const QString &AURL);
    virtual void ConfigurarAutenticacao(const QString &Method, const QString &EndPoint);
    virtual void ConfigurarParametrosCaminho(const QString &Method, const QString &EndPoint);
    virtual void ConfigurarParametrosConsulta(const QString &Method, const QString &EndPoint);
    virtual void ConfigurarCorpo(const QString &Method, const QString &EndPoint, QByteArray &Body);
    virtual void LimparHTTP();
    virtual void PrepararHTTP();
    virtual bool AcessarEndPoint(const QString &Method, const QString &EndPoint, int &ResultCode,
                                 QByteArray &RespostaHttp);
    virtual QString CalcularURLEndPoint(const QString &Method, const QString &EndPoint);
    virtual QString CalcularCaminhoEndPoint(const QString &Method, const QString &EndPoint);
    virtual QString NomeDoEscopo(TKitPSPScope scope);
    // False when the last send failed at the transport level; ResultCode is then 0 and
    // UltimoErroTransporte() says why.
    virtual bool TransmitirHttp(const QString &AMethod, const QString &AURL, int &ResultCode,
                                QByteArray &RespostaHttp);
    virtual void TratarRetornoComErro(int ResultCode, const QByteArray &RespostaHttp,
                                      pixkit::TKitPIXProblema &Problema);
    virtual void CompletarProblemaHttp(pixkit::TKitPIXProblema &Problema);

    bool AutenticarPorEvento();
    QStringList &URLPathParams() { return m_pathParams; }
    TKitQueryParams &URLQueryParams() { return m_queryParams; }
    const QString &UltimoErroTransporte() const { return m_transportError; }

    // The protected endpoint hooks of providers (no property).
    TKitQuandoAcessarEndPoint fpQuandoAcessarEndPoint;
    TKitQuandoReceberRespostaEndPoint fpQuandoReceberRespostaEndPoint;

    // Values that must never reach the log in the clear.
    virtual QStringList segredos() const;
    // Lines of the log through the component when its level is above `threshold`.
    void log(int threshold, const QString &line);
    int nivelLog() const;
    void exigirComponente() const;
    template <class E>
    [[noreturn]] void raiseLogged(const E &error);

protected:
    virtual QString resumoTLS() const { return {}; }

    bool fpAutenticado = false;
    bool fpAutenticouManual = false;
    QString fpToken;
    QString fpRefreshToken;
    QDateTime fpValidadeToken;

private:
    friend class TPixCDLoc;
    void forgetComponent() { m_pixCD = nullptr; }
    bool sendOnce(QString &method, QString &url, int &ResultCode);
    // The Location of a redirect resolved against `url`; empty when it would leave the
    // server, drop to plain http or take another scheme.
    QString redirectTarget(const QString &url, const QString &location);

    QString m_chavePIX;
    TKitPIXTipoChave m_tipoChave = TKitPIXTipoChave::tchNenhuma;
    QByteArray m_clientID, m_clientSecret;
    QString m_k1, m_k2;
    TPixCDLoc *m_pixCD = nullptr;
    http::HttpClient m_http;
    std::unique_ptr<TKitPixEndPointLoc> m_epLoc;
    QStringList m_pathParams;
    TKitQueryParams m_queryParams;
    QString m_transportError;
};

} // namespace quira::collection

#include "src/collection/pix/pix_cd_loc.h"

template <class E>
void quira::collection::TPixCDPSP::raiseLogged(const E &error)
{
    if (m_pixCD)
        m_pixCD->raiseLogged(error);
    throw error;
}
