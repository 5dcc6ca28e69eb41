#include "host/host_session.h"

#include "host/checkout_schema.h"
#include "host/demo_settings.h"
#include "host/verb.h"
#include "host/window_place.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/pg_connection.h"
#include "platform/db/server_address.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/schema_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace host {

namespace {

// The host's own statements on its database, which fail only where the database lacks
// what its version holds: told as that, not as the statement.
template <class Work>
void onTheSystemsTables(const QString &file, Work &&work)
{
    try {
        work();
    } catch (const db::EDatabaseError &e) {
        throw ora::OnTheSystemsTables(file, e);
    }
}

} // namespace

HostSession::HostSession() = default;

HostSession::~HostSession()
{
    stop();
    if (m_database)
        m_database->Close();
}

QString HostSession::schemaFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("QUIRA_SCHEMA_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return checkoutSchemaFolder();
}

void HostSession::openDatabase(const QString &path, bool withDemoRows)
{
    ora::Install();
    // The ERP's own connection; the module's is "Data_Base", inside the library.
    m_database = std::make_unique<db::TDatabase>(QStringLiteral("Host_Base"));
    m_databasePath = path;
    if (db::IsServerAddress(path)) {
        openServer(path, withDemoRows);
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    ora::OpenOrCreate(*m_database, path, schemaFolder(), withDemoRows);
    // A database that only allows reading takes no demo folder, and the rows the ERP
    // leaves for the library stay on its connection.
    if (m_database->ReadOnly())
        ora::KeepRowsInSession(*m_database, QStringLiteral("QUIRA.QUIRA_SESSION"));
    else
        onTheSystemsTables(path, [this] { useOwnDemoFolder(); });
    // Before the library loads: it reads the role password when it starts.
    if (withDemoRows)
        ensureDemoRolePassword();
}

// The password is the settings file's (readable by its owner alone) or libpq's own
// password file's, never the address's. The schema and the demo rows are made on an
// empty database; then the connection works through the module's role, which a user
// without it is refused by name.
void HostSession::openOnServer(db::TDatabase &database, const QString &address, bool withDemoRows)
{
    const QString password = db::ServerPasswordFromSettings(installationSettingsFile());
    // Before anything is read: a user without the role is told so, not what it may not read.
    db::PgConnection(db::ParseServerAddress(address), password).RequireRole(QStringLiteral("QUIRA_USER"));
    database.Params.SetValues(QStringLiteral("PASSWORD"), password);
    ora::OpenOrCreateOnServer(database, address, schemaFolder(), withDemoRows);
    database.Server()->EnableRole(QStringLiteral("QUIRA_USER"));
}

void HostSession::openServer(const QString &address, bool withDemoRows)
{
    openOnServer(*m_database, address, withDemoRows);
    onTheSystemsTables(address, [this] { useOwnDemoFolder(); });
    if (withDemoRows)
        ensureDemoRolePassword();
}

QString HostSession::demoRemittanceFolder(const QString &databasePath)
{
    // A server's database has no folder: the user's own folder of the host takes it.
    if (db::IsServerAddress(databasePath))
        return QFileInfo(installationSettingsFile()).absolutePath() + QStringLiteral("/remessa/");
    return QFileInfo(databasePath).absolutePath() + QStringLiteral("/remessa/");
}

// The demo rows send the files to the shared /tmp/, where another user's file of the
// same name stops the run: each user's demo writes beside its own database instead. A
// folder someone set is left as it is.
void HostSession::useOwnDemoFolder()
{
    const QString folder = demoRemittanceFolder(m_databasePath);
    db::TQuery query;
    query.SetDatabase(&database());
    query.SQL.SetText(QStringLiteral("update QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO set DIRETORIO_ARQUIVO_REMESSA = "
                                     ":pasta where DIRETORIO_ARQUIVO_REMESSA = '/tmp/'"));
    query.ParamByName(QStringLiteral("pasta"))->SetAsString(folder);
    query.ExecSQL();
    query.SQL.SetText(QStringLiteral("select count(*) N from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO "
                                     "where DIRETORIO_ARQUIVO_REMESSA = :pasta"));
    query.ParamByName(QStringLiteral("pasta"))->SetAsString(folder);
    query.Open();
    if (query.FieldByName(QStringLiteral("N"))->AsInteger() > 0 && !QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta de remessa %1.").arg(folder).toStdString());
}

void HostSession::requireCompany(int company)
{
    db::TQuery query;
    query.SetDatabase(&database());
    query.SQL.SetText(QStringLiteral("select count(*) N from QUIRA_FIS.EMPRESA where CODIGO_EMPRESA = :empresa"));
    query.ParamByName(QStringLiteral("empresa"))->SetAsInteger(company);
    onTheSystemsTables(m_databasePath, [&] { query.Open(); });
    if (query.FieldByName(QStringLiteral("N"))->AsInteger() == 0)
        throw UsageError(QStringLiteral("Empresa %1 não cadastrada no banco de dados %2.").arg(company).arg(shownDatabase()));
}

void HostSession::logIn(const QString &user)
{
    // On a server the login is the station's: with no ERP user named, the session works as
    // the stand-in's own account, as on a database file.
    const bool onServer = database().Server() != nullptr;
    if (user.trimmed().isEmpty() && !onServer)
        return;
    const QString name = user.trimmed().isEmpty() ? QStringLiteral("QUIRA") : user.trimmed().toUpper();
    db::TQuery query;
    query.SetDatabase(&database());
    query.SQL.SetText(QStringLiteral("select count(*) N from QUIRA.USUARIO_EMPRESA where USUARIO = :usuario"));
    query.ParamByName(QStringLiteral("usuario"))->SetAsString(name);
    query.Open();
    if (query.FieldByName(QStringLiteral("N"))->AsInteger() == 0)
        throw UsageError(QStringLiteral("Usuário %1 não cadastrado no banco de dados %2.").arg(name, shownDatabase()));
    ora::SessionOf(database()).setUserName(name);
}

db::TDatabase &HostSession::database()
{
    if (!m_database)
        throw std::logic_error("O banco de dados do host não foi aberto.");
    return *m_database;
}

void *HostSession::engineHandle() const
{
    return m_database ? m_database->EngineHandle() : nullptr;
}

QString HostSession::shownDatabase() const
{
    if (m_database && m_database->Server())
        return m_database->Server()->Address().Shown();
    return m_databasePath;
}

// The rows go in together: each statement on its own would be a transaction of its own,
// and every one of those waits for the file to reach the disk.
void HostSession::writeHandOver(const std::vector<std::pair<QString, QString>> &parameters)
{
    db::TDatabase &base = database();
    db::inTransaction(base, [&] {
        db::TQuery query;
        query.SetDatabase(&base);
        query.SQL.SetText(QStringLiteral(
            "insert into QUIRA.QUIRA_SESSION (NAME, C_VALUE, N_VALUE) values (:name, :valor, :ordem)"));
        int order = 1;
        for (const auto &[name, value] : parameters) {
            query.ParamByName(QStringLiteral("name"))->SetAsString(QStringLiteral("*BDE*") + name);
            query.ParamByName(QStringLiteral("valor"))->SetAsString(value);
            query.ParamByName(QStringLiteral("ordem"))->SetAsInteger(order++);
            query.ExecSQL();
        }
    });
}

std::vector<std::pair<QString, QString>> HostSession::defaultHandOver(int language, int company)
{
    return {{QStringLiteral("LANGUAGE"), QString::number(language)},
            {QStringLiteral("DEFAULT COMPANY"), QString::number(company)}};
}

void HostSession::start(const QString &libraryPath,
                        const std::vector<std::pair<QString, QString>> &handOver, int company)
{
    db::TQuery query;
    query.SetDatabase(&database());
    query.SQL.SetText(QStringLiteral("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(:empresa); END;"));
    query.ParamByName(QStringLiteral("empresa"))->SetAsFloat(company);
    onTheSystemsTables(m_databasePath, [&] {
        query.ExecSQL();
        writeHandOver(handOver);
    });
    m_library.load(libraryPath);
    m_library.dbSync(engineHandle());
}

void HostSession::stop()
{
    if (!m_library.isLoaded())
        return;
    m_library.exit();
    // The library registered its own server functions on the shared handle: the
    // host's take their place again while the library's code is still there to let
    // go of them, and before the host runs another statement.
    if (m_database && m_database->Connected()) {
        try {
            m_database->SetDialect(nullptr);
        } catch (const db::EDatabaseError &) {
            // A server connection lost (its backend ended, the network cut) took what the
            // library registered with it; the library's dialect is let go all the same, and
            // the host's has no session left to be set up on.
            const db::PgConnection *server = m_database->Server();
            if (!server || server->Reachable())
                throw;
        }
    }
    m_library.unload();
}

int HostSession::currentCompany()
{
    db::TQuery query;
    query.SetDatabase(&database());
    query.SQL.SetText(QStringLiteral("select QUIRA.PKG_QUIRA.Get_Empresa EMPRESA from dual"));
    query.Open();
    return query.FieldByName(QStringLiteral("EMPRESA"))->AsInteger();
}

int HostSession::activeLanguage()
{
    const QString shown = QCoreApplication::translate("quirafin", "Português");
    if (shown == QStringLiteral("Portuguese"))
        return 3;
    if (shown == QString::fromUtf8("Portugués"))
        return 2;
    return 1;
}

QString HostSession::languageName()
{
    static const char *const names[] = {"Portuguese", "Spanish", "English"};
    return QString::fromLatin1(names[activeLanguage() - 1]);
}

} // namespace host
