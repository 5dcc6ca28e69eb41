/*
 * Runs HTTP requests to a Pix payment-service provider over one shared client, m_http, and renews
 * the access token between them. PrepararHTTP comes first: it authenticates if needed and then
 * empties the client. With the body in place, AcessarEndPoint adds the token, builds the URL and
 * hands the request to TransmitirHttp, which sends it through sendOnce and does so again for
 * accepted redirects. Events between these steps may rewrite the address, the method, the status
 * or the answer. TratarRetornoComErro turns an error answer into a problem record and, on 401,
 * makes the next PrepararHTTP authenticate again.
 */
#include "src/collection/pix/pix_cd_psp.h"

#include "src/collection/pix/kit_pix_end_point.h"
#include "src/collection/pix/pix_cd_loc.h"

#include "platform/pixkit/decompress.h"
#include "platform/pixkit/scrambler.h"
#include "platform/rtl/clock.h"

#include <QUrl>

namespace quira::collection {

namespace {

// NomeDoEscopo indexes this table with the numeric value of TKitPSPScope, so the order must match
// the enum. A scope added or moved there needs the same change here, or names shift and the index
// may run past the end.
const char *const kScopeNames[] = {
    "cob.write", "cob.read", "cobv.write", "cobv.read", "lotecobv.write", "lotecobv.read",
    "pix.write", "pix.read", "webhook.write", "webhook.read", "payloadlocation.write",
    "payloadlocation.read"};

// The name is passed with its colon and matched as a case-insensitive prefix: "Location:" finds
// "location: /v2/cob" and yields "/v2/cob". The first match wins, and an absent header gives an
// empty string.
QString firstHeader(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines)
        if (line.startsWith(name, Qt::CaseInsensitive))
            return line.mid(name.size()).trimmed();
    return {};
}

} // namespace

// A new provider starts with read and write scopes for cob and pix; the others must be added
// through Scopes.
TPixCDPSP::TPixCDPSP()
    : Scopes(scopeBit(TKitPSPScope::scCobWrite) | scopeBit(TKitPSPScope::scCobRead) |
             scopeBit(TKitPSPScope::scPixWrite) | scopeBit(TKitPSPScope::scPixRead)),
      m_epLoc(std::make_unique<TKitPixEndPointLoc>(this))
{
}

// Defined here because the header only forward-declares TKitPixEndPointLoc, and the unique_ptr
// needs the complete type to delete it.
TPixCDPSP::~TPixCDPSP()
{
    // The line is logged while the link still stands; then the component drops its pointer, which
    // would otherwise dangle.
    if (m_pixCD) {
        m_pixCD->RegistrarLog(QStringLiteral("Removendo PSP: %1, Nome: %2").arg(className(), Name));
        m_pixCD->forgetPSP();
    }
}

// Moves the provider to another component, or detaches it when given null. m_pixCD is set before
// setPSP runs, so a call back into this method with the same component ends at the first test
// instead of recursing.
void TPixCDPSP::setKitPixCD(TPixCDLoc *component)
{
    if (component == m_pixCD)
        return;
    TPixCDLoc *old = m_pixCD;
    m_pixCD = nullptr;
    // The old component may already hold another provider, and that link must survive.
    if (old && old->PSP() == this)
        old->forgetPSP();
    m_pixCD = component;
    if (component)
        component->setPSP(this);
}

// The key type is derived from the value. An unrecognised key throws before either field changes,
// so the former key and its type stay paired.
void TPixCDPSP::setChavePIX(const QString &value)
{
    if (value == m_chavePIX)
        return;
    const TKitPIXTipoChave type = pixkit::detectarTipoChave(value);
    if (type == TKitPIXTipoChave::tchNenhuma)
        throw EKitPixException(QStringLiteral("Chave Inválida: %1").arg(value));
    m_chavePIX = value.trimmed();
    m_tipoChave = type;
}

// Both credentials are held scrambled, each under its own key, and are unscrambled at each call.
QString TPixCDPSP::ClientID() const
{
    return pixkit::unscramble(m_clientID, m_k1);
}

