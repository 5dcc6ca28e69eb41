#pragma once
// A file the system refused to create, write or name, told as the clerk would say it: a
// full disk, a read-only folder, a missing folder, never the system's English.

#include <QString>

namespace rtl {

// Why the system refused a file of `folder`, from its error number (and, for a path that
// does not exist, from what stands at `folder`).
QString fileErrorCause(int error, const QString &folder);

// The folder of the file `path` ("/" for a file at the root).
QString folderOf(const QString &path);

} // namespace rtl
