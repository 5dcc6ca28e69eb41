#include "platform/oracle/whole_result.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace ora {

namespace {

using Column = db::Translation::WholeResultColumn;

// Words of the outermost select after which the rows its windows see are not the rows
// it returns, or not in the order it returns them (a sum of floats depends on the order).
bool reshapesRows(const Token &t)
{
    static const char *const kWords[] = {"GROUP", "HAVING", "ORDER", "UNION", "INTERSECT", "MINUS", "EXCEPT",
                                         "FETCH", "OFFSET", "LIMIT", "CONNECT", "START", "MODEL"};
    return std::any_of(std::begin(kWords), std::end(kWords), [&](const char *w) { return t.is(w); });
}

// The significant tokens of a statement, by their places among all its tokens.
class Significant {
public:
    explicit Significant(const std::vector<Token> &tokens) : m_tokens(tokens)
    {
        for (int i = 0; i < int(tokens.size()); ++i)
            if (tokens[size_t(i)].significant())
                m_at.push_back(i);
    }
    int size() const { return int(m_at.size()); }
    const Token &operator[](int k) const { return m_tokens[size_t(m_at[size_t(k)])]; }
    int place(int k) const { return m_at[size_t(k)]; }

private:
    const std::vector<Token> &m_tokens;
    std::vector<int> m_at;
};

struct Item {
    int first;  // significant tokens, both ends included
    int last;
};

// The items of the outermost select list, or none when the statement is not a plain
// select whose rows are the rows its windows see.
std::vector<Item> selectItems(const Significant &sig)
{
    const int n = sig.size();
    if (n < 4 || !sig[0].is("SELECT") || sig[1].is("DISTINCT") || sig[1].is("UNIQUE"))
        return {};
    std::vector<Item> items;
    int depth = 0;
    int start = 1;
    bool inList = true;
    for (int k = 1; k < n; ++k) {
        const Token &t = sig[k];
        if (t.is("(")) {
            ++depth;
        } else if (t.is(")")) {
            if (--depth < 0)
                return {};
        } else if (depth == 0 && inList && (t.is(",") || t.is("FROM"))) {
            if (k == start)
                return {};
            items.push_back({start, k - 1});
            start = k + 1;
            inList = !t.is("FROM");
        } else if (depth == 0 && !inList && reshapesRows(t)) {
            return {};
        }
    }
    return inList ? std::vector<Item>() : items;
}

bool isStar(const Significant &sig, const Item &item)
{
    return sig[item.last].is("*") && (item.first == item.last || sig[item.last - 1].is("."));
}

struct Aggregate {
    Column::Kind kind;
    int call;        // COUNT or SUM
    int termFirst;   // what it adds up, inside its parentheses (none for COUNT(*))
    int termLast;
    int over;        // the ")" closing OVER ()
};

// COUNT(...) or SUM(...), then OVER () and an alias, and nothing else.
std::optional<Aggregate> aggregateOf(const Significant &sig, const Item &item)
{
    const int f = item.first;
    if (!(sig[f].is("COUNT") || sig[f].is("SUM")) || f + 1 > item.last || !sig[f + 1].is("("))
        return std::nullopt;
    int close = f + 1;
    for (int depth = 0; close <= item.last; ++close) {
        if (sig[close].is("("))
            ++depth;
        else if (sig[close].is(")") && --depth == 0)
            break;
    }
    if (close + 3 > item.last || !sig[close + 1].is("OVER") || !sig[close + 2].is("(") || !sig[close + 3].is(")"))
        return std::nullopt;
    const int alias = close + 4;
    const int rest = item.last - alias + 1;
    const bool aliased = (rest == 1 && sig[alias].isName() && !sig[alias].is("AS"))
        || (rest == 2 && sig[alias].is("AS") && sig[alias + 1].isName());
    const int termFirst = f + 2, termLast = close - 1;
    if (!aliased || termFirst > termLast || sig[termFirst].is("DISTINCT") || sig[termFirst].is("ALL"))
        return std::nullopt;
    Column::Kind kind = Column::Sum;
    if (sig[f].is("COUNT"))
        kind = termFirst == termLast && sig[termFirst].is("*") ? Column::CountRows : Column::CountValues;
    return Aggregate{kind, f, termFirst, termLast, close + 3};
}

} // namespace

WholeResultRewrite RewriteWholeResultAggregates(const std::vector<Token> &tokens)
{
    const Significant sig(tokens);
    const std::vector<Item> items = selectItems(sig);
    const int count = int(items.size());
    std::vector<int> starsBefore(size_t(count) + 1, 0);
    for (int j = 0; j < count; ++j)
        starsBefore[size_t(j) + 1] = starsBefore[size_t(j)] + (isStar(sig, items[size_t(j)]) ? 1 : 0);
    WholeResultRewrite rewrite;
    int copied = 0;  // tokens before this place are in the text already
    for (int j = 0; j < count; ++j) {
        const std::optional<Aggregate> a = aggregateOf(sig, items[size_t(j)]);
        if (!a)
            continue;
        // Its place among the result columns, from an end no star stands between.
        Column column{a->kind, count - 1 - j, true};
        if (starsBefore[size_t(count)] > starsBefore[size_t(j) + 1]) {
            if (starsBefore[size_t(j)] > 0)
                continue;
            column = {a->kind, j, false};
        }
        rewrite.sql += Join(tokens, copied, sig.place(a->call));
        // The term as an expression of its own ("+"): a column would lend it its declared
        // type, which the aggregate's column does not have.
        rewrite.sql += a->kind == Column::CountRows
            ? QStringLiteral("NULL")
            : QStringLiteral("+(") + Join(tokens, sig.place(a->termFirst), sig.place(a->termLast) + 1) + QLatin1Char(')');
        copied = sig.place(a->over) + 1;
        rewrite.columns.push_back(column);
    }
    if (rewrite.columns.empty())
        return {};
    rewrite.sql += Join(tokens, copied, int(tokens.size()));
    return rewrite;
}

} // namespace ora
