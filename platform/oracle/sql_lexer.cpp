/*
 * Cuts a SQL text into tokens and offers helpers to walk over them. Tokenize puts every character
 * into exactly one token, blanks and comments included, so Join over the whole list gives the text
 * back unchanged. The other helpers work on positions in such a list: nextSig and prevSig step
 * over blanks and comments, and BlockBody uses them to find the ends of a block. BeginsStatement
 * and DottedName look at neighbouring tokens directly, so blanks in the list make them stop or
 * fail to match.
 */
#include "platform/oracle/sql_lexer.h"

#include "platform/db/errors.h"

namespace ora {

// A quoted name or a text never matches, so a column written "END" is not taken for the keyword.
bool Token::is(const char *word) const
{
    return (kind == TokenKind::Word || kind == TokenKind::Symbol) && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

namespace {
// Any Unicode letter may start a word, accented ones included; digits, $ and # may only follow.
bool wordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool wordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#'); }
} // namespace

std::vector<Token> Tokenize(const QString &sql)
{
    std::vector<Token> out;
    const int n = int(sql.size());
    int i = 0;
    // Always throws, so the code after a call can count on the end having been found.
    auto unterminated = [&](const char *what) {
        throw db::EDatabaseError(QStringLiteral("Comando SQL inválido: %1 sem fim\n\nComando SQL:\n%2")
                                     .arg(QString::fromLatin1(what), sql.trimmed()));
    };
    // The order of the tests matters: comments are tried before symbols, or "--" would become two
    // minus signs. Each branch moves i forward by at least one, which ends the loop.
    while (i < n) {
        const QChar c = sql[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            out.push_back({TokenKind::Space, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // The line break stays outside the comment and begins the next Space token, so
            // dropping the comment doesn't join two lines.
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            out.push_back({TokenKind::Comment, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            if (end < 0)
                unterminated("comentário");
            i = end + 2;
            out.push_back({TokenKind::Comment, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (sql[i] == c) {
                    // A doubled quote is part of the content: 'D''AGUA' is one token, and its text
                    // keeps both inner quotes as well as the outer ones.
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                ++i;
            }
            if (!closed)
                unterminated(c == QLatin1Char('\'') ? "texto entre aspas" : "nome entre aspas");
            out.push_back({c == QLatin1Char('\'') ? TokenKind::Text : TokenKind::QuotedName, sql.mid(start, i - start)});
        } else if (c == QLatin1Char(':') && i + 1 < n && wordChar(sql[i + 1])) {
            ++i;
            while (i < n && wordChar(sql[i]))
                ++i;
            out.push_back({TokenKind::Param, sql.mid(start, i - start)});
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && (sql[i].isDigit() || sql[i] == QLatin1Char('.')))
                ++i;
            // An exponent counts only with a digit behind it: 2E-3 is one number, while 1em gives
            // the number 1 and the word em.
            if (i < n && (sql[i] == QLatin1Char('e') || sql[i] == QLatin1Char('E')) && i + 1 < n
                && (sql[i + 1].isDigit() || ((sql[i + 1] == QLatin1Char('+') || sql[i + 1] == QLatin1Char('-')) && i + 2 < n && sql[i + 2].isDigit()))) {
                i += 2;
                while (i < n && sql[i].isDigit())
                    ++i;
            }
            out.push_back({TokenKind::Number, sql.mid(start, i - start)});
        } else if (wordStart(c)) {
            while (i < n && wordChar(sql[i]))
                ++i;
            out.push_back({TokenKind::Word, sql.mid(start, i - start)});
        } else {
            // Two-character operators are tried first, so "<=" doesn't fall apart into "<" and
            // "=". Any other character becomes a symbol by itself; none is refused.
            static const char *const pairs[] = {"||", "<=", ">=", "<>", "!=", ":=", "::", "=>"};
            QString sym(c);
            for (const char *p : pairs)
                if (i + 1 < n && sql[i] == QLatin1Char(p[0]) && sql[i + 1] == QLatin1Char(p[1])) {
                    sym = sql.mid(i, 2);
                    break;
                }
            i += int(sym.size());
            out.push_back({TokenKind::Symbol, sym});
        }
    }
    return out;
}

QString Join(const std::vector<Token> &tokens)
{
    return Join(tokens, 0, int(tokens.size()));
}

// An empty range gives an empty string. The bounds are not checked, so both must lie within the
// list.
QString Join(const std::vector<Token> &tokens, int from, int to)
{
    QString s;
    for (int i = from; i < to; ++i)
        s += tokens[size_t(i)].text;
    return s;
}

int nextSig(const std::vector<Token> &tokens, int from)
{
    for (int i = from; i < int(tokens.size()); ++i)
        if (tokens[size_t(i)].significant())
            return i;
    return -1;
}

// Accepts -1 and answers -1, so callers may pass "one before" the first token; `from` must not lie
// past the last one.
int prevSig(const std::vector<Token> &tokens, int from)
{
    for (int i = from; i >= 0; --i)
        if (tokens[size_t(i)].significant())
            return i;
    return -1;
}

// Only the first token is looked at, so the list must come without leading blanks or comments.
bool BeginsStatement(const std::vector<Token> &sig)
{
    static const char *const words[] = {"INSERT", "UPDATE", "DELETE", "SELECT", "MERGE", "COMMIT", "ROLLBACK", "SET", "CREATE", "DROP"};
    if (sig.empty())
        return false;
    for (const char *w : words)
        if (sig[0].is(w))
            return true;
    return false;
}

QStringList DottedName(const std::vector<Token> &tokens, int from, int &end)
{
    QStringList parts{tokens[size_t(from)].text};
    end = from;
    // Goes on only for a dot followed directly by a name. For QUIRA.CLIENTE.NOME from 0, end moves
    // to 2 and then 4, giving three parts; a dot with no name after it is left out. Quoted parts
    // keep their quotes.
    while (end + 2 < int(tokens.size()) && tokens[size_t(end + 1)].is(".") && tokens[size_t(end + 2)].isName()) {
        parts << tokens[size_t(end + 2)].text;
        end += 2;
    }
    return parts;
}

// In "BEGIN X; END;" the tokens run from 0 to 6 with END at 5, so the result is 1 and 5, ready for
// Join. Whatever stands first, other than DECLARE, is taken for the BEGIN.
std::pair<int, int> BlockBody(const std::vector<Token> &tokens, const QString &sql)
{
    const auto refuse = [&sql](const QString &why) {
        throw db::EDatabaseError(QStringLiteral("%1\n\nComando SQL:\n%2").arg(why, sql.trimmed()));
    };
    const int first = nextSig(tokens, 0);
    if (first < 0 || tokens[size_t(first)].is("DECLARE"))
        refuse(QStringLiteral("Blocos com DECLARE não são aceitos"));
    int last = prevSig(tokens, int(tokens.size()) - 1);
    // Can't run off the front: the token at `first` is significant, so prevSig stops there at the
    // latest.
    while (last > first && (tokens[size_t(last)].is(";") || tokens[size_t(last)].is("/")))
        last = prevSig(tokens, last - 1);
    if (last <= first || !tokens[size_t(last)].is("END"))
        refuse(QStringLiteral("Bloco sem END"));
    return {first + 1, last};
}

} // namespace ora
