#pragma once
// The failures of a table that does not tile its record. Each throws std::logic_error
// naming the table and the place; a table built at compile time that calls one fails to
// compile.

namespace quira::records {

[[noreturn]] void refuseMisplacedField(const char *table, int from, int to, int expectedFrom);
[[noreturn]] void refuseWideConstant(const char *table, int from, int to, const char *text);
[[noreturn]] void refuseLength(const char *table, int covered, int length);
[[noreturn]] void refuseReadOrder(const char *table, int from, int to, int previousTo);

} // namespace quira::records
