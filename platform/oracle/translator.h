#pragma once
// The Oracle-dialect translator and the dialect object that db::TDatabase uses.

#include "platform/db/dialect.h"

#include <QString>
#include <QStringList>

struct sqlite3;

namespace ora {

// The SQLite text of a plain statement (no block, sequence definition or role), with
// ":name" parameters left as they are. Registers on `handle` the package functions the
// text calls (nothing is registered when handle is null).
QString TranslateStatement(sqlite3 *handle, const QString &sql);

class OracleDialect : public db::Dialect {
public:
    void Attach(sqlite3 *handle) override;
    void Detach(sqlite3 *handle) override;
    db::Translation Translate(sqlite3 *handle, const QString &sql) override;
    db::Translation TranslateForServer(const QString &sql) override;
    void AttachServer(db::TDatabase &database) override;
};

} // namespace ora
