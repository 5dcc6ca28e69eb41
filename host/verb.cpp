#include "host/verb.h"

namespace host {

std::vector<Verb> &verbRegistry()
{
    static std::vector<Verb> verbs;
    return verbs;
}

const Verb *findVerb(const QString &name)
{
    for (const auto &verb : verbRegistry())
        if (verb.name == name)
            return &verb;
    return nullptr;
}

} // namespace host
