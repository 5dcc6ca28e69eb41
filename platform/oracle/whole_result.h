#pragma once
// Aggregates over a select's whole result, "COUNT(*) OVER ()" and "SUM(x) OVER ()" as
// items of its outermost select list, handed to the query that fetches the rows (see
// db::Translation::wholeResultColumns).

#include "platform/db/dialect.h"
#include "platform/oracle/sql_lexer.h"

#include <vector>

namespace ora {

struct WholeResultRewrite {
    QString sql;  // the statement with each aggregate replaced by its row's own term
    std::vector<db::Translation::WholeResultColumn> columns;
};

// No columns (and the text as it was) when the statement has no such item, or when its
// shape makes the rows the windows see other than the rows it returns (DISTINCT, GROUP
// BY, ORDER BY, a compound, a row limit...). Only an item with an alias is taken, so
// that its column keeps its name.
WholeResultRewrite RewriteWholeResultAggregates(const std::vector<Token> &tokens);

} // namespace ora
