#pragma once
// The database server stand-in for the framework's screen tests: every schema script in
// memory under "Data_Base", with the Oracle dialect the default only while the object
// lives, so that the tests on a bare engine in the same program keep a bare engine.
//
//   ServerStandIn server;
//   server.session().setNoUpdate(1);         // the rights package denies updating

#include "platform/db/dialect.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/routines.h"
#include "tests/support/db_fixture.h"

#include <functional>
#include <memory>

class OracleDialectScope {
public:
    OracleDialectScope() : m_previous(db::DefaultDialect()) { db::SetDefaultDialect(oracle()); }
    ~OracleDialectScope() { db::SetDefaultDialect(m_previous); }
    OracleDialectScope(const OracleDialectScope &) = delete;
    OracleDialectScope &operator=(const OracleDialectScope &) = delete;

private:
    static std::shared_ptr<db::Dialect> oracle()
    {
        ora::Install();
        static const std::shared_ptr<db::Dialect> dialect = db::DefaultDialect();
        return dialect;
    }
    std::shared_ptr<db::Dialect> m_previous;
};

class ServerStandIn {
public:
    explicit ServerStandIn(const QStringList &extraSql = {}) : m_db(extraSql) {}
    quira::test::DbFixture &db() { return m_db; }
    ora::Session session() { return ora::SessionOf(m_db.database()); }

private:
    OracleDialectScope m_scope;
    quira::test::DbFixture m_db;
};

// Replaces stored routines of the stand-in for one test: `install` registers the
// replacements, `restore` registers the package's own routines again.
//
//   RoutineSwap broken([] { ora::RegisterFunction("QUIRA.PKG_ERRO.MENSAGEM_ERRO", failing); },
//                      ora::routines::RegisterPkgErro);
class RoutineSwap {
public:
    RoutineSwap(const std::function<void()> &install, std::function<void()> restore) : m_restore(std::move(restore))
    {
        install();
    }
    ~RoutineSwap() { m_restore(); }
    RoutineSwap(const RoutineSwap &) = delete;
    RoutineSwap &operator=(const RoutineSwap &) = delete;

private:
    std::function<void()> m_restore;
};
