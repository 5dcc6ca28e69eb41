#pragma once
// A file a bank's software picks up from a folder is written under a name no transfer
// program takes, made whole on the disk, and only then given its final name: never over
// another file of that name, and for good once given, whatever stops the system next.

#include <QString>

namespace rtl {

// Waits until what was written to the open file `descriptor` is on the disk: 0, or the
// system's error number.
int syncToDisk(int descriptor);
// The same for the file `path`, already closed by whoever wrote it.
int syncFileToDisk(const QString &path);

// Gives the file `from` the name `to` in the same folder, never replacing a file of that
// name, and makes the new name last on the disk: 0, or the system's error number (EEXIST
// when the name is taken).
int giveFinalName(const QString &from, const QString &to);

// The same, replacing a file of that name: for the caller who said the file may go.
int replaceWith(const QString &from, const QString &to);

// Whether the two paths name the same file (one file under two names).
bool sameFile(const QString &a, const QString &b);

} // namespace rtl
