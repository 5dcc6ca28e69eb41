#include "platform/db/column_name.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace db {

const QString &columnName(const char *column)
{
    // The names last asked for, by the literal's address, in front of all of them; a
    // name stays where the map put it for as long as the thread runs. Each thread keeps
    // its own, so that no lock is taken on a path read for every field of every row.
    struct Recent {
        const char *column = nullptr;
        const QString *name = nullptr;
    };
    thread_local std::array<Recent, 256> recent;
    Recent &slot = recent[(reinterpret_cast<std::uintptr_t>(column) >> 3) % recent.size()];
    if (slot.column == column)
        return *slot.name;
    thread_local std::unordered_map<const char *, QString> names;
    auto known = names.find(column);
    if (known == names.end())
        known = names.emplace(column, QString::fromLatin1(column)).first;
    slot = {column, &known->second};
    return known->second;
}

} // namespace db
