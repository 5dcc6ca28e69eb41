#pragma once
// A bank's collection return reporting every title paid, laid out at the layout's
// positions: the file the return benchmarks read, made in the benchmark rather than
// shipped.

#include "src/collection/enums.h"

#include <QString>

namespace bench {

// Writes the return of `n` titles of bank `bank` ("341", "653" or "104") in `layout`
// to `path`, one line at a time as the banks write it (a million lines are not held in
// memory first); answers the number of lines, 0 when the file could not be written.
qint64 WriteCollectionReturn(const QString &path, const char *bank, quira::collection::TLayoutArquivo layout, int n);

} // namespace bench
