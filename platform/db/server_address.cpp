/*
 * Turns a PostgreSQL address from the settings into the pieces a connection needs, and refuses
 * addresses that break the rules on passwords and TLS. Parsing takes the URL's own parts first,
 * lets the query options override them, and only then checks the result, so the checks see the
 * final values. The parsed address is later turned into libpq keywords or a short text for
 * display. The password travels apart from the address and is read from an INI file that group and
 * others can neither read nor write. Failures are thrown as EDatabaseError with a message in
 * Portuguese.
 */
#include "platform/db/server_address.h"

#include "platform/db/errors.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <iterator>

namespace db {

namespace {

constexpr const char *kVerified = "verify-full";

// The settings an address may carry besides host, port, database and user.
enum class Key { User, Host, Port, SslMode, SslRootCert };
// Names are matched with exact case. A new option needs an entry here and a case in takeQuery's
// switch.
const std::pair<const char *, Key> kKnownKeys[] = {
    {"user", Key::User}, {"host", Key::Host}, {"port", Key::Port},
    {"sslmode", Key::SslMode}, {"sslrootcert", Key::SslRootCert},
};

EDatabaseError addressError(const QString &setting, const QString &why)
{
    return EDatabaseError(QStringLiteral("O endereço do servidor de banco de dados \"%1\" não pode ser usado: %2").arg(setting, why));
}

QString passwordAdvice()
{
    return QStringLiteral("a senha não vai no endereço; ponha-a no arquivo de configurações da instalação "
                          "(seção [database], serverPassword, arquivo com permissão 0600) ou no arquivo de "
                          "senhas do PostgreSQL (~/.pgpass)");
}

int portOf(const QString &setting, const QString &text)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    // toInt returns 0 on failure, so ok separates bad text from a number; 0 and 65536 are both
    // refused.
    if (!ok || port <= 0 || port > 65535)
        throw addressError(setting, QStringLiteral("a porta \"%1\" não é um número de 1 a 65535").arg(text));
    return port;
}

void takeQuery(const QString &setting, const QUrl &url, ServerAddress &address)
{
    const QUrlQuery query(url);
    // Items come in the order written, so a repeated option keeps its last value. Values are
    // percent-decoded: host=%2Ftmp arrives as /tmp.
    for (const auto &[name, value] : query.queryItems(QUrl::FullyDecoded)) {
        // Matched in any letter case, and the address is cut at the first '?' so that the message
        // does not repeat the password.
        if (name.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0)
            throw addressError(setting.section(QLatin1Char('?'), 0, 0), passwordAdvice());
        const auto known = std::find_if(std::begin(kKnownKeys), std::end(kKnownKeys),
                                        [&](const auto &k) { return name == QLatin1String(k.first); });
        if (known == std::end(kKnownKeys))
            throw addressError(setting, QStringLiteral("a opção \"%1\" não é conhecida").arg(name));
        switch (known->second) {
        case Key::User: address.user = value; break;
        case Key::Host: address.host = value; break;
        case Key::Port: address.port = portOf(setting, value); break;
        case Key::SslMode: address.sslMode = value; break;
        case Key::SslRootCert: address.sslRootCert = value; break;
        }
    }
}

} // namespace

