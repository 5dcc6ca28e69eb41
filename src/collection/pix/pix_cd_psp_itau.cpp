/*
 * Connects the generic Pix provider to Itaú: it picks production or sandbox addresses, obtains the
 * OAuth token and requests or renews the client certificate. The component's Ambiente decides the
 * address, the path, the extra headers and whether a certificate is needed. Token and certificate
 * calls fill the shared HTTP client and use the inherited TransmitirHttp, which calls back into
 * ConfigurarHeaders here before each send. Certificate calls first load the private key into
 * fSSLUtils and build a signing request from the component's data.
 */
#include "src/collection/pix/pix_cd_psp_itau.h"

#include "src/collection/pix/pix_cd_loc.h"

#include "platform/rtl/clock.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QUuid>

namespace quira::collection {

// Missing entries become empty strings without an error here; base() reports an empty address when
// it is first needed. The password is the one value not trimmed, since spaces may belong to it.
TPixItauEnderecos TPixItauEnderecos::lerDe(QSettings &settings)
{
    settings.beginGroup(QStringLiteral("PixItau"));
    TPixItauEnderecos out;
    out.autenticacao = settings.value(QStringLiteral("URLAutenticacao")).toString().trimmed();
    out.pix = settings.value(QStringLiteral("URLPix")).toString().trimmed();
    out.sandbox = settings.value(QStringLiteral("URLSandbox")).toString().trimmed();
    out.arquivoCA = settings.value(QStringLiteral("ArquivoCA")).toString().trimmed();
    out.senhaChavePrivada = settings.value(QStringLiteral("SenhaChavePrivada")).toString();
    // Must pair with beginGroup, or later reads from the same settings object would stay inside
    // the group.
    settings.endGroup();
    return out;
}

// One instance shared by the whole process. What is stored in it before a provider is constructed
// is what that provider starts with.
TPixItauEnderecos &TPixItauEnderecos::padrao()
{
    static TPixItauEnderecos enderecos;
    return enderecos;
}

TPixCDPSPItau::TPixCDPSPItau() : Enderecos(TPixItauEnderecos::padrao()) {}

// Without a component this is false, so the sandbox addresses apply.
bool TPixCDPSPItau::producao() const
{
    return KitPixCD() && KitPixCD()->Ambiente == TKitPixCDAmbienteLoc::ambProducao;
}

// The sandbox has one address for both services, while production separates authentication from
// Pix. Trailing slashes are removed because the callers append paths that begin with one.
QString TPixCDPSPItau::base(bool servicoAutenticacao) const
{
    QString url = producao() ? (servicoAutenticacao ? Enderecos.autenticacao : Enderecos.pix) : Enderecos.sandbox;
    // Chosen by the same conditions as the address, so that the error names the entry to correct;
    // the two expressions must change together.
    const QString setting = producao() ? (servicoAutenticacao ? QStringLiteral("PixItau/URLAutenticacao")
                                                              : QStringLiteral("PixItau/URLPix"))
                                       : QStringLiteral("PixItau/URLSandbox");
    if (url.isEmpty())
        throw EKitPixHttpException(QStringLiteral("Endereço do serviço Pix do Itaú não configurado (%1)").arg(setting));
    // The client's secret and the payer's data never travel in clear.
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw EKitPixHttpException(
            QStringLiteral("Endereço do serviço Pix do Itaú recusado (%1 = %2): o PSP só é acessado por https://")
                .arg(setting, url));
    while (url.endsWith('/'))
        url.chop(1);
    return url;
}

// The argument selects the path, but base() selects the host from the component. They agree when
// CalcularURLEndPoint calls, as it passes the component's own Ambiente.
QString TPixCDPSPItau::ObterURLAmbiente(TKitPixCDAmbienteLoc Ambiente)
{
    if (Ambiente == TKitPixCDAmbienteLoc::ambProducao)
        return base(false) + QStringLiteral("/pix_recebimentos/v2");
    return base(false) + QStringLiteral("/sandboxapi/pix_recebimentos_ext_v2/v2");
}

QString TPixCDPSPItau::urlToken() const
{
    return base(true) + (producao() ? QStringLiteral("/as/token.oauth2") : QStringLiteral("/api/jwt"));
}

QString TPixCDPSPItau::urlCertificado(const char *acao) const
{
    return base(true) + (producao() ? QStringLiteral("/seguranca/v1/certificado/")
                                    : QStringLiteral("/sandboxapi/seguranca/v1/certificado/")) +
           QLatin1String(acao);
}

// Stops a production request that lacks the certificate or its key, naming what is missing.
// Requests to "/solicitacao" are exempt, as they serve to obtain the certificate, and so are those
// that attach a PFX.
void TPixCDPSPItau::exigirCertificado(const QString &Method, const QString &AURL)
{
    if (!producao() || AURL.contains(QLatin1String("/solicitacao")) || DeveAnexarPFX(Method, AURL))
        return;
    QStringList faltam;
    // The inherited checks are called directly because the overrides below add the production and
    // "/solicitacao" conditions, which the test above has already settled.
    if (!TKitPSPCertificate::DeveAnexarCertificado(Method, AURL))
        faltam << QStringLiteral("o certificado do cliente (ArquivoCertificado)");
    if (!TKitPSPCertificate::DeveAnexarChavePrivada(Method, AURL))
        faltam << QStringLiteral("a sua chave privada (ArquivoChavePrivada)");
    if (!faltam.isEmpty())
        raiseLogged(EKitPSPException(
            QStringLiteral("Em produção o PSP só é acessado com o certificado do cliente: falta %1").arg(faltam.join(" e "))));
}

// Runs for each send, token requests and redirects included. An exception from the certificate
// check leaves TransmitirHttp before anything is sent.
void TPixCDPSPItau::ConfigurarHeaders(const QString &Method, const QString &AURL)
{
    // Production without the client's certificate would go out without it.
    exigirCertificado(Method, AURL);
    TKitPSPCertificate::ConfigurarHeaders(Method, AURL);
    Http().trustStoreFile = Enderecos.arquivoCA;
    QString id = xCorrelationID.trimmed();
    // With xCorrelationID blank each send gets its own identifier, so a redirected request carries
    // a different one from the first send.
    if (id.isEmpty())
        id = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    Http().headers.append(QStringLiteral("x-correlationID: ") + id);
    if (KitPixCD() && KitPixCD()->Ambiente == TKitPixCDAmbienteLoc::ambTeste && !fpToken.isEmpty())
        Http().headers.append(QStringLiteral("x-sandbox-token: ") + fpToken);
}

// Affects URLs built by CalcularURLEndPoint; the token and certificate calls pass their address
// straight to TransmitirHttp and do not get this parameter.
void TPixCDPSPItau::ConfigurarParametrosConsulta(const QString &Method, const QString &EndPoint)
{
    TKitPSPCertificate::ConfigurarParametrosConsulta(Method, EndPoint);
    // A simulated status means something only to the sandbox; production never gets it.
    if (!SandboxStatusCode.isEmpty() && !producao())
        URLQueryParams().setValue(QStringLiteral("status_code"), SandboxStatusCode);
}

// The certificate is attached in production alone, and not to "/solicitacao", where the bearer
// token identifies the client. DeveAnexarChavePrivada must keep the same conditions so that
// certificate and key go together.
bool TPixCDPSPItau::DeveAnexarCertificado(const QString &Method, const QString &AURL)
{
    return TKitPSPCertificate::DeveAnexarCertificado(Method, AURL) && producao() &&
           !AURL.contains(QLatin1String("/solicitacao"));
}

bool TPixCDPSPItau::DeveAnexarChavePrivada(const QString &Method, const QString &AURL)
{
    return TKitPSPCertificate::DeveAnexarChavePrivada(Method, AURL) && producao() &&
           !AURL.contains(QLatin1String("/solicitacao"));
}

// The temporary token travels in a header that sendOnce logs, so it has to be listed with the
// other secrets.
QStringList TPixCDPSPItau::segredos() const
{
    return TKitPSPCertificate::segredos() << m_tokenTemporario;
}

// Does not return: both branches throw, and the callers rely on that to treat the following lines
// as success. Code 0 stands for a transport failure, any other for an HTTP status.
void TPixCDPSPItau::erroHttp(int code, const QString &url)
{
    if (code == 0)
        raiseLogged(EKitPixHttpException(QStringLiteral("Falha de comunicação com o PSP: %1, Metodo: %2, URL: %3")
                                             .arg(UltimoErroTransporte(), QStringLiteral("POST"), url)));
    raiseLogged(EKitPixHttpException(
        QStringLiteral("Erro HTTP: %1, Metodo: %2, URL: %3").arg(code).arg(QStringLiteral("POST"), url)));
}

// Clears the client itself instead of calling PrepararHTTP, which would come back here through
// VerificarAutenticacao and recurse.
void TPixCDPSPItau::Autenticar()
{
    exigirComponente();
    LimparHTTP();
    const QString url = urlToken();
    TKitQueryParams form;
    form << QStringLiteral("grant_type=client_credentials") << QStringLiteral("client_id=") + ClientID()
         << QStringLiteral("client_secret=") + ClientSecret();
    Http().document = form.AsURL().toLatin1();
    Http().mimeType = QStringLiteral("application/x-www-form-urlencoded");
    int code = 0;
    QByteArray answer;
    const bool ok = TransmitirHttp(QStringLiteral("POST"), url, code, answer);
    // On a transport failure 0 is passed explicitly, because the receive event may have changed
    // the code.
    if (!ok || code != 200)
        erroHttp(ok ? code : 0, url);
    const QJsonObject json = QJsonDocument::fromJson(answer).object();
    const QString token = json.value(QStringLiteral("access_token")).toString().trimmed();
    if (token.isEmpty()) {
        fpToken.clear();
        raiseLogged(EKitPixHttpException(QStringLiteral("Erro de Autenticação")));
    }
    fpToken = token;
    fpRefreshToken = json.value(QStringLiteral("refresh_token")).toString();
    const QJsonValue expires = json.value(QStringLiteral("expires_in"));
    // The lifetime is accepted as a number or as text, so 300 and "300" both give five minutes. An
    // absent or unreadable value gives 0.
    const qint64 seconds = expires.isString() ? expires.toString().toLongLong() : expires.toInteger();
    // Without a positive lifetime the date is reset to invalid, which VerificarValidadeToken takes
    // as no known expiry; an old date left here would trigger a renewal at each check.
    fpValidadeToken = seconds > 0 ? rtl::Clock::workstationNow().addSecs(seconds) : QDateTime();
    fpAutenticado = true;
}

// Expects the body, type and authorization to be set in the client already, and returns the answer
// as text.
QString TPixCDPSPItau::enviarCSR(const QString &url)
{
    int code = 0;
    QByteArray answer;
    const bool ok = TransmitirHttp(QStringLiteral("POST"), url, code, answer);
    if (!ok || code != 200)
        erroHttp(ok ? code : 0, url);
    return QString::fromUtf8(answer);
}

// Outside production the normal token is obtained first. In production that step is left out,
// because the token request would itself need the certificate being asked for.
QString TPixCDPSPItau::SolicitarCertificado(const QString &TokenTemporario)
{
    exigirComponente();
    if (!producao())
        VerificarAutenticacao();
    const QString url = urlCertificado("solicitacao");
    const QString csr = GerarCertificadoCSR();
    // Comes after authentication and CSR creation, so that nothing of a token request remains in
    // the client.
    LimparHTTP();
    // Kept in the field before sending so that segredos() covers it. When blank, the normal token
    // is used instead.
    m_tokenTemporario = TokenTemporario.trimmed();
    const QString bearer = m_tokenTemporario.isEmpty() ? fpToken : m_tokenTemporario;
    if (!bearer.isEmpty())
        Http().headers.prepend(QStringLiteral("Authorization:Bearer ") + bearer);
    Http().document = csr.toUtf8();
    Http().mimeType = QStringLiteral("text/plain");
    return enviarCSR(url);
}

// Unlike the first request, a renewal needs the current certificate in production, since its
// address is not exempt in exigirCertificado. The CSR is built early so that a missing property or
// key stops the call before PrepararHTTP.
QString TPixCDPSPItau::RenovarCertificado()
{
    exigirComponente();
    if (!producao())
        VerificarAutenticacao();
    const QString url = urlCertificado("renovacao");
    const QString csr = GerarCertificadoCSR();
    LimparHTTP();
    PrepararHTTP();
    // Must follow PrepararHTTP, whose clearing would remove the Authorization header.
    ConfigurarAutenticacao(QStringLiteral("POST"), QStringLiteral("/renovacao"));
    Http().document = csr.toUtf8();
    Http().mimeType = QStringLiteral("text/plain");
    return enviarCSR(url);
}

// Tries the key file, then the key text, then the event, and stops at the first source available.
// A configured file that does not exist is passed over in favour of the next source.
QString TPixCDPSPItau::ObterChavePrivada()
{
    fSSLUtils.Clear();  // a key loaded for an earlier request must not sign this one
    const QString senha = SenhaPFX();
    if (!ArquivoChavePrivada().isEmpty() && QFileInfo::exists(ArquivoChavePrivada())) {
        fSSLUtils.LoadPrivateKeyFromFile(ArquivoChavePrivada(), senha);
    } else if (!ChavePrivada().isEmpty()) {
        fSSLUtils.LoadPrivateKeyFromString(ChavePrivada(), senha);
    } else if (QuandoNecessitarCredenciais) {
        QByteArray answer;
        QuandoNecessitarCredenciais(pixkit::TKitOpenSSLCredential::crePrivKey, answer);
        if (!answer.trimmed().isEmpty())
            fSSLUtils.LoadCertificateFromString(answer, senha);
    }
    return QString::fromLatin1(fSSLUtils.PrivateKeyAsString());
}

// Loads the key for its effect on fSSLUtils and ignores the returned text. Each required value is
// checked before the key, so a missing property is reported first, in the order of the table.
QString TPixCDPSPItau::GerarCertificadoCSR()
{
    exigirComponente();
    ObterChavePrivada();
    TPixCDLoc &pix = *KitPixCD();
    // The subject below reads these entries by index, for example 4 for OU and 2 for L, so
    // reordering the table would put values in the wrong fields without an error.
    const std::pair<QString, const char *> required[] = {
        {ClientID().trimmed(), "ClientID"},
        {pix.Recebedor().Nome().trimmed(), "KitPixCD.Recebedor.Nome"},
        {pix.Recebedor().Cidade().trimmed(), "KitPixCD.Recebedor.Cidade"},
        {pix.Recebedor().UF().trimmed(), "KitPixCD.Recebedor.UF"},
        {pix.DadosAutomacao().NomeAplicacao.trimmed(), "KitPixCD.DadosAutomacao.NomeAplicacao"},
    };
    for (const auto &[value, name] : required)
        if (value.isEmpty())
            throw EKitPSPException(QStringLiteral("Propriedade %1 não atribuida").arg(QLatin1String(name)));
    if (!fSSLUtils.hasPrivateKey())
        throw EKitPSPException(QStringLiteral(
            "Chave privada não carregada: informe ArquivoChavePrivada ou ChavePrivada (e a senha, quando protegida)"));
    pixkit::CsrSubject subject;
    subject.CN = required[0].first;
    subject.O = required[1].first;
    subject.OU = required[4].first;
    subject.L = required[2].first;
    subject.ST = required[3].first;
    subject.C = QStringLiteral("BR");
    return QString::fromLatin1(fSSLUtils.CreateCertificateSignRequest(subject));
}

} // namespace quira::collection
