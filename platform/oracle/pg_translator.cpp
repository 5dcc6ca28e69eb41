#include "platform/oracle/pg_translator.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/pg_connection.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/pg_block.h"
#include "platform/oracle/routine_registry.h"
#include "platform/oracle/pg_schema.h"
#include "platform/oracle/sql_lexer.h"
#include "platform/rtl/clock.h"

#include <QMutex>
#include <QRegularExpression>

namespace ora {

// Apart from the embedded engine's translator, whose helpers share some of these names.
namespace pg {
namespace {

[[noreturn]] void refuse(const QString &why, const QString &sql)
{
    throw db::EDatabaseError(QStringLiteral("Comando Oracle não traduzido (%1)\n\nComando SQL:\n%2").arg(why, sql.trimmed()));
}

// Oracle's column types and the server's.
struct TypeName {
    const char *oracle;
    const char *server;
};
const TypeName kTypes[] = {
    {"VARCHAR2", "VARCHAR"}, {"NVARCHAR2", "VARCHAR"}, {"NUMBER", "NUMERIC"},
    // A CLOB is a text of its own name, that the dictionary tells from the texts the
    // server's functions and literals give, which Oracle makes VARCHAR2s.
    {"CLOB", "QUIRA_ORA.CLOB"}, {"NCLOB", "QUIRA_ORA.CLOB"}, {"LONG", "QUIRA_ORA.CLOB"},         {"BLOB", "BYTEA"},     {"RAW", "BYTEA"},
    {"REAL", "DOUBLE PRECISION"}, {"FLOAT", "DOUBLE PRECISION"},
    // A date keeps its time to the millisecond, as the embedded engine's day numbers do.
    {"DATE", "TIMESTAMP(3)"},
    // Oracle's INTEGER is a NUMBER of 38 digits: the largest whole number a value here holds goes in.
    {"INTEGER", "BIGINT"},
    // The embedded engine's amount of four decimals.
    {"MONEY", "NUMERIC(19,4)"},
};

// Oracle's functions that QUIRA_ORA has under names of their own: the server's of the same
// name would take the call before them (its SUBSTR and LPAD of whole-number places, its
// GREATEST and LEAST, which are no functions).
const TypeName kOwnFunctions[] = {
    {"SUBSTR", "QUIRA_ORA.ORA_SUBSTR"}, {"LPAD", "QUIRA_ORA.ORA_LPAD"}, {"RPAD", "QUIRA_ORA.ORA_RPAD"},
    // the server's own leave its Nulls out, where Oracle's give a Null
    {"GREATEST", "QUIRA_ORA.ORA_GREATEST"}, {"LEAST", "QUIRA_ORA.ORA_LEAST"},
};

const char *ownFunctionOf(const Token &t)
{
    for (const TypeName &f : kOwnFunctions)
        if (t.is(f.oracle))
            return f.server;
    return nullptr;
}

// Sequence options the server writes another way or has no use for.
const TypeName kSequenceWords[] = {
    {"NOCACHE", ""}, {"NOORDER", ""}, {"ORDER", ""}, {"NOCYCLE", "NO CYCLE"},
    {"NOMAXVALUE", "NO MAXVALUE"}, {"NOMINVALUE", "NO MINVALUE"},
};

QMutex &sessionTablesLock()
{
    static QMutex lock;
    return lock;
}
QSet<QString> &sessionTables()
{
    static QSet<QString> names;
    return names;
}



std::vector<Token> significantOnly(const std::vector<Token> &t)
{
    std::vector<Token> out;
    for (const Token &x : t)
        if (x.significant())
            out.push_back(x);
    return out;
}

const char *typeOf(const Token &t)
{
    for (const TypeName &n : kTypes)
        if (t.is(n.oracle))
            return n.server;
    return nullptr;
}

struct Context {
    bool definition = false;  // CREATE TABLE / ALTER TABLE: types stand after column names
    bool sequence = false;
    bool clocked = false;     // reads SYSDATE
};

// A type word in place of a type: after a column's name in a definition, or after AS in a CAST.
bool inTypePlace(const std::vector<Token> &out, const Context &c)
{
    const int before = prevSig(out, int(out.size()) - 1);
    if (before < 0)
        return false;
    const Token &prev = out[size_t(before)];
    if (prev.is("AS"))
        return true;
    return c.definition && prev.isName() && !prev.is("TABLE") && !prev.is("ON") && !prev.is("INDEX");
}

// Words that may follow a subquery of a FROM list where no alias stands.
const char *const kAfterSource[] = {"WHERE", "GROUP", "ORDER", "HAVING", "UNION", "MINUS", "EXCEPT", "INTERSECT", "JOIN",
                                    "LEFT", "RIGHT", "INNER", "FULL", "CROSS", "ON", "CONNECT", "START", "FOR", "FETCH",
                                    "LIMIT", "OFFSET", "USING", "NATURAL", "WINDOW"};

bool isAlias(const Token &t)
{
    if (t.kind == TokenKind::QuotedName)
        return true;
    if (t.kind != TokenKind::Word)
        return false;
    for (const char *w : kAfterSource)
        if (t.is(w))
            return false;
    return true;
}

// The server wants a name for every subquery of a FROM list, which Oracle does not.
void nameSubqueries(std::vector<Token> &t)
{
    int made = 0;
    std::vector<bool> inFrom(1, false);
    std::vector<bool> isSource(1, false);  // the open parenthesis starts a subquery of a FROM list
    for (int i = 0; i < int(t.size()); ++i) {
        const Token &x = t[size_t(i)];
        if (!x.significant())
            continue;
        if (x.is("(")) {
            const int before = prevSig(t, i - 1);
            const bool source = before >= 0 && (t[size_t(before)].is("FROM") || t[size_t(before)].is("JOIN")
                                                || (t[size_t(before)].is(",") && inFrom.back()));
            const int after = nextSig(t, i + 1);
            isSource.push_back(source && after >= 0 && (t[size_t(after)].is("SELECT") || t[size_t(after)].is("WITH")));
            inFrom.push_back(false);
        } else if (x.is(")") && inFrom.size() > 1) {
            const bool source = isSource.back();
            inFrom.pop_back();
            isSource.pop_back();
            const int after = nextSig(t, i + 1);
            if (source && (after < 0 || !isAlias(t[size_t(after)]))) {
                t.insert(t.begin() + i + 1, Token{TokenKind::Word, QStringLiteral(" quira_sub_%1").arg(++made)});
                ++i;
            }
        } else if (x.is("FROM")) {
            inFrom.back() = true;
        } else if (x.is("WHERE") || x.is("GROUP") || x.is("ORDER") || x.is("HAVING") || x.is("UNION") || x.is("MINUS")
                   || x.is("EXCEPT") || x.is("INTERSECT") || x.is("SELECT") || x.is("SET") || x.is("VALUES")) {
            inFrom.back() = false;
        }
    }
}

// The items of the select lists of a chain of UNION branches at one level: for each
// branch, the token ranges of its items.
using Items = std::vector<std::pair<int, int>>;

// Where the chain's branches that start at `from` (a SELECT) list their items.
std::vector<Items> unionBranches(const std::vector<Token> &t, int from, int &endOfChain)
{
    std::vector<Items> branches;
    int depth = 0;
    Items items;
    int itemStart = from + 1;
    bool inList = true;
    int i = from + 1;
    for (; i < int(t.size()); ++i) {
        const Token &x = t[size_t(i)];
        if (x.is("("))
            ++depth;
        else if (x.is(")")) {
            if (depth-- == 0)
                break;
        } else if (depth == 0 && inList && (x.is(",") || x.is("FROM"))) {
            items.emplace_back(itemStart, i);
            itemStart = i + 1;
            if (x.is("FROM")) {
                inList = false;
                branches.push_back(items);
                items.clear();
            }
        } else if (depth == 0 && !inList && x.is("SELECT")) {
            const int before = prevSig(t, i - 1);
            if (before < 0 || !(t[size_t(before)].is("ALL") || t[size_t(before)].is("UNION")))
                break;
            inList = true;
            itemStart = i + 1;
        }
    }
    endOfChain = i;
    return branches;
}

// The item's expression is the bare NULL (an alias may follow it).
bool bareNull(const std::vector<Token> &t, const std::pair<int, int> &item)
{
    const int first = nextSig(t, item.first);
    return first >= 0 && first < item.second && t[size_t(first)].is("NULL")
        && (nextSig(t, first + 1) < 0 || nextSig(t, first + 1) >= item.second || t[size_t(nextSig(t, first + 1))].isName());
}

bool numberItem(const std::vector<Token> &t, const std::pair<int, int> &item)
{
    int first = nextSig(t, item.first);
    if (first >= 0 && first < item.second && t[size_t(first)].is("-"))
        first = nextSig(t, first + 1);
    return first >= 0 && first < item.second && t[size_t(first)].kind == TokenKind::Number;
}

// A whole number alone in a UNION's column whose first branch holds something else (a
// text column, say) takes that branch's type, as the embedded engine lets each row keep
// its own: the server takes an untyped literal so, and refuses a number beside a text. The
// server matches the branches in their order, so the first must give the type.
void untypeWholeNumbers(std::vector<Token> &t, const std::vector<Items> &branches)
{
    const auto wholeNumber = [&t](const std::pair<int, int> &item) {
        const int first = nextSig(t, item.first);
        if (first < 0 || first >= item.second || t[size_t(first)].kind != TokenKind::Number
            || t[size_t(first)].text.contains(QLatin1Char('.')))
            return -1;
        // The number alone, or with its alias.
        const int after = nextSig(t, first + 1);
        const bool alone = after < 0 || after >= item.second || t[size_t(after)].is("AS")
                           || (t[size_t(after)].isName() && (nextSig(t, after + 1) < 0 || nextSig(t, after + 1) >= item.second));
        return alone ? first : -1;
    };
    for (size_t column = 0; column < branches.front().size(); ++column) {
        const std::pair<int, int> &head = branches.front()[column];
        const int headFirst = nextSig(t, head.first);
        if (wholeNumber(head) >= 0 || bareNull(t, head) || numberItem(t, head) || headFirst < 0
            || t[size_t(headFirst)].kind == TokenKind::Text)
            continue;
        for (size_t b = 1; b < branches.size(); ++b)
            if (column < branches[b].size())
                if (const int at = wholeNumber(branches[b][column]); at >= 0)
                    t[size_t(at)] = Token{TokenKind::Text, QLatin1Char('\'') + t[size_t(at)].text + QLatin1Char('\'')};
    }
}

// The server gives a column of a UNION whose first branches hold only NULL the type of
// text, and then refuses the numbers of the branches after: those NULLs are numbers.
void typeUnionNulls(std::vector<Token> &t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].is("SELECT"))
            continue;
        int end = 0;
        const std::vector<Items> branches = unionBranches(t, i, end);
        if (branches.size() < 2)
            continue;
        std::vector<int> toCast;
        for (size_t column = 0; column < branches.front().size(); ++column) {
            std::vector<int> nulls;
            for (const Items &b : branches) {
                if (column >= b.size())
                    break;
                if (bareNull(t, b[column])) {
                    nulls.push_back(nextSig(t, b[column].first));
                    continue;
                }
                if (numberItem(t, b[column]))
                    toCast.insert(toCast.end(), nulls.begin(), nulls.end());
                break;
            }
        }
        for (int at : toCast)
            t[size_t(at)].text = QStringLiteral("CAST(NULL AS NUMERIC)");
        untypeWholeNumbers(t, branches);
        i = end;
    }
}

