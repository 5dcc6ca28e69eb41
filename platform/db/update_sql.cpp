/*
 * Picks the statement for a kind of change; any kind but insert or delete gets ModifySQL.
 */
#include "platform/db/update_sql.h"

namespace db {

TStringList &TUpdateSQL::SQL(TUpdateKind kind)
{
    switch (kind) {
    case ukInsert: return InsertSQL;
    case ukDelete: return DeleteSQL;
    case ukModify: break;
    }
    return ModifySQL;
}

const TStringList &TUpdateSQL::SQL(TUpdateKind kind) const
{
    return const_cast<TUpdateSQL *>(this)->SQL(kind);
}

} // namespace db