// Setting the same value again returns early and keeps the session. A new value clears
// fpAutenticado, because the current token was obtained with the old credentials.
void TPixCDPSP::setClientID(const QString &value)
{
    if (value == ClientID())
        return;
    // The key and the scrambled text must change together, since ClientID() combines the two.
    m_k1 = pixkit::newScrambleKey();
    m_clientID = pixkit::scramble(value, m_k1);
    fpAutenticado = false;
}

QString TPixCDPSP::ClientSecret() const
{
    return pixkit::unscramble(m_clientSecret, m_k2);
}

void TPixCDPSP::setClientSecret(const QString &value)
{
    if (value == ClientSecret())
        return;
    m_k2 = pixkit::newScrambleKey();
    m_clientSecret = pixkit::scramble(value, m_k2);
    fpAutenticado = false;
}

// Built afresh at each call, so it follows token renewals. A provider that holds further secrets
// appends them in its override.
QStringList TPixCDPSP::segredos() const
{
    return {fpToken, fpRefreshToken, ClientSecret()};
}

int TPixCDPSP::nivelLog() const
{
    return m_pixCD ? m_pixCD->NivelLog : 1;
}

// The comparison is strict: a line with threshold 2 is written from NivelLog 3 upwards, and the
// default level 1 shows none of the lines with threshold 1. Without a component the line is
// dropped.
void TPixCDPSP::log(int threshold, const QString &line)
{
    if (m_pixCD && m_pixCD->NivelLog > threshold)
        m_pixCD->RegistrarLog(line, 1);
}

void TPixCDPSP::exigirComponente() const
{
    if (!m_pixCD)
        throw EKitPixException(QStringLiteral("Componente KitPSP não atribuido"));
}

// The base class knows no addresses, so a provider that builds URLs through CalcularURLEndPoint
// has to override this.
QString TPixCDPSP::ObterURLAmbiente(TKitPixCDAmbienteLoc)
{
    throw EKitPixHttpException(
        QStringLiteral("Método %1 não implementado na Classe %2").arg(QStringLiteral("ObterURLAmbiente"), className()));
}

// sendOnce calls this before each send, redirects included, so a proxy or time-out changed on the
// component takes effect at the next send.
void TPixCDPSP::ConfigurarHTTP()
{
    log(2, QStringLiteral("ConfigurarHTTP"));
    ConfigurarProxy();
    ConfigurarTimeOut();
}

void TPixCDPSP::ConfigurarProxy()
{
    log(3, QStringLiteral("ConfigurarProxy"));
    if (!m_pixCD)
        return;
    const TKitHttpProxy &p = m_pixCD->Proxy();
    m_http.proxy = {p.Host, p.Port, p.User, p.Pass};
}

void TPixCDPSP::ConfigurarTimeOut()
{
    log(3, QStringLiteral("ConfigurarTimeOut"));
    if (m_pixCD && m_pixCD->TimeOut != 0)
        m_http.timeoutMs = m_pixCD->TimeOut;
}

// Appends to the list without looking for an earlier entry. TransmitirHttp therefore restores the
// caller's headers before it follows a redirect; otherwise they would pile up.
void TPixCDPSP::ConfigurarHeaders(const QString &Method, const QString &AURL)
{
    log(2, QStringLiteral("ConfigurarHeaders( %1, %2 )").arg(Method, AURL));
    // Only what zlib can decode is offered; "compress" (LZW) is not.
    m_http.headers.append(QStringLiteral("Accept-Encoding: gzip, deflate"));
}

// Uses the token as it stands, so authentication must come first. With an empty token the request
// goes out without an Authorization header.
void TPixCDPSP::ConfigurarAutenticacao(const QString &Method, const QString &EndPoint)
{
    log(2, QStringLiteral("ConfigurarAutenticacao( %1, %2 )").arg(Method, EndPoint));
    if (!fpToken.isEmpty())
        m_http.headers.prepend(QStringLiteral("Authorization:Bearer ") + fpToken);
}

