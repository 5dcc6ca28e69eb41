#pragma once
// An Oracle anonymous block on a server: BEGIN step; step; ... END, each step a call of a
// stored routine (a procedure of the server's schema), an assignment of a parameter
// (":x := expression") or a statement, run in order on the connection.

#include "platform/db/dialect.h"
#include "platform/oracle/sql_lexer.h"

#include <vector>

namespace ora {

db::Translation TranslateBlockForServer(const std::vector<Token> &tokens, const QString &sql);

// The server's name of a registered routine ("QUIRA.PKG_QUIRA.SET_EMPRESA": the schema
// quira's pkg_quira__set_empresa; a routine of no known owner lives in quira_ora).
QString ServerRoutineName(const QString &routine);

} // namespace ora
