/*
 * Splits a PL/SQL block into steps and runs them against an SQLite connection, and carries out
 * sequence, temporary table, index and role commands. TranslateBlock() parses at once and returns
 * a closure that runs the steps later, in order. The steps share one parameter set, so a value
 * assigned by one is seen by the next. The definition functions work on the connection directly
 * and keep their records in two tables of the main database.
 */
#include "platform/oracle/block.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/param.h"
#include "platform/db/query.h"
#include "platform/oracle/engine.h"
#include "platform/oracle/routine_registry.h"
#include "platform/oracle/session_data.h"

#include <memory>

namespace ora {

namespace {

[[noreturn]] void refuse(const QString &why, const QString &sql)
{
    throw db::EDatabaseError(QStringLiteral("%1\n\nComando SQL:\n%2").arg(why, sql.trimmed()));
}

using Range = std::vector<Token>;

// One statement of a block.
struct Step {
    // A Call uses `routine` and `args`, an Assign `target` and `text`, and Sql only `text`. The
    // routine is borrowed from the registry and must outlive the step.
    enum Kind { Call, Assign, Sql } kind = Sql;
    const detail::RoutineEntry *routine = nullptr;
    std::vector<Range> args;   // call arguments
    QString target;            // assigned parameter (without the colon)
    QString text;              // expression (Assign) or statement (Sql)
};

// Cuts only at separators outside parentheses: "a, f(b, c)" split at commas gives "a" and " f(b,
// c)". Empty input gives one empty part, and a separator at the end leaves an empty last part; the
// callers deal with both.
std::vector<Range> splitTopLevel(const Range &tokens, const char *separator)
{
    std::vector<Range> parts(1);
    int depth = 0;
    for (const Token &t : tokens) {
        if (t.is("("))
            ++depth;
        else if (t.is(")"))
            --depth;
        if (depth == 0 && t.is(separator)) {
            parts.emplace_back();
            continue;
        }
        parts.back().push_back(t);
    }
    return parts;
}

// Tokens that are not significant are dropped at the ends only; those between stay, so that Join()
// can rebuild the text with its spacing.
Range trimmed(const Range &r)
{
    size_t a = 0;
    size_t b = r.size();
    while (a < b && !r[a].significant())
        ++a;
    while (b > a && !r[b - 1].significant())
        --b;
    return Range(r.begin() + long(a), r.begin() + long(b));
}

// The form is decided on `sig`, which holds the significant tokens alone, while texts and
// arguments are taken from `stmt` with its spacing. Assignment is tried first, then a call, and
// what remains is SQL.
Step parseStep(const Range &stmt, const QString &sql)
{
    Step step;
    Range sig;
    for (const Token &t : stmt)
        if (t.significant())
            sig.push_back(t);
    if (sig.size() >= 2 && sig[0].kind == TokenKind::Param && sig[1].is(":=")) {
        step.kind = Step::Assign;
        step.target = sig[0].text.mid(1);
        // The first := ends the target; everything after it belongs to the expression.
        bool seen = false;
        Range expr;
        for (const Token &t : stmt) {
            if (seen)
                expr.push_back(t);
            else if (t.is(":="))
                seen = true;
        }
        step.text = Join(trimmed(expr));
        return step;
    }
    QStringList chain;
    size_t i = 0;
    if (!sig.empty() && sig[0].isName()) {
        int last = 0;
        chain = DottedName(sig, 0, last);
        i = size_t(last) + 1;
    }
    const bool isSqlWord = BeginsStatement(sig);
    // A call is a name that does not begin an SQL statement, either alone or followed by
    // parentheses that close at the very end of the statement.
    const bool callShape = !chain.isEmpty() && !isSqlWord && (i == sig.size() || (sig[i].is("(") && sig.back().is(")")));
    if (callShape) {
        step.routine = detail::FindProcedure(chain);
        // An unknown procedure is refused while parsing, so no step of the block has run yet.
        if (!step.routine)
            refuse(QStringLiteral("PLS-00201: o identificador '%1' deve ser declarado").arg(chain.join(QLatin1Char('.')).toUpper()), sql);
        step.kind = Step::Call;
        if (i < sig.size()) {
            // The tokens between the outer parentheses, spaces included.
            Range inner;
            int depth = 0;
            bool inside = false;
            for (const Token &t : stmt) {
                if (t.is("(")) {
                    // Only the outermost pair is left out: "p(f(1), 2)" yields "f(1), 2", which
                    // then splits into the arguments "f(1)" and "2".
                    if (depth++ == 0) {
                        inside = true;
                        continue;
                    }
                } else if (t.is(")")) {
                    if (--depth == 0) {
                        inside = false;
                        continue;
                    }
                }
                if (inside)
                    inner.push_back(t);
            }
            for (const Range &a : splitTopLevel(inner, ","))
                step.args.push_back(trimmed(a));
            // "p()" splits into a single empty part, which means no arguments.
            if (step.args.size() == 1 && step.args.front().empty())
                step.args.clear();
        }
        return step;
    }
    step.kind = Step::Sql;
    step.text = Join(trimmed(stmt));
    return step;
}

std::vector<Step> parseBlock(const std::vector<Token> &tokens, const QString &sql)
{
    const auto [from, to] = BlockBody(tokens, sql);
    const Range body(tokens.begin() + from, tokens.begin() + to);
    std::vector<Step> steps;
    for (const Range &stmt : splitTopLevel(body, ";")) {
        const Range t = trimmed(stmt);
        // Skips the empty piece after the last semicolon, and the NULL statement, which does
        // nothing.
        if (t.empty() || (t.size() == 1 && t[0].is("NULL")))
            continue;
        steps.push_back(parseStep(t, sql));
    }
    return steps;
}

// Lets the database compute the expression as a one-row query, with the block's parameters copied
// in by name. A NULL result becomes an invalid QVariant.
QVariant evaluate(db::TDatabase &database, const QString &expr, db::TParams &params)
{
    db::TQuery q;
    q.SetDatabase(&database);
    q.SQL.SetText(QStringLiteral("SELECT ") + expr + QStringLiteral(" FROM DUAL"));
    for (const auto &p : q.Params)
        p->Assign(*params.ParamByName(p->Name()));
    q.Open();
    return q.Fields[0]->IsNull() ? QVariant() : q.Fields[0]->Value();
}

// Opens no transaction of its own: an exception skips the remaining steps, and undoing the earlier
// ones is up to the caller.
void runSteps(db::TDatabase &database, const std::vector<Step> &steps, db::TParams &params, const QString &sql)
{
    for (const Step &step : steps) {
        switch (step.kind) {
        case Step::Assign:
            // The expression is evaluated before the target is written, so ":n := :n + 1" with n
            // at 4 reads 4 and stores 5.
            params.ParamByName(step.target)->SetValue(evaluate(database, step.text, params));
            break;
        case Step::Sql: {
            db::TQuery q;
            q.SetDatabase(&database);
            q.SQL.SetText(step.text);
            for (const auto &p : q.Params)
                p->Assign(*params.ParamByName(p->Name()));
            q.ExecSQL();
            break;
        }
        case Step::Call: {
            QVariantList args;
            // Runs parallel to `args`: a parameter where the argument is nothing but that
            // parameter, null where it is an expression. Only the former can take a value back.
            std::vector<db::TParam *> bare;
            for (const Range &a : step.args) {
                if (a.size() == 1 && a[0].kind == TokenKind::Param) {
                    db::TParam *p = params.ParamByName(a[0].text.mid(1));
                    bare.push_back(p);
                    args.append(p->Value());
                } else {
                    bare.push_back(nullptr);
                    args.append(evaluate(database, Join(a), params));
                }
            }
            const QVariantList before = args;
            CallContext context(database.Handle());
            try {
                step.routine->procedure(context, args);
            } catch (const db::EDatabaseError &) {
                // Database errors pass unchanged; other exceptions are turned into one that also
                // shows the block's SQL.
                throw;
            } catch (const std::exception &e) {
                refuse(QString::fromUtf8(e.what()), sql);
            }
            // Reached only when the procedure returned normally. Just the changed values are
            // written back, so :a passed as 1 and left at 1 is not touched. The second bound
            // covers a procedure that shortened the list.
            for (size_t k = 0; k < bare.size() && int(k) < args.size(); ++k)
                if (bare[k] && args[int(k)] != before[int(k)])
                    bare[k]->SetValue(args[int(k)]);
            break;
        }
        }
    }
}

} // namespace

db::Translation TranslateBlock(sqlite3 *, const std::vector<Token> &tokens, const QString &sql)
{
    // Parsing here makes a malformed block fail at translation and not at execution. Copies of the
    // closure share this one list.
    auto steps = std::make_shared<std::vector<Step>>(parseBlock(tokens, sql));
    db::Translation tr;
    tr.shownText = sql.trimmed();
    tr.call = [steps, sql](db::TDatabase &database, db::TParams &params) { runSteps(database, *steps, params, sql); };
    return tr;
}

void RunSequenceDefinition(db::TDatabase &database, const QString &name, qint64 start, qint64 increment, bool drop,
                           const QString &sql)
{
    sqlite3 *h = database.Handle();
    if (drop) {
        // A delete that hits no row is how a missing sequence is noticed; start and increment are
        // not used when dropping.
        if (engine::Exec(h, QStringLiteral("DELETE FROM main.ORA_SEQUENCE WHERE NAME = ?1"), {name}, sql) == 0)
            refuse(QStringLiteral("ORA-02289: a sequência %1 não existe").arg(name), sql);
        return;
    }
    if (!engine::Select(h, QStringLiteral("SELECT 1 FROM main.ORA_SEQUENCE WHERE NAME = ?1"), {name}, sql).isEmpty())
        refuse(QStringLiteral("ORA-00955: a sequência %1 já existe").arg(name), sql);
    // An increment of 0 is stored as 1, while negative ones are kept for descending sequences.
    engine::Exec(h, QStringLiteral("INSERT INTO main.ORA_SEQUENCE (NAME, NEXT_VALUE, INCREMENT_BY) VALUES (?1, ?2, ?3)"),
                 {name, start, increment == 0 ? qint64(1) : increment}, sql);
}

namespace {

// Must run before the registry is queried, since a database that never had a temporary table lacks
// it.
void ensureTemporaryRegistry(sqlite3 *h, const QString &sql)
{
    engine::Exec(h, QStringLiteral("CREATE TABLE IF NOT EXISTS main.ORA_TEMPORARY_TABLE (NAME TEXT PRIMARY KEY,"
                                   " DEFINITION TEXT NOT NULL)"),
                 {}, sql);
}

} // namespace

void RunTemporaryTableDefinition(db::TDatabase &database, const QString &name, const QString &definition,
                                 const QString &sql)
{
    sqlite3 *h = database.Handle();
    ensureTemporaryRegistry(h, sql);
    // The name must be free both in the registry and among the objects of the main schema.
    const bool taken =
        !engine::Select(h, QStringLiteral("SELECT 1 FROM main.ORA_TEMPORARY_TABLE WHERE NAME = ?1"), {name}, sql).isEmpty()
        || !engine::Select(h, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE name = ?1"), {name}, sql).isEmpty();
    if (taken)
        refuse(QStringLiteral("ORA-00955: o nome %1 já está sendo usado por um objeto existente").arg(name), sql);
    engine::Exec(h, QStringLiteral("INSERT INTO main.ORA_TEMPORARY_TABLE (NAME, DEFINITION) VALUES (?1, ?2)"),
                 {name, definition}, sql);
    engine::Exec(h, definition, {}, sql);
}

// An index on an ordinary table is simply created. For a table in the registry, `text` is executed
// now and `definition` is recorded beside the table's own. Table and index names are compared
// there without regard to ASCII case.
void RunIndexDefinition(db::TDatabase &database, const QString &index, const QString &table, const QString &text,
                        const QString &definition, const QString &sql)
{
    sqlite3 *h = database.Handle();
    ensureTemporaryRegistry(h, sql);
    const bool temporary =
        !engine::Select(h, QStringLiteral("SELECT 1 FROM main.ORA_TEMPORARY_TABLE WHERE NAME = ?1 COLLATE NOCASE"),
                        {table}, sql)
             .isEmpty();
    if (!temporary) {
        engine::Exec(h, text, {}, sql);
        return;
    }
    if (!engine::Select(h, QStringLiteral("SELECT 1 FROM main.ORA_TEMPORARY_TABLE WHERE NAME = ?1 COLLATE NOCASE"),
                        {index}, sql)
             .isEmpty())
        refuse(QStringLiteral("ORA-00955: o nome %1 já está sendo usado por um objeto existente").arg(index), sql);
    // Created before it is recorded, so an index that SQLite rejects adds no row.
    engine::Exec(h, text, {}, sql);
    engine::Exec(h, QStringLiteral("INSERT INTO main.ORA_TEMPORARY_TABLE (NAME, DEFINITION) VALUES (?1, ?2)"),
                 {index, definition}, sql);
}

void RunSetRole(db::TDatabase &database, const QString &role, const QString &password, bool identified, const QString &shown)
{
    Session s = SessionOf(database.Handle());
    // Giving up the role needs no password.
    if (role == QLatin1String("NONE")) {
        s.setRole(QString());
        return;
    }
    const QString &expected = detail::RolePassword();
    // Without a configured role password every role is refused, even if an empty password is
    // supplied that would compare equal.
    if (role.isEmpty() || !identified || expected.isEmpty() || password != expected)
        refuse(QStringLiteral("ORA-01979: senha inválida ou ausente para a função %1").arg(role), shown);
    s.setRole(role);
}

// Runs the text through a query object; no parameter values are assigned, so the statement must
// not depend on them.
void RunPlain(db::TDatabase &database, const QString &sql, const QString &)
{
    db::TQuery q;
    q.SetDatabase(&database);
    q.SQL.SetText(sql);
    q.ExecSQL();
}

} // namespace ora
