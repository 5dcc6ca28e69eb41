#include "platform/db/errors.h"
#include "platform/db/server_address.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

std::map<QByteArray, QByteArray> keywordsOf(const db::ServerAddress &a)
{
    std::map<QByteArray, QByteArray> out;
    for (const auto &[k, v] : a.Keywords())
        out[k] = v;
    return out;
}

struct GoodAddress {
    const char *setting;
    const char *host;
    int port;
    const char *database;
    const char *user;
    const char *sslMode;  // as the address goes to the client library
};

class ServerAddressAccepted : public ::testing::TestWithParam<GoodAddress> {};

TEST_P(ServerAddressAccepted, GivesTheClientItsPartsAndVerifiesTlsOffThisMachine)
{
    const GoodAddress &c = GetParam();
    ASSERT_TRUE(db::IsServerAddress(QString::fromUtf8(c.setting)));
    const db::ServerAddress a = db::ParseServerAddress(QString::fromUtf8(c.setting));
    EXPECT_EQ(a.host, QString::fromUtf8(c.host));
    EXPECT_EQ(a.port, c.port);
    EXPECT_EQ(a.database, QString::fromUtf8(c.database));
    EXPECT_EQ(a.user, QString::fromUtf8(c.user));
    EXPECT_EQ(a.sslMode, QString::fromUtf8(c.sslMode));
    const auto k = keywordsOf(a);
    EXPECT_EQ(k.count("password"), 0u);
    EXPECT_EQ(k.at("dbname"), QByteArray(c.database));
    EXPECT_EQ(k.at("keepalives"), QByteArray("1"));
    if (*c.sslMode)
        EXPECT_EQ(k.at("sslmode"), QByteArray(c.sslMode));
    else
        EXPECT_EQ(k.count("sslmode"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ServerAddressAccepted,
    ::testing::Values(GoodAddress{"postgresql://db.empresa.com.br:5433/financeiro?user=caixa1", "db.empresa.com.br", 5433,
                                  "financeiro", "caixa1", "verify-full"},
                      GoodAddress{"postgresql://caixa1@10.0.0.5/financeiro", "10.0.0.5", 5432, "financeiro", "caixa1",
                                  "verify-full"},
                      GoodAddress{"postgresql://db.empresa.com.br/fin?user=c&sslmode=verify-full&sslrootcert=/etc/ca.pem",
                                  "db.empresa.com.br", 5432, "fin", "c", "verify-full"},
                      GoodAddress{"postgresql://localhost/financeiro?user=caixa1", "localhost", 5432, "financeiro", "caixa1", ""},
                      GoodAddress{"postgres://127.0.0.1:6000/financeiro?user=caixa1&sslmode=disable", "127.0.0.1", 6000,
                                  "financeiro", "caixa1", "disable"},
                      GoodAddress{"postgresql:///financeiro?host=/run/postgresql&user=caixa1", "/run/postgresql", 5432,
                                  "financeiro", "caixa1", ""}),
    [](const auto &info) { return std::to_string(info.index); });

struct BadAddress {
    const char *setting;
    const char *says;    // part of the message
};

class ServerAddressRefused : public ::testing::TestWithParam<BadAddress> {};

TEST_P(ServerAddressRefused, SaysWhyAndNeverRepeatsAPassword)
{
    const BadAddress &c = GetParam();
    try {
        db::ParseServerAddress(QString::fromUtf8(c.setting));
        FAIL() << "accepted " << c.setting;
    } catch (const db::EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.says))) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(QLatin1String("segredo"))) << e.Message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ServerAddressRefused,
    ::testing::Values(BadAddress{"postgresql://caixa1:segredo@db.empresa.com.br/financeiro", "a senha não vai no endereço"},
                      BadAddress{"postgresql://db.empresa.com.br/financeiro?user=caixa1&password=segredo",
                                 "a senha não vai no endereço"},
                      BadAddress{"postgresql://db.empresa.com.br/financeiro?user=caixa1&sslmode=require",
                                 "nunca com sslmode=require"},
                      BadAddress{"postgresql://db.empresa.com.br/financeiro?user=caixa1&sslmode=disable",
                                 "só é usado com TLS verificado"},
                      BadAddress{"postgresql://db.empresa.com.br/financeiro?user=caixa1&dbname=outro",
                                 "a opção \"dbname\" não é conhecida"},
                      BadAddress{"postgresql://db.empresa.com.br/?user=caixa1", "falta o nome do banco de dados"},
                      BadAddress{"postgresql://db.empresa.com.br/financeiro", "falta o usuário"},
                      BadAddress{"postgresql://db.empresa.com.br:99999/financeiro?user=c", "escreva-o como"},
                      BadAddress{"postgresql://db/financeiro?user=c&port=x", "a porta \"x\""}),
    [](const auto &info) { return std::to_string(info.index); });

TEST(ServerAddress, AFileIsNoServer)
{
    EXPECT_FALSE(db::IsServerAddress(QStringLiteral("/home/caixa/quira/demo.db")));
    EXPECT_FALSE(db::IsServerAddress(QStringLiteral(":memory:")));
}

TEST(ServerPassword, ComesFromASettingsFileOnlyItsOwnerReads)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("quirafin.ini"));
    EXPECT_EQ(db::ServerPasswordFromSettings(file), QString());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[database]\nserverPassword=segredo\n");
    f.close();
    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(db::ServerPasswordFromSettings(file), QStringLiteral("segredo"));

    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    try {
        db::ServerPasswordFromSettings(file);
        FAIL() << "a password others may read was taken";
    } catch (const db::EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("chmod 600 ") + file)) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(QLatin1String("segredo")));
    }
}

TEST(ServerPassword, ASettingsFileWithoutOneIsNoFault)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("quirafin.ini"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[database]\nrolePassword=x\n");
    f.close();
    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    EXPECT_EQ(db::ServerPasswordFromSettings(file), QString());
}

} // namespace
