#include "tests/collection/pix/pix_fixture.h"

#include <QProcess>

using namespace pixtest;

TEST_F(PixFixture, ClientCertificateIsPresentedWhereItauWantsIt)
{
    struct Case {
        TKitPixCDAmbienteLoc env;
        bool pfx;
        bool token, request, endpoint;  // presented on each
    };
    const Case cases[] = {
        {TKitPixCDAmbienteLoc::ambProducao, false, true, false, true},
        {TKitPixCDAmbienteLoc::ambTeste, false, false, false, false},
        {TKitPixCDAmbienteLoc::ambPreProducao, false, false, false, false},
        {TKitPixCDAmbienteLoc::ambTeste, true, true, true, true},
    };
    for (const Case &c : cases) {
        TPixCDLoc component;
        component.Recebedor().Assign(pix.Recebedor());
        component.Recebedor().setUF("SP");
        component.DadosAutomacao().NomeAplicacao = "QUIRA";
        component.Ambiente = c.env;
        TPixCDPSPItau provider;
        configure(provider);
        component.setPSP(&provider);
        provider.setArquivoChavePrivada(pki->path("client.key"));
        if (c.pfx) {
            provider.setPFX(pki->read("client.pfx"));
            provider.setSenhaPFX(TestPki::kPfxPassword);
        } else {
            provider.setCertificado(pki->read("client.pem"));
        }
        routeToken([](const Request &r) {
            if (r.path().contains("/solicitacao"))
                return Response::json(200, "-----BEGIN CERTIFICATE-----\n...");
            return Response::json(200, locJson());
        });
        const int before = stub->requestCount();
        ASSERT_TRUE(provider.epLoc().ConsultarLocation("1"));
        provider.SolicitarCertificado(QStringLiteral("TEMPORARIO-123456"));
        const auto reqs = stub->requests().mid(before);
        ASSERT_EQ(reqs.size(), 3);
        const bool prod = c.env == TKitPixCDAmbienteLoc::ambProducao;
        EXPECT_EQ(reqs[0].path(), prod ? "/auth/as/token.oauth2" : "/sb/api/jwt");
        EXPECT_EQ(reqs[1].path(), prod ? "/pix/pix_recebimentos/v2/loc/1" : sandboxPix() + "/loc/1");
        EXPECT_EQ(reqs[2].path(), prod ? "/auth/seguranca/v1/certificado/solicitacao"
                                       : "/sb/sandboxapi/seguranca/v1/certificado/solicitacao");
        EXPECT_EQ(reqs[0].clientCertificate, c.token) << int(c.env);
        EXPECT_EQ(reqs[1].clientCertificate, c.endpoint) << int(c.env);
        EXPECT_EQ(reqs[2].clientCertificate, c.request) << int(c.env);
        EXPECT_EQ(reqs[1].header("x-sandbox-token").isEmpty(), c.env != TKitPixCDAmbienteLoc::ambTeste);
        EXPECT_EQ(reqs[2].header("authorization"), "Bearer TEMPORARIO-123456");
        EXPECT_EQ(reqs[2].header("content-type"), "text/plain");
        EXPECT_TRUE(reqs[2].body.startsWith("-----BEGIN CERTIFICATE REQUEST-----"));
    }
}

TEST_F(PixFixture, SandboxStatusCodeGoesOnlyToTheSandboxEndpoints)
{
    psp.SandboxStatusCode = QStringLiteral("422");
    routeToken([](const Request &) { return Response::json(200, locJson()); });
    ASSERT_TRUE(psp.epLoc().ConsultarLocation("8"));
    auto reqs = stub->requests();
    EXPECT_TRUE(reqs[0].query().isEmpty());
    EXPECT_EQ(reqs[1].target, sandboxPix() + "/loc/8?status_code=422");

    pix.Ambiente = TKitPixCDAmbienteLoc::ambProducao;
    psp.setClientSecret(QStringLiteral("outro-segredo-de-producao"));
    psp.setArquivoCertificado(pki->path("client.pem"));
    psp.setArquivoChavePrivada(pki->path("client.key"));
    ASSERT_TRUE(psp.epLoc().ConsultarLocation("8"));
    reqs = stub->requests();
    EXPECT_EQ(reqs.last().target, "/pix/pix_recebimentos/v2/loc/8");
}

