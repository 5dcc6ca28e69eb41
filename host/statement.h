#pragma once
// The host's own statements on its connection, as the Cobrança screens make them.

#include "platform/db/database.h"
#include "platform/db/param.h"
#include "platform/db/query.h"

namespace host::collection {

struct Statement : db::TQuery {
    Statement(db::TDatabase &database, const QString &sql)
    {
        SetDatabase(&database);
        SQL.SetText(sql);
    }
};

// A query of one receivable, its key the statement's ":titulo", opened.
struct TitleQuery : Statement {
    TitleQuery(db::TDatabase &database, const QString &sql, qint64 key) : Statement(database, sql)
    {
        ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(key);
        Open();
    }
};

} // namespace host::collection
