#pragma once
// Which of a server statement's parameters ($1, $2, ...) the server cannot tell the type
// of by itself: one that stands only in comments (a parameter the module's text names
// there is still one of its parameters), or only before IS [NOT] NULL. Sent without a
// type, such a parameter makes the server refuse the whole statement; sent as a text it
// is what it is everywhere it stands.

#include <QByteArray>
#include <vector>

namespace db {

std::vector<bool> ParamsOfNoType(const QByteArray &sql, int count);

} // namespace db
