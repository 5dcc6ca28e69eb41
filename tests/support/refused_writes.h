#pragma once
// A write the database refuses, for a test of what the module does when one of its writes
// fails: each `event` (INSERT, UPDATE or DELETE) on `table` whose row meets `condition`
// (on NEW and OLD; empty for every row) is refused with `message`, on whichever engine the
// connection is, until allowWrites. A trigger in each engine's own terms: neither
// dialect's translation raises an error from a trigger of the module's.
//
//   quira::test::refuseWrites(db.database(), "UPDATE", "QUIRA_FIN.TITULO_RECEBER",
//                             "NEW.SEQUENCIAL_TITULO_RECEBER = 2", "título bloqueado");

#include <QString>

namespace db {
class TDatabase;
}

namespace quira::test {

void refuseWrites(db::TDatabase &database, const QString &event, const QString &table, const QString &condition,
                  const QString &message);
void allowWrites(db::TDatabase &database, const QString &table);

} // namespace quira::test
