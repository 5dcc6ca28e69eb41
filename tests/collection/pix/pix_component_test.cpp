/*
 * Checks the Pix component, its receiver data, the provider link, query parameters and address
 * settings without any network traffic. Values go in through setters or an ini file, and the tests
 * read back the shaped value, the exception text, the log lines or the generated QR text.
 * Component and provider point at each other without owning one another, and the provider takes
 * the environment for its URLs from the component it is linked to.
 */
#include "src/collection/pix/pix_cd_loc.h"
#include "src/collection/pix/pix_cd_psp_itau.h"

#include "platform/pixkit/brcode.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quira::collection;

TEST(PixRecebedor, SettersShapeAndCheckTheirValues)
{
    TKitPixRecebedor r;
    r.setNome(QStringLiteral("  Comércio de Alimentos Açaí São João Ltda  "));
    // Outer spaces and accents go first, then the text is cut to 25 characters, which ends it
    // inside "Acai". The city is cut the same way at 15, giving "Florianopolis d".
    EXPECT_EQ(r.Nome(), QStringLiteral("Comercio de Alimentos Aca"));
    r.setCidade(QStringLiteral("Florianópolis do Norte"));
    EXPECT_EQ(r.Cidade(), QStringLiteral("Florianopolis d"));
    r.setCEP(QStringLiteral("88.010-000"));
    EXPECT_EQ(r.CEP(), QStringLiteral("88010000"));
    // Zero is accepted besides the range named in the error text; 100 and 9999 are its two ends,
    // and 99 and 10000 lie just outside.
    for (int ok : {0, 100, 9999}) {
        r.setCodCategoriaComerciante(ok);
        EXPECT_EQ(r.CodCategoriaComerciante(), ok);
    }
    for (int bad : {99, 10000, -1}) {
        try {
            r.setCodCategoriaComerciante(bad);
            ADD_FAILURE() << bad;
        } catch (const EKitPixException &e) {
            EXPECT_EQ(e.message(), QStringLiteral("MCC fora da Faixa, 0100-9999"));
        }
    }
    r.setUF(QStringLiteral(" RJ "));
    EXPECT_EQ(r.UF(), QStringLiteral("RJ"));
    EXPECT_THROW(r.setUF(QStringLiteral("ZZ")), EKitPixException);
    // A refused value leaves the earlier one in place.
    EXPECT_EQ(r.UF(), QStringLiteral("RJ"));
    r.Clear();
    EXPECT_TRUE(r.Nome().isEmpty());
    EXPECT_EQ(r.UF(), QStringLiteral("RJ"));
}

