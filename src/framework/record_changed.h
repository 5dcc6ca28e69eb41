#pragma once
// Whether the current record of a data set carries a change the user would lose.

namespace db {
class TDataSet;
}

namespace quira::framework {

// A modified blob; in edit state a field whose text differs from its old text; in insert
// state a field that is not null.
bool RegistroAlterado(const db::TDataSet &dataSet);

} // namespace quira::framework
