#pragma once
// Tokens of an Oracle statement, with their exact text so a statement can be put back
// together after some tokens were replaced.

#include <QString>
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

// Raises db::EDatabaseError for an unterminated quote or comment.
std::vector<Token> Tokenize(const QString &sql);
QString Join(const std::vector<Token> &tokens);
// The text of the tokens from `from` up to, not including, `to`.
QString Join(const std::vector<Token> &tokens, int from, int to);

} // namespace ora
