#include "host/verb.h"

#include <QGuiApplication>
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

bool screenAvailable() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

QString noScreenMessage(const QString &what)
{
    return QStringLiteral("Não há tela para %1 (nem DISPLAY nem WAYLAND_DISPLAY definidos).").arg(what);
}

const Verb *findVerb(const QString &name)
{
    for (const auto &verb : verbRegistry())
        if (verb.name == name)
            return &verb;
    return nullptr;
}

} // namespace host
