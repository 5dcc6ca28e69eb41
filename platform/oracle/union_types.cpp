#include "platform/oracle/union_types.h"

#include "platform/oracle/sql_lexer.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace ora {

namespace {

struct Statement {
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Compiled, not run; nullptr when the text does not compile.
std::unique_ptr<Statement> compile(sqlite3 *handle, const QString &sql)
{
    auto s = std::make_unique<Statement>();
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &s->stmt, nullptr) != SQLITE_OK || !s->stmt)
        return nullptr;
    return s;
}

bool dateDeclaration(const char *declaration)
{
    if (!declaration)
        return false;
    const QString d = QString::fromLatin1(declaration).trimmed().toUpper();
    return d == QLatin1String("DATE") || d == QLatin1String("DATETIME") || d.startsWith(QLatin1String("TIMESTAMP"));
}

// A compound select: the tokens of its branches, and where the text around it lies.
struct Compound {
    int begin = 0;  // first token of its first branch
    int end = 0;    // the token after it (its closing parenthesis, or the end)
    int last = 0;   // the token after its last branch (before an ORDER BY of its own)
    bool statement = false;  // the statement's own, not a subquery's
    std::vector<std::pair<int, int>> branches;
};

// The parts of one level of parentheses while it is read.
struct Level {
    int begin = 0;
    std::vector<std::pair<int, int>> operators;  // each operator's tokens, [first, after)
    int tail = -1;                               // ORDER BY or LIMIT after the last branch
};

int nextSignificant(const std::vector<Token> &t, int from)
{
    for (int j = from; j < int(t.size()); ++j)
        if (t[size_t(j)].significant())
            return j;
    return -1;
}

void close(const Level &level, int end, bool statement, std::vector<Compound> &out)
{
    if (level.operators.empty())
        return;
    Compound c{level.begin, end, level.tail >= 0 ? level.tail : end, statement, {}};
    int from = level.begin;
    for (const auto &[first, after] : level.operators) {
        c.branches.emplace_back(from, first);
        from = after;
    }
    c.branches.emplace_back(from, level.tail >= 0 ? level.tail : end);
    out.push_back(std::move(c));
}

std::vector<Compound> compoundsOf(const std::vector<Token> &t)
{
    std::vector<Compound> found;
    std::vector<Level> levels(1);
    for (int i = 0; i < int(t.size()); ++i) {
        const Token &k = t[size_t(i)];
        if (!k.significant())
            continue;
        if (k.is("(")) {
            levels.push_back({i + 1, {}, -1});
        } else if (k.is(")") && levels.size() > 1) {
            close(levels.back(), i, false, found);
            levels.pop_back();
        } else if (k.is("UNION") || k.is("INTERSECT") || k.is("EXCEPT")) {
            const int after = nextSignificant(t, i + 1);
            const int end = k.is("UNION") && after >= 0 && t[size_t(after)].is("ALL") ? after + 1 : i + 1;
            levels.back().operators.emplace_back(i, end);
            levels.back().tail = -1;
        } else if ((k.is("ORDER") || k.is("LIMIT")) && !levels.back().operators.empty() && levels.back().tail < 0) {
            levels.back().tail = i;
        }
    }
    close(levels.front(), int(t.size()), true, found);
    return found;
}

} // namespace

QList<int> UnionDateColumns(sqlite3 *handle, const QString &sql)
{
    QList<int> dates;
    if (!handle)
        return dates;
    // Most statements have no compound at all: they are not read further.
    static const char *const operators[] = {"UNION", "INTERSECT", "EXCEPT"};
    if (std::none_of(std::begin(operators), std::end(operators),
                     [&](const char *op) { return sql.contains(QLatin1String(op), Qt::CaseInsensitive); }))
        return dates;
    std::vector<Token> tokens;
    try {
        tokens = Tokenize(sql);
    } catch (...) {
        return dates;
    }
    const std::vector<Compound> compounds = compoundsOf(tokens);
    if (compounds.empty())
        return dates;
    const auto whole = compile(handle, sql);
    if (!whole)
        return dates;
    const int columns = sqlite3_column_count(whole->stmt);
    QList<int> untyped;
    for (int i = 0; i < columns; ++i)
        if (!sqlite3_column_decltype(whole->stmt, i))
            untyped << i;
    for (const Compound &c : compounds) {
        if (untyped.isEmpty())
            break;
        // Each branch in turn is repeated where the engine reads the types, the compound
        // otherwise as it is, so that its columns keep their names.
        const QString before = Join(tokens, 0, c.begin);
        const QString after = Join(tokens, c.end, int(tokens.size()));
        const QString compound = Join(tokens, c.begin, c.last);
        for (const auto &[from, to] : c.branches) {
            const QString branch = Join(tokens, from, to);
            const QString typed = c.statement ? branch + QStringLiteral(" UNION ALL ") + compound
                                              : compound + QStringLiteral(" UNION ALL ") + branch;
            const auto variant = compile(handle, before + typed + after);
            if (!variant || sqlite3_column_count(variant->stmt) != columns)
                continue;
            for (auto it = untyped.begin(); it != untyped.end();) {
                if (dateDeclaration(sqlite3_column_decltype(variant->stmt, *it))) {
                    dates << *it;
                    it = untyped.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
    std::sort(dates.begin(), dates.end());
    return dates;
}

} // namespace ora