// The index of the ")" closing the "(" at `open`; -1 when there is none.
int closingParen(const std::vector<Token> &t, int open)
{
    int depth = 0;
    for (int k = open; k < int(t.size()); ++k) {
        if (t[size_t(k)].is("("))
            ++depth;
        else if (t[size_t(k)].is(")") && --depth == 0)
            return k;
    }
    return -1;
}

std::vector<Token> words(std::initializer_list<const char *> texts)
{
    std::vector<Token> out;
    for (const char *text : texts) {
        const QString word = QString::fromLatin1(text);
        const bool symbol = word == QLatin1String("(") || word == QLatin1String(")") || word == QLatin1String(",");
        const TokenKind kind = symbol ? TokenKind::Symbol : word.startsWith(QLatin1Char('\'')) ? TokenKind::Text : TokenKind::Word;
        out.push_back(Token{TokenKind::Space, QStringLiteral(" ")});
        out.push_back(Token{kind, word});
        out.push_back(Token{TokenKind::Space, QStringLiteral(" ")});
    }
    return out;
}

// LISTAGG(x, sep) WITHIN GROUP (ORDER BY o) is the server's STRING_AGG(x, sep ORDER BY o);
// with DISTINCT the values are gathered apart and ordered by themselves, as the server
// allows DISTINCT only so. A value is joined as its text, and Nulls are left out.
std::vector<Token> listaggsForServer(const std::vector<Token> &in)
{
    std::vector<Token> out;
    for (int i = 0; i < int(in.size()); ++i) {
        const int open = in[size_t(i)].is("LISTAGG") ? nextSig(in, i + 1) : -1;
        const int close = open >= 0 && in[size_t(open)].is("(") ? closingParen(in, open) : -1;
        const int within = close >= 0 ? nextSig(in, close + 1) : -1;
        const int group = within >= 0 && in[size_t(within)].is("WITHIN") ? nextSig(in, within + 1) : -1;
        const int orderOpen = group >= 0 && in[size_t(group)].is("GROUP") ? nextSig(in, group + 1) : -1;
        const int orderClose = orderOpen >= 0 && in[size_t(orderOpen)].is("(") ? closingParen(in, orderOpen) : -1;
        const int order = orderClose >= 0 ? nextSig(in, orderOpen + 1) : -1;
        const int by = order >= 0 && in[size_t(order)].is("ORDER") ? nextSig(in, order + 1) : -1;
        if (by < 0 || !in[size_t(by)].is("BY")) {
            out.push_back(in[size_t(i)]);
            continue;
        }
        // The value and the separator: the arguments split at the last top-level comma.
        int comma = -1, depth = 0;
        for (int k = open + 1; k < close; ++k) {
            if (in[size_t(k)].is("("))
                ++depth;
            else if (in[size_t(k)].is(")"))
                --depth;
            else if (depth == 0 && in[size_t(k)].is(","))
                comma = k;
        }
        int value = nextSig(in, open + 1);
        const bool distinct = value >= 0 && in[size_t(value)].is("DISTINCT");
        if (distinct)
            value = nextSig(in, value + 1);
        const auto span = [&](int from, int to) { return std::vector<Token>(in.begin() + from, in.begin() + to); };
        const std::vector<Token> x = span(value, comma < 0 ? close : comma);
        const std::vector<Token> separator = comma < 0 ? words({"''"}) : span(comma + 1, close);
        const std::vector<Token> ordering = span(by + 1, orderClose);
        const auto put = [&out](const std::vector<Token> &tokens) { out.insert(out.end(), tokens.begin(), tokens.end()); };
        if (distinct) {
            put(words({"ARRAY_TO_STRING", "(", "ARRAY_AGG", "(", "DISTINCT"}));
            put(x);
            put(words({"ORDER", "BY"}));
            put(ordering);
            put(words({")", ","}));
        } else {
            put(words({"STRING_AGG", "(", "CAST", "("}));
            put(x);
            put(words({"AS", "TEXT", ")", ","}));
        }
        put(separator);
        if (!distinct) {
            put(words({"ORDER", "BY"}));
            put(ordering);
        }
        put(words({")"}));
        i = orderClose;
    }
    return out;
}

