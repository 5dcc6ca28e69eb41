#pragma once
// The collection remittance of receivables chosen in the host: the titles of one
// collecting account, in a file named in that account's folder ("CB" + day + month + the
// day's number + ".REM"), registered at its bank by the plug-in of its bank. The titles
// are claimed for the file before it is written, so that no title goes to its bank in
// two files whatever the workstations, and let go again when the file could not be
// written.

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

// Raises CollectionError, with nothing claimed or written, when the titles cannot go.
SentRemittance sendRemittance(db::TDatabase &database, const std::vector<qint64> &keys);

// The demo rows send collection files to the shared /tmp/, as they send payments: each
// user's demo writes them beside its own database instead. A folder someone set is left
// as it is.
void useOwnDemoCollectionFolder(HostSession &session);

} // namespace host::collection
