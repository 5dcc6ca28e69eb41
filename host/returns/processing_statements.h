#pragma once
// The statements processing a return runs on the host's connection, each made, bound and
// run in one call.

#include "host/statement.h"

#include "platform/db/field.h"

#include <functional>

namespace host::processing {

// Runs `sql` bound by `bind`: the rows it changed.
inline int run(const QString &sql, const std::function<void(Statement &)> &bind)
{
    Statement q(sql);
    bind(q);
    q.ExecSQL();
    return q.RowsAffected();
}

inline void setKey(Statement &q, const char *name, qint64 value)
{
    q.ParamByName(QLatin1String(name))->SetAsLargeInt(value);
}

// The next value of the sequence QUIRA_FIN.`sequence`.
inline qint64 nextKey(const char *sequence)
{
    Statement q(QStringLiteral("select QUIRA_FIN.%1.NEXTVAL as CHAVE from DUAL").arg(QLatin1String(sequence)));
    q.Open();
    return q.FieldByName(QStringLiteral("CHAVE"))->AsLargeInt();
}

} // namespace host::processing
