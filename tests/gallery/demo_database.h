#pragma once
// The demo rows in a database of the gallery's own, in memory, under the name the
// screens of a page open, for the life of the object. With every right, the screens
// offer every action a user may take.

#include "platform/db/database.h"

#include <QString>

namespace host::gallery {

class DemoDatabase {
public:
    enum class Direitos { DoModulo, Todos };
    explicit DemoDatabase(const QString &name, Direitos direitos = Direitos::Todos);
    ~DemoDatabase();
    DemoDatabase(const DemoDatabase &) = delete;
    DemoDatabase &operator=(const DemoDatabase &) = delete;

    db::TDatabase &database() { return m_database; }

private:
    db::TDatabase m_database;
    Direitos m_direitos;
};

} // namespace host::gallery
