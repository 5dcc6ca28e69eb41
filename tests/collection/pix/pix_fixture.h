#pragma once
// A Pix component with the Itaú provider pointed at the local HTTPS stub, with every
// log line gathered for the secret search.

#include "src/collection/pix/kit_pix_cd.h"
#include "src/collection/pix/kit_pix_end_point.h"
#include "src/collection/pix/pix_cd_loc.h"
#include "src/collection/pix/pix_cd_psp_itau.h"

#include "tests/platform/http/https_stub.h"
#include "tests/platform/pixkit/esquema_api_pix.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace pixtest {

using namespace quira::collection;
using teststub::HttpsStub;
using teststub::Request;
using teststub::Response;
using teststub::TestPki;

inline const QString kToken = QStringLiteral("TOKEN-SECRETO-0123456789");
inline const QString kRefresh = QStringLiteral("REFRESH-SECRETO-9876543210");
inline const QString kClientId = QStringLiteral("cliente-quira-01");
inline const QString kClientSecret = QStringLiteral("s3cr&to=do/cliente?x");

inline QByteArray tokenJson(const QString &token = kToken, int expiresIn = 3600)
{
    return QStringLiteral(R"({"access_token":"%1","token_type":"Bearer","expires_in":%2,"refresh_token":"%3"})")
        .arg(token).arg(expiresIn).arg(kRefresh).toUtf8();
}

inline QByteArray locJson(qint64 id = 77, const QString &location = QStringLiteral("pix.example.com/qr/v2/loc77"))
{
    return QStringLiteral(R"({"id":%1,"location":"%2","tipoCob":"cob","criacao":"2026-01-02T10:00:00.000Z"})")
        .arg(id).arg(location).toUtf8();
}

// The schema of the Pix API a request body must conform to, by method and path; empty
// for what is not a Pix API resource with a body (tokens, certificates, consultations).
inline QString esquemaDaRequisicao(const Request &r, QString *txid)
{
    static const QRegularExpression cobranca(QStringLiteral("/v2/(cob|cobv)/([^/]*)$"));
    static const QRegularExpression location(QStringLiteral("/v2/loc$"));
    const QRegularExpressionMatch m = cobranca.match(r.path());
    if (m.hasMatch()) {
        *txid = m.captured(2);
        if (r.method == "PUT")
            return m.captured(1) == "cob" ? QStringLiteral("CobSolicitada") : QStringLiteral("CobVSolicitada");
        if (r.method == "PATCH")
            return QStringLiteral("CobVRevisada");
        return {};
    }
    return r.method == "POST" && location.match(r.path()).hasMatch() ? QStringLiteral("LocSolicitada") : QString();
}

// The local HTTPS stub, its test certificates made once for the suite. Every request a
// test made of a Pix API charge or location is held, when the test ends, against the
// API's schemas: TXID in the path, body as the API declares it.
class StubFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pki = new TestPki; }
    static void TearDownTestSuite() { delete pki; pki = nullptr; }
    static inline TestPki *pki = nullptr;

    void SetUp() override { stub = std::make_unique<HttpsStub>(*pki); }
    void TearDown() override
    {
        if (!stub)
            return;
        for (const Request &r : stub->requests()) {
            QString txid;
            const QString esquema = esquemaDaRequisicao(r, &txid);
            QStringList problemas;
            if (!txid.isNull())
                problemas << pixtest::violacoesDoEsquema(QStringLiteral("TxId"), QJsonValue(txid));
            if (!esquema.isEmpty())
                problemas << pixtest::violacoesDoEsquema(esquema, r.body);
            EXPECT_TRUE(problemas.isEmpty()) << (r.method + " " + r.target).toStdString() << "\n"
                                             << problemas.join('\n').toStdString() << "\n" << r.body.toStdString();
        }
    }

    std::unique_ptr<HttpsStub> stub;
};

class PixFixture : public StubFixture {
protected:
    void SetUp() override
    {
        StubFixture::SetUp();
        logFile = logDir.filePath("pix.log");
        pix.ArqLOG = logFile;
        pix.NivelLog = 4;
        pix.QuandoGravarLog = [this](const QString &line, bool &) { logLines.append(line); };
        pix.Recebedor().setNome(QStringLiteral("Empresa Exemplo Ltda"));
        pix.Recebedor().setCidade(QStringLiteral("São Paulo"));
        pix.Recebedor().setUF(QStringLiteral("SP"));
        pix.DadosAutomacao().NomeAplicacao = QStringLiteral("QUIRA Financeiro");
        pix.TimeOut = 5000;
        configure(psp);
        pix.setPSP(&psp);
    }

    void configure(TPixCDPSPItau &provider)
    {
        const QString base = stub->baseUrl();
        provider.Enderecos = {base + "/auth", base + "/pix", base + "/sb", pki->path("ca.pem")};
        provider.setClientID(kClientId);
        provider.setClientSecret(kClientSecret);
        provider.setChavePIX(QStringLiteral("fulano@example.com"));
    }

    QString sandboxPix() const { return "/sb/sandboxapi/pix_recebimentos_ext_v2/v2"; }

    // The token path answers a token; anything else goes to `rest`.
    void routeToken(std::function<Response(const Request &)> rest)
    {
        stub->setHandler([rest](const Request &r) {
            if (r.path().endsWith("/api/jwt") || r.path().endsWith("/as/token.oauth2"))
                return Response::json(200, tokenJson());
            return rest(r);
        });
    }

    QString wholeLog() const
    {
        QFile file(logFile);
        file.open(QIODevice::ReadOnly);
        return logLines.join('\n') + "\n" + QString::fromUtf8(file.readAll());
    }

    QTemporaryDir logDir;
    QString logFile;
    QStringList logLines;
    TPixCDLoc pix;
    TPixCDPSPItau psp;
};

} // namespace pixtest