// TRIM of a number trims its text, as Oracle converts it; the server trims texts only.
// TRIM(LEADING ... FROM ...) and the like are left as they are.
std::vector<Token> trimsOfText(const std::vector<Token> &in)
{
    std::vector<Token> out;
    for (int i = 0; i < int(in.size()); ++i) {
        const int open = in[size_t(i)].is("TRIM") ? nextSig(in, i + 1) : -1;
        const int close = open >= 0 && in[size_t(open)].is("(") ? closingParen(in, open) : -1;
        bool plain = close > open + 1;
        bool listed = false;  // TRIM(text, characters), as the embedded engine takes it
        // Only TRIM's own words count: a comma of a call inside it (TRIM(TO_CHAR(x, 'fm'))) lists nothing.
        for (int k = open + 1; plain && k < close; ++k) {
            if (in[size_t(k)].is("(")) {
                const int inner = closingParen(in, k);
                if (inner < 0)
                    break;
                k = inner;
                continue;
            }
            plain = !(in[size_t(k)].is("FROM") || in[size_t(k)].is("LEADING") || in[size_t(k)].is("TRAILING")
                      || in[size_t(k)].is("BOTH"));
            listed = listed || in[size_t(k)].is(",");
        }
        if (plain && listed) {
            out.push_back(Token{TokenKind::Word, QStringLiteral("QUIRA_ORA.ORA_BTRIM")});
            i = open - 1;
            continue;
        }
        if (!plain) {
            out.push_back(in[size_t(i)]);
            continue;
        }
        out.insert(out.end(), in.begin() + i, in.begin() + open + 1);
        const std::vector<Token> cast = words({"CAST", "("});
        out.insert(out.end(), cast.begin(), cast.end());
        out.insert(out.end(), in.begin() + open + 1, in.begin() + close);
        const std::vector<Token> text = words({"AS", "TEXT", ")"});
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(in[size_t(close)]);
        i = close;
    }
    return out;
}

