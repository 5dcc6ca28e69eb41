#pragma once
// The user's rights on the screen being opened, as the database answers them: a right
// is denied exactly when its value is 1 (a null or any other value grants it).

#include <functional>

namespace quira::framework {

struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Runs the rights query on "Data_Base" with a query made for it.
Direitos LeDireitos();

extern const char *const kSqlDireitos;

// Where the rights come from: the query above unless replaced (tests and the gallery,
// which run without the server's rights package). nullptr puts the query back.
void setDireitosSource(std::function<Direitos()> source);

} // namespace quira::framework
