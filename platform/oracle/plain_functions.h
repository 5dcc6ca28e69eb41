#pragma once
// The text functions a query calls on every row (a batch's items query calls REPLACE
// some twenty times a row), taken on the engine's own values where every argument is
// plain: a text of ASCII bytes, a whole number or a Null, each number argument a number.
// Any other case goes the general way, through the values the server's functions take,
// so both give the same answer. Internal to platform/oracle.

#include <string_view>

struct sqlite3_context;
struct sqlite3_value;

namespace ora::detail::plain {

using Call = void (*)(sqlite3_context *, int, sqlite3_value **);

// The UTF-8 bytes of a value of the engine's text type. Asked for as text, the engine would
// copy a value read straight from a table only to end it with a zero byte, which a reader
// of its bytes and their count does not need.
std::string_view TextBytes(sqlite3_value *text);

void replace(sqlite3_context *context, int argc, sqlite3_value **argv, Call general);
void translate(sqlite3_context *context, int argc, sqlite3_value **argv, Call general);
void substr(sqlite3_context *context, int argc, sqlite3_value **argv, Call general);
void length(sqlite3_context *context, int argc, sqlite3_value **argv, Call general);
enum class Trim { Both, Leading, Trailing };
void trim(sqlite3_context *context, int argc, sqlite3_value **argv, Trim which, Call general);
void pad(sqlite3_context *context, int argc, sqlite3_value **argv, bool left, Call general);
// Texts and whole numbers joined as they are, Nulls as nothing.
void cat(sqlite3_context *context, int argc, sqlite3_value **argv, Call general);
// TRUNC of a number, to a whole one.
void trunc(sqlite3_context *context, int argc, sqlite3_value **argv, Call general);

} // namespace ora::detail::plain
