#pragma once
// The embedded engine behind the connection interface: a handle opened on a file (or in
// memory), or one adopted from whoever opened it, which is then left open.

#include "platform/db/connection.h"

struct sqlite3;

namespace db {

class SqliteConnection : public Connection {
public:
    // ":memory:" or a file's path; raises EDatabaseError naming the file.
    explicit SqliteConnection(const QString &path);
    explicit SqliteConnection(sqlite3 *adopted);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    sqlite3 *Handle() const { return m_handle; }

    QString EngineName() const override { return QStringLiteral("SQLite"); }
    EngineRows Run(const QString &sql, const QVariantList &values = {}) override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override;

private:
    sqlite3 *m_handle = nullptr;
    bool m_owned = false;
};

} // namespace db
