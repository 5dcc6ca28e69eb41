#include "platform/oracle/schema_loader.h"

#include "platform/db/database.h"
#include "platform/db/engine_errors.h"
#include "platform/db/errors.h"
#include "platform/db/pg_connection.h"
#include "platform/db/server_address.h"
#include "platform/db/transaction.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/pg_schema.h"
#include "platform/oracle/schema_fault.h"
#include "platform/oracle/schema_images.h"
#include "platform/oracle/session_data.h"
#include "platform/oracle/sql_lexer.h"
#include "platform/rtl/file_errors.h"
#include "platform/rtl/final_name.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>

namespace ora {

namespace {

bool startsBlock(const std::vector<Token> &sig)
{
    if (sig.empty())
        return false;
    if (sig[0].is("BEGIN") || sig[0].is("DECLARE"))
        return true;
    if (!sig[0].is("CREATE"))
        return false;
    size_t i = 1;
    if (i + 1 < sig.size() && sig[i].is("OR") && sig[i + 1].is("REPLACE"))
        i += 2;
    return i < sig.size()
           && (sig[i].is("TRIGGER") || sig[i].is("PROCEDURE") || sig[i].is("FUNCTION") || sig[i].is("PACKAGE"));
}

} // namespace

QStringList SplitStatements(const QString &script)
{
    const std::vector<Token> tokens = Tokenize(script);
    QStringList out;
    QString current;
    std::vector<Token> sig;
    int depth = 0;
    bool sawEnd = false;
    auto flush = [&] {
        if (!sig.empty())
            out.append(current.trimmed());
        current.clear();
        sig.clear();
        depth = 0;
        sawEnd = false;
    };
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token &t = tokens[k];
        if (t.significant()) {
            const bool block = startsBlock(sig) || (sig.empty() && (t.is("BEGIN") || t.is("DECLARE")));
            if (t.is(";") && (!block || (depth <= 0 && (sawEnd || !startsBlock(sig))))) {
                if (block)
                    current += t.text;
                flush();
                continue;
            }
            if (t.is("/") && block && depth <= 0 && sawEnd) {
                flush();
                continue;
            }
            if (t.is("BEGIN") || t.is("CASE")) {
                ++depth;
            } else if (t.is("END")) {
                size_t n = k + 1;
                while (n < tokens.size() && !tokens[n].significant())
                    ++n;
                const bool closesOther = n < tokens.size() && (tokens[n].is("IF") || tokens[n].is("LOOP"));
                if (!closesOther) {
                    --depth;
                    if (depth <= 0)
                        sawEnd = true;
                }
            }
            sig.push_back(t);
        }
        current += t.text;
    }
    flush();
    return out;
}

