#include "platform/db/pg_param_places.h"

#include <cctype>

namespace db {

namespace {

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The word at `i` (letters, digits, _), upper-cased; `i` left after it and the spaces
// and comments after it.
QByteArray wordAt(const QByteArray &sql, int &i)
{
    const int n = int(sql.size());
    while (i < n && std::isspace(static_cast<unsigned char>(sql[i])))
        ++i;
    const int start = i;
    while (i < n && isWordChar(sql[i]))
        ++i;
    return sql.mid(start, i - start).toUpper();
}

// Whether IS NULL or IS NOT NULL follows the parameter that ends before `i`.
bool nullTestAt(const QByteArray &sql, int i)
{
    if (wordAt(sql, i) != "IS")
        return false;
    QByteArray next = wordAt(sql, i);
    if (next == "NOT")
        next = wordAt(sql, i);
    return next == "NULL";
}

// Past the quoted text, quoted name or comment that starts at `i`; `i` itself when none does.
int pastQuoteOrComment(const QByteArray &sql, int i)
{
    const int n = int(sql.size());
    const char c = sql[i];
    if (c == '\'' || c == '"') {
        for (int k = i + 1; k < n; ++k)
            if (sql[k] == c) {
                if (k + 1 < n && sql[k + 1] == c) {
                    ++k;
                    continue;
                }
                return k + 1;
            }
        return n;
    }
    if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
        const int end = int(sql.indexOf('\n', i));
        return end < 0 ? n : end + 1;
    }
    if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
        const int end = int(sql.indexOf("*/", i + 2));
        return end < 0 ? n : end + 2;
    }
    return i;
}

} // namespace

std::vector<bool> ParamsOfNoType(const QByteArray &sql, int count)
{
    std::vector<bool> seen(size_t(count), false), typed(size_t(count), false);
    const int n = int(sql.size());
    for (int i = 0; i < n;) {
        if (const int past = pastQuoteOrComment(sql, i); past != i) {
            i = past;
            continue;
        }
        if (sql[i] != '$' || (i > 0 && isWordChar(sql[i - 1]))) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < n && std::isdigit(static_cast<unsigned char>(sql[end])))
            ++end;
        const int number = end > i + 1 ? sql.mid(i + 1, end - i - 1).toInt() : 0;
        if (number >= 1 && number <= count) {
            seen[size_t(number - 1)] = true;
            if (!nullTestAt(sql, end))
                typed[size_t(number - 1)] = true;
        }
        i = end;
    }
    std::vector<bool> out(static_cast<size_t>(count));
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = !seen[k] || !typed[k];
    return out;
}

} // namespace db