TEST(PixCDLoc, QrTextsCheckTheirDataAndCarryOnlyWhatIsGiven)
{
    TPixCDLoc pix;
    QStringList lines;
    pix.QuandoGravarLog = [&](const QString &line, bool &) { lines.append(line); };
    try {
        // All problems are gathered into one message, one per line, instead of stopping at the
        // first. An empty key is reported twice, as missing and as invalid.
        pix.GerarQRCodeEstatico(QString(), rtl::Currency());
        ADD_FAILURE();
    } catch (const EKitPixException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nome do Recebedor não informado\nCidade do Recebedor não informada\n"
                                              "Chave Pix não informada\nChave Pix inválida\n"));
    }
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("EKitPixException: Nome do Recebedor")));
    try {
        // Without a key argument the key has to come from the linked provider, and none is linked
        // yet.
        pix.GerarQRCodeEstatico(rtl::Currency());
        ADD_FAILURE();
    } catch (const EKitPixException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Componente KitPSP não atribuido"));
    }

    pix.Recebedor().setNome(QStringLiteral("Fulano de Tal"));
    pix.Recebedor().setCidade(QStringLiteral("BRASILIA"));
    const QString dynamic = pix.GerarQRCodeDinamico(QStringLiteral("pix.example.com/8b3da2f39a4140d1a91abd93113bd441"));
    // The text is a chain of tag, two-digit length and value. Without a TXID, field 62 holds 05,
    // 03 and "***". The last field, 63 with length 04, is the checksum over everything before it,
    // so a change in any earlier field shows up here as well.
    EXPECT_TRUE(dynamic.endsWith(QStringLiteral("62070503***630464E4")));
    EXPECT_FALSE(dynamic.contains(QStringLiteral("5802BR54")));
    const QString withAmount = pix.GerarQRCodeDinamico(QStringLiteral("pix.example.com/x"), QStringLiteral("TX1"),
                                                       rtl::Currency::fromCents(1050));
    // 1050 cents become "10.50", five characters, hence 54 05 10.50. The log line shows the same
    // amount as 10.5.
    EXPECT_TRUE(withAmount.contains(QStringLiteral("540510.50")));
    EXPECT_TRUE(withAmount.contains(QStringLiteral("0503TX1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("GerarQRCodeDinamico( pix.example.com/x, TX1, 10.5 )")));
    const QString stat = pix.GerarQRCodeEstatico(QStringLiteral("123e4567-e12b-12d1-a456-426655440000"), rtl::Currency());
    EXPECT_TRUE(stat.endsWith(QStringLiteral("63041D3D")));
}

TEST(PixCDLoc, LogLevelsAndFile)
{
    QTemporaryDir dir;
    TPixCDLoc pix;
    pix.ArqLOG = dir.filePath("pix.log");
    QStringList lines;
    pix.QuandoGravarLog = [&](const QString &line, bool &) { lines.append(line); };
    // Level 0 keeps the file from being created, yet the event still receives the line.
    pix.NivelLog = 0;
    pix.RegistrarLog(QStringLiteral("linha zero"));
    EXPECT_FALSE(QFile::exists(pix.ArqLOG));
    EXPECT_EQ(lines, QStringList{QStringLiteral("linha zero")});
    pix.NivelLog = 1;
    pix.RegistrarLog(QStringLiteral("linha um"));
    // Its level, 4, is above the current level 1, so it stays out of the file, while a line logged
    // without a level gets in.
    pix.RegistrarLog(QStringLiteral("linha quatro"), 4);
    QFile file(pix.ArqLOG);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral(" - linha um\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("linha quatro")));
    pix.ArqLOG = dir.filePath("nao/existe/pix.log");
    pix.RegistrarLog(QStringLiteral("sem pasta"));  // ignored, no throw
}

// Heap objects let the test choose which side dies first. Whichever goes, its destructor must
// clear the pointer held by the other, or that one would be left dangling.
TEST(PixCDPSP, LinkingFromEitherSideAndFreeingEitherFirst)
{
    auto pix = std::make_unique<TPixCDLoc>();
    auto psp = std::make_unique<TPixCDPSPItau>();
    psp->setKitPixCD(pix.get());
    EXPECT_EQ(pix->PSP(), psp.get());
    TPixCDPSPItau other;
    // Linking a new provider must also release the old one, whose pointer back to the component
    // becomes null.
    pix->setPSP(&other);
    EXPECT_EQ(psp->KitPixCD(), nullptr);
    EXPECT_EQ(other.KitPixCD(), pix.get());
    pix.reset();
    EXPECT_EQ(other.KitPixCD(), nullptr);
    TPixCDLoc second;
    second.setPSP(psp.get());
    psp.reset();
    EXPECT_EQ(second.PSP(), nullptr);
}

TEST(PixCDPSP, KeySecretsAndAuthenticationState)
{
    TPixCDPSPItau psp;
    EXPECT_THROW(psp.setChavePIX(QStringLiteral("chave-qualquer")), EKitPixException);
    // The key is trimmed before it is checked, and its type is worked out from the text: +55 and
    // eleven digits make a mobile number.
    psp.setChavePIX(QStringLiteral(" +5511987654321 "));
    EXPECT_EQ(psp.ChavePIX(), QStringLiteral("+5511987654321"));
    EXPECT_EQ(psp.TipoChave(), TKitPIXTipoChave::tchCelular);

    TPixCDLoc pix;
    pix.setPSP(&psp);
    psp.setClientSecret(QStringLiteral("segredo"));
    // The event fills in the token and its validity; with 600 seconds left it is accepted as it
    // stands.
    psp.OnAntesAutenticar = [](QString &token, QDateTime &validity) {
        token = QStringLiteral("token-guardado");
        validity = QDateTime::currentDateTime().addSecs(600);
    };
    psp.VerificarAutenticacao();  // the host's kept token: no request
    EXPECT_TRUE(psp.Autenticado());
    // Setting the same secret again keeps the token. Only a different value drops it, since the
    // token was obtained with the old credentials.
    psp.setClientSecret(QStringLiteral("segredo"));
    EXPECT_TRUE(psp.Autenticado());
    psp.setClientSecret(QStringLiteral("outro"));
    EXPECT_FALSE(psp.Autenticado());
    EXPECT_EQ(psp.ClientSecret(), QStringLiteral("outro"));
}

TEST(PixQueryParams, EncodingBothWays)
{
    TKitQueryParams q;
    // The entry without a name is left out of the URL. Accented letters are encoded as one Latin-1
    // byte, so "ã" gives %E3 and not the UTF-8 pair %C3%A3.
    q << QStringLiteral("status_code=422") << QStringLiteral("=sem nome") << QStringLiteral("nome=João & Maria/1?");
    EXPECT_EQ(q.AsURL(), QStringLiteral("status_code=422&nome=Jo%E3o%20%26%20Maria%2F1%3F"));
    TKitQueryParams back;
    // Outer spaces and the leading "?" are removed. The split at "&" has to come before the
    // decoding, or the %26 inside the name would cut the value in two.
    back.setAsURL(QStringLiteral(" ?a=1&nome=Jo%E3o%20%26%20Maria "));
    EXPECT_EQ(back, QStringList({QStringLiteral("a=1"), QStringLiteral("nome=João & Maria")}));
    EXPECT_TRUE(TKitQueryParams().AsURL().isEmpty());
}

TEST(PixCDPSP, BaseProviderHasNoAddressAndItauReadsItsFromTheSettings)
{
    TPixCDPSP base;
    try {
        base.ObterURLAmbiente(TKitPixCDAmbienteLoc::ambTeste);
        ADD_FAILURE();
    } catch (const EKitPixHttpException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Método ObterURLAmbiente não implementado na Classe TPixCDPSP"));
    }

    QTemporaryDir dir;
    const QString ini = dir.filePath("quira.ini");
    {
        // The inner scope destroys the writer, which flushes the values to the ini file before it
        // is opened again for reading.
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue("PixItau/URLAutenticacao", "https://auth.banco.test/");
        settings.setValue("PixItau/URLPix", "https://pix.banco.test");
        settings.setValue("PixItau/URLSandbox", "https://sandbox.banco.test");
        settings.setValue("PixItau/ArquivoCA", "/etc/quira/ca.pem");
        settings.setValue("PixItau/SenhaChavePrivada", "senha");
    }
    QSettings settings(ini, QSettings::IniFormat);
    TPixCDPSPItau itau;
    itau.Enderecos = TPixItauEnderecos::lerDe(settings);
    EXPECT_EQ(itau.Enderecos.arquivoCA, "/etc/quira/ca.pem");
    EXPECT_EQ(itau.Enderecos.senhaChavePrivada, "senha");
    TPixCDLoc pix;
    pix.setPSP(&itau);
    // The environment is passed in here and selects the sandbox address, although the component is
    // linked.
    EXPECT_EQ(itau.ObterURLAmbiente(TKitPixCDAmbienteLoc::ambPreProducao),
              "https://sandbox.banco.test/sandboxapi/pix_recebimentos_ext_v2/v2");
    // CalcularURLEndPoint takes no environment and reads the component's instead, so production
    // leads to URLPix, followed by the API path and the endpoint.
    pix.Ambiente = TKitPixCDAmbienteLoc::ambProducao;
    EXPECT_EQ(itau.CalcularURLEndPoint("GET", "/loc"), "https://pix.banco.test/pix_recebimentos/v2/loc");
    // With the addresses emptied, the call throws and names the missing setting rather than
    // building a URL without a host.
    itau.Enderecos = {};
    try {
        itau.CalcularURLEndPoint("GET", "/loc");
        ADD_FAILURE();
    } catch (const EKitPixHttpException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Endereço do serviço Pix do Itaú não configurado (PixItau/URLPix)"));
    }
}