// A whole number among the values of NVL or COALESCE takes the type of the others, as the
// embedded engine and Oracle's NVL let it: NVL(a text, 0) is the text '0'. The server finds
// no common type for a text and a number, but takes an untyped literal as either.
std::vector<Token> untypedWholeNumbersOfChoices(std::vector<Token> t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        const int open = t[size_t(i)].is("COALESCE") || t[size_t(i)].is("NVL") ? nextSig(t, i + 1) : -1;
        const int close = open >= 0 && t[size_t(open)].is("(") ? closingParen(t, open) : -1;
        if (close < 0)
            continue;
        std::vector<int> numbers;
        bool other = false;
        int depth = 0, start = open + 1;
        for (int k = open + 1; k <= close; ++k) {
            if (t[size_t(k)].is("("))
                ++depth;
            else if (t[size_t(k)].is(")") && k != close)
                --depth;
            if (k != close && (depth > 0 || !t[size_t(k)].is(",")))
                continue;
            const int first = nextSig(t, start);
            const bool whole = first >= 0 && first < k && t[size_t(first)].kind == TokenKind::Number
                               && !t[size_t(first)].text.contains(QLatin1Char('.')) && nextSig(t, first + 1) == k;
            if (whole)
                numbers.push_back(first);
            else
                other = true;
            start = k + 1;
        }
        if (other)
            for (int at : numbers)
                t[size_t(at)] = Token{TokenKind::Text, QLatin1Char('\'') + t[size_t(at)].text + QLatin1Char('\'')};
    }
    return t;
}

// The top-level arguments of the call whose "(" stands at `open` and whose ")" at `close`.
std::vector<std::pair<int, int>> argumentsOf(const std::vector<Token> &t, int open, int close)
{
    std::vector<std::pair<int, int>> out;
    int depth = 0, start = open + 1;
    for (int k = open + 1; k < close; ++k) {
        if (t[size_t(k)].is("("))
            ++depth;
        else if (t[size_t(k)].is(")"))
            --depth;
        else if (depth == 0 && t[size_t(k)].is(",")) {
            out.emplace_back(start, k);
            start = k + 1;
        }
    }
    out.emplace_back(start, close);
    return out;
}

// COALESCE(a, b, c) is NVL(a, NVL(b, c)): the server's COALESCE wants one type of all its
// values, where Oracle converts the later ones to the first's as NVL does (QUIRA_ORA's NVL
// takes a text and a number either way round).
std::vector<Token> coalescesAsNvl(const std::vector<Token> &in)
{
    std::vector<Token> out;
    for (int i = 0; i < int(in.size()); ++i) {
        const int open = in[size_t(i)].is("COALESCE") ? nextSig(in, i + 1) : -1;
        const int close = open >= 0 && in[size_t(open)].is("(") ? closingParen(in, open) : -1;
        const std::vector<std::pair<int, int>> args = close > 0 ? argumentsOf(in, open, close) : std::vector<std::pair<int, int>>{};
        if (args.size() < 2) {
            out.push_back(in[size_t(i)]);
            continue;
        }
        for (size_t a = 0; a < args.size(); ++a) {
            if (a + 1 < args.size()) {
                out.push_back(Token{TokenKind::Word, QStringLiteral("NVL")});
                out.push_back(Token{TokenKind::Symbol, QStringLiteral("(")});
            }
            const std::vector<Token> value =
                coalescesAsNvl(std::vector<Token>(in.begin() + args[a].first, in.begin() + args[a].second));
            out.insert(out.end(), value.begin(), value.end());
            if (a + 1 < args.size())
                out.push_back(Token{TokenKind::Symbol, QStringLiteral(",")});
        }
        for (size_t a = 1; a < args.size(); ++a)
            out.push_back(Token{TokenKind::Symbol, QStringLiteral(")")});
        i = close;
    }
    return out;
}

// ROWID where a value stands (ORDER BY ROWID, WHERE ROWID = ...), not as a column's alias:
// the place of the row, the server's ctid.
bool rowidPlace(const std::vector<Token> &out)
{
    const int before = prevSig(out, int(out.size()) - 1);
    if (before < 0)
        return false;
    const Token &t = out[size_t(before)];
    for (const char *w : {"BY", "(", "=", "<>", "<", ">", "WHERE", "AND", "OR", "ON", "IN"})
        if (t.is(w))
            return true;
    return false;
}

