#pragma once
// A column named by a literal, as one string made once: the data sets find a column again
// by its name's storage, so a name made afresh at every read would be looked up and
// remembered anew for every field of every row.

#include <QString>

namespace db {

const QString &columnName(const char *column);

} // namespace db
