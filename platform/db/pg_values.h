#pragma once
// How values cross into and out of the server: parameters as text the server reads by
// the type each is sent with (bytes as bytes), and a result's columns read back by their
// types into the values the data layer holds.

#include "platform/db/connection.h"

#include <QByteArray>
#include <vector>

struct pg_result;

namespace db {

class BoundValues {
public:
    // `sql`, when given, is the statement the values go with: a parameter of no type of its
    // own that the server cannot type there goes as a text (platform/db/pg_param_places.h).
    explicit BoundValues(const QVariantList &values, const QByteArray &sql = {});
    int count() const { return int(m_text.size()); }
    const unsigned int *types() const { return m_types.data(); }
    const char *const *values() const { return m_pointers.data(); }
    const int *lengths() const { return m_lengths.data(); }
    const int *formats() const { return m_formats.data(); }

private:
    std::vector<QByteArray> m_text;
    std::vector<unsigned int> m_types;
    std::vector<const char *> m_pointers;
    std::vector<int> m_lengths;
    std::vector<int> m_formats;
};

EngineRows ReadRows(const pg_result *result);

} // namespace db
