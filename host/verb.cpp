#include "host/verb.h"

#include <QTextStream>

namespace host {

std::vector<Verb> &verbRegistry()
{
    static std::vector<Verb> verbs;
    return verbs;
}

int failed(const QString &message)
{
    QTextStream(stderr) << message << "\n";
    return kVerbFailed;
}

int usage(const QString &message)
{
    QTextStream(stderr) << message << "\n";
    return kVerbUsage;
}

const Verb *findVerb(const QString &name)
{
    for (const auto &verb : verbRegistry())
        if (verb.name == name)
            return &verb;
    return nullptr;
}

} // namespace host
