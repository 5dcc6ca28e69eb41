#pragma once
// A program that writes into a database file in a transaction big enough for the engine
// to put changed pages into the file before the commit, and is killed there: the file is
// left with its journal, as a power cut or a kill leaves it.

#include <QString>

namespace quira::test {

// Runs `sql` (its BEGIN included, no COMMIT) in a child process on `file`, then kills it.
void killedInTheMiddleOfATransaction(const QString &file, const char *sql);

} // namespace quira::test
