#pragma once
// A statement of the system names only what the database of its version holds: where the
// engine finds no table or column of that name, the database was damaged or changed by
// another program. The clerk reads that, and what to do, in Portuguese; the engine's
// English and the statement stay for whoever looks into it.

#include <QString>

namespace ora {

// What the engine's `message` says the database lacks ("a tabela QUIRA_FIN.TITULO_PAGAR",
// "a coluna VALOR na tabela QUIRA_FIN.TITULO_PAGAR"); empty when it says nothing of the kind.
QString MissingFromSchema(const QString &message);

// The clerk's sentence for a database `file` (empty when it has no file) lacking `missing`.
QString DamagedSchemaText(const QString &file, const QString &missing);

// What to do with a database whose tables are not those of its version.
QString DamagedSchemaAdvice();

} // namespace ora