// These defaults add nothing. CalcularURLEndPoint calls the first two so that a provider can fill
// the path and query parameters before they are appended.
void TPixCDPSP::ConfigurarParametrosCaminho(const QString &, const QString &) {}
void TPixCDPSP::ConfigurarParametrosConsulta(const QString &, const QString &) {}
void TPixCDPSP::ConfigurarCorpo(const QString &, const QString &, QByteArray &) {}

void TPixCDPSP::LimparHTTP()
{
    log(2, QStringLiteral("LimparHTTP"));
    m_http.clear();
    m_pathParams.clear();
    m_queryParams.clear();
}

// Authentication must precede the clearing: a provider may send its token request through the same
// client, and the body and headers of that request must not leak into the next one.
void TPixCDPSP::PrepararHTTP()
{
    log(2, QStringLiteral("PrepararHTTP"));
    exigirComponente();
    VerificarAutenticacao();
    LimparHTTP();
}

QString TPixCDPSP::CalcularCaminhoEndPoint(const QString &, const QString &EndPoint)
{
    return EndPoint.trimmed();
}

// Joins the base address, the end point, the path parameters and the query. A base ending in
// "/v2/" with end point "/cob" and parameter "abc" ends in "/v2/cob/abc". No slash is put between
// base and end point, so the end point must bring its own. Without a component the test
// environment is used.
QString TPixCDPSP::CalcularURLEndPoint(const QString &Method, const QString &EndPoint)
{
    log(3, QStringLiteral("CalcularURLEndPoint( %1, %2 )").arg(Method, EndPoint));
    const QString path = CalcularCaminhoEndPoint(Method, EndPoint);
    QString url = ObterURLAmbiente(m_pixCD ? m_pixCD->Ambiente : TKitPixCDAmbienteLoc::ambTeste);
    while (url.endsWith('/'))
        url.chop(1);
    url += path;
    ConfigurarParametrosCaminho(Method, EndPoint);
    ConfigurarParametrosConsulta(Method, EndPoint);
    for (const QString &param : m_pathParams) {
        if (!url.endsWith('/'))
            url += '/';
        QString encoded = percentEncode(param);
        while (encoded.endsWith('/'))
            encoded.chop(1);
        url += encoded;
    }
    const QString query = m_queryParams.AsURL();
    if (!query.isEmpty())
        url += "?" + query;
    log(3, QStringLiteral("  ") + url);
    return url;
}

QString TPixCDPSP::NomeDoEscopo(TKitPSPScope scope)
{
    return QLatin1String(kScopeNames[int(scope)]);
}

// Expects a client already prepared and holding the body, since it does not call PrepararHTTP
// itself. The result tells whether the transport worked, not whether the provider accepted the
// request: a 404 still returns true.
bool TPixCDPSP::AcessarEndPoint(const QString &Method, const QString &EndPoint, int &ResultCode,
                                QByteArray &RespostaHttp)
{
    RespostaHttp.clear();
    log(1, QStringLiteral("AcessarEndPoint( %1, %2 )").arg(Method, EndPoint));
    ConfigurarAutenticacao(Method, EndPoint);
    QString url = CalcularURLEndPoint(Method, EndPoint);
    QString method = Method;
    if (fpQuandoAcessarEndPoint) {
        log(2, QStringLiteral("ChamarEventoQuandoAcessarEndPoint( %1, %2, %3 )").arg(EndPoint, url, method));
        const QString oldUrl = url, oldMethod = method;
        // The event does not receive the body, but a handler can change it through Http(), so a
        // copy is kept to detect that.
        const QByteArray oldBody = m_http.document;
        fpQuandoAcessarEndPoint(EndPoint, url, method);
        if (url != oldUrl)
            log(2, QStringLiteral("  URL modificada: %1 -> %2").arg(oldUrl, url));
        if (method != oldMethod)
            log(2, QStringLiteral("  Method modificado: %1 -> %2").arg(oldMethod, method));
        if (m_http.document != oldBody)
            log(2, nivelLog() > 3 ? QStringLiteral("  Body Original:\n") + QString::fromUtf8(oldBody)
                                  : QStringLiteral("  Body Modificado"));
    }
    const bool ok = TransmitirHttp(method, url, ResultCode, RespostaHttp);
    if (fpQuandoReceberRespostaEndPoint) {
        log(2, QStringLiteral("ChamarEventoQuandoReceberRespostaEndPoint( %1, %2 )").arg(EndPoint, method));
        const int oldCode = ResultCode;
        const QByteArray oldAnswer = RespostaHttp;
        fpQuandoReceberRespostaEndPoint(EndPoint, url, method, ResultCode, RespostaHttp);
        if (ResultCode != oldCode)
            log(2, QStringLiteral("  ResultCode modificado: %1 -> %2").arg(oldCode).arg(ResultCode));
        if (RespostaHttp != oldAnswer)
            log(2, nivelLog() > 3 ? QStringLiteral("  RespostaHttp Original:\n") + QString::fromUtf8(oldAnswer)
                                  : QStringLiteral("  RespostaHTTP Modificada:"));
    }
    log(1, QStringLiteral("  ResultCode:%1").arg(ResultCode));
    log(2, QStringLiteral("  RespostaHttp: ") + QString::fromUtf8(RespostaHttp));
    return ok;
}