// X'00FF', the bytes written in hexadecimal, is the server's bytes of that text.
std::vector<Token> hexBytes(const std::vector<Token> &in)
{
    static const QRegularExpression hex(QStringLiteral("^'([0-9A-Fa-f]{2})*'$"));
    std::vector<Token> out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i].kind == TokenKind::Word && in[i].is("X") && i + 1 < in.size() && in[i + 1].kind == TokenKind::Text
            && hex.match(in[i + 1].text).hasMatch() && (i == 0 || !in[i - 1].is("."))) {
            out.push_back(Token{TokenKind::Word, QStringLiteral("CAST('\\x%1' AS BYTEA)").arg(in[i + 1].text.mid(1).chopped(1))});
            ++i;
            continue;
        }
        out.push_back(in[i]);
    }
    return out;
}

// A quoted name in capitals is the name Oracle gives an unquoted one, which the server
// keeps in small letters: "DATA" is the column DATA, as on Oracle.
Token serverName(const Token &t)
{
    static const QRegularExpression capitals(QStringLiteral("^\"[A-Z][A-Z0-9_$#]*\"$"));
    if (t.kind == TokenKind::QuotedName && capitals.match(t.text).hasMatch())
        return Token{t.kind, t.text.toLower()};
    return t;
}

// A whole number DECODE looks for is untyped, so that it takes the key's type as Oracle
// compares them: the server's DECODE wants its key and what it looks for of one type, and
// a whole number is an INTEGER where the key is a column of the module's larger numbers.
std::vector<Token> untypedDecodeSearches(std::vector<Token> t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        const int open = t[size_t(i)].is("DECODE") ? nextSig(t, i + 1) : -1;
        const int close = open >= 0 && t[size_t(open)].is("(") ? closingParen(t, open) : -1;
        if (close < 0)
            continue;
        const std::vector<std::pair<int, int>> args = argumentsOf(t, open, close);
        // A key of no type of its own (a text, a Null, a parameter) takes the numbers' type.
        const int key = nextSig(t, args[0].first);
        if (key < 0 || t[size_t(key)].kind == TokenKind::Text || t[size_t(key)].kind == TokenKind::Param
            || t[size_t(key)].is("NULL"))
            continue;
        // key, then search and result pairs, then perhaps the default
        for (size_t a = 1; a + 1 < args.size(); a += 2) {
            const int first = nextSig(t, args[a].first);
            if (first >= 0 && first < args[a].second && t[size_t(first)].kind == TokenKind::Number
                && !t[size_t(first)].text.contains(QLatin1Char('.')) && nextSig(t, first + 1) >= args[a].second)
                t[size_t(first)] = Token{TokenKind::Text, QLatin1Char('\'') + t[size_t(first)].text + QLatin1Char('\'')};
        }
    }
    return t;
}

// CAST(x AS INTEGER) is QUIRA_ORA.TO_INTEGER(x), which reads x as the embedded engine does.
std::vector<Token> integerCasts(const std::vector<Token> &in)
{
    std::vector<Token> out;
    for (int i = 0; i < int(in.size()); ++i) {
        const int open = in[size_t(i)].is("CAST") ? nextSig(in, i + 1) : -1;
        const int close = open >= 0 && in[size_t(open)].is("(") ? closingParen(in, open) : -1;
        const int type = close >= 0 ? prevSig(in, close - 1) : -1;
        const int as = type > open ? prevSig(in, type - 1) : -1;
        if (as <= open || !in[size_t(type)].is("INTEGER") || !in[size_t(as)].is("AS")) {
            out.push_back(in[size_t(i)]);
            continue;
        }
        int depth = 0;
        for (int k = open + 1; k < as; ++k)
            depth += in[size_t(k)].is("(") ? 1 : in[size_t(k)].is(")") ? -1 : 0;
        if (depth != 0) {
            out.push_back(in[size_t(i)]);
            continue;
        }
        out.push_back(Token{TokenKind::Word, QStringLiteral("QUIRA_ORA")});
        out.push_back(Token{TokenKind::Symbol, QStringLiteral(".")});
        out.push_back(Token{TokenKind::Word, QStringLiteral("TO_INTEGER")});
        out.push_back(in[size_t(open)]);
        out.insert(out.end(), in.begin() + open + 1, in.begin() + as);
        out.push_back(in[size_t(close)]);
        i = close;
    }
    return out;
}

