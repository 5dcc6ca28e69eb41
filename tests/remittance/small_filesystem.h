#pragma once
// A folder that is a filesystem of its own, as a clerk's may be: a disk of a few pages,
// already full or filling up, or one that only allows reading. The folder is mounted in a
// child process of a private mount namespace, so nothing outside the child sees it; the
// child runs the body and hands back the text it returns.

#include <QString>

#include <functional>
#include <optional>

namespace quira::remittance::testing {

struct SmallFilesystem {
    int pages = 1;          // its size in pages of 4 KiB
    bool full = false;      // a file fills every page before the body runs
    bool readOnly = false;  // mounted for reading only
};

// The body's text, or nothing where this system lets no test mount a filesystem.
std::optional<QString> inSmallFilesystem(const QString &folder, const SmallFilesystem &fs,
                                         const std::function<QString()> &body);

} // namespace quira::remittance::testing
