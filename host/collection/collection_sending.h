#pragma once
// The collection remittance of receivables chosen in the host: the titles of one
// collecting account, in a file named in that account's folder ("CB" + day + month + the
// day's number + ".REM"), registered at its bank by the plug-in of its bank. The titles
// are claimed for the file before it is written, so that no title goes to its bank in
// two files whatever the workstations; the file is written under a hidden name and takes
// its own only whole, never over another file, and the titles are let go again when it
// could not be. What a send cut off left is mended by the next one that looks; so is a
// file whose marking as whole the server did not confirm, the connection lost with it.

#include "host/collection/collection_claims.h"

#include <QString>
#include <vector>

namespace db {
class TDatabase;
}

namespace host {
class HostSession;
}

namespace host::collection {

struct SentRemittance {
    QString path;
    QString summary;  // "2 título(s), CNAB 400"
};

// Mends what the sends cut off left, telling each, then sends the titles `keys`. Raises
// CollectionError, with nothing claimed or written, when the titles cannot go.
SentRemittance sendRemittance(db::TDatabase &database, const std::vector<qint64> &keys, const Tell &tell);

// Mends what the sends cut off left, telling each: for a list that shows the titles'
// remittances.
void mendAbandonedRemittances(db::TDatabase &database, const Tell &tell);

// The demo rows send collection files to the shared /tmp/, as they send payments: each
// user's demo writes them beside its own database instead. A folder someone set is left
// as it is.
void useOwnDemoCollectionFolder(HostSession &session);

} // namespace host::collection
