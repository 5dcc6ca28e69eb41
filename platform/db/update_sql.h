#pragma once
// The statements a cached query writes its changes with. ":FIELD" takes the record's
// new value of FIELD, ":OLD_FIELD" its value before the change (any letter case).
// An empty statement means that kind of change is not written.

#include "platform/db/string_list.h"

namespace db {

enum TUpdateKind { ukModify, ukInsert, ukDelete };

class TUpdateSQL {
public:
    QString Name;
    TStringList ModifySQL;
    TStringList InsertSQL;
    TStringList DeleteSQL;

    TStringList &SQL(TUpdateKind kind);
    const TStringList &SQL(TUpdateKind kind) const;
};

} // namespace db