// Production is reached only with the client's certificate and key: a provider without
// them is refused by name before anything goes out, where it sent the token's request
// bare. The certificate request, made before the client has one, still goes.
TEST_F(PixFixture, ProductionWithoutTheClientsCertificateIsRefusedByName)
{
    struct Case {
        bool certificate, key;
        QString missing;
    };
    const Case cases[] = {
        {false, false, "o certificado do cliente (ArquivoCertificado) e a sua chave privada (ArquivoChavePrivada)"},
        {false, true, "o certificado do cliente (ArquivoCertificado)"},
        {true, false, "a sua chave privada (ArquivoChavePrivada)"},
    };
    pix.Ambiente = TKitPixCDAmbienteLoc::ambProducao;
    routeToken([](const Request &) { return Response::json(200, locJson()); });
    for (const Case &c : cases) {
        TPixCDPSPItau provider;
        configure(provider);
        pix.setPSP(&provider);
        if (c.certificate)
            provider.setArquivoCertificado(pki->path("client.pem"));
        if (c.key)
            provider.setArquivoChavePrivada(pki->path("client.key"));
        try {
            provider.epLoc().ConsultarLocation("1");
            ADD_FAILURE() << c.missing.toStdString();
        } catch (const EKitPSPException &e) {
            EXPECT_EQ(e.message(), "Em produção o PSP só é acessado com o certificado do cliente: falta " + c.missing);
        }
        EXPECT_EQ(stub->requestCount(), 0) << c.missing.toStdString();
    }
    psp.setChavePrivada(pki->read("client.key"));
    pix.setPSP(&psp);
    stub->script({Response::json(200, "CERTIFICADO")});
    EXPECT_EQ(psp.SolicitarCertificado(QStringLiteral("TEMPORARIO-1")), QStringLiteral("CERTIFICADO"));
    EXPECT_FALSE(stub->requests().last().clientCertificate);
}

// The client's secret and the payer's data travel only over TLS: an address of the
// settings that is not https is refused by name, and so is one an event makes plain.
TEST_F(PixFixture, OnlyHttpsAddressesAreTaken)
{
    const QString plain = "http://127.0.0.1:" + QString::number(stub->port());
    psp.Enderecos.sandbox = plain + "/sb";
    routeToken([](const Request &) { return Response::json(200, locJson()); });
    try {
        psp.epLoc().ConsultarLocation("1");
        ADD_FAILURE();
    } catch (const EKitPixHttpException &e) {
        EXPECT_EQ(e.message(), "Endereço do serviço Pix do Itaú recusado (PixItau/URLSandbox = " + plain +
                                   "/sb): o PSP só é acessado por https://");
    }
    configure(psp);
    psp.QuandoTransmitirHttp = [](QString &url, QString &, QStringList &, const QByteArray &) {
        url.replace(QLatin1String("https://"), QLatin1String("http://"));
    };
    try {
        psp.epLoc().ConsultarLocation("1");
        ADD_FAILURE();
    } catch (const EKitPixHttpException &e) {
        EXPECT_EQ(e.message(), "Falha de comunicação com o PSP: o PSP só é acessado por https://, e o endereço " + plain +
                                   "/sb/api/jwt não o é, Metodo: POST, URL: " + stub->baseUrl() + "/sb/api/jwt");
    }
    EXPECT_EQ(stub->requestCount(), 0);
}

TEST_F(PixFixture, CertificateRequestWithoutTokensSendsNoAuthorization)
{
    pix.Ambiente = TKitPixCDAmbienteLoc::ambProducao;
    psp.setChavePrivada(pki->read("client.key"));
    stub->script({Response::json(200, "CERTIFICADO"), Response::json(500, "{}")});
    EXPECT_EQ(psp.SolicitarCertificado(QStringLiteral("   ")), QStringLiteral("CERTIFICADO"));
    EXPECT_TRUE(stub->requests().last().header("authorization").isEmpty());
    try {
        psp.SolicitarCertificado({});
        ADD_FAILURE();
    } catch (const EKitPixHttpException &e) {
        EXPECT_EQ(e.message(), "Erro HTTP: 500, Metodo: POST, URL: " + stub->baseUrl() +
                                   "/auth/seguranca/v1/certificado/solicitacao");
    }
}

TEST_F(PixFixture, RenewalAuthenticatesAndPresentsTheCurrentCertificate)
{
    pix.Ambiente = TKitPixCDAmbienteLoc::ambProducao;
    psp.setArquivoCertificado(pki->path("client.pem"));
    psp.setArquivoChavePrivada(pki->path("client-enc.key"));
    psp.setSenhaPFX(TestPki::kKeyPassword);
    routeToken([](const Request &) { return Response::json(200, "RENOVADO"); });
    EXPECT_EQ(psp.RenovarCertificado(), QStringLiteral("RENOVADO"));
    const auto reqs = stub->requests();
    ASSERT_EQ(reqs.size(), 2);
    EXPECT_EQ(reqs[1].path(), "/auth/seguranca/v1/certificado/renovacao");
    EXPECT_EQ(reqs[1].header("authorization"), "Bearer " + kToken);
    EXPECT_TRUE(reqs[1].clientCertificate);
}

TEST_F(PixFixture, CertificateRequestIsASha512Pkcs10ThatOpensslVerifies)
{
    psp.setArquivoChavePrivada(pki->path("client-enc.key"));
    psp.setSenhaPFX(TestPki::kKeyPassword);
    const QString csr = psp.GerarCertificadoCSR();
    QProcess openssl;
    openssl.start("openssl", {"req", "-verify", "-noout", "-text"});
    ASSERT_TRUE(openssl.waitForStarted());
    openssl.write(csr.toLatin1());
    openssl.closeWriteChannel();
    ASSERT_TRUE(openssl.waitForFinished());
    const QString out = QString::fromUtf8(openssl.readAllStandardOutput() + openssl.readAllStandardError());
    EXPECT_EQ(openssl.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("verify OK")) << out.toStdString();
    EXPECT_TRUE(out.contains("SHA512", Qt::CaseInsensitive)) << out.toStdString();
    EXPECT_TRUE(out.contains("CN = cliente-quira-01, O = Empresa Exemplo Ltda, OU = QUIRA Financeiro, "
                             "L = Sao Paulo, ST = SP, C = BR")) << out.toStdString();
    EXPECT_FALSE(out.contains("emailAddress"));
}

