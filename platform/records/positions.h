#pragma once
// A field's place in a record, from-to as the manuals print them, where a reader's
// table says where to look rather than what to set.

namespace quira::records {

struct Positions {
    int from = 0;
    int to = 0;
    // A table row leaves a field it has no place for unset.
    constexpr bool isSet() const { return from != 0; }
};

} // namespace quira::records
