#pragma once
// Copies a company's database from the embedded engine's file to an empty database on a
// server: the schema made there by the same scripts, every row of the system's tables,
// and each sequence where it stood, in one transaction (a failure leaves the server
// database as empty as it was).

#include <QString>

namespace ora {

// Raises db::EDatabaseError, in Portuguese, for a file that is not there, a server
// database that is not empty, or a row the server refuses. `password` goes to the server
// alone; an empty one leaves it to libpq's password file.
void CopyToServer(const QString &file, const QString &address, const QString &schemaDir, const QString &password = {});

} // namespace ora
