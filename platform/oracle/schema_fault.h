#pragma once
// A statement of the system names only what the database of its version holds: where the
// engine finds no table or column of that name, the database was damaged or changed by
// another program. The clerk reads that, and what to do, in Portuguese; the engine's
// English and the statement stay for whoever looks into it.

#include <QString>

#include <span>

namespace ora {

// The engines' words for what a statement names and the database does not hold: a
// pattern (Perl's notation), what it says the database lacks ("%1", "%2": the names it
// captured, in that order), and whether the names come in small letters (the server's).
struct MissingWords {
    const char *engine;
    const char *said;
    bool upper = false;
};
std::span<const MissingWords> MissingFromSchemaWords();

// What the engine's `message` says the database lacks ("a tabela QUIRA_FIN.TITULO_PAGAR",
// "a coluna VALOR na tabela QUIRA_FIN.TITULO_PAGAR"); empty when it says nothing of the kind.
QString MissingFromSchema(const QString &message);

// The clerk's sentence for a database `file` (empty when it has no file) lacking `missing`.
QString DamagedSchemaText(const QString &file, const QString &missing);

// What to do with a database whose tables are not those of its version.
QString DamagedSchemaAdvice();

} // namespace ora