// Performs one send. The method and URL are passed by reference so that a change made by the event
// reaches the caller, which resolves the next redirect against the address really used.
bool TPixCDPSP::sendOnce(QString &method, QString &url, int &ResultCode)
{
    ConfigurarHTTP();
    ConfigurarHeaders(method, url);
    if (QuandoTransmitirHttp) {
        log(2, QStringLiteral("ChamarEventoQuandoTransmitirHttp( %1, %2 )").arg(url, method));
        const QString oldUrl = url, oldMethod = method;
        // The handler gets a copy of the body, so editing that argument's data does not alter what
        // is sent.
        QuandoTransmitirHttp(url, method, m_http.headers, QByteArray(m_http.document));
        if (url != oldUrl)
            log(2, QStringLiteral("  URL modificada: %1 -> %2").arg(oldUrl, url));
        if (method != oldMethod)
            log(2, QStringLiteral("  Method modificado: %1 -> %2").arg(oldMethod, method));
    }
    log(2, QStringLiteral("  Req.Headers:\n") + m_http.headers.join('\n'));
    log(2, QStringLiteral("  Req.Body:\n") + QString::fromUtf8(m_http.document));
    if (nivelLog() > 3 && m_pixCD) {
        const QString tls = resumoTLS();
        if (!tls.isEmpty())
            m_pixCD->RegistrarLog("\n" + tls, 4);
    }
    // The token, the client's secret and the payer's data travel only over TLS, whatever
    // an address or an event gave.
    const bool secure = QUrl(url).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    // The scheme is tested after the event has run, because the event may have replaced the URL.
    // When it is not https, execute() is not called at all.
    const bool ok = secure && m_http.execute(method, url);
    // A failed send reports 0 rather than a status left in the client, so callers can tell it from
    // an HTTP answer.
    ResultCode = ok ? m_http.resultCode : 0;
    m_transportError = ok ? QString()
                     : secure ? m_http.transportError
                              : QStringLiteral("o PSP só é acessado por https://, e o endereço %1 não o é").arg(url);
    log(1, QStringLiteral("  ResultCode: %1 - %2").arg(ResultCode).arg(ok ? m_http.resultString : m_transportError));
    log(3, QStringLiteral("  Sock.LastError: %1").arg(m_http.transportErrorCode));
    log(3, QStringLiteral("  Resp.Headers:\n") + m_http.responseHeaders.join('\n'));
    return ok;
}

