#pragma once
// Finding ":name" parameters in a statement text. Quoted texts and quoted names are
// skipped; "::" is a plain colon and ":=" an assignment, neither a parameter.

#include <QString>
#include <QStringList>

namespace db::sqlparams {

// Distinct parameter names in order of first appearance (any letter case).
QStringList Names(const QString &sql);

// The text with each ":name" replaced by "?N" (N = 1 + position of the name in
// `names`, any case; `marker` in place of "?", "$" for a server) and "::" by ":". A name
// missing from `names` raises EDatabaseError.
QString ToPositional(const QString &sql, const QStringList &names, QChar marker = QLatin1Char('?'));

// ":p0, :p1, ..., :p<count-1>" for `prefix` "p": the list of an "in (...)" that a
// statement run for groups of keys binds one key each.
QString NumberedList(const QString &prefix, int count);

} // namespace db::sqlparams
