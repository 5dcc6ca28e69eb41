#pragma once
// Which verbs write to the host's database: on one that allows no writing (a file of mode
// 0444, a folder or disk that allows reading only) they are refused by name before they do
// anything, where they failed halfway with their files written. Every other verb reads it
// at most (a search, a session, a return read into the grid) and runs there as anywhere.

#include <QString>
#include <QStringList>

namespace host {

bool verbWrites(const QString &verb, const QStringList &args);

// Raises when `verb`, given `args`, writes to the database and the database file `path` stands where
// nothing can be written to it (the file, or its folder, which takes the journal of every
// write, allows reading only). A file not there yet is the demo's to make.
void requireWritableFor(const QString &verb, const QStringList &args, const QString &path);

} // namespace host
