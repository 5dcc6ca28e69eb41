#pragma once
// Stored routines of the server stand-in. A function is called inside any select
// ("PKG.FUNC(...)", "SCHEMA.PKG.FUNC(...)", or without parentheses when it takes no
// arguments); a procedure runs from an anonymous block "BEGIN PKG.PROC(:a, :b); END;".
// Names are registered fully qualified ("QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO") and
// are found also without the schema. Register before the first statement that calls
// them (registering later works on every handle from its next statement on).
//
//   ora::RegisterFunction("QUIRA_FIN.PKG_X.DOBRO", [](ora::CallContext &, const QVariantList &a) {
//       return QVariant(a.value(0).toDouble() * 2);
//   });

#include "platform/oracle/oracle.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

struct sqlite3;

namespace ora {

class CallContext {
public:
    explicit CallContext(sqlite3 *handle) : m_handle(handle) {}
    sqlite3 *Handle() const { return m_handle; }
    Session session() const { return SessionOf(m_handle); }
    // First column of the first row of an Oracle-dialect select, with ":1", ":2"...
    // (or any names, bound in order of first appearance) taken from `args`; Null when no row.
    QVariant SelectValue(const QString &sql, const QVariantList &args = {}) const;
    // Every row of a select, each as its column values.
    QList<QVariantList> SelectRows(const QString &sql, const QVariantList &args = {}) const;
    // Runs a statement without rows; returns the rows changed.
    int Exec(const QString &sql, const QVariantList &args = {}) const;

private:
    sqlite3 *m_handle;
};

// Arguments arrive as Null, qlonglong, double or QString (dates as their day number).
// A result QDate/QDateTime is returned as a day number; an error is raised as
// db::EDatabaseError (or any std::exception) and reaches the caller as a database error.
using Function = std::function<QVariant(CallContext &, const QVariantList &args)>;
// `args` holds the values of the call's arguments; a procedure may write into the ones
// passed as bare parameters (OUT and IN OUT arguments).
using Procedure = std::function<void(CallContext &, QVariantList &args)>;

void RegisterFunction(const QString &qualifiedName, Function function);
void RegisterProcedure(const QString &qualifiedName, Procedure procedure);
bool HasRoutine(const QString &name);

// The routines every session relies on (company, rights, title amounts, index value,
// national-language settings). Install() calls it.
void RegisterStandardRoutines();

} // namespace ora