QString rewrite(const std::vector<Token> &written, const QString &sql, Context &c)
{
    const std::vector<Token> in =
        integerCasts(untypedDecodeSearches(coalescesAsNvl(untypedWholeNumbersOfChoices(trimsOfText(listaggsForServer(hexBytes(written)))))));
    std::vector<Token> out;
    const int first = nextSig(in, 0);
    for (int i = 0; i < int(in.size()); ++i) {
        const Token &t = in[size_t(i)];
        if (!t.significant() || t.kind != TokenKind::Word) {
            out.push_back(serverName(t));
            continue;
        }
        int end = i;
        const QStringList parts = DottedName(in, i, end);
        const int before = prevSig(out, int(out.size()) - 1);
        if (before >= 0 && out[size_t(before)].is(".")) {
            for (int k = i; k <= end; ++k)
                out.push_back(serverName(in[size_t(k)]));
            i = end;
            continue;
        }
        const int after = nextSig(in, end + 1);
        const bool callParen = after >= 0 && in[size_t(after)].is("(");
        const QString upper0 = parts[0].toUpper();
        QString replacement;
        bool dropped = false;
        if (parts.size() == 1) {
            if (upper0 == QLatin1String("SYSDATE")) {
                replacement = QStringLiteral("QUIRA_ORA.SYSDATE()");
                c.clocked = true;
            } else if (upper0 == QLatin1String("USER") && !callParen) {
                replacement = QStringLiteral("QUIRA_ORA.\"user\"()");
            } else if (upper0 == QLatin1String("UID") && !callParen) {
                replacement = QStringLiteral("1");
            } else if (upper0 == QLatin1String("ROWID") && !callParen && rowidPlace(out)) {
                replacement = QStringLiteral("ctid");
            } else if (upper0 == QLatin1String("MINUS")) {
                replacement = QStringLiteral("EXCEPT");
            } else if (upper0 == QLatin1String("DELETE") && i == first && after >= 0 && !in[size_t(after)].is("FROM")) {
                replacement = QStringLiteral("DELETE FROM");
            } else if (const char *type = typeOf(t); type && inTypePlace(out, c)) {
                replacement = QString::fromLatin1(type);
                // A text column takes any length, as on the embedded engine, so that the
                // same rows go in on both: its size goes.
                if ((t.is("VARCHAR2") || t.is("NVARCHAR2")) && after >= 0 && in[size_t(after)].is("(")) {
                    int close = after;
                    while (close < int(in.size()) && !in[size_t(close)].is(")"))
                        ++close;
                    end = close;
                }
            } else if (const char *own = callParen ? ownFunctionOf(t) : nullptr) {
                replacement = QString::fromLatin1(own);
            } else if (const auto *fn = callParen ? detail::FindFunction(parts, true) : nullptr) {
                replacement = ServerRoutineName(fn->name);
            } else if (c.sequence) {
                for (const TypeName &w : kSequenceWords)
                    if (t.is(w.oracle)) {
                        replacement = QString::fromLatin1(w.server);
                        dropped = replacement.isEmpty();
                    }
            }
        } else {
            const QString last = parts.last().toUpper();
            const QString object = parts.mid(0, parts.size() - 1).join(QLatin1Char('.')).toUpper();
            if (last == QLatin1String("NEXTVAL") || last == QLatin1String("CURRVAL")) {
                if (!IsValidSequenceName(object))
                    refuse(QStringLiteral("nome de sequência inválido"), sql);
                replacement = (last == QLatin1String("NEXTVAL") ? QStringLiteral("nextval('") : QStringLiteral("currval('"))
                              + object.toLower() + QStringLiteral("')");
            } else if (const auto *fn = detail::FindFunction(parts, false)) {
                // A function of no arguments is called without parentheses, as on Oracle.
                replacement = ServerRoutineName(fn->name) + (callParen ? QString() : QStringLiteral("()"));
            } else if (parts.size() == 2 && (upper0 == QLatin1String("SYS") || last == QLatin1String("DUAL"))) {
                // SYS.DUAL, or DUAL under any owner, as Oracle finds it: the session finds
                // DUAL in QUIRA_ORA
                replacement = parts[1];
            } else if (parts.size() == 2 && SessionTableNames().contains(parts.join(QLatin1Char('.')).toUpper())) {
                replacement = SessionTableOf(parts.join(QLatin1Char('.')));
            }
        }
        if (parts.size() == 1 && replacement.isEmpty() && !dropped && SessionTableNames().contains(upper0))
            replacement = SessionTableOf(upper0);
        if (dropped) {
            // nothing of it goes to the server
        } else if (replacement.isEmpty()) {
            for (int k = i; k <= end; ++k)
                out.push_back(serverName(in[size_t(k)]));
        } else {
            out.push_back({TokenKind::Word, replacement});
        }
        i = end;
    }
    nameSubqueries(out);
    typeUnionNulls(out);
    return Join(out);
}

QString nameAt(const std::vector<Token> &sig, size_t &i)
{
    QString name;
    while (i < sig.size() && (sig[i].isName() || sig[i].is("."))) {
        if (!name.isEmpty() && !sig[i].is(".") && !name.endsWith(QLatin1Char('.')))
            break;
        name += sig[i].text;
        ++i;
    }
    return name.toUpper();
}