namespace {

const QString kManifest = QStringLiteral("manifest.txt");
const QString kUnversionedMark = QStringLiteral("@sem-versao");

QString readScript(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::EDatabaseError(QStringLiteral("Não foi possível ler o script %1").arg(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

QStringList scriptsOnDisk(const QString &schemaDir)
{
    QStringList names;
    for (const QString &name : QDir(schemaDir).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        names.append(name);
    const QDir demo(schemaDir + QStringLiteral("/demo"));
    for (const QString &name : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        names.append(QStringLiteral("demo/") + name);
    return names;
}

} // namespace

SchemaManifest ReadSchemaManifest(const QString &schemaDir)
{
    SchemaManifest manifest;
    const QString path = schemaDir + QLatin1Char('/') + kManifest;
    if (!QFile::exists(path))
        return manifest;
    std::set<QString> listed;
    for (const QString &raw : readScript(path).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line == kUnversionedMark) {
            manifest.unversionedBase = int(manifest.entries.size());
            continue;
        }
        if (!listed.insert(line).second)
            throw db::EDatabaseError(QStringLiteral("O script %1 aparece duas vezes em %2").arg(line, path));
        if (!QFile::exists(schemaDir + QLatin1Char('/') + line))
            throw db::EDatabaseError(QStringLiteral("O script %1 de %2 não foi encontrado").arg(line, path));
        manifest.entries.append(line);
    }
    for (const QString &name : scriptsOnDisk(schemaDir)) {
        if (!listed.count(name))
            throw db::EDatabaseError(QStringLiteral("O script %1 não consta de %2").arg(name, path));
    }
    return manifest;
}

std::vector<SchemaScript> ReadSchemaScripts(const QString &schemaDir, bool withDemo)
{
    if (!QDir(schemaDir).exists())
        throw db::EDatabaseError(QStringLiteral("Pasta de scripts não encontrada: %1").arg(schemaDir));
    std::vector<SchemaScript> scripts;
    const SchemaManifest manifest = ReadSchemaManifest(schemaDir);
    if (!manifest.entries.isEmpty()) {
        for (int i = 0; i < manifest.entries.size(); ++i) {
            const QString &name = manifest.entries[i];
            if (!withDemo && name.startsWith(QLatin1String("demo/")))
                continue;
            scripts.push_back({name, readScript(schemaDir + QLatin1Char('/') + name), i + 1});
        }
        return scripts;
    }
    for (const QString &name : scriptsOnDisk(schemaDir)) {
        if (withDemo || !name.startsWith(QLatin1String("demo/")))
            scripts.push_back({name, readScript(schemaDir + QLatin1Char('/') + name)});
    }
    return scripts;
}

namespace {

struct Order {
    bool demo;
    bool numbered;
    qint64 number;
    QString name;
};

Order orderOf(const QString &name)
{
    Order o;
    o.demo = name.startsWith(QLatin1String("demo/"));
    const QString base = o.demo ? name.mid(5) : name;
    int i = 0;
    while (i < base.size() && base[i].isDigit())
        ++i;
    o.numbered = i > 0;
    o.number = o.numbered ? base.left(i).toLongLong() : 0;
    o.name = base;
    return o;
}

bool before(const SchemaScript &a, const SchemaScript &b)
{
    if (a.version > 0 && b.version > 0)
        return a.version < b.version;
    const Order x = orderOf(a.name);
    const Order y = orderOf(b.name);
    if (x.demo != y.demo)
        return !x.demo;
    if (x.numbered != y.numbered)
        return x.numbered;
    if (x.number != y.number)
        return x.number < y.number;
    return x.name < y.name;
}

void setSchemaVersion(db::TDatabase &database, int version)
{
    if (database.Server()) {
        SetServerSchemaVersion(database, version);
        return;
    }
    char *error = nullptr;
    const QByteArray sql = QByteArrayLiteral("PRAGMA user_version = ") + QByteArray::number(version);
    if (sqlite3_exec(database.Handle(), sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        throw db::EDatabaseError(QStringLiteral("Não foi possível gravar a versão do banco de dados: %1").arg(message));
    }
}

// The first integer of `sql` on `handle`; nothing when the engine could not give it.
std::optional<int> firstInteger(sqlite3 *handle, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    std::optional<int> value;
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

// Why the engine failed on `handle` (or to open it, with `rc`), in the user's words where
// the cause is the file's.
QString engineFailure(const QString &file, sqlite3 *handle, int rc = SQLITE_ERROR)
{
    const int code = handle ? sqlite3_extended_errcode(handle) : rc;
    const QString text = db::EnvironmentErrorText(handle, code, file);
    return text.isEmpty() ? QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code)) : text;
}

// What a database of the system holds whatever its version: the server stand-in's table of
// sequences, made by every connection of ours that could write, and tables of the server's
// owners ("QUIRA.T", "QUIRA_FIN.T"), as every script makes them. Another program's file may
// name its tables with a dot too ("vendas.pedidos"): the owner must be one of the server's.
std::optional<bool> holdsSystemTables(sqlite3 *handle)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT name FROM main.sqlite_master WHERE type = 'table'", -1, &statement, nullptr)
        != SQLITE_OK)
        return std::nullopt;
    bool sequences = false, owned = false;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sequences = sequences || name.compare(QLatin1String("ORA_SEQUENCE"), Qt::CaseInsensitive) == 0;
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        owned = owned || (dot > 0 && KnownSchemas().contains(name.left(dot).toUpper()));
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE)
        return std::nullopt;
    return sequences && owned;
}

// Whether `file` holds the system's tables, read through the engine without touching
// the file: `immutable` takes no lock and passes over any journal, so that another
// program's exclusive lock, a writer at work or the journal of a killed one cannot make
// a database of ours look foreign, nor the look set up, recover or write a foreign one.
// Nothing when the file could not be read so (a page caught while a writer rewrote it),
// and `why` then says why.
std::optional<bool> holdsSystemTables(const QString &file, bool immutable, QString &why)
{
    const QByteArray path = QUrl::toPercentEncoding(QFileInfo(file).absoluteFilePath(), "/");
    const QByteArray uri = "file:" + path + (immutable ? "?immutable=1" : "");
    sqlite3 *handle = nullptr;
    std::optional<bool> owned;
    db::ConfigureEngine();
    if (sqlite3_open_v2(uri.constData(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(handle, db::kBusyTimeoutMs);
        owned = holdsSystemTables(handle);
    }
    if (!owned)
        why = engineFailure(file, handle);
    sqlite3_close(handle);
    return owned;
}

// A file another program made is not ours to write into. What the look without locks
// did not find is looked for again with the locks, once a writer at work is done.
void refuseForeign(const QString &file)
{
    QString why;
    std::optional<bool> owned = holdsSystemTables(file, true, why);
    if (owned != true) {
        if (const std::optional<bool> locked = holdsSystemTables(file, false, why))
            owned = locked;
    }
    if (!owned)
        throw db::EDatabaseError(QStringLiteral("Não foi possível ler o banco de dados %1: %2").arg(file, why));
    if (!*owned)
        throw db::EDatabaseError(QStringLiteral("O arquivo %1 não é um banco de dados do sistema.").arg(file));
}

// The version a database of ours carries, read on a read-write connection of its own
// before any connection of ours sets the file up: its first read plays back the journal
// a killed writer left, and waits for another connection's lock.
int storedVersion(const QString &file)
{
    sqlite3 *handle = nullptr;
    db::ConfigureEngine();
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    std::optional<int> version;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(handle, db::kBusyTimeoutMs);
        version = firstInteger(handle, "PRAGMA user_version");
    }
    if (!version) {
        const QString why = engineFailure(file, handle, rc);
        sqlite3_close(handle);
        throw db::EDatabaseError(QStringLiteral("Não foi possível ler o banco de dados %1: %2").arg(file, why), rc);
    }
    sqlite3_close(handle);
    return *version;
}

// A damaged database is refused before anything of ours writes to it: an upgrade, a
// connection's own tables or a row written before the engine met the damage would change
// a file that no longer holds what it held. The check reads every page, on a connection of
// its own whose first read plays back the journal a killed writer left (the database as
// it was before that writer, which is sound where the damage was that writer's alone).
void refuseDamaged(const QString &file)
{
    sqlite3 *handle = nullptr;
    db::ConfigureEngine();
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    std::optional<QString> found;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(handle, db::kBusyTimeoutMs);
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(handle, "PRAGMA quick_check(1)", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            found = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    const int code = handle ? sqlite3_extended_errcode(handle) : rc;
    const QString around = found ? QString() : db::EnvironmentErrorText(handle, code, file);
    sqlite3_close(handle);
    if (found == QLatin1String("ok"))
        return;
    // The check itself failing on a cause around the file (a lock, a disk) is told as it is.
    const int primary = code & 0xFF;
    if (!found && !around.isEmpty() && primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB)
        throw db::EDatabaseError(around, code);
    throw db::EDatabaseError(db::EnvironmentErrorText(nullptr, SQLITE_CORRUPT, file), SQLITE_CORRUPT);
}

// A database a newer program made may hold what this one knows nothing of, and would be
// changed behind that program's back; a version below 0 is no program's (the stamp of
// another program, or damage): either is refused before anything touches it.
void refuseVersion(const QString &file, int version, int latest)
{
    if (version < 0)
        throw db::EDatabaseError(QStringLiteral("O banco de dados %1 traz a versão %2, que nenhuma versão do programa "
                                                "grava: pode ter sido danificado ou alterado por outro programa. Ele "
                                                "foi deixado como estava. %3")
                                     .arg(file)
                                     .arg(version)
                                     .arg(DamagedSchemaAdvice()));
    if (latest > 0 && version > latest)
        throw db::EDatabaseError(QStringLiteral("O banco de dados %1 foi feito por uma versão mais nova do programa "
                                                "(versão %2 do banco de dados; este programa conhece até a %3): "
                                                "atualize o programa antes de usá-lo.")
                                     .arg(file)
                                     .arg(version)
                                     .arg(latest));
}

// The tables a database of `version` holds, as the clerk reads it: a database without a
// version is one the trees before versions made, which is brought up from the scripts
// they held.
QString versionTables(int version)
{
    return version == 0 ? QStringLiteral("as de um banco de dados sem versão")
                        : QStringLiteral("as da versão %1").arg(version);
}

// A script of the manifest that failed on a database of ours met tables other than its
// version's: the database was damaged or changed by another program. Its statement and the
// engine's English would tell the clerk nothing; a cause around the file (a lock, a full
// disk) is told as it is.
QString upgradeFailure(const QString &file, int stored, int to, const QString &script, const db::EDatabaseError &e)
{
    const QString from = stored == 0 ? QStringLiteral(", que não tem versão (é de antes das versões do banco de "
                                                      "dados), para a versão %1: ")
                                           .arg(to)
                                     : QStringLiteral(" da versão %1 para a %2: ").arg(stored).arg(to);
    const QString head = QStringLiteral("Não foi possível atualizar o banco de dados %1").arg(file) + from;
    if (script.isEmpty() || e.EngineCode() == 0 || !db::EnvironmentErrorText(nullptr, e.EngineCode()).isEmpty())
        return head + e.Message();
    return head + QStringLiteral("o script %1 não se aplica às suas tabelas, que não são %2; o banco de dados pode ter "
                                 "sido danificado ou alterado por outro programa. Ele foi deixado como estava. %3")
                      .arg(script, versionTables(stored), DamagedSchemaAdvice());
}

// Runs what the folder's manifest holds beyond the version of the database in `file`,
// on a connection of its own, so the caller's connection opens an up-to-date database.
// A database already at the manifest's version is only read, never set up as a
// connection of ours: the caller's connection is the one that does that.
void upgrade(const QString &file, const QString &schemaDir, bool withDemo)
{
    refuseForeign(file);
    refuseDamaged(file);
    const SchemaManifest manifest = ReadSchemaManifest(schemaDir);
    const int latest = int(manifest.entries.size());
    const int found = latest == 0 ? 0 : storedVersion(file);
    refuseVersion(file, found, latest);
    if (found >= latest)
        return;
    db::TDatabase builder;
    builder.Params.SetValues(QStringLiteral("PATH"), file);
    builder.Open();
    // The version is read again once the write lock is held: another program that opened
    // the file at the same moment may have brought it up to date, or stamped it, meanwhile.
    builder.StartTransaction();
    int stored = 0;
    QString script;
    try {
        stored = SchemaVersion(builder);
        if (stored >= 0 && stored < latest) {
            // A database without a version is one the scripts before the mark made.
            const int version = stored > 0 ? stored : manifest.unversionedBase;
            for (SchemaScript &pending : ReadSchemaScripts(schemaDir, withDemo)) {
                if (pending.version <= version)
                    continue;
                script = pending.name;
                LoadSchema(builder, {std::move(pending)});
            }
            setSchemaVersion(builder, latest);
            builder.Commit();
        }
    } catch (const db::EDatabaseError &e) {
        if (builder.InTransaction())
            builder.Rollback();
        throw db::EDatabaseError(upgradeFailure(file, stored, latest, script, e), e.EngineCode());
    }
    if (builder.InTransaction())
        builder.Rollback();
    builder.Close();
    refuseVersion(file, stored, latest);
}

} // namespace

int SchemaVersion(db::TDatabase &database)
{
    if (database.Server())
        return ServerSchemaVersion(database);
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(database.Handle(), "PRAGMA user_version", -1, &statement, nullptr) != SQLITE_OK)
        throw db::EDatabaseError(QStringLiteral("Não foi possível ler a versão do banco de dados"));
    int version = 0;
    if (sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return version;
}

void LoadSchema(db::TDatabase &database, const std::vector<SchemaScript> &scriptsIn)
{
    std::vector<SchemaScript> scripts = scriptsIn;
    std::stable_sort(scripts.begin(), scripts.end(), before);
    db::inTransaction(database, [&] {
        for (const SchemaScript &script : scripts) {
            QStringList statements;
            try {
                statements = SplitStatements(script.text);
            } catch (const db::EDatabaseError &e) {
                throw db::EDatabaseError(QStringLiteral("Script %1: %2").arg(script.name, e.Message()));
            }
            for (const QString &statement : statements) {
                try {
                    database.Execute(statement);
                } catch (const db::EDatabaseError &e) {
                    throw db::EDatabaseError(QStringLiteral("Script %1: %2").arg(script.name, e.Message()), e.EngineCode());
                }
            }
        }
        int version = 0;
        for (const SchemaScript &script : scripts)
            version = std::max(version, script.version);
        if (version > SchemaVersion(database))
            setSchemaVersion(database, version);
    });
}

void LoadSchemaDir(db::TDatabase &database, const QString &schemaDir, bool withDemo)
{
    LoadSchema(database, ReadSchemaScripts(schemaDir, withDemo));
}

namespace {

QString besideThisProgram(const QString &file, const char *kind)
{
    return file + QLatin1String(kind) + QString::number(QCoreApplication::applicationPid());
}

// Runs the scripts into the new database file `temporary`, removed again when one fails.
void buildInto(const QString &temporary, const std::vector<SchemaScript> &scripts, int version)
{
    QFile::remove(temporary);
    // A journal left by a build that was cut off would be played back over the new file.
    QFile::remove(temporary + QStringLiteral("-journal"));
    try {
        db::TDatabase builder;
        builder.Params.SetValues(QStringLiteral("PATH"), temporary);
        builder.Open();
        LoadSchema(builder, scripts);
        if (version > 0)
            setSchemaVersion(builder, version);
        builder.Close();
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

// Builds `file` into a temporary file named at the end, so that a failure leaves no
// half-built database. `version` (when above 0) is the version the new database carries.
// False when another program starting at the same moment gave its own new database the
// name first: that one is kept, since its connections may already have written to it.
bool buildFile(const QString &file, const std::vector<SchemaScript> &scripts, int version)
{
    const QString temporary = besideThisProgram(file, ".tmp-");
    const QString image = images::ImageOf(scripts, version);
    if (!images::CopyImage(image, temporary)) {
        buildInto(temporary, scripts, version);
        images::KeepImage(temporary, image);
    }
    const int error = rtl::giveFinalName(temporary, file);
    if (error == 0)
        return true;
    QFile::remove(temporary);
    if (error == EEXIST)
        return false;
    throw db::EDatabaseError(
        QStringLiteral("Não foi possível criar o banco de dados %1: %2").arg(file, rtl::fileErrorCause(error, rtl::folderOf(file))));
}

// A database is built only where no file stands: a file that is there is either an
// SQLite database, to be opened and brought up to date, or refused untouched (empty, a
// folder, any other file), never taken over.
bool holdsDatabase(const QString &file)
{
    const QFileInfo info(file);
    // A link whose file is not there stands all the same: its name cannot take a new
    // database, and what it should reach is the clerk's to find.
    if (info.isSymLink() && !info.exists())
        throw db::EDatabaseError(QStringLiteral("O arquivo %1 é uma ligação para %2, que não existe.")
                                     .arg(file, info.symLinkTarget()));
    if (!info.exists())
        return false;
    static const QByteArray kHeader("SQLite format 3\0", 16);
    QFile content(file);
    if (info.isFile() && !content.open(QIODevice::ReadOnly))
        throw db::EDatabaseError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(file, content.errorString()));
    if (!info.isFile() || content.read(kHeader.size()) != kHeader)
        throw db::EDatabaseError(QStringLiteral("O arquivo %1 não é um banco de dados.").arg(file));
    return true;
}

} // namespace

void OpenOrCreate(db::TDatabase &database, const QString &file, const std::vector<SchemaScript> &scripts)
{
    Install();
    if (!holdsDatabase(file))
        buildFile(file, scripts, 0); // or another program's, built at the same moment
    database.Params.SetValues(QStringLiteral("PATH"), file);
    database.Open();
}

void OpenOrCreateOnServer(db::TDatabase &database, const QString &address, const QString &schemaDir, bool withDemo)
{
    Install();
    database.Params.SetValues(QStringLiteral("PATH"), address);
    database.Open();
    const int latest = int(ReadSchemaManifest(schemaDir).entries.size());
    if (latest > 0 && ServerSchemaVersion(database) == latest)
        return;
    std::vector<SchemaScript> pending;
    db::inTransaction(database, [&] {
        // Every station that finds the schema behind comes here; the first does the work
        // while the others wait, and they find it done.
        HoldSchemaLock(database);
        PrepareServer(database);
        const int stored = ServerSchemaVersion(database);
        if (latest > 0 && stored > latest)
            throw db::EDatabaseError(QStringLiteral("O banco de dados %1 é de uma versão mais nova do sistema (%2) do que "
                                                    "esta (%3): atualize o sistema desta estação.")
                                         .arg(database.Server()->Address().Shown()).arg(stored).arg(latest));
        for (SchemaScript &script : ReadSchemaScripts(schemaDir, withDemo))
            if (script.version > stored || latest == 0)
                pending.push_back(std::move(script));
        if (stored < latest || latest == 0) {
            LoadSchema(database, pending);
            setSchemaVersion(database, latest);
            KeepHandOverRowsInSession(database);
            GrantToModuleRole(database);
        }
    });
}

void OpenOrCreate(db::TDatabase &database, const QString &file, const QString &schemaDir, bool withDemo)
{
    if (db::IsServerAddress(file)) {
        OpenOrCreateOnServer(database, file, schemaDir, withDemo);
        return;
    }
    Install();
    // Built without the demo rows it still carries the folder's whole version, so that
    // opening it again does not take the demo scripts for pending ones.
    const bool built = !holdsDatabase(file)
                       && buildFile(file, ReadSchemaScripts(schemaDir, withDemo),
                                    int(ReadSchemaManifest(schemaDir).entries.size()));
    if (!built)
        upgrade(file, schemaDir, withDemo);
    database.Params.SetValues(QStringLiteral("PATH"), file);
    database.Open();
}

db::EDatabaseError OnTheSystemsTables(const QString &file, const db::EDatabaseError &error)
{
    // A statement a server refused carries no engine code; its own words stand after the
    // sentence the data layer puts first, where the embedded engine's are the first line.
    const bool embedded = (error.EngineCode() & 0xFF) == SQLITE_ERROR;
    if (!embedded && error.EngineCode() != 0)
        return error;
    const QString missing = MissingFromSchema(embedded ? error.Message().section(QLatin1Char('\n'), 0, 0) : error.Message());
    if (missing.isEmpty())
        return error;
    return db::EDatabaseError(DamagedSchemaText(file, missing), error.EngineCode());
}

namespace {

// Puts the image of `scripts` into the open in-memory `database`, building the image first
// where there is none. An image only saves time: whatever goes wrong with it leaves the
// connection fresh and false, and the scripts run on it as without images, where a fault
// of theirs is reported.
bool openFromImage(db::TDatabase &database, const std::vector<SchemaScript> &scripts)
{
    const QString image = images::ImageOf(scripts, 0);
    if (image.isEmpty())
        return false;
    try {
        if (!QFileInfo::exists(image)) {
            // Whole when it appears; a program that built the same image first keeps its own.
            const QString built = besideThisProgram(image, ".build-");
            buildInto(built, scripts, 0);
            if (!QFile::rename(built, image))
                QFile::remove(built);
        }
        if (images::LoadImage(database.Handle(), image)) {
            AttachSessionAgain(database.Handle());
            return true;
        }
    } catch (const std::exception &) {
    }
    database.Close();
    database.Open();
    return false;
}

} // namespace

void OpenInMemory(db::TDatabase &database, const std::vector<SchemaScript> &scripts)
{
    Install();
    database.Params.SetValues(QStringLiteral("PATH"), QStringLiteral(":memory:"));
    database.Open();
    if (openFromImage(database, scripts))
        return;
    LoadSchema(database, scripts);
}

} // namespace ora
