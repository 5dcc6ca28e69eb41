#pragma once
// A two-column table with one row (A = 1), for the tests that press keys in a grid.

#include "platform/db/mem_table.h"

namespace quira::test {

struct GridTable : db::TMemTable {
    GridTable()
    {
        AddFieldDef("A", db::ftInteger);
        AddFieldDef("B", db::ftString, 5);
        Open();
        Append();
        FieldByName("A")->SetAsInteger(1);
        Post();
    }
};

} // namespace quira::test
