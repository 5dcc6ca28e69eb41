#pragma once
// Work done in one transaction of the database: the caller's, where one is open (the
// statements join it, and it commits or rolls back as a whole), or one of its own,
// committed when the work ends and rolled back when it throws.

#include "platform/db/database.h"

#include <type_traits>

namespace db {

template <class Work>
auto inTransaction(TDatabase &database, Work &&work)
{
    const bool own = !database.InTransaction();
    if (own)
        database.StartTransaction();
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            if (own)
                database.Commit();
        } else {
            auto result = work();
            if (own)
                database.Commit();
            return result;
        }
    } catch (...) {
        // The engine may have ended the transaction itself (a full disk, a lock given up).
        if (own && database.InTransaction())
            database.Rollback();
        throw;
    }
}

} // namespace db
