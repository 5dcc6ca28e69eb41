/*
 * Sets up the module's database connection and prepares each session the module opens by itself:
 * role, NLS parameters, then current company. The constructor fills in the connection and hooks
 * the after-connect handler, while the other queries reach that connection by the name
 * "Data_Base". An adopted handle takes another path: its parameters come from LeParametrosBDE and
 * the destructor detaches it instead of closing it.
 */
#include "src/shell/data_module.h"

#include "platform/db/convert.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "src/shell/application.h"
#include "src/shell/settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace quira::shell {

namespace {

QString g_translationFolder;

// The stored template of the connection's parameters; DBSync replaces it whole. The
// server, account and password come from the installation's settings.
QStringList storedParams()
{
    // Read once and used for both SERVER NAME and PATH, so the two entries agree.
    const QString server = InstallationSettings::serverName();
    return {
        "SERVER NAME=" + server,
        "PATH=" + server,
        "NET PROTOCOL=TNS",
        "OPEN MODE=READ/WRITE",
        "SCHEMA CACHE SIZE=8",
        "LANGDRIVER=BLLT1PT0",
        "SQLQRYMODE=SERVER",
        "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
        "SCHEMA CACHE TIME=-1",
        "MAX ROWS=-1",
        "BATCH COUNT=200",
        "ENABLE SCHEMA CACHE=FALSE",
        "SCHEMA CACHE DIR=",
        "ENABLE BCD=FALSE",
        "ENABLE INTEGERS=FALSE",
        "LIST SYNONYMS=NONE",
        "ROWSET SIZE=20",
        "BLOBS TO CACHE=6144",
        "BLOB SIZE=8192",
        "USER NAME=" + InstallationSettings::userName(),
        "PASSWORD=" + InstallationSettings::password(),
        "DEFAULT COMPANY=1",
    };
}

// The role statement cannot bind its password: only a password the server could take
// unquoted goes into it, so the setting can never change what the statement does.
QString roleStatement()
{
    // The first character must be a letter: abc_1 matches, while an empty text, 1abc and "a b" do
    // not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*$"));
    const QString password = InstallationSettings::rolePassword();
    // The message names the permitted characters but not the password, which would otherwise end
    // up in the error report.
    if (!plain.match(password).hasMatch())
        throw db::EDatabaseError(QStringLiteral(
            "A senha do papel QUIRA_USER nas configurações da instalação está vazia ou tem "
            "caracteres não permitidos (use letras, dígitos, _, $ ou #)."));
    return QStringLiteral("SET ROLE QUIRA_USER IDENTIFIED BY ") + password;
}

// Falls back to company 1 when the entry is missing, blank or not a number, so a bad parameter
// does not stop the connection.
double companyParameter(const db::TDatabase &connection)
{
    const QString text = connection.Params.Values(QStringLiteral("DEFAULT COMPANY")).trimmed();
    try {
        return text.isEmpty() ? 1.0 : db::convert::textToFloat(text);
    } catch (const db::EConvertError &) {
        return 1.0;
    }
}

void setCompany(db::TQuery &query, double empresa)
{
    // The text comes first because ParamByName looks up the :empresa placeholder in it. SetText
    // also replaces whatever statement the caller's query held before.
    query.SQL.SetText(QStringLiteral("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(:empresa); END;"));
    query.ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    query.ExecSQL();
}

} // namespace

// The dispatcher is a child of this object, so the raw pointer needs no delete. The handler
// captures this, which is sound because the database object is owned here and does not outlive the
// module.
TDataModule_Library::TDataModule_Library()
    : m_database(std::make_unique<db::TDatabase>(QStringLiteral("Data_Base"))),
      m_languages(new lang::LangDispatcher({{1, QStringLiteral("Portuguese"), QStringLiteral("pt")},
                                            {2, QStringLiteral("Spanish"), QStringLiteral("es")},
                                            {3, QStringLiteral("English"), QStringLiteral("en")}},
                                           QStringLiteral(":/quirafin/i18n"),
                                           QStringLiteral("quirafin"), this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    m_languages->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    db::TDatabase &database = *m_database;
    database.DriverName = QStringLiteral("ORACLE");
    database.LoginPrompt = false;
    database.SessionName = QStringLiteral("Default");
    database.Params.Assign(storedParams());
    database.AfterConnect = [this](db::TDatabase &connection) { Database1AfterConnect(connection); };
}

// The handle must be settled in this body, before m_database is destroyed. A connected database
// that does not own its handle is detached; one that made its own connection, or has none, is
// closed.
TDataModule_Library::~TDataModule_Library()
{
    m_localizer.setActive(false);
    if (m_database->Connected() && !m_database->OwnsHandle())
        m_database->DetachEngine();
    else
        m_database->Close();
}

QString TDataModule_Library::componentTranslationFolder()
{
    return g_translationFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                         : g_translationFolder;
}

void TDataModule_Library::setComponentTranslationFolder(const QString &folder)
{
    g_translationFolder = folder;
}

// A missing file is a normal case and leaves the components untranslated. A file that fails to
// load is reported and not rethrown, so start-up goes on to its remaining steps.
void TDataModule_Library::DataModuleCreate()
{
    const QString path = componentTranslationFolder() + QStringLiteral("/traducaodevexpress.ini");
    if (!QFileInfo::exists(path))
        return;
    try {
        m_localizer.loadFromFile(path);
        const int count = int(m_localizer.languages().size());
        // Prefers the second language of the file: three languages give index 1, a single one
        // gives 0 and none gives -1.
        m_localizer.setLanguageIndex(count > 1 ? 1 : count - 1);
        m_localizer.setActive(true);
    } catch (const std::exception &error) {
        reportException(error);
    }
}

// Works on the connection it is handed, by pointer and not by name. An unacceptable role password
// throws before any statement is sent.
void TDataModule_Library::Database1AfterConnect(db::TDatabase &connection)
{
    db::TQuery query;
    query.SetDatabase(&connection);
    query.SQL.SetText(roleStatement());
    query.ExecSQL();
    query.SQL.SetText(QStringLiteral("BEGIN QUIRA.SET_NLS_PARAMETERS; END;"));
    query.ExecSQL();
    setCompany(query, companyParameter(connection));
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    db::TQuery query(QStringLiteral("Data_Base"));
    setCompany(query, empresa);
}

// A row named *BDE*LANGUAGE with value 2 becomes LANGUAGE=2, and no rows give an empty text. The
// lines follow n_value order. The rows are deleted only after they have been read and the cursor
// closed, so a failed read leaves them in place.
void TDataModule_Library::LeParametrosBDE(QString &parametros)
{
    db::TQuery query(QStringLiteral("Data_Base"));
    query.SQL.SetText(QStringLiteral(
        "select * from quira.quira_session where name like '*BDE*%' order by n_value"));
    query.Open();
    QStringList lines;
    for (; !query.Eof(); query.Next()) {
        QString name = query.FieldByName(QStringLiteral("NAME"))->AsString();
        name.replace(QStringLiteral("*BDE*"), QString(), Qt::CaseSensitive);
        lines << name + u'=' + query.FieldByName(QStringLiteral("C_VALUE"))->AsString();
    }
    parametros = lines.join(u'\n');
    query.Close();
    query.SQL.SetText(QStringLiteral("delete quira.quira_session where name like '*BDE*%'"));
    query.ExecSQL();
}

} // namespace quira::shell
