#pragma once
// One pointer for either engine's open connection, as the library's exports carry it
// from the host: an embedded database's sqlite3 * as it is, a server's PgConnection *
// with its lowest bit set (both are aligned objects, so that bit is free in either).
// The host and the library build the same platform/db, so each reads the other's.

#include <cstdint>

struct sqlite3;

namespace db {

class PgConnection;

inline void *EmbeddedEngine(sqlite3 *handle) { return handle; }

inline void *ServerEngine(PgConnection *server)
{
    return server ? reinterpret_cast<void *>(reinterpret_cast<std::uintptr_t>(server) | 1u) : nullptr;
}

inline bool IsServerEngine(const void *engine) { return (reinterpret_cast<std::uintptr_t>(engine) & 1u) != 0; }

inline PgConnection *ServerOfEngine(void *engine)
{
    return IsServerEngine(engine) ? reinterpret_cast<PgConnection *>(reinterpret_cast<std::uintptr_t>(engine) & ~std::uintptr_t(1))
                                  : nullptr;
}

inline sqlite3 *EmbeddedOfEngine(void *engine)
{
    return IsServerEngine(engine) ? nullptr : static_cast<sqlite3 *>(engine);
}

} // namespace db