// CREATE GLOBAL TEMPORARY TABLE name (columns) ON COMMIT PRESERVE ROWS: the definition is
// kept on the server and made for this session now and for every session that connects.
db::Translation temporaryTable(const std::vector<Token> &tokens, const std::vector<Token> &sig, const QString &sql)
{
    size_t i = 4;
    const QString name = nameAt(sig, i);
    int open = -1, close = -1, depth = 0;
    for (int k = 0; k < int(tokens.size()); ++k) {
        if (tokens[size_t(k)].is("(")) {
            if (depth++ == 0 && open < 0)
                open = k;
        } else if (tokens[size_t(k)].is(")") && --depth == 0) {
            close = k;
            break;
        }
    }
    if (name.isEmpty() || open < 0 || close < 0)
        refuse(QStringLiteral("tabela temporária sem nome ou colunas"), sql);
    // Oracle's default empties the table at each commit, which the module's lists cannot take.
    const size_t n = sig.size();
    if (n < 9 || !sig[n - 4].is("ON") || !sig[n - 3].is("COMMIT") || !sig[n - 2].is("PRESERVE") || !sig[n - 1].is("ROWS"))
        refuse(QStringLiteral("tabela temporária sem ON COMMIT PRESERVE ROWS"), sql);
    Context c;
    c.definition = true;
    const std::vector<Token> columns(tokens.begin() + open, tokens.begin() + close + 1);
    const QString definition = QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 %2")
                                   .arg(SessionTableOf(name).section(QLatin1Char('.'), 1), rewrite(columns, sql, c));
    AddSessionTableName(name);
    db::Translation tr;
    tr.shownText = sql.trimmed();
    const QString table = name.toLower();
    const QString kept = QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 %").arg(SessionTableOf(name).section(QLatin1Char('.'), 1));
    tr.call = [definition, table, kept, name, sql](db::TDatabase &database, db::TParams &) {
        // A name a table of the database or another temporary table has is refused, as on Oracle.
        const db::EngineRows taken = database.Server()->Run(
            QStringLiteral("SELECT to_regclass($1) IS NOT NULL OR EXISTS (SELECT 1 FROM quira_ora.session_object"
                           " WHERE definition LIKE $2)"),
            {table, kept});
        if (!taken.rows.empty() && taken.rows.front().front().toBool())
            refuse(QStringLiteral("ORA-00955: o nome %1 já está sendo usado por um objeto existente").arg(name), sql);
        KeepSessionDefinition(database, definition);
    };
    return tr;
}

// The server's name of a column or table as the rewritten text gives it.
QString serverNameOf(const Token &t)
{
    if (t.kind == TokenKind::QuotedName && t.text == t.text.toUpper())
        return t.text.mid(1, t.text.size() - 2).toLower();
    return t.kind == TokenKind::QuotedName ? t.text : t.text.toLower();
}

// CREATE TABLE name (columns): the Oracle types the server's own do not tell, a text's
// size (the server's text takes any length, as the embedded engine's does), a CLOB and
// the embedded engine's MONEY, kept as their columns' comments, which the connection
// reads as the columns' declared types (quira_ora.declared_type). The statements that
// keep them, after the definition; none when no column needs one.
QStringList declaredTypeComments(const std::vector<Token> &sig)
{
    size_t i = 2;
    QString table;
    while (i < sig.size() && (sig[i].isName() || sig[i].is("."))) {
        table += sig[i].is(".") ? QStringLiteral(".") : serverNameOf(sig[i]);
        ++i;
    }
    QStringList comments;
    if (table.isEmpty() || i >= sig.size() || !sig[i].is("("))
        return comments;
    // A session's table is its own (pg_temp), as the rewritten text names it.
    if (SessionTableNames().contains(table.toUpper()))
        table = SessionTableOf(table);
    int depth = 0;
    bool columnStart = true;
    for (size_t k = i; k < sig.size(); ++k) {
        const Token &t = sig[k];
        if (t.is("(")) {
            ++depth;
            if (depth == 1)
                columnStart = true;
            continue;
        }
        if (t.is(")")) {
            if (--depth == 0)
                break;
            continue;
        }
        if (depth == 1 && t.is(",")) {
            columnStart = true;
            continue;
        }
        if (depth != 1 || !columnStart)
            continue;
        columnStart = false;
        if (!t.isName() || t.is("CONSTRAINT") || t.is("PRIMARY") || t.is("UNIQUE") || t.is("CHECK") || t.is("FOREIGN")
            || k + 1 >= sig.size())
            continue;
        const Token &type = sig[k + 1];
        QString declared;
        if ((type.is("VARCHAR2") || type.is("NVARCHAR2")) && k + 3 < sig.size() && sig[k + 2].is("(")
            && sig[k + 3].kind == TokenKind::Number)
            declared = type.text.toUpper() + QLatin1Char('(') + sig[k + 3].text + QLatin1Char(')');
        else if (type.is("CLOB") || type.is("NCLOB") || type.is("LONG") || type.is("MONEY"))
            declared = type.text.toUpper();
        if (!declared.isEmpty())
            comments << QStringLiteral("COMMENT ON COLUMN %1.%2 IS 'quira:%3'").arg(table, serverNameOf(t), declared);
    }
    return comments;
}

// CREATE [UNIQUE] INDEX [schema.]name ON table (...): the server names an index in its
// table's schema; one on a global temporary table is made for each session.
db::Translation index(const std::vector<Token> &tokens, const QString &sql)
{
    std::vector<Token> out;
    bool named = false;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token &t = tokens[k];
        if (!named && t.isName() && !t.is("CREATE") && !t.is("UNIQUE") && !t.is("INDEX")) {
            named = true;
            // schema.name: the name alone
            if (k + 2 < tokens.size() && tokens[k + 1].is(".") && tokens[k + 2].isName()) {
                out.push_back(tokens[k + 2]);
                k += 2;
                continue;
            }
        }
        out.push_back(t);
    }
    Context c;
    const QString text = rewrite(out, sql, c);
    db::Translation tr;
    if (text.contains(QLatin1String("pg_temp."))) {
        tr.shownText = sql.trimmed();
        tr.call = [text](db::TDatabase &database, db::TParams &) { KeepSessionDefinition(database, text); };
        return tr;
    }
    tr.sql = text;
    return tr;
}