TEST_F(PixFixture, CertificateRequestNamesWhatIsMissing)
{
    psp.setChavePrivada(pki->read("client.key"));
    pix.Recebedor().setCidade(QString());
    try {
        psp.GerarCertificadoCSR();
        ADD_FAILURE();
    } catch (const EKitPSPException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Propriedade KitPixCD.Recebedor.Cidade não atribuida"));
    }
    pix.Recebedor().setCidade(QStringLiteral("Recife"));
    psp.setChavePrivada(QByteArray());
    try {
        psp.GerarCertificadoCSR();
        ADD_FAILURE();
    } catch (const EKitPSPException &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Chave privada não carregada"))) << e.message().toStdString();
    }
    psp.setArquivoChavePrivada(pki->path("client-enc.key"));  // encrypted, no password given
    EXPECT_THROW(psp.GerarCertificadoCSR(), EKitPSPException);
    psp.QuandoNecessitarCredenciais = [](pixkit::TKitOpenSSLCredential kind, QByteArray &answer) {
        if (kind == pixkit::TKitOpenSSLCredential::crePrivKey)
            answer = pki->read("client.key");
    };
    psp.setArquivoChavePrivada(QString());
    EXPECT_TRUE(psp.GerarCertificadoCSR().startsWith("-----BEGIN CERTIFICATE REQUEST-----"));
}

TEST_F(PixFixture, NoSecretNorPayerDataReachesTheLog)
{
    pix.Ambiente = TKitPixCDAmbienteLoc::ambTeste;
    TKitPixCD kit;
    kit.NivelLog = 4;
    kit.ArqLOG = logFile;
    kit.QuandoGravarLog = pix.QuandoGravarLog;
    kit.Recebedor().Assign(pix.Recebedor());
    kit.Recebedor().setUF("SP");
    kit.DadosAutomacao().NomeAplicacao = "QUIRA";
    TKitPSPItau itau;
    configure(itau);
    kit.setPSP(&itau);
    itau.setPFX(pki->read("client.pfx"));
    itau.setSenhaPFX(TestPki::kPfxPassword);
    itau.setChavePrivada(pki->read("client.key"));
    const QString cpf = QStringLiteral("52998224725");
    const QString payer = QStringLiteral("Maria Pagadora da Silva");
    routeToken([&](const Request &r) {
        if (r.path().contains("/solicitacao"))
            return Response::json(200, "CERTIFICADO");
        return Response::json(201, QStringLiteral(R"({"txid":"T1","status":"ATIVA","devedor":{"cpf":"%1","nome":"%2"},
            "valor":{"original":"10.00"},"loc":{"id":5,"location":"pix.example.com/5"},"pixCopiaECola":"000201"})")
                                       .arg(cpf, payer).toUtf8() + r.body.left(0));
    });
    const QString txid = QStringLiteral("T1").leftJustified(30, '0');
    itau.epCob().CobSolicitada().chave = itau.ChavePIX();
    itau.epCob().CobSolicitada().devedor.cpf = cpf;
    itau.epCob().CobSolicitada().devedor.nome = payer;
    itau.epCob().CobSolicitada().valorOriginal = rtl::Currency::fromCents(1000);
    ASSERT_TRUE(itau.epCob().CriarCobrancaImediata(txid));
    EXPECT_EQ(stub->requests().last().method, "PUT");
    EXPECT_EQ(stub->requests().last().path(), sandboxPix() + "/cob/" + txid);
    EXPECT_TRUE(stub->requests().last().body.contains(cpf.toUtf8()));  // it went out, but not to the log
    EXPECT_EQ(itau.SolicitarCertificado(QStringLiteral("TOKEN-TEMPORARIO-777")), "CERTIFICADO");
    EXPECT_EQ(stub->requests().last().header("authorization"), "Bearer TOKEN-TEMPORARIO-777");

    const QString log = wholeLog();
    EXPECT_TRUE(log.contains("TransmitirHttp( PUT"));
    EXPECT_TRUE(log.contains("Http.Sock.SSL.PFX: ********"));
    const QByteArray keyBase64 = pki->read("client.key").split('\n').value(1);
    for (const QString &secret : {kToken, kRefresh, kClientSecret, QString::fromLatin1("s3cr%26to%3Ddo%2Fcliente%3Fx"),
                                  QString::fromLatin1(TestPki::kPfxPassword), QString::fromLatin1(keyBase64), cpf, payer,
                                  QStringLiteral("TOKEN-TEMPORARIO-777")})
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
}
