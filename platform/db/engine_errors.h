#pragma once
// The engine's errors as the data layer raises them. What went wrong around a statement
// (the database file busy, its disk full or failing, read-only, damaged) is said in
// Portuguese, naming the file, as the user can act on it: the statement and the engine's
// English would only hide that. An error of the statement itself keeps the engine's text
// and the statement, for whoever mends it.

#include "platform/db/errors.h"

#include <QString>

struct sqlite3;

namespace db {

// How long a connection waits for another connection's lock before it gives up.
constexpr int kBusyTimeoutMs = 5000;

// The Portuguese text of `code` (an extended result code) on `handle` when it is not the
// statement's fault; empty otherwise. `file` names the database where the handle cannot
// (one the engine failed to open names none).
QString EnvironmentErrorText(sqlite3 *handle, int code, const QString &file = {});

// The error of `code` on `handle` for the statement shown as `shownSql`.
EDatabaseError EngineError(sqlite3 *handle, int code, const QString &shownSql);

} // namespace db