QString TPixCDPSP::redirectTarget(const QString &url, const QString &location)
{
    const QUrl current(url);
    QString value = location;
    const QString lower = value.toLower();
    if (lower.startsWith(QLatin1String("www.")))
        value = "https://" + value;
    else if (lower.startsWith(QLatin1String("ftp://")))
        return {};
    // A relative location such as "/v2/cob/1" takes scheme, host and port from the current URL. In
    // the test below, port(443) makes a missing port equal to an explicit 443.
    const QUrl target = current.resolved(QUrl(value));
    // A redirect carries the token and the body: it may only stay on this server,
    // over https.
    if (target.scheme().toLower() != QLatin1String("https") || current.scheme().toLower() != QLatin1String("https") ||
        target.host().compare(current.host(), Qt::CaseInsensitive) != 0 || target.port(443) != current.port(443))
        return {};
    return target.toString(QUrl::FullyEncoded);
}

// Sends the request, follows redirects, unpacks the answer and lets the event see the result. The
// event also runs after a failed send and may then replace the 0 in ResultCode, so the return
// value is the reliable sign of a transport failure.
bool TPixCDPSP::TransmitirHttp(const QString &AMethod, const QString &AURL, int &ResultCode, QByteArray &RespostaHttp)
{
    RespostaHttp.clear();
    ResultCode = 0;
    exigirComponente();
    log(1, QStringLiteral("TransmitirHttp( %1, %2 )").arg(AMethod, AURL));
    QString method = AMethod, url = AURL;
    // sendOnce adds headers and clear() wipes the request, so the caller's version is saved to
    // start each redirect from the same state.
    const QStringList keptHeaders = m_http.headers;
    const QByteArray keptDocument = m_http.document;
    const QString keptMime = m_http.mimeType;

    bool ok = sendOnce(method, url, ResultCode);
    int redirects = 0;
    // At most 11 redirects are followed, which makes 12 sends in all. A failed send ends the loop
    // at once.
    while (ok && redirects < 11 &&
           (ResultCode == 301 || ResultCode == 302 || ResultCode == 303 || ResultCode == 307)) {
        QString location = firstHeader(m_http.responseHeaders, QStringLiteral("Location:"));
        location = location.section(';', 0, 0).trimmed();
        const QString target = redirectTarget(url, location);
        if (target.isEmpty()) {
            log(1, QStringLiteral("  Redirect recusado: ") + location);
            break;  // the 3xx answer stands as it came
        }
        ++redirects;
        log(2, QStringLiteral("  Redirect: %1").arg(redirects));
        url = target;
        m_http.clear();
        m_http.headers = keptHeaders;
        m_http.document = keptDocument;
        m_http.mimeType = keptMime;
        // A 303 turns any method into GET, while 301 and 302 do so for POST alone; a PUT answered
        // with 302 stays PUT, and 307 keeps the method.
        if (ResultCode == 303 || ((ResultCode == 301 || ResultCode == 302) && method.compare("POST", Qt::CaseInsensitive) == 0))
            method = QStringLiteral("GET");
        ok = sendOnce(method, url, ResultCode);
    }

    QByteArray body = m_http.responseBody;
    const QString encoding = firstHeader(m_http.responseHeaders, QStringLiteral("Content-Encoding:")).toLower();
    if (encoding.contains(QLatin1String("gzip")) || encoding.contains(QLatin1String("compress")) ||
        encoding.contains(QLatin1String("deflate"))) {
        log(2, QStringLiteral("    Decompress Content"));
        // Data that cannot be unpacked is kept as received, so the caller still gets the answer.
        if (const auto inflated = pixkit::decompress(body))
            body = *inflated;
        else
            log(1, QStringLiteral("    Conteúdo compactado inválido; resposta mantida como veio"));
    }
    RespostaHttp = body;
    log(2, QStringLiteral("Resp.Body:\n") + QString::fromUtf8(RespostaHttp));
    if (QuandoReceberRespostaHttp) {
        log(2, QStringLiteral("ChamarEventoQuandoReceberRespostaHttp( %1, %2 )").arg(url, method));
        const int oldCode = ResultCode;
        const QByteArray oldAnswer = RespostaHttp;
        QuandoReceberRespostaHttp(url, method, m_http.responseHeaders, ResultCode, RespostaHttp);
        if (ResultCode != oldCode)
            log(2, QStringLiteral("  ResultCode modificado: %1 -> %2").arg(oldCode).arg(ResultCode));
        if (RespostaHttp != oldAnswer)
            log(2, nivelLog() > 3 ? QStringLiteral("  RespostaHttp Original:\n") + QString::fromUtf8(oldAnswer)
                                  : QStringLiteral("  RespostaHttp Modificada:"));
    }
    return ok;
}

