/*
 * Answers a Pix client's HTTPS requests from memory, so a test can create a charge, pay it and
 * read it back without a bank. The client first asks for a token, then sends it with its charge
 * and location requests; answer() picks the reply by path and method. Charges, locations, tokens,
 * violations and exchanges share one mutex: answer(), pay() and the methods that read the record
 * take it, while the private helpers count on answer() holding it. A test calls writeSettings()
 * before its client starts and pay() once the charge exists.
 */
#include "tests/host/psp_stand_in.h"

#include "platform/pixkit/brcode.h"
#include "tests/platform/pixkit/esquema_api_pix.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSettings>
#include <QUrlQuery>

namespace quira::test {

using teststub::Request;
using teststub::Response;

namespace {

// Itaú's paths under the addresses writeSettings() gives: production's token and Pix
// services, and the sandbox's.
const QRegularExpression kTokenPath(QStringLiteral("^/(auth/as/token\\.oauth2|sb/api/jwt)$"));
// Group 2 is the resource and group 3 the id: ".../v2/cob/ABC" gives "cob" and "ABC". With no
// slash after the resource, group 3 is null rather than empty, a difference check() relies on.
const QRegularExpression kPixPath(
    QStringLiteral("^/(pix/pix_recebimentos|sb/sandboxapi/pix_recebimentos_ext_v2)/v2/(cob|loc)(?:/([^/]*))?$"));
const QString kCreated = QStringLiteral("2026-12-15T13:00:00.000Z");

// A body that is not a JSON object gives an empty object, not an error, so the schema check has to
// come first.
QJsonObject objectOf(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

QByteArray textOf(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

Response problem(int status, const QString &type, const QString &title, const QString &detail)
{
    return Response::json(status, textOf({{"type", "https://pix.bcb.gov.br/api/v2/error/" + type},
                                          {"title", title},
                                          {"status", status},
                                          {"detail", detail}}));
}

// The conversion to UTC is what makes the text end in "Z": 10:00 at -03:00 becomes 13:00:00.000Z,
// the same form as kCreated.
QString isoTime(const QDateTime &at)
{
    return at.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

PspStandIn::PspStandIn(const teststub::TestPki &pki) : m_pki(pki)
{
    m_stub = std::make_unique<teststub::HttpsStub>(pki, QStringLiteral("server"), 64, 120000);
    m_stub->setHandler([this](const Request &request) { return answer(request); });
}

// Members go in reverse order of declaration, so m_stub, declared last, is destroyed before the
// mutex and the maps its handler uses. Keep it last. The pki is held by reference and must outlive
// this object.
PspStandIn::~PspStandIn() = default;

void PspStandIn::writeSettings(const QString &iniFile, bool production) const
{
    // The destructor of QSettings writes what is pending, so the client should read the file only
    // after this method returns.
    QSettings settings(iniFile, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("PixItau"));
    const QString base = m_stub->baseUrl();
    settings.setValue(QStringLiteral("URLAutenticacao"), base + QStringLiteral("/auth"));
    settings.setValue(QStringLiteral("URLPix"), base + QStringLiteral("/pix"));
    settings.setValue(QStringLiteral("URLSandbox"), base + QStringLiteral("/sb"));
    settings.setValue(QStringLiteral("ArquivoCA"), m_pki.path(QStringLiteral("ca.pem")));
    settings.setValue(QStringLiteral("Ambiente"), production ? 1 : 0);
    settings.setValue(QStringLiteral("TimeOut"), 10000);
    settings.setValue(QStringLiteral("ClientID"), QString::fromLatin1(kClientId));
    settings.setValue(QStringLiteral("ClientSecret"), QString::fromLatin1(kClientSecret));
    settings.setValue(QStringLiteral("ChavePIX"), QString::fromLatin1(kPixKey));
    // The paths under /auth and /pix refuse a client without a certificate, in token() and
    // answer(); those under /sb ask for none.
    if (production) {
        settings.setValue(QStringLiteral("ArquivoCertificado"), m_pki.path(QStringLiteral("client.pem")));
        settings.setValue(QStringLiteral("ArquivoChavePrivada"), m_pki.path(QStringLiteral("client.key")));
    }
    settings.endGroup();
}

// The txid must be one createCharge() has stored, since the amount paid is copied from that
// charge's valor.original. The "pix" array is replaced, not extended, so a charge carries one
// payment at most. The next GET of the charge shows it as CONCLUIDA.
void PspStandIn::pay(const QString &txid, const QString &endToEndId, const QDateTime &at)
{
    std::lock_guard lock(m_mutex);
    Charge &c = m_charges[txid];
    const QString amount = c.cob.value("valor").toObject().value("original").toString();
    c.cob.insert("status", "CONCLUIDA");
    c.cob.insert("pix", QJsonArray{QJsonObject{
                            {"endToEndId", endToEndId}, {"txid", txid}, {"valor", amount}, {"horario", isoTime(at)}}});
}

QList<PspStandIn::Exchange> PspStandIn::exchanges() const
{
    std::lock_guard lock(m_mutex);
    return m_exchanges;
}

QStringList PspStandIn::violations() const
{
    std::lock_guard lock(m_mutex);
    return m_violations;
}

// A null txid or an empty schema skips that half of the check; an empty but non-null txid is still
// checked. Violations add up over the object's life, while the result speaks for this request
// alone.
bool PspStandIn::check(const Request &request, const QString &txid, const QString &schema)
{
    QStringList found;
    if (!txid.isNull())
        found << pixtest::violacoesDoEsquema(QStringLiteral("TxId"), QJsonValue(txid));
    if (!schema.isEmpty())
        found << pixtest::violacoesDoEsquema(schema, request.body);
    for (const QString &f : found)
        m_violations << request.method + u' ' + request.path() + QStringLiteral(": ") + f;
    return found.isEmpty();
}

Response PspStandIn::answer(const Request &request)
{
    Response response;
    {
        // Held from routing to the recording of the exchange, so requests are answered one at a
        // time and m_exchanges keeps that order. The mutex is not recursive: a helper called from
        // here must not lock it again.
        std::lock_guard lock(m_mutex);
        // Tested first because a client asking for a token has none to show yet. After it the
        // order decides which error wins: unknown path 404, missing certificate 403, bad token
        // 401, and only then the method.
        if (kTokenPath.match(request.path()).hasMatch()) {
            response = token(request);
        } else if (const QRegularExpressionMatch m = kPixPath.match(request.path()); !m.hasMatch()) {
            response = problem(404, QStringLiteral("RecursoNaoEncontrado"), QStringLiteral("Não encontrado"),
                               request.path());
        } else if (request.path().startsWith(QLatin1String("/pix/")) && !request.clientCertificate) {
            response = problem(403, QStringLiteral("AcessoNegado"), QStringLiteral("Acesso negado"),
                               QStringLiteral("Certificado do cliente ausente"));
        } else if (!m_tokens.contains(request.header(QStringLiteral("authorization"))
                                          .trimmed()
                                          .section(u' ', 1)
                                          .trimmed())) {
            response = problem(401, QStringLiteral("AcessoNegado"), QStringLiteral("Não autorizado"),
                               QStringLiteral("Token ausente ou inválido"));
        } else if (m.captured(2) == u"cob" && request.method == u"PUT") {
            // A request that fails the check gets 400 and stores nothing, so the same txid can be
            // sent again corrected.
            response = check(request, m.captured(3), QStringLiteral("CobSolicitada"))
                ? createCharge(m.captured(3), request)
                : problem(400, QStringLiteral("CobOperacaoInvalida"), QStringLiteral("Cobrança inválida"),
                          QStringLiteral("A requisição não respeita o schema"));
        } else if (m.captured(2) == u"cob" && request.method == u"GET") {
            // The result is dropped on purpose: a malformed txid is noted as a violation, and
            // charge() still decides the reply.
            check(request, m.captured(3), QString());
            response = charge(m.captured(3));
        } else if (m.captured(2) == u"loc" && request.method == u"GET") {
            // A missing or non-numeric id converts to 0, which is no location, as ids start at
            // 5001, so the reply is 404.
            response = location(m.captured(3).toLongLong());
        } else {
            response = problem(405, QStringLiteral("OperacaoInvalida"), QStringLiteral("Operação inválida"),
                               request.method + u' ' + request.path());
        }
        m_exchanges.append({request, response.status, response.body});
    }
    return response;
}

Response PspStandIn::token(const Request &request)
{
    const QUrlQuery form(QString::fromLatin1(request.body));
    const bool production = request.path().startsWith(QLatin1String("/auth/"));
    // The secret holds an "&", which the client must send as %26 or the form would split there.
    // The default decoding leaves %26 as it is, hence FullyDecoded for this field.
    if (form.queryItemValue("grant_type") != u"client_credentials" || form.queryItemValue("client_id") != kClientId
        || form.queryItemValue("client_secret", QUrl::FullyDecoded) != kClientSecret
        || (production && !request.clientCertificate))
        return Response::json(401, R"({"error":"invalid_client"})");
    // Tokens are never removed, so the count gives each a new number: -1, then -2. transcript()
    // finds them by this pattern, so change both together.
    const QString issued = QStringLiteral("TOKEN-DA-BANCADA-%1").arg(m_tokens.size() + 1);
    m_tokens << issued;
    return Response::json(200, textOf({{"access_token", issued}, {"token_type", "Bearer"}, {"expires_in", 300}}));
}

Response PspStandIn::createCharge(const QString &txid, const Request &request)
{
    if (m_charges.contains(txid))
        return problem(409, QStringLiteral("CobOperacaoInvalida"), QStringLiteral("Cobrança já existe"), txid);
    // The reply is the request's own object with the provider's fields added, so valor and
    // whatever else the client sent come back unchanged.
    QJsonObject cob = objectOf(request.body);
    const qint64 id = m_nextLocation++;
    const QString where = QStringLiteral("psp.quira.test/qr/v2/cob/loc%1").arg(id);
    QJsonObject calendario = cob.value("calendario").toObject();
    calendario.insert("criacao", kCreated);
    if (!calendario.contains("expiracao"))
        calendario.insert("expiracao", 86400);
    pixkit::TKitPIXQRCodeDinamico qr;
    qr.MerchantName = QStringLiteral("QUIRA DEMONSTRACAO");
    qr.MerchantCity = QStringLiteral("SAO PAULO");
    qr.PostalCode = QStringLiteral("01310100");
    qr.URL = where;
    // calendario is a copy, so it must be put back for criacao and expiracao to reach the charge.
    cob.insert("calendario", calendario);
    cob.insert("txid", txid);
    cob.insert("revisao", 0);
    cob.insert("loc", QJsonObject{{"id", id}, {"location", where}, {"tipoCob", "cob"}, {"criacao", kCreated}});
    cob.insert("location", where);
    cob.insert("status", "ATIVA");
    cob.insert("pixCopiaECola", qr.AsString());
    // Both maps are filled together: location() goes from id to txid and then to the charge,
    // counting on finding it.
    m_charges.insert(txid, {cob, id});
    m_locations.insert(id, txid);
    return Response::json(201, textOf(cob), QStringLiteral("Created"));
}

Response PspStandIn::charge(const QString &txid) const
{
    if (!m_charges.contains(txid))
        return problem(404, QStringLiteral("CobNaoEncontrado"), QStringLiteral("Cobrança não encontrada"), txid);
    return Response::json(200, textOf(m_charges.value(txid).cob));
}

Response PspStandIn::location(qint64 id) const
{
    if (!m_locations.contains(id))
        return problem(404, QStringLiteral("PayloadLocationNaoEncontrado"), QStringLiteral("Location não encontrada"),
                       QString::number(id));
    const QString txid = m_locations.value(id);
    const QJsonObject loc = m_charges.value(txid).cob.value("loc").toObject();
    QJsonObject answer = loc;
    answer.insert("txid", txid);
    return Response::json(200, textOf(answer));
}

QString PspStandIn::transcript() const
{
    // The record is copied under the lock and formatted after it is released, so requests need not
    // wait for the text.
    QList<Exchange> all;
    QStringList known;
    {
        std::lock_guard lock(m_mutex);
        all = m_exchanges;
        known = m_charges.keys();
    }
    QStringList txids;
    QStringList lines;
    // TXIDs are numbered by first appearance across the whole transcript, since txids is kept
    // between calls: the first one seen is {TXID1} wherever it recurs. Only TXIDs of stored
    // charges are replaced; one that was refused stays as sent.
    const auto masked = [&](QString text) {
        for (const QString &id : std::as_const(known))
            if (!txids.contains(id) && text.contains(id))
                txids << id;
        for (int i = 0; i < txids.size(); ++i)
            text.replace(txids[i], QStringLiteral("{TXID%1}").arg(i + 1));
        static const QRegularExpression token(QStringLiteral("TOKEN-DA-BANCADA-\\d+"));
        text.replace(token, QStringLiteral("{TOKEN}"));
        // The secret is replaced in both its forms, percent-encoded as a form body carries it and
        // plain.
        text.replace(QString::fromUtf8(QUrl::toPercentEncoding(QString::fromLatin1(kClientSecret))),
                     QStringLiteral("{SEGREDO}"));
        text.replace(QString::fromLatin1(kClientSecret), QStringLiteral("{SEGREDO}"));
        return text;
    };
    for (const Exchange &e : all) {
        lines << masked(QStringLiteral(">>> %1 %2").arg(e.request.method, e.request.target));
        if (const QString auth = e.request.header(QStringLiteral("authorization")); !auth.isEmpty())
            lines << masked(QStringLiteral("Authorization: ") + auth.trimmed());
        if (const QString type = e.request.header(QStringLiteral("content-type")); !type.isEmpty())
            lines << QStringLiteral("Content-Type: ") + type.trimmed();
        if (e.request.clientCertificate)
            lines << QStringLiteral("Certificado do cliente: ") + e.request.clientCommonName;
        if (!e.request.body.isEmpty())
            lines << masked(QString::fromUtf8(e.request.body));
        // The empty string at the end leaves a blank line between exchanges once the lines are
        // joined.
        lines << QStringLiteral("<<< %1").arg(e.status) << masked(QString::fromUtf8(e.answer)) << QString();
    }
    return lines.join(u'\n');
}

} // namespace quira::test
