#pragma once
// Text surgery on SQL: plain replacement and the named optional blocks that a screen
// switches on and off. Blocks stand between marker comments:
//   on:  /*NAME(I)*/ ...active SQL... /*NAME(F)*/
//   off: /*NAME(R) ...commented SQL... NAME(R)*/
// A block that is off has its parameters' colons doubled, so they leave the query.

#include <QString>
#include <QStringList>

namespace quira::common {

// Every occurrence of `de` (exact case), scanning on after each replacement; an empty
// `de` changes nothing.
QString SubstituiTexto(const QString &texto, const QString &de, const QString &para);
// The same, line by line (an occurrence split across two lines is not found).
QStringList SubstituiTextoLinhas(const QStringList &linhas, const QString &de, const QString &para);

QString HabilitaBlocosTexto(QString sql, const QStringList &blocos, bool habilita);

// A plain identifier: letters, digits and underscore, not starting with a digit.
bool isPlainIdentifier(const QString &name);
// A sequence name: an identifier, optionally qualified by one schema.
bool isSequenceName(const QString &name);

} // namespace quira::common
