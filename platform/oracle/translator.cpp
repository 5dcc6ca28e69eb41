/*
 * Turns Oracle SQL into something SQLite can run: either rewritten text or a closure that carries
 * out the statement when called. Translate looks for a kept translation first; on a miss
 * translateAny picks a handler by the statement's leading words. Ordinary statements go through
 * three passes, names, then concatenation, then LISTAGG, each handing plain text to the next,
 * which splits it into tokens again. Date columns are worked out partly from the original tokens
 * and partly by compiling the finished text, so that text and the functions it calls must be ready
 * by then. Statements that cannot be translated throw, with the user's own text in the message.
 */
#include "platform/oracle/pg_schema.h"
#include "platform/oracle/pg_translator.h"
#include "platform/oracle/translator.h"

#include "platform/db/errors.h"
#include "platform/db/param.h"
#include "platform/oracle/block.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/routine_registry.h"
#include "platform/oracle/session_data.h"
#include "platform/oracle/sql_lexer.h"
#include "platform/oracle/union_types.h"
#include "platform/oracle/whole_result.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace ora {

namespace {

// Being noreturn, this can end a function that returns a value, as matchPair and the operand
// finders do, without a dummy return after it.
[[noreturn]] void refuse(const QString &why, const QString &sql)
{
    // Both values go in through one arg() call, so a "%1" inside the user's SQL is left as text
    // and not taken for a placeholder.
    throw db::EDatabaseError(QStringLiteral("Comando SQL inválido: %1\n\nComando SQL:\n%2").arg(why, sql.trimmed()));
}



// Makes an SQL text literal by doubling the quotes inside: O'Neil becomes 'O''Neil'.
QString quoteText(const QString &s)
{
    QString q = s;
    q.replace(QLatin1String("'"), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// One level of parentheses during rewriteNames. The flag is true between that level's SELECT and
// its FROM or INTO, so a subquery does not disturb the state of the query around it.
struct Frame {
    bool selectList = false;
};

// First pass: names, pseudo-columns, sequences, package functions, DELETE without FROM.
QString rewriteNames(sqlite3 *handle, const std::vector<Token> &in, const QString &sql)
{
    std::vector<Token> out;
    std::vector<Frame> frames(1);
    // Position of the statement's verb. DELETE is completed only there, so the DELETE of an ON
    // DELETE clause stays as it is.
    const int first = nextSig(in, 0);
    for (int i = 0; i < int(in.size()); ++i) {
        const Token &t = in[size_t(i)];
        // Anything but a word is copied through, and parentheses open or close a level. The size
        // test keeps the bottom frame in place on an unmatched ")", because frames.back() is read
        // for every word that follows.
        if (!t.significant() || t.kind != TokenKind::Word) {
            if (t.is("("))
                frames.push_back({});
            else if (t.is(")") && frames.size() > 1)
                frames.pop_back();
            out.push_back(t);
            continue;
        }
        // DottedName moves end to the last token of the name. Both ways out of this iteration set
        // i to end, so a name such as a.b.c is handled once, as a whole.
        int end = i;
        const QStringList parts = DottedName(in, i, end);
        // Looked up in the output, so it sees the neighbour as already rewritten.
        const int before = prevSig(out, int(out.size()) - 1);
        const Token *prev = before >= 0 ? &out[size_t(before)] : nullptr;
        // A word after a dot belongs to a name begun by a token that is not a plain word. In
        // "T".SYSDATE the last part is a column and must not become a function call.
        if (prev && prev->is(".")) {
            for (int k = i; k <= end; ++k)
                out.push_back(in[size_t(k)]);
            i = end;
            continue;
        }
        const int after = nextSig(in, end + 1);
        const bool callParen = after >= 0 && in[size_t(after)].is("(");
        // True when the name is a select item by itself: after SELECT, DISTINCT or a comma, and
        // before a comma, FROM or the end. Only such an item may be given an alias; in SYSDATE + 1
        // an alias would land in the middle of the expression, and SYSDATE D already has one.
        const bool wholeItem = frames.back().selectList && prev
                               && (prev->is("SELECT") || prev->is("DISTINCT") || prev->is(","))
                               && (after < 0 || in[size_t(after)].is(",") || in[size_t(after)].is("FROM"));
        const QString upper0 = parts[0].toUpper();
        QString replacement;
        QString alias;
        if (parts.size() == 1) {
            if (upper0 == QLatin1String("SELECT")) {
                frames.back().selectList = true;
            } else if (upper0 == QLatin1String("FROM") || upper0 == QLatin1String("INTO")) {
                // Commas from here on separate tables or sort keys, not select items, so names
                // after them get no alias.
                frames.back().selectList = false;
            } else if (upper0 == QLatin1String("SYSDATE")) {
                // SELECT SYSDATE FROM DUAL becomes SELECT (ORA_SYSDATE()) "SYSDATE" FROM DUAL, and
                // the column keeps the name Oracle gives it. The outer parentheses also suit a
                // column's DEFAULT, where SQLite takes a function call only inside them.
                replacement = QStringLiteral("(ORA_SYSDATE())");
                alias = upper0;
            } else if ((upper0 == QLatin1String("USER") || upper0 == QLatin1String("UID")) && !callParen) {
                replacement = upper0 == QLatin1String("USER") ? QStringLiteral("(ORA_USER())") : QStringLiteral("(ORA_UID())");
                alias = upper0;
            } else if (upper0 == QLatin1String("ALL_TAB_COLUMNS")) {
                replacement = QStringLiteral("ORA_ALL_TAB_COLUMNS");
            } else if (upper0 == QLatin1String("MINUS")) {
                // The same set operation under SQLite's name.
                replacement = QStringLiteral("EXCEPT");
            } else if (upper0 == QLatin1String("DELETE") && i == first && after >= 0 && !in[size_t(after)].is("FROM")) {
                // Oracle lets FROM be left out: DELETE T WHERE ... becomes DELETE FROM T WHERE ...
                replacement = QStringLiteral("DELETE FROM");
            } else if (upper0 == QLatin1String("FOR") && frames.size() == 1 && after >= 0 && in[size_t(after)].is("UPDATE")) {
                // Leaves the token loop, so all the text from FOR onward is dropped, an OF list or
                // NOWAIT included. Only the outermost level is matched.
                break;   // the engine locks the whole database anyway
            } else if (callParen) {
                // A bare name is looked up only when a parenthesis follows, so a column that
                // shares a function's name is left alone. The function is registered before the
                // text is returned, since SQLite refuses to prepare a call to a function it does
                // not know.
                if (const auto *fn = detail::FindFunction(parts, true)) {
                    detail::EnsureOnHandle(handle, *fn);
                    replacement = detail::EngineName(*fn);
                }
            }
        } else {
            const QString last = parts.last().toUpper();
            if (last == QLatin1String("NEXTVAL") || last == QLatin1String("CURRVAL")) {
                // All parts but the last name the sequence: hr.seq.nextval becomes
                // ORA_NEXTVAL('HR.SEQ'), with the alias "NEXTVAL" if it is a whole select item.
                const QString seq = parts.mid(0, parts.size() - 1).join(QLatin1Char('.')).toUpper();
                if (!IsValidSequenceName(seq))
                    refuse(QStringLiteral("nome de sequência inválido"), sql);
                replacement = (last == QLatin1String("NEXTVAL") ? QStringLiteral("ORA_NEXTVAL(") : QStringLiteral("ORA_CURRVAL("))
                              + quoteText(seq) + QLatin1Char(')');
                alias = last;
            } else if (const auto *fn = detail::FindFunction(parts, false)) {
                detail::EnsureOnHandle(handle, *fn);
                // Oracle calls a function without arguments by its name alone; SQLite needs the
                // parentheses, so they are added when the statement has none. Such a call looks
                // like a column, hence the alias from its last part.
                replacement = detail::EngineName(*fn) + (callParen ? QString() : QStringLiteral("()"));
                if (!callParen)
                    alias = last;
            } else if (KnownSchemas().contains(upper0)) {
                // A schema's object becomes one quoted name with the dot inside it: hr.emp turns
                // into "HR.EMP". Without the quotes SQLite would read HR as an attached database.
                const QString object = parts[1].toUpper();
                if (object == QLatin1String("DUAL"))
                    replacement = QStringLiteral("DUAL");
                else if (object == QLatin1String("ALL_TAB_COLUMNS"))
                    replacement = QStringLiteral("ORA_ALL_TAB_COLUMNS");
                else
                    replacement = QLatin1Char('"') + upper0 + QLatin1Char('.') + object + QLatin1Char('"');
                // Parts after the object, such as a column, follow as written: hr.emp.name gives
                // "HR.EMP".name.
                for (int k = 2; k < parts.size(); ++k)
                    replacement += QLatin1Char('.') + parts[k];
            } else if (upper0 == QLatin1String("SYS") && parts.size() == 2) {
                const QString object = parts[1].toUpper();
                if (object == QLatin1String("DUAL"))
                    replacement = QStringLiteral("DUAL");
                else if (object == QLatin1String("ALL_TAB_COLUMNS"))
                    replacement = QStringLiteral("ORA_ALL_TAB_COLUMNS");
            }
        }
        // An empty replacement means the name is not special. Its original tokens are copied,
        // spelling and spacing included.
        if (replacement.isEmpty()) {
            for (int k = i; k <= end; ++k)
                out.push_back(in[size_t(k)]);
        } else {
            // The replacement is a single Word token even when it holds a whole call. That works
            // because the list is only joined afterwards, and the next pass splits the text anew.
            out.push_back({TokenKind::Word, replacement});
            if (wholeItem && !alias.isEmpty())
                out.push_back({TokenKind::Word, QStringLiteral(" \"") + alias + QLatin1Char('"')});
        }
        i = end;
    }
    return Join(out);
}

// Walks from `from` (step +1 forward, -1 backward) to the token that closes the pair
// begun there: "(" with ")", CASE with END.
int matchPair(const std::vector<Token> &t, int from, int step, const char *opener, const char *closer,
              const QString &why, const QString &sql)
{
    // Walking backward swaps the roles: a ")" or END goes one level deeper and a "(" or CASE comes
    // back out.
    const char *entering = step > 0 ? opener : closer;
    const char *leaving = step > 0 ? closer : opener;
    int depth = 0;
    for (int j = from; j >= 0 && j < int(t.size()); j += step) {
        // The starting token is counted too, taking depth to 1, so the match is the token that
        // brings it back to 0. From the first "(" of (a(b)) the depth runs 1, 2, 1, 0 and the last
        // ")" is returned. The caller must therefore start on a token of the pair itself.
        if (t[size_t(j)].is(entering))
            ++depth;
        else if (t[size_t(j)].is(leaving) && --depth == 0)
            return j;
    }
    refuse(why, sql);
}

int matchBack(const std::vector<Token> &t, int close, const QString &sql)
{
    return matchPair(t, close, -1, "(", ")", QStringLiteral("parênteses desbalanceados"), sql);
}

int matchForward(const std::vector<Token> &t, int open, const QString &sql)
{
    return matchPair(t, open, 1, "(", ")", QStringLiteral("parênteses desbalanceados"), sql);
}

int caseBack(const std::vector<Token> &t, int endTok, const QString &sql)
{
    return matchPair(t, endTok, -1, "CASE", "END", QStringLiteral("CASE sem fim"), sql);
}

int caseForward(const std::vector<Token> &t, int caseTok, const QString &sql)
{
    return matchPair(t, caseTok, 1, "CASE", "END", QStringLiteral("CASE sem fim"), sql);
}

// Steps back over "name ." pairs to the first part of a dotted name: from c in a.b.c it returns
// the position of a. It stays where it is when no dot, or no name before the dot, is found.
int chainStart(const std::vector<Token> &t, int j)
{
    for (;;) {
        const int dot = prevSig(t, j - 1);
        if (dot < 0 || !t[size_t(dot)].is("."))
            return j;
        const int name = prevSig(t, dot - 1);
        if (name < 0 || !t[size_t(name)].isName())
            return j;
        j = name;
    }
}

// Finds the first token of the operand that ends just before op. An operand is a parenthesised
// group, a call, a CASE ... END, a dotted name, a literal or a parameter; anything else is
// refused.
int operandStart(const std::vector<Token> &t, int op, const QString &sql)
{
    const int j = prevSig(t, op - 1);
    if (j < 0)
        refuse(QStringLiteral("operando ausente antes de ||"), sql);
    const Token &tok = t[size_t(j)];
    if (tok.is(")")) {
        const int open = matchBack(t, j, sql);
        const int fn = prevSig(t, open - 1);
        // A name before the parenthesis is taken as the function being called and belongs to the
        // operand, unless it is one of these keywords. For f(x) || y the operand starts at f; for
        // WHERE (a) || b it starts at the parenthesis. A keyword missing from this list would be
        // swallowed into the ORA_CAT call.
        if (fn >= 0 && t[size_t(fn)].isName() && !t[size_t(fn)].is("SELECT") && !t[size_t(fn)].is("WHERE")
            && !t[size_t(fn)].is("AND") && !t[size_t(fn)].is("OR") && !t[size_t(fn)].is("IN")
            && !t[size_t(fn)].is("ON") && !t[size_t(fn)].is("THEN") && !t[size_t(fn)].is("ELSE")
            && !t[size_t(fn)].is("WHEN") && !t[size_t(fn)].is("NOT"))
            return chainStart(t, fn);
        return open;
    }
    if (tok.is("END"))
        return caseBack(t, j, sql);
    if (tok.isName())
        return chainStart(t, j);
    if (tok.kind == TokenKind::Text || tok.kind == TokenKind::Number || tok.kind == TokenKind::Param)
        return j;
    refuse(QStringLiteral("operando inválido antes de ||"), sql);
}

// Counterpart of operandStart: returns the last token of the operand that begins just after op.
int operandEnd(const std::vector<Token> &t, int op, const QString &sql)
{
    int j = nextSig(t, op + 1);
    if (j < 0)
        refuse(QStringLiteral("operando ausente depois de ||"), sql);
    // A sign is part of the operand. The search goes on from the sign as if it were the operator,
    // so a || -1 ends at the 1.
    if (t[size_t(j)].is("-") || t[size_t(j)].is("+"))
        return operandEnd(t, j, sql);
    const Token &tok = t[size_t(j)];
    if (tok.is("("))
        return matchForward(t, j, sql);
    if (tok.is("CASE"))
        return caseForward(t, j, sql);
    if (tok.isName()) {
        // Follows the dotted name forward, leaving j on its last part, so that a call's
        // parenthesis is looked for after pkg.fn and not after pkg.
        for (;;) {
            const int dot = nextSig(t, j + 1);
            if (dot < 0 || !t[size_t(dot)].is("."))
                break;
            const int name = nextSig(t, dot + 1);
            if (name < 0 || !t[size_t(name)].isName())
                break;
            j = name;
        }
        const int paren = nextSig(t, j + 1);
        if (paren >= 0 && t[size_t(paren)].is("("))
            return matchForward(t, paren, sql);
        return j;
    }
    if (tok.kind == TokenKind::Text || tok.kind == TokenKind::Number || tok.kind == TokenKind::Param)
        return j;
    refuse(QStringLiteral("operando inválido depois de ||"), sql);
}

// Second pass: a || b becomes ORA_CAT(a, b), since Oracle joins a Null as an empty text.
QString rewriteConcat(const QString &text, const QString &sql)
{
    // A quick way out for text without the operator. A "||" inside a literal passes this test but
    // is not a Symbol token, so the loop below leaves it alone.
    if (!text.contains(QLatin1String("||")))
        return text;
    std::vector<Token> t = Tokenize(text);
    // Takes the leftmost operator each time and scans again, because the insertions shift the
    // positions. With a || b || c the first round gives ORA_CAT(a, b) || c; in the second,
    // operandStart takes that call as the left operand, giving ORA_CAT(ORA_CAT(a, b), c). Each
    // round removes one operator, so the loop ends.
    for (;;) {
        int op = -1;
        for (int k = 0; k < int(t.size()); ++k)
            if (t[size_t(k)].kind == TokenKind::Symbol && t[size_t(k)].text == QLatin1String("||")) {
                op = k;
                break;
            }
        if (op < 0)
            break;
        const int start = operandStart(t, op, sql);
        const int end = operandEnd(t, op, sql);
        // The edits run from right to left: the operator in place, the closing parenthesis after
        // end, then the two tokens at start. Inserting at start first would make end point at the
        // wrong token. The name goes in last, at the same position, and so lands before its
        // parenthesis.
        t[size_t(op)] = {TokenKind::Symbol, QStringLiteral(",")};
        t.insert(t.begin() + end + 1, {TokenKind::Symbol, QStringLiteral(")")});
        t.insert(t.begin() + start, {TokenKind::Symbol, QStringLiteral("(")});
        t.insert(t.begin() + start, {TokenKind::Word, QStringLiteral("ORA_CAT")});
    }
    return Join(t);
}

// The keys of WITHIN GROUP (ORDER BY a [ASC|DESC], b ...) between `from` and `to` (the
// parentheses' insides): each key's tokens, and the directions, "A" or "D" for each.
struct OrderKeys {
    // One letter for each key, in the order of the keys.
    QString directions;
    std::vector<Token> keys;  // ", a, b" as ORA_LISTAGG's last arguments take them
};

// `to` is the closing parenthesis and is not read. ORDER BY a, b DESC gives the directions "AD"
// and the keys ", a, b".
OrderKeys orderKeys(const std::vector<Token> &t, int from, int to)
{
    OrderKeys out;
    int at = nextSig(t, from);
    if (at >= 0 && at < to && t[size_t(at)].is("ORDER"))
        at = nextSig(t, at + 1);
    if (at >= 0 && at < to && t[size_t(at)].is("BY"))
        ++at;
    std::vector<Token> key;
    int depth = 0;
    // Closes the key collected so far. Its trailing words are peeled off from the back: for a DESC
    // NULLS LAST it drops LAST, NULLS and DESC, noting 'D' on the way, and stops at a.
    const auto endKey = [&] {
        char direction = 'A';
        // Trailing words: ASC, DESC, NULLS FIRST/LAST (Oracle's default placing is kept).
        while (!key.empty()) {
            const Token &last = key.back();
            if (!last.significant() || last.is("ASC") || last.is("FIRST") || last.is("LAST") || last.is("NULLS")) {
                key.pop_back();
            } else if (last.is("DESC")) {
                direction = 'D';
                key.pop_back();
            } else {
                break;
            }
        }
        // A key with nothing left adds neither a letter nor tokens, so the two lists stay in step.
        if (key.empty())
            return;
        out.directions += QLatin1Char(direction);
        out.keys.push_back({TokenKind::Symbol, QStringLiteral(", ")});
        out.keys.insert(out.keys.end(), key.begin(), key.end());
        key.clear();
    };
    for (int k = at; k >= 0 && k < to; ++k) {
        const Token &tok = t[size_t(k)];
        if (tok.is("("))
            ++depth;
        else if (tok.is(")"))
            --depth;
        // Only a comma outside nested parentheses separates keys; the one in NVL(a, b) stays
        // within its key.
        if (depth == 0 && tok.is(",")) {
            endKey();
            continue;
        }
        key.push_back(tok);
    }
    // The last key has no comma after it to close it.
    endKey();
    return out;
}

// Third pass: LISTAGG([DISTINCT] x, sep) WITHIN GROUP (ORDER BY k1, k2 DESC) becomes the
// engine's ORA_LISTAGG(x, sep, distinct, 'AD', k1, k2), which orders the values by their
// keys itself (the engine takes no order inside an aggregate's call).
QString rewriteListagg(const QString &text, const QString &sql)
{
    if (!text.contains(QLatin1String("LISTAGG"), Qt::CaseInsensitive))
        return text;
    std::vector<Token> t = Tokenize(text);
    for (int k = 0; k < int(t.size()); ++k) {
        if (!t[size_t(k)].is("LISTAGG"))
            continue;
        const int open = nextSig(t, k + 1);
        // Without a parenthesis LISTAGG is just a name, and is kept.
        if (open < 0 || !t[size_t(open)].is("("))
            continue;
        const int close = matchForward(t, open, sql);
        bool distinct = false;
        const int firstArg = nextSig(t, open + 1);
        if (firstArg >= 0 && firstArg < close && t[size_t(firstArg)].is("DISTINCT")) {
            distinct = true;
            // Overwritten with a space rather than erased, so that close and the other positions
            // already found stay valid.
            t[size_t(firstArg)] = {TokenKind::Space, QStringLiteral(" ")};
        }
        int end = close;
        OrderKeys order;
        const int within = nextSig(t, close + 1);
        // The ordering clause may be absent; end then stays at close and nothing is erased below.
        // Once WITHIN appears, the rest of the clause must be complete.
        if (within >= 0 && t[size_t(within)].is("WITHIN")) {
            const int group = nextSig(t, within + 1);
            const int orderOpen = group >= 0 ? nextSig(t, group + 1) : -1;
            if (group < 0 || !t[size_t(group)].is("GROUP") || orderOpen < 0 || !t[size_t(orderOpen)].is("("))
                refuse(QStringLiteral("LISTAGG sem WITHIN GROUP (ORDER BY ...)"), sql);
            end = matchForward(t, orderOpen, sql);
            order = orderKeys(t, orderOpen + 1, end);
        }
        // Removes the tokens after the call's own ")" through the end of the WITHIN GROUP clause.
        // Only tokens after close go, so close still marks where the extra arguments are inserted.
        // LISTAGG(DISTINCT n, ';') WITHIN GROUP (ORDER BY n DESC) ends up as ORA_LISTAGG(n, ';',
        // 1, 'D', n), spacing aside.
        t.erase(t.begin() + close + 1, t.begin() + end + 1);
        QString added = distinct ? QStringLiteral(", 1") : QStringLiteral(", 0");
        if (!order.directions.isEmpty())
            added += QStringLiteral(", '%1'").arg(order.directions) + Join(order.keys);
        t.insert(t.begin() + close, Token{TokenKind::Symbol, added});
        t[size_t(k)] = {TokenKind::Word, QStringLiteral("ORA_LISTAGG")};
    }
    return Join(t);
}

// Lets a statement's shape be tested at fixed positions such as sig[1]. Positions in the result do
// not match those in the full token list.
std::vector<Token> significantOnly(const std::vector<Token> &t)
{
    std::vector<Token> s;
    for (const Token &k : t)
        if (k.significant())
            s.push_back(k);
    return s;
}

// Serves CREATE and DROP alike, with drop telling them apart. translateAny has already checked the
// first two words, so reading starts at the third.
db::Translation sequenceDefinition(const std::vector<Token> &sig, const QString &sql, bool drop)
{
    // CREATE SEQUENCE name [START WITH n] [INCREMENT BY n] [other options]; DROP SEQUENCE name
    size_t i = 2;
    QString name;
    while (i < sig.size() && (sig[i].isName() || sig[i].is("."))) {
        // Two names with no dot between them end the sequence's name: in HR.SEQ START WITH 5 the
        // name is HR.SEQ, and START is left for the options.
        if (!name.isEmpty() && !sig[i].is(".") && !name.endsWith(QLatin1Char('.')))
            break;
        name += sig[i].text;
        ++i;
    }
    name = name.toUpper();
    if (!IsValidSequenceName(name))
        refuse(QStringLiteral("nome de sequência inválido"), sql);
    qint64 start = 1;
    qint64 increment = 1;
    for (; i < sig.size(); ++i) {
        // Reads an integer whose minus sign may be a token of its own, as in INCREMENT BY - 1. A
        // missing or non-numeric value is refused instead of falling back to the default.
        auto number = [&](size_t at) -> qint64 {
            bool negative = false;
            if (at < sig.size() && sig[at].is("-")) {
                negative = true;
                ++at;
            }
            bool ok = false;
            const qint64 v = at < sig.size() ? sig[at].text.toLongLong(&ok) : 0;
            if (!ok)
                refuse(QStringLiteral("número esperado na definição da sequência"), sql);
            return negative ? -v : v;
        };
        // The two options may come in either order, and words that match neither are passed over.
        // Without them the sequence starts at 1 and steps by 1.
        if (sig[i].is("START") && i + 1 < sig.size() && sig[i + 1].is("WITH"))
            start = number(i + 2);
        else if (sig[i].is("INCREMENT") && i + 1 < sig.size() && sig[i + 1].is("BY"))
            increment = number(i + 2);
    }
    db::Translation tr;
    tr.shownText = sql.trimmed();
    // Captures copies, because the closure runs after this function has returned and may be kept
    // by Translate and run many times. The same holds for the other closures here.
    tr.call = [name, start, increment, drop, sql](db::TDatabase &database, db::TParams &) {
        RunSequenceDefinition(database, name, start, increment, drop, sql);
    };
    return tr;
}

// The statement's text is left unnamed, so it cannot slip into a message; the text to show is put
// together from the role and a mask.
db::Translation roleStatement(const std::vector<Token> &sig, const QString &)
{
    // SET ROLE role [IDENTIFIED BY password]; the password never reaches a message.
    QString role = sig.size() > 2 ? sig[2].text.toUpper() : QString();
    QString password;
    bool identified = false;
    // The bound amounts to i + 1 < sig.size(), which keeps sig[i + 1] in range; the password's own
    // position is tested inside.
    for (size_t i = 3; i + 2 < sig.size() + 1; ++i) {
        if (sig[i].is("IDENTIFIED") && i + 2 < sig.size() && sig[i + 1].is("BY")) {
            password = sig[i + 2].text;
            // Takes off the delimiters of a quoted password: "abc" is passed on as abc. Its case
            // is kept, while the role's name is upper-cased.
            if (sig[i + 2].kind == TokenKind::QuotedName || sig[i + 2].kind == TokenKind::Text)
                password = password.mid(1, password.size() - 2);
            identified = true;
            break;
        }
    }
    db::Translation tr;
    tr.shownText = QStringLiteral("SET ROLE %1%2").arg(role, identified ? QStringLiteral(" IDENTIFIED BY ********") : QString());
    const QString shown = tr.shownText;
    tr.call = [role, password, identified, shown](db::TDatabase &database, db::TParams &) {
        RunSetRole(database, role, password, identified, shown);
    };
    return tr;
}

// Runs as two statements, a DROP VIEW IF EXISTS and a plain CREATE VIEW, since SQLite refuses to
// create a view whose name is taken.
db::Translation createOrReplaceView(sqlite3 *handle, const std::vector<Token> &tokens, const std::vector<Token> &sig,
                                    const QString &sql)
{
    // CREATE OR REPLACE VIEW name AS ...: the engine has no OR REPLACE for views.
    if (sig.size() < 6)
        refuse(QStringLiteral("definição de visão incompleta"), sql);
    // translateAny has checked that the second significant word is OR, so the first OR found is
    // that one and orTok cannot stay at -1.
    int orTok = -1;
    for (int k = 0; k < int(tokens.size()); ++k)
        if (tokens[size_t(k)].is("OR")) {
            orTok = k;
            break;
        }
    std::vector<Token> rest(tokens.begin(), tokens.begin() + orTok);
    const int replaceTok = nextSig(tokens, orTok + 1);
    // Joins what stood before OR to what follows REPLACE, leaving CREATE VIEW name AS ...
    rest.insert(rest.end(), tokens.begin() + replaceTok + 1, tokens.end());
    const QString create = rewriteListagg(rewriteConcat(rewriteNames(handle, rest, sql), sql), sql);
    // The name is read from the rewritten text, where hr.v has become the single token "HR.V" in
    // third place. It keeps its quotes, as the DROP statement needs them.
    const std::vector<Token> nameTokens = Tokenize(create);
    const std::vector<Token> createSig = significantOnly(nameTokens);
    const QString viewName = createSig.size() > 2 ? createSig[2].text : QString();
    db::Translation tr;
    tr.shownText = sql.trimmed();
    tr.call = [create, viewName, sql](db::TDatabase &database, db::TParams &) {
        RunPlain(database, QStringLiteral("DROP VIEW IF EXISTS ") + viewName, sql);
        RunPlain(database, create, sql);
    };
    return tr;
}

db::Translation temporaryTableDefinition(sqlite3 *handle, const std::vector<Token> &tokens,
                                         const std::vector<Token> &sig, const QString &sql)
{
    // CREATE GLOBAL TEMPORARY TABLE name (columns) ON COMMIT PRESERVE ROWS: the rows a
    // connection writes are seen by that connection only and kept until it closes.
    const size_t n = sig.size();
    // Nine is the four words before the name, the four of the ON COMMIT clause and at least one
    // token between them, so the body is not empty. The clause must be the very end of the
    // statement.
    if (n < 9 || !sig[n - 4].is("ON") || !sig[n - 3].is("COMMIT") || !sig[n - 2].is("PRESERVE") || !sig[n - 1].is("ROWS"))
        refuse(QStringLiteral("tabela temporária sem ON COMMIT PRESERVE ROWS"), sql);
    std::vector<size_t> at;   // where each significant token stands among all tokens
    for (size_t k = 0; k < tokens.size(); ++k)
        if (tokens[k].significant())
            at.push_back(k);
    // From the fifth significant token, the table's name, up to but not including ON. The
    // positions in `at` lead back to the full list, so the spacing between tokens is kept.
    const std::vector<Token> body(tokens.begin() + long(at[4]), tokens.begin() + long(at[n - 4]));
    const QString columns = rewriteNames(handle, body, sql).trimmed();
    const std::vector<Token> named = significantOnly(Tokenize(columns));
    // The bare name goes to RunTemporaryTableDefinition without quotes, HR.TMP for "HR.TMP", while
    // the definition keeps them.
    QString name = named.front().text;
    if (named.front().kind == TokenKind::QuotedName)
        name = name.mid(1, name.size() - 2);
    // A TEMP table in SQLite belongs to one connection, which gives each its own rows. With IF NOT
    // EXISTS, running the definition again where the table exists does nothing.
    const QString definition = QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + columns;
    db::Translation tr;
    tr.shownText = sql.trimmed();
    tr.call = [name, definition, sql](db::TDatabase &database, db::TParams &) {
        RunTemporaryTableDefinition(database, name, definition, sql);
    };
    return tr;
}

// CREATE [UNIQUE] INDEX name ON table (columns): an index of a global temporary table is
// kept with the table's definition, so that every connection's table has it too.
db::Translation indexDefinition(sqlite3 *handle, const std::vector<Token> &tokens, const std::vector<Token> &sig,
                                const QString &sql)
{
    // Position of the word INDEX; the other parts are counted from it. In CREATE UNIQUE INDEX I ON
    // T (C) it is 2, with the name at 3, ON at 4 and the table at 5.
    const size_t at = sig[1].is("UNIQUE") ? 2 : 1;
    const QString text = rewriteListagg(rewriteConcat(rewriteNames(handle, tokens, sql), sql), sql);
    // Rewritten, a schema's object is one name.
    const std::vector<Token> named = significantOnly(Tokenize(text));
    if (named.size() < at + 5 || !named[at + 2].is("ON"))
        refuse(QStringLiteral("índice sem ON tabela"), sql);
    auto unquoted = [](const Token &t) {
        return t.kind == TokenKind::QuotedName ? t.text.mid(1, t.text.size() - 2) : t.text;
    };
    const QString index = unquoted(named[at + 1]);
    const QString table = unquoted(named[at + 3]);
    // The definition runs again on every connection, the one that made it included.
    const qsizetype keyword =
        text.indexOf(QRegularExpression(QStringLiteral("\\bINDEX\\b"), QRegularExpression::CaseInsensitiveOption)) + 5;
    // keyword is the offset just past INDEX, 5 being that word's length. In CREATE INDEX I ON T
    // (C) the word is at 7 and keyword is 12, giving CREATE INDEX IF NOT EXISTS I ON T (C). The
    // keyword comes before any name, so the first match is the right one.
    const QString definition = text.left(keyword) + QStringLiteral(" IF NOT EXISTS") + text.mid(keyword);
    db::Translation tr;
    tr.shownText = sql.trimmed();
    tr.call = [index, table, text, definition, sql](db::TDatabase &database, db::TParams &) {
        RunIndexDefinition(database, index, table, text, definition, sql);
    };
    return tr;
}

// These are Oracle's names, so the test belongs on the statement's original tokens; after
// rewriteNames SYSDATE is no longer there.
bool isDateProducer(const Token &t)
{
    return t.is("SYSDATE") || t.is("TO_DATE") || t.is("ADD_MONTHS") || t.is("LAST_DAY") || t.is("NEXT_DAY");
}

// Whether a select item (its significant tokens) gives a date: a date function or
// SYSDATE, perhaps truncated, perhaps moved by a number of days, or a cast to DATE.
bool itemIsDate(std::vector<Token> item, const QString &sql)
{
    // Drops a trailing alias, with or without AS: SYSDATE D and SYSDATE AS D both come down to
    // SYSDATE. A name after a dot is part of a column's name and stays. The item is taken by value
    // because it is cut here.
    if (item.size() >= 2 && item.back().isName()) {
        const Token &before = item[item.size() - 2];
        if (before.is("AS") || before.is(")") || before.isName() || before.kind == TokenKind::Number
            || before.kind == TokenKind::Param || before.kind == TokenKind::Text)
            item.pop_back();
        if (!item.empty() && item.back().is("AS"))
            item.pop_back();
    }
    if (item.empty())
        return false;
    // Position of the last token of the date expression; only moves by days may follow it.
    int end = 0;
    if (item[0].is("SYSDATE")) {
        end = 0;
    } else if (item.size() > 4 && item[0].is("CAST") && item[1].is("(")) {
        // CAST(x AS DATE): a date whatever x is made of (a column of a union, above all).
        end = matchForward(item, 1, sql);
        // The type is the last word inside the parentheses: in CAST(X AS DATE) end is 5, DATE is
        // at 4 and AS at 3. A type with a length, such as VARCHAR2(10), has a parenthesis there
        // and is turned down.
        if (end < 3 || !item[size_t(end) - 1].is("DATE") || !item[size_t(end) - 2].is("AS"))
            return false;
    } else if (item.size() > 1 && item[1].is("(")
               && (isDateProducer(item[0])
                   || ((item[0].is("TRUNC") || item[0].is("ROUND")) && item.size() > 2 && isDateProducer(item[2])))) {
        end = matchForward(item, 1, sql);
    } else {
        return false;
    }
    // Reads what is left as pairs of a sign and a number or parameter. SYSDATE - 7 is still a
    // date; SYSDATE - HIRED is turned down, as the difference of two dates is a number of days in
    // Oracle.
    for (size_t k = size_t(end) + 1; k < item.size(); k += 2) {
        if (!(item[k].is("+") || item[k].is("-")) || k + 1 >= item.size()
            || !(item[k + 1].kind == TokenKind::Number || item[k + 1].kind == TokenKind::Param))
            return false;
    }
    return true;
}

// Gives zero-based positions in the select list. Only a statement that begins with SELECT is read,
// and only up to the first FROM outside parentheses.
QList<int> dateColumnsOf(const std::vector<Token> &sig, const QString &sql)
{
    QList<int> columns;
    if (sig.empty() || !sig[0].is("SELECT"))
        return columns;
    std::vector<Token> item;
    int depth = 0;
    int index = 0;
    for (size_t k = 1; k < sig.size(); ++k) {
        const Token &t = sig[k];
        if (t.is("("))
            ++depth;
        else if (t.is(")"))
            --depth;
        const bool endOfList = depth == 0 && t.is("FROM");
        // An item ends at a comma or FROM outside parentheses, or at the last token. In that last
        // case the token is part of the item and is added before the test, as in SELECT SYSDATE
        // with no FROM.
        if ((depth == 0 && t.is(",")) || endOfList || k + 1 == sig.size()) {
            if (!endOfList && !t.is(","))
                item.push_back(t);
            if (itemIsDate(item, sql))
                columns.append(index);
            ++index;
            item.clear();
            if (endOfList)
                break;
            continue;
        }
        // DISTINCT at the head of an item is left out, otherwise itemIsDate would see it in place
        // of SYSDATE.
        if (!(item.empty() && t.is("DISTINCT")))
            item.push_back(t);
    }
    return columns;
}

} // namespace

// The three passes alone, without the special statements, whole-result aggregates or date columns
// that translateAny sees to. Each pass also gets the original sql, so that a refusal quotes what
// the user wrote.
QString TranslateStatement(sqlite3 *handle, const QString &sql)
{
    const std::vector<Token> tokens = Tokenize(sql);
    return rewriteListagg(rewriteConcat(rewriteNames(handle, tokens, sql), sql), sql);
}

void OracleDialect::Attach(sqlite3 *handle) { AttachSession(handle); }
void OracleDialect::Detach(sqlite3 *handle) { detail::ReleaseRoutineStatements(handle); }

namespace {

// Picks the handler from the leading words. A statement no handler claims is translated as text,
// with its date columns noted alongside.
db::Translation translateAny(sqlite3 *handle, const QString &sql)
{
    const std::vector<Token> tokens = Tokenize(sql);
    const std::vector<Token> sig = significantOnly(tokens);
    // Has to come first, since the tests below read sig[0] without checking the size.
    if (sig.empty())
        refuse(QStringLiteral("comando vazio"), sql);
    if (sig[0].is("BEGIN") || sig[0].is("DECLARE"))
        return TranslateBlock(handle, tokens, sql);
    if (sig.size() >= 2 && sig[0].is("CREATE") && sig[1].is("SEQUENCE"))
        return sequenceDefinition(sig, sql, false);
    if (sig.size() >= 2 && sig[0].is("DROP") && sig[1].is("SEQUENCE"))
        return sequenceDefinition(sig, sql, true);
    if (sig.size() >= 4 && sig[0].is("CREATE") && sig[1].is("GLOBAL") && sig[2].is("TEMPORARY") && sig[3].is("TABLE"))
        return temporaryTableDefinition(handle, tokens, sig, sql);
    if (sig.size() >= 3 && sig[0].is("CREATE") && (sig[1].is("INDEX") || (sig[1].is("UNIQUE") && sig[2].is("INDEX"))))
        return indexDefinition(handle, tokens, sig, sql);
    if (sig.size() >= 2 && sig[0].is("SET") && sig[1].is("ROLE"))
        return roleStatement(sig, sql);
    if (sig.size() >= 4 && sig[0].is("CREATE") && sig[1].is("OR") && sig[2].is("REPLACE") && sig[3].is("VIEW"))
        return createOrReplaceView(handle, tokens, sig, sql);
    db::Translation tr;
    WholeResultRewrite whole = RewriteWholeResultAggregates(tokens);
    const std::vector<Token> rewritten = whole.columns.empty() ? std::vector<Token>() : Tokenize(whole.sql);
    // Refers to one of two lists without copying it; both are locals, so the reference holds until
    // the function returns.
    const std::vector<Token> &source = whole.columns.empty() ? tokens : rewritten;
    tr.sql = rewriteListagg(rewriteConcat(rewriteNames(handle, source, sql), sql), sql);
    // The move comes after the tests on whole.columns above, which could not be relied on once it
    // is emptied.
    tr.wholeResultColumns = std::move(whole.columns);
    tr.dateColumns = dateColumnsOf(sig, sql);
    // This compiles tr.sql, which succeeds only if the functions it calls are registered, so it
    // must come after rewriteNames. It finds dates that the select list's words do not show, and a
    // column already listed is not added twice.
    if (sig[0].is("SELECT") || sig[0].is("WITH") || sig[0].is("(")) {
        for (int column : UnionDateColumns(handle, tr.sql))
            if (!tr.dateColumns.contains(column))
                tr.dateColumns << column;
    }
    return tr;
}

qint64 schemaVersion(sqlite3 *handle, const char *pragma)
{
    sqlite3_stmt *statement = nullptr;
    qint64 version = -1;
    if (sqlite3_prepare_v2(handle, pragma, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return version;
}

// What a translation was made on: the schema of the connection's tables and views
// (changed by this connection or another), its temporary tables', and the routines and
// schemas the names may resolve to.
std::array<qint64, 3> translationStamp(sqlite3 *handle)
{
    return {schemaVersion(handle, "PRAGMA main.schema_version"), schemaVersion(handle, "PRAGMA temp.schema_version"),
            qint64(detail::NameResolutionGeneration())};
}

// A session that builds its statements with their values written in keeps no more than
// this many translations.
constexpr size_t kKeptTranslations = 4096;

} // namespace

db::Translation OracleDialect::TranslateForServer(const QString &sql) { return TranslateForPostgres(sql); }

void OracleDialect::AttachServer(db::TDatabase &database) { AttachServerSession(database); }

// Keeps translations per connection, keyed by the exact text. A statement that is refused throws
// before it is stored, so it is examined afresh each time.
db::Translation OracleDialect::Translate(sqlite3 *handle, const QString &sql)
{
    // Without a connection there is no schema to stamp and nowhere to keep the result.
    if (!handle)
        return translateAny(handle, sql);
    auto &kept = detail::RegistrationOf(handle).translations;
    // Taken before the translation is made. Should the schema or the routines change meanwhile,
    // the entry carries the older stamp and the next lookup misses, rather than returning a stale
    // translation.
    const std::array<qint64, 3> stamp = translationStamp(handle);
    // An entry with another stamp counts as a miss, and insert_or_assign below overwrites it.
    if (auto it = kept.find(sql); it != kept.end() && it->second.stamp == stamp)
        return it->second.translation;
    db::Translation tr = translateAny(handle, sql);
    // At the limit the whole store is emptied, not just its oldest entry; statements still in use
    // are translated again when next asked for.
    if (kept.size() >= kKeptTranslations)
        kept.clear();
    kept.insert_or_assign(sql, detail::Registration::KeptTranslation{stamp, tr});
    return tr;
}

} // namespace ora
