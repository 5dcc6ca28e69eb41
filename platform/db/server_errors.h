#pragma once
// A database server's faults as the data layer raises them, in Portuguese and saying what
// to do: the server out of reach, the password refused, the connection lost, a lock that
// another station holds past the wait, a statement the server refuses. Neither a
// password nor the server's English takes the place of what the user can act on.

#include "platform/db/errors.h"

#include <QString>

namespace db {

// What kind of fault the server's SQLSTATE (five characters) is.
// LostBefore: the connection was already gone when a statement came, so none was sent.
enum class ServerFault { Unreachable, PasswordRefused, PasswordMissing, Refused, Lost, LostBefore, Busy, Privilege, DiskFull, Statement };

ServerFault FaultOfState(const QByteArray &sqlState);

struct ServerFaultContext {
    QString server;        // host:port/database
    QString user;
    QString detail;        // the server's or client library's own words
    QString statement;     // the statement as it may be shown (no secret)
    bool inTransaction = false;
};

EDatabaseError ServerError(ServerFault fault, const ServerFaultContext &context);

} // namespace db