// CREATE TRIGGER name {BEFORE|AFTER} event ON table FOR EACH ROW BEGIN statements END:
// the statements become a function of the trigger's schema that the trigger runs.
db::Translation trigger(const std::vector<Token> &tokens, const std::vector<Token> &sig, const QString &sql)
{
    size_t i = 2;
    const QString name = nameAt(sig, i);
    int begin = -1, end = -1;
    for (int k = 0; k < int(tokens.size()); ++k)
        if (tokens[size_t(k)].is("BEGIN") && begin < 0)
            begin = k;
        else if (tokens[size_t(k)].is("END"))
            end = k;
    if (name.isEmpty() || begin < 0 || end < begin)
        refuse(QStringLiteral("gatilho sem BEGIN ... END"), sql);
    Context c;
    // The server names a trigger in its table's schema: the name goes alone.
    std::vector<Token> head;
    bool named = false;
    for (int k = 0; k < begin; ++k) {
        const Token &t = tokens[size_t(k)];
        if (!named && t.isName() && !t.is("CREATE") && !t.is("TRIGGER")) {
            named = true;
            if (k + 2 < begin && tokens[size_t(k + 1)].is(".") && tokens[size_t(k + 2)].isName()) {
                head.push_back(tokens[size_t(k + 2)]);
                k += 2;
                continue;
            }
        }
        head.push_back(t);
    }
    const std::vector<Token> body(tokens.begin() + begin + 1, tokens.begin() + end);
    const QString function = name + QStringLiteral("_FN");
    const QString createFunction = QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $quira$\nBEGIN\n%2\nRETURN NULL;\nEND\n$quira$")
                                       .arg(function, rewrite(body, sql, c).trimmed());
    const QString createTrigger = rewrite(head, sql, c).trimmed() + QStringLiteral(" EXECUTE FUNCTION %1()").arg(function);
    db::Translation tr;
    tr.shownText = sql.trimmed();
    tr.call = [createFunction, createTrigger](db::TDatabase &database, db::TParams &) {
        database.Server()->Run(createFunction);
        database.Server()->Run(createTrigger);
    };
    return tr;
}

// SET ROLE role [IDENTIFIED BY password]: on the server a role is the user's by grant,
// and the password plays no part.
db::Translation role(const std::vector<Token> &sig)
{
    const QString name = sig.size() > 2 ? sig[2].text.toUpper() : QString();
    bool identified = false;
    for (const Token &t : sig)
        identified = identified || t.is("IDENTIFIED");
    db::Translation tr;
    tr.shownText = QStringLiteral("SET ROLE %1%2").arg(name, identified ? QStringLiteral(" IDENTIFIED BY ********") : QString());
    tr.call = [name](db::TDatabase &database, db::TParams &) { database.Server()->EnableRole(name); };
    return tr;
}

// The module's clock is the session's SYSDATE.
void setSessionClock(db::TDatabase &database)
{
    database.Server()->Run(QStringLiteral("SELECT set_config('quira.sysdate', $1, false)"),
                           {rtl::Clock::serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))});
}

} // namespace
} // namespace pg

QSet<QString> SessionTableNames()
{
    QMutexLocker locker(&pg::sessionTablesLock());
    return pg::sessionTables();
}

void AddSessionTableName(const QString &name)
{
    QMutexLocker locker(&pg::sessionTablesLock());
    pg::sessionTables().insert(name.toUpper());
}

QString SessionTableOf(const QString &name)
{
    return QStringLiteral("pg_temp.") + QString(name).replace(QLatin1Char('.'), QLatin1Char('_')).toLower();
}

db::Translation TranslateForPostgres(const QString &sql)
{
    const std::vector<Token> tokens = Tokenize(sql);
    const std::vector<Token> sig = pg::significantOnly(tokens);
    if (sig.empty())
        pg::refuse(QStringLiteral("comando vazio"), sql);
    if (sig[0].is("BEGIN") || sig[0].is("DECLARE"))
        return TranslateBlockForServer(tokens, sql);
    if (sig.size() >= 4 && sig[0].is("CREATE") && sig[1].is("GLOBAL") && sig[2].is("TEMPORARY") && sig[3].is("TABLE"))
        return pg::temporaryTable(tokens, sig, sql);
    if (sig.size() >= 3 && sig[0].is("CREATE") && (sig[1].is("INDEX") || (sig[1].is("UNIQUE") && sig[2].is("INDEX"))))
        return pg::index(tokens, sql);
    if (sig.size() >= 2 && sig[0].is("CREATE") && sig[1].is("TRIGGER"))
        return pg::trigger(tokens, sig, sql);
    if (sig.size() >= 2 && sig[0].is("SET") && sig[1].is("ROLE"))
        return pg::role(sig);
    pg::Context c;
    c.definition = sig.size() >= 2 && (sig[0].is("CREATE") || sig[0].is("ALTER")) && sig[1].is("TABLE");
    c.sequence = sig.size() >= 2 && (sig[0].is("CREATE") || sig[0].is("ALTER")) && sig[1].is("SEQUENCE");
    db::Translation tr;
    tr.sql = pg::rewrite(tokens, sql, c);
    if (c.clocked)
        tr.beforeRun = pg::setSessionClock;
    if (sig.size() >= 3 && sig[0].is("CREATE") && sig[1].is("TABLE")) {
        const QStringList comments = pg::declaredTypeComments(sig);
        if (!comments.isEmpty()) {
            // The text shows what runs; the definition and its comments go as one.
            const QString script = tr.sql + QStringLiteral(";\n") + comments.join(QStringLiteral(";\n"));
            tr.shownText = sql.trimmed();
            tr.call = [script](db::TDatabase &database, db::TParams &) { database.Server()->RunScript(script); };
            tr.sql = script;
        }
    }
    return tr;
}

} // namespace ora
