/*
 * Turns an engine failure into the exception the data layer raises. EngineError settles which
 * result code to go by, and EnvironmentErrorText looks its primary part up in a fixed table of
 * Portuguese texts. A match gives a message naming the database file; no match gives an empty
 * string, on which EngineError falls back to the engine's own message and the SQL. The handle must
 * still hold the failure, because its extended code, system error and message are read from it.
 */
#include "platform/db/engine_errors.h"

#include <sqlite3.h>

#include <cerrno>

namespace db {

namespace {

QString fileOf(sqlite3 *handle)
{
    // SQLite gives a null or empty name for an in-memory or temporary database; a null handle ends
    // in the same text.
    const char *name = handle ? sqlite3_db_filename(handle, "main") : nullptr;
    return name && *name ? QString::fromUtf8(name) : QStringLiteral("em memória");
}

struct EnvironmentError {
    int code;          // primary result code
    const char *text;  // %1: the database file
};

// A full disk reported as a failed write is still a full disk.
const EnvironmentError kEnvironmentErrors[] = {
    {SQLITE_BUSY, "O banco de dados %1 está ocupado por outro usuário ou programa: depois de esperar %2 segundos, "
                  "a operação não pôde ser feita. Tente novamente em alguns instantes."},
    {SQLITE_LOCKED, "O banco de dados %1 está ocupado por outra operação deste programa: a operação não pôde ser "
                    "feita. Tente novamente em alguns instantes."},
    {SQLITE_FULL, "Não há espaço livre no disco do banco de dados %1: as alterações não foram gravadas."},
    {SQLITE_IOERR, "O disco do banco de dados %1 falhou ao ler ou gravar: as alterações não foram gravadas."},
    {SQLITE_READONLY, "O banco de dados %1 só permite leitura: as alterações não foram gravadas."},
    {SQLITE_PERM, "O usuário não tem permissão para gravar no banco de dados %1: as alterações não foram gravadas."},
    {SQLITE_CANTOPEN, "Não foi possível abrir o banco de dados %1 ou o seu diário de transações: verifique se a "
                      "pasta existe e permite gravação."},
    {SQLITE_CORRUPT, "O banco de dados %1 está danificado."},
    {SQLITE_NOTADB, "O arquivo %1 não é um banco de dados."},
    {SQLITE_NOMEM, "Faltou memória para a operação no banco de dados %1."},
};

int primaryCode(sqlite3 *handle, int code)
{
    // An extended code keeps its primary code in the low byte: 778 (SQLITE_IOERR_WRITE) & 0xFF
    // gives 10, SQLITE_IOERR.
    const int primary = code & 0xFF;
    if (primary == SQLITE_IOERR && handle) {
        const int system = sqlite3_system_errno(handle);
        if (system == ENOSPC || system == EDQUOT)
            return SQLITE_FULL;
    }
    return primary;
}

} // namespace

QString EnvironmentErrorText(sqlite3 *handle, int code, const QString &file)
{
    const int primary = primaryCode(handle, code);
    for (const EnvironmentError &e : kEnvironmentErrors) {
        if (e.code != primary)
            continue;
        QString text = QString::fromUtf8(e.text).arg(file.isEmpty() ? fileOf(handle) : file);
        // Only the busy text has a %2, which the first arg leaves in place; here it becomes 5000 /
        // 1000 = 5 seconds.
        return primary == SQLITE_BUSY ? text.arg(kBusyTimeoutMs / 1000) : text;
    }
    return QString();
}

EDatabaseError EngineError(sqlite3 *handle, int code, const QString &shownSql)
{
    const int extended = handle ? sqlite3_extended_errcode(handle) : code;
    // The handle's code is the step's, unless something ran on it since.
    const int which = (extended & 0xFF) == (code & 0xFF) ? extended : code;
    if (const QString text = EnvironmentErrorText(handle, which); !text.isEmpty())
        return EDatabaseError(text, code);
    const QString message = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code));
    // Both places are filled in one pass, so a %1 inside the SQL, as in LIKE '%1', stays as
    // written.
    return EDatabaseError(QStringLiteral("%1\n\nComando SQL:\n%2").arg(message, shownSql.trimmed()), code);
}

} // namespace db
