#pragma once
// The host's own statements on its connection ("Host_Base"), as its screens of their own
// make them: the Cobrança screens, the approval and the day's batch.

#include "platform/db/database.h"
#include "platform/db/param.h"
#include "platform/db/query.h"

namespace host {

struct Statement : db::TQuery {
    Statement(db::TDatabase &database, const QString &sql)
    {
        SetDatabase(&database);
        SQL.SetText(sql);
    }
    explicit Statement(const QString &sql) : db::TQuery(QStringLiteral("Host_Base")) { SQL.SetText(sql); }
};

} // namespace host

namespace host::collection {

// A query of one receivable, its key the statement's ":titulo", opened.
struct TitleQuery : Statement {
    TitleQuery(db::TDatabase &database, const QString &sql, qint64 key) : Statement(database, sql)
    {
        ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(key);
        Open();
    }
};

} // namespace host::collection
