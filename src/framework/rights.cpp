/*
 * Answers which of insert, update and delete are denied, from the installed source if there is
 * one, otherwise from one query whose three columns become the three flags.
 */
#include "src/framework/rights.h"

#include "platform/db/query.h"

namespace quira::framework {

const char *const kSqlDireitos =
    "SELECT NVL(quira.pkg_quira.get_NO_INSERT,0) NO_INSERT, NVL(quira.pkg_quira.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(quira.pkg_quira.get_NO_DELETE,0) NO_DELETE from DUAL";

namespace {

bool denied(const db::TQuery &q, const char *column)
{
    const db::TField *f = q.FieldByName(QString::fromLatin1(column));
    return !f->IsNull() && f->AsInteger() == 1;
}

} // namespace

namespace {
std::function<Direitos()> &source()
{
    // Local to the function, so it exists at the first call even when that call comes from another
    // static's set-up.
    static std::function<Direitos()> fn;
    return fn;
}
} // namespace

void setDireitosSource(std::function<Direitos()> fn) { source() = std::move(fn); }

Direitos LeDireitos()
{
    if (source())
        return source()();
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.Add(QString::fromLatin1(kSqlDireitos));
    q.Open();
    return {denied(q, "NO_INSERT"), denied(q, "NO_UPDATE"), denied(q, "NO_DELETE")};
}

} // namespace quira::framework
