#pragma once
// Tokens of an Oracle statement, with their exact text so a statement can be put back
// together after some tokens were replaced.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace ora {

enum class TokenKind { Space, Comment, Word, QuotedName, Text, Number, Param, Symbol };

struct Token {
    TokenKind kind;
    QString text;
    bool is(const char *word) const;   // a Word (or Symbol) equal to `word`, any letter case
    bool significant() const { return kind != TokenKind::Space && kind != TokenKind::Comment; }
    bool isName() const { return kind == TokenKind::Word || kind == TokenKind::QuotedName; }
};

// Whether significant tokens open a statement of its own (COMMIT, a DELETE...), which is
// no routine call whatever its first word.
bool BeginsStatement(const std::vector<Token> &sig);

// Raises db::EDatabaseError for an unterminated quote or comment.
std::vector<Token> Tokenize(const QString &sql);
QString Join(const std::vector<Token> &tokens);
// The text of the tokens from `from` up to, not including, `to`.
QString Join(const std::vector<Token> &tokens, int from, int to);
// The first significant token at `from` or after it, and the last one at `from` or before
// it; -1 when there is none.
int nextSig(const std::vector<Token> &tokens, int from);
int prevSig(const std::vector<Token> &tokens, int from);
// The parts of the dotted name whose first part stands at `from` (OWNER.TABLE.COLUMN);
// `end` is left at its last part.
QStringList DottedName(const std::vector<Token> &tokens, int from, int &end);
// Where an anonymous block's body stands, from the token after its BEGIN up to, not
// including, its END (a ";" or "/" after it allowed). Raises db::EDatabaseError, naming
// `sql`, for a block that declares variables or has no END.
std::pair<int, int> BlockBody(const std::vector<Token> &tokens, const QString &sql);

} // namespace ora
