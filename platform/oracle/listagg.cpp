// LISTAGG on the embedded engine, as the translator hands it over:
// ORA_LISTAGG(value, separator, distinct [, key, order]...). The values are joined in the
// order of their keys, each key's order 1 for descending plus 2 for Nulls first (Oracle
// puts Nulls last when ascending and first when descending unless told otherwise); keys
// compare numbers as numbers and texts byte by byte, as the engine's own ORDER BY does,
// and values with equal keys keep the order they came in. Null values are left out, a
// value given again is left out after its first place when `distinct` is 1, and no value
// at all gives Null.

#include "platform/oracle/engine.h"
#include "platform/oracle/session_data.h"

#include <QByteArray>
#include <QStringList>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace ora::detail {

namespace {

// A key as the engine orders it: Nulls, then numbers, then texts, then blobs.
struct Key {
    int type = SQLITE_NULL;
    double number = 0;
    QByteArray bytes;
};

struct Entry {
    QString value;
    std::vector<Key> keys;
};

struct ListAgg {
    std::vector<Entry> entries;
    std::vector<int> orders;
    QString separator;
    bool distinct = false;
    bool started = false;
};

Key keyOf(sqlite3_value *value)
{
    Key key;
    key.type = sqlite3_value_type(value);
    if (key.type == SQLITE_INTEGER)
        key.type = SQLITE_FLOAT;
    if (key.type == SQLITE_FLOAT)
        key.number = sqlite3_value_double(value);
    else if (key.type == SQLITE_TEXT || key.type == SQLITE_BLOB)
        key.bytes = QByteArray(static_cast<const char *>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
    return key;
}

int rank(int type) { return type == SQLITE_FLOAT ? 0 : type == SQLITE_TEXT ? 1 : 2; }

// Below zero when `a` comes first in ascending order of values that are not Null.
int compare(const Key &a, const Key &b)
{
    if (rank(a.type) != rank(b.type))
        return rank(a.type) - rank(b.type);
    if (a.type == SQLITE_FLOAT)
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    return a.bytes.compare(b.bytes);
}

bool before(const Entry &a, const Entry &b, const std::vector<int> &orders)
{
    for (size_t i = 0; i < orders.size(); ++i) {
        const bool descending = orders[i] & 1, nullsFirst = orders[i] & 2;
        const bool aNull = a.keys[i].type == SQLITE_NULL, bNull = b.keys[i].type == SQLITE_NULL;
        if (aNull || bNull) {
            if (aNull != bNull)
                return aNull == nullsFirst;
            continue;
        }
        const int c = compare(a.keys[i], b.keys[i]);
        if (c != 0)
            return descending ? c > 0 : c < 0;
    }
    return false;
}

ListAgg *stateOf(sqlite3_context *context, bool make)
{
    auto **slot = static_cast<ListAgg **>(sqlite3_aggregate_context(context, make ? sizeof(ListAgg *) : 0));
    if (!slot)
        return nullptr;
    if (!*slot && make)
        *slot = new ListAgg;
    return *slot;
}

void step(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    ListAgg *state = stateOf(context, true);
    if (!state)
        return;
    if (!state->started) {
        state->started = true;
        state->separator = engine::FromValue(argv[1]).toString();
        state->distinct = engine::FromValue(argv[2]).toInt() == 1;
        for (int i = 4; i < argc; i += 2)
            state->orders.push_back(sqlite3_value_int(argv[i]));
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    Entry entry{engine::FromValue(argv[0]).toString(), {}};
    for (int i = 3; i + 1 < argc; i += 2)
        entry.keys.push_back(keyOf(argv[i]));
    state->entries.push_back(std::move(entry));
}

void final(sqlite3_context *context)
{
    ListAgg *state = stateOf(context, false);
    if (!state || state->entries.empty()) {
        sqlite3_result_null(context);
        delete state;
        return;
    }
    std::stable_sort(state->entries.begin(), state->entries.end(),
                     [state](const Entry &a, const Entry &b) { return before(a, b, state->orders); });
    QStringList values;
    for (const Entry &e : state->entries)
        values << e.value;
    if (state->distinct)
        values.removeDuplicates();
    engine::SetResult(context, QVariant(values.join(state->separator)));
    delete state;
}

} // namespace

void RegisterListagg(sqlite3 *handle)
{
    // The value, the separator and DISTINCT, then a key and its order for each key.
    for (int n = 3; n <= 3 + 2 * 8; n += 2)
        sqlite3_create_function_v2(handle, "ORA_LISTAGG", n, SQLITE_UTF8, nullptr, nullptr, step, final, nullptr);
}

} // namespace ora::detail
