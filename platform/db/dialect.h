#pragma once
// The hook through which the database server stand-in (platform/oracle) sees every
// statement before the engine does. A dialect translates the text (keeping ":name"
// parameters where they stand) or takes the statement over as a call of its own.

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace db {

class TDatabase;
class TParams;

struct Translation {
    // Text for the engine, still carrying the ":name" parameters.
    QString sql;
    // Set when the statement is not run by the engine (a block calling routines, a
    // sequence definition, a role): runs it with the statement's parameters.
    std::function<void(TDatabase &, TParams &)> call;
    // How an error should name the statement (a role statement hides its password).
    QString shownText;
    // Result columns (0-based) that hold dates although the engine cannot tell
    // ("SELECT SYSDATE ...", "TO_DATE(...)"): their fields read as dates.
    QList<int> dateColumns;
    // Aggregates over the whole result ("COUNT(*) OVER ()", "SUM(x) OVER ()"). The
    // engine would keep every row of the result aside, all its columns copied, before it
    // gave the first; the text gives each row's own term in their place instead, and the
    // query adds the terms up as it fetches the rows and gives every row the total.
    struct WholeResultColumn {
        enum Kind { CountRows, CountValues, Sum };
        Kind kind;
        int position;  // among the result columns, counted from the first or the last
        bool fromEnd;  // a star that the engine expands stands before it
    };
    std::vector<WholeResultColumn> wholeResultColumns;
    // On a server: runs before each run of the statement (the session settings it reads,
    // such as the module's clock for SYSDATE).
    std::function<void(TDatabase &)> beforeRun;
};

class Dialect {
public:
    virtual ~Dialect() = default;
    // Runs once for each engine handle a connection opens or adopts.
    virtual void Attach(sqlite3 *handle) = 0;
    // Runs before a connection lets go of a handle (closing, detaching or replacing it)
    // or leaves this dialect: statements the dialect keeps compiled there must go, or
    // the engine could never really close the handle.
    virtual void Detach(sqlite3 *) {}
    // Raises EDatabaseError naming the statement when it cannot be translated.
    virtual Translation Translate(sqlite3 *handle, const QString &sql) = 0;
    // The same for a connection to a database server: the statement as the server takes
    // it (by default as it is written), ":name" parameters kept.
    virtual Translation TranslateForServer(const QString &sql)
    {
        Translation t;
        t.sql = sql;
        return t;
    }
    // Runs once for each server connection, after it connected and before AfterConnect.
    virtual void AttachServer(TDatabase &) {}
};

// The dialect of every connection that has none of its own (none: plain SQLite).
void SetDefaultDialect(std::shared_ptr<Dialect> dialect);
std::shared_ptr<Dialect> DefaultDialect();

} // namespace db