// An answer with JSON fills the problem first; the HTTP data step in when no detail came out of
// it, as with an empty body.
void TPixCDPSP::TratarRetornoComErro(int ResultCode, const QByteArray &RespostaHttp, pixkit::TKitPIXProblema &Problema)
{
    log(2, QStringLiteral("TratarRetornoComErro( %1 )").arg(ResultCode));
    // The token was rejected, so the next VerificarAutenticacao obtains a new one. The failed
    // request is not repeated here.
    if (ResultCode == 401)
        fpAutenticado = false;
    Problema.Clear();
    if (!RespostaHttp.trimmed().isEmpty())
        Problema.fromJson(RespostaHttp);
    if (Problema.detail.isEmpty())
        CompletarProblemaHttp(Problema);
}

// Fills blank fields and leaves those the provider supplied. The values come from the client
// itself, so changes that events made to ResultCode or the answer do not show here.
void TPixCDPSP::CompletarProblemaHttp(pixkit::TKitPIXProblema &Problema)
{
    if (Problema.status == 0)
        Problema.status = m_http.resultCode;
    if (Problema.title.isEmpty())
        Problema.title = m_http.resultString;
    if (Problema.detail.isEmpty())
        Problema.detail = QString::fromUtf8(m_http.responseBody);
}

// Resets request data and the end point; the token fields and credentials are not touched here.
void TPixCDPSP::Clear()
{
    m_http.clear();
    m_queryParams.clear();
    m_epLoc->Clear();
}

// Sends nothing and obtains no token; it merely marks the provider as authenticated. A provider
// that needs a token overrides this and sets fpToken and fpValidadeToken.
void TPixCDPSP::Autenticar()
{
    fpAutenticado = true;
}

// An invalid date means no known expiry, so such a token is not renewed by time. There is no
// safety margin: a token valid until 10:05:00 is renewed at the first check after that moment.
void TPixCDPSP::VerificarValidadeToken()
{
    if (fpValidadeToken.isValid() && rtl::Clock::workstationNow() > fpValidadeToken) {
        log(2, QStringLiteral("RenovarToken"));
        RenovarToken();
    }
}

void TPixCDPSP::RenovarToken()
{
    Autenticar();
    if (OnDepoisAutenticar)
        OnDepoisAutenticar(fpToken, fpValidadeToken);
}

// Lets the application supply a token. Both a non-empty token and a valid date are required;
// otherwise the stored token stays untouched and false tells VerificarAutenticacao to call
// Autenticar().
bool TPixCDPSP::AutenticarPorEvento()
{
    if (!OnAntesAutenticar)
        return false;
    QString token;
    QDateTime validity;
    OnAntesAutenticar(token, validity);
    fpAutenticado = !token.isEmpty() && validity.isValid();
    if (!fpAutenticado)
        return false;
    // Stored before the log line below is written, so that segredos() already includes the new
    // token.
    fpToken = token;
    fpValidadeToken = validity;
    fpAutenticouManual = true;
    log(1, QStringLiteral("Efetuada autenticação manual\n - Token: %1\n - Validade: %2")
               .arg(fpToken, fpValidadeToken.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))));
    return true;
}

// The event is asked first and Autenticar() is the fallback. If Autenticar() throws,
// OnDepoisAutenticar is not called.
void TPixCDPSP::VerificarAutenticacao()
{
    if (!fpAutenticado && !AutenticarPorEvento()) {
        log(2, QStringLiteral("Autenticar"));
        Autenticar();
        if (OnDepoisAutenticar)
            OnDepoisAutenticar(fpToken, fpValidadeToken);
    }
    // Checked on each pass, because a session marked as authenticated may have expired since, and
    // a token from the event may arrive expired.
    VerificarValidadeToken();
}

} // namespace quira::collection
