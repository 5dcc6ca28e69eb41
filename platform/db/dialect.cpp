/*
 * Keeps the default dialect in a function-local static, created on first use and null until
 * SetDefaultDialect fills it.
 */
#include "platform/db/dialect.h"

namespace db {

namespace {
std::shared_ptr<Dialect> &defaultSlot()
{
    static std::shared_ptr<Dialect> dialect;
    return dialect;
}
} // namespace

void SetDefaultDialect(std::shared_ptr<Dialect> dialect) { defaultSlot() = std::move(dialect); }
std::shared_ptr<Dialect> DefaultDialect() { return defaultSlot(); }

} // namespace db