bool IsServerAddress(const QString &setting)
{
    return setting.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || setting.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

ServerAddress ParseServerAddress(const QString &setting)
{
    const QUrl url(setting, QUrl::StrictMode);
    if (!url.isValid() || !IsServerAddress(setting))
        throw addressError(setting, QStringLiteral("escreva-o como postgresql://servidor:porta/banco?user=USUARIO"));
    // The address shown in this error has both its password and its query removed.
    if (!url.password().isEmpty())
        throw addressError(url.adjusted(QUrl::RemovePassword | QUrl::RemoveQuery).toString(), passwordAdvice());
    ServerAddress address;
    address.host = url.host(QUrl::FullyDecoded);
    address.user = url.userName(QUrl::FullyDecoded);
    // QUrl gives -1 when no port is written; the address then keeps its default.
    if (url.port() != -1)
        address.port = url.port();
    // Drops the leading slash: "/banco" becomes "banco", while "/a/b" becomes "a/b" and is refused
    // below.
    address.database = url.path(QUrl::FullyDecoded).mid(1);
    takeQuery(setting, url, address);
    if (address.database.isEmpty() || address.database.contains(QLatin1Char('/')))
        throw addressError(setting, QStringLiteral("falta o nome do banco de dados depois do servidor"));
    if (address.user.isEmpty())
        throw addressError(setting, QStringLiteral("falta o usuário (?user=USUARIO)"));
    // Must follow takeQuery, since ?host= can turn a local address into a remote one. For a remote
    // host, an empty sslmode becomes verify-full and "require" throws; a local host keeps whatever
    // was given, even nothing.
    if (!address.OnThisMachine()) {
        if (!address.sslMode.isEmpty() && address.sslMode != QLatin1String(kVerified))
            throw addressError(setting, QStringLiteral("um servidor de outra máquina só é usado com TLS verificado "
                                                       "(sslmode=verify-full), nunca com sslmode=%1")
                                            .arg(address.sslMode));
        address.sslMode = QString::fromLatin1(kVerified);
    }
    return address;
}

bool ServerAddress::OnThisMachine() const
{
    // An empty host or one starting with '/' means a Unix socket to libpq. The names are compared
    // exactly, so any other spelling counts as remote and gets the stricter TLS rule.
    return host.isEmpty() || host.startsWith(QLatin1Char('/')) || host == QLatin1String("localhost")
        || host == QLatin1String("127.0.0.1") || host == QLatin1String("::1");
}

std::vector<std::pair<QByteArray, QByteArray>> ServerAddress::Keywords() const
{
    std::vector<std::pair<QByteArray, QByteArray>> keywords;
    // Empty settings are left out so that libpq applies its own defaults.
    if (!host.isEmpty())
        keywords.emplace_back("host", host.toUtf8());
    keywords.emplace_back("port", QByteArray::number(port));
    keywords.emplace_back("dbname", database.toUtf8());
    keywords.emplace_back("user", user.toUtf8());
    if (!sslMode.isEmpty())
        keywords.emplace_back("sslmode", sslMode.toUtf8());
    if (!sslRootCert.isEmpty())
        keywords.emplace_back("sslrootcert", sslRootCert.toUtf8());
    // A station cut off from the network is seen gone by the server, and its claims end.
    keywords.emplace_back("keepalives", "1");
    // An idle connection is probed after 30 seconds, then every 10; three unanswered probes end
    // it, about 60 seconds in all.
    keywords.emplace_back("keepalives_idle", "30");
    keywords.emplace_back("keepalives_interval", "10");
    keywords.emplace_back("keepalives_count", "3");
    keywords.emplace_back("connect_timeout", "10");
    keywords.emplace_back("application_name", "quirafin");
    keywords.emplace_back("client_encoding", "UTF8");
    return keywords;
}

QString ServerAddress::Shown() const
{
    // Leaves out the user and the TLS settings, giving for example "localhost:5432/banco".
    const QString where = host.isEmpty() ? QStringLiteral("localhost") : host;
    return QStringLiteral("%1:%2/%3").arg(where).arg(port).arg(database);
}

QString ServerPasswordFromSettings(const QString &settingsFile)
{
    // A missing file is no error: the empty result means that no password is set here.
    if (settingsFile.isEmpty() || !QFileInfo::exists(settingsFile))
        return QString();
    const QString password = QSettings(settingsFile, QSettings::IniFormat).value(QStringLiteral("database/serverPassword")).toString();
    if (password.isEmpty())
        return password;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                          | QFileDevice::WriteOther;
    // Checked only once a password is found, so a file without one may have any permissions. Mode
    // 0640 throws because the group can read it; 0600 passes.
    if (QFileInfo(settingsFile).permissions() & others)
        throw EDatabaseError(QStringLiteral("O arquivo de configurações %1 guarda a senha do servidor de banco de dados "
                                            "e outros usuários desta máquina podem lê-lo: deixe-o só para o seu dono "
                                            "(chmod 600 %1).")
                                 .arg(settingsFile));
    return password;
}

} // namespace db
