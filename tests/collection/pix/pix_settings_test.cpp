#include "src/collection/pix/pix_cd_psp_itau.h"
#include "src/collection/pix/pix_settings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quira::collection;

namespace {

// The installation's file in a folder of the test's own, named by QUIRA_SETTINGS; what
// the process had before comes back afterwards.
class PixSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        savedEnv = qgetenv("QUIRA_SETTINGS");
        hadEnv = qEnvironmentVariableIsSet("QUIRA_SETTINGS");
        savedPadrao = TPixItauEnderecos::padrao();
        path = folder.filePath(QStringLiteral("quirafin.ini"));
        qputenv("QUIRA_SETTINGS", path.toUtf8());
    }
    void TearDown() override
    {
        TPixItauEnderecos::padrao() = savedPadrao;
        if (hadEnv) {
            qputenv("QUIRA_SETTINGS", savedEnv);
        } else {
            qunsetenv("QUIRA_SETTINGS");
        }
    }

    QTemporaryDir folder;
    QString path;
    QByteArray savedEnv;
    bool hadEnv = false;
    TPixItauEnderecos savedPadrao;
};

} // namespace

TEST_F(PixSettingsTest, StartUpTakesTheProviderAddressesFromTheInstallationFile)
{
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("PixItau/URLAutenticacao"), QStringLiteral(" https://auth.example/ "));
        ini.setValue(QStringLiteral("PixItau/URLPix"), QStringLiteral("https://pix.example"));
        ini.setValue(QStringLiteral("PixItau/URLSandbox"), QStringLiteral("https://sb.example"));
        ini.setValue(QStringLiteral("PixItau/ArquivoCA"), QStringLiteral("/etc/ca.pem"));
        ini.setValue(QStringLiteral("PixItau/SenhaChavePrivada"), QStringLiteral(" segredo "));
    }
    EXPECT_EQ(arquivoConfiguracaoInstalacao(), path);

    LerConfiguracaoPix();

    const TPixItauEnderecos &e = TPixItauEnderecos::padrao();
    EXPECT_EQ(e.autenticacao, QStringLiteral("https://auth.example/"));
    EXPECT_EQ(e.pix, QStringLiteral("https://pix.example"));
    EXPECT_EQ(e.sandbox, QStringLiteral("https://sb.example"));
    EXPECT_EQ(e.arquivoCA, QStringLiteral("/etc/ca.pem"));
    EXPECT_EQ(e.senhaChavePrivada, QStringLiteral(" segredo "));
}

TEST_F(PixSettingsTest, AnInstallationWithoutPixSettingsLeavesTheProviderWithoutAddresses)
{
    TPixItauEnderecos::padrao() = {QStringLiteral("https://old.example"), QStringLiteral("x"), QStringLiteral("y"),
                                   QStringLiteral("z")};

    LerConfiguracaoPix();

    EXPECT_TRUE(TPixItauEnderecos::padrao().autenticacao.isEmpty());
    EXPECT_TRUE(TPixItauEnderecos::padrao().pix.isEmpty());
    EXPECT_TRUE(TPixItauEnderecos::padrao().arquivoCA.isEmpty());
}
