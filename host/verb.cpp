/*
 * Keeps the table of verbs and turns their outcomes into statuses and messages on standard error.
 * Registrars fill the table during static initialisation, and findVerb searches it by name. After
 * a verb's work, withOutputWritten flushes standard output and turns success into failure if
 * output was lost.
 */
#include "host/verb.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace host {

std::vector<Verb> &verbRegistry()
{
    // Built on the first call, so registrars in other source files can add to it whatever their
    // initialisation order.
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

namespace {

QString outputCause(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("não há espaço livre no dispositivo");
    case EDQUOT: return QStringLiteral("acabou a cota de espaço em disco do usuário");
    case EFBIG: return QStringLiteral("o arquivo passou do tamanho máximo que o sistema permite");
    case EPIPE: return QStringLiteral("quem lia a saída já a fechou");
    case EBADF: return QStringLiteral("a saída padrão está fechada");
    case EIO: return QStringLiteral("o dispositivo falhou ao gravar");
    default: return QStringLiteral("erro número %1 do sistema").arg(error);
    }
}

// A write that failed before the last one took its cause with it; a pipe whose reader
// is gone still says so.
int causeOfEarlierFailure()
{
    pollfd output{STDOUT_FILENO, POLLOUT, 0};
    // The zero timeout keeps this from blocking, and poll reports POLLERR without being asked for
    // it.
    if (::poll(&output, 1, 0) == 1 && (output.revents & POLLERR))
        return EPIPE;
    return 0;
}

} // namespace

int withOutputWritten(int status)
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    int error = errno;
    // A flush with nothing left to write succeeds, yet the stream's error flag still records an
    // earlier lost write.
    if (flushed && !std::ferror(stdout))
        return status;
    if (error == 0)
        error = causeOfEarlierFailure();
    failed(error ? QStringLiteral("Erro: a saída padrão não pôde ser gravada: %1.").arg(outputCause(error))
                 : QStringLiteral("Erro: a saída padrão não pôde ser gravada."));
    // Only 0 becomes 1; a usage error stays 2.
    return status == kVerbDone ? kVerbFailed : status;
}

bool screenAvailable() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

QString noScreenMessage(const QString &what)
{
    return QStringLiteral("Não há tela para %1 (nem DISPLAY nem WAYLAND_DISPLAY definidos).").arg(what);
}

// The pointer leads into the vector, so a later registration may invalidate it.
const Verb *findVerb(const QString &name)
{
    for (const auto &verb : verbRegistry())
        if (verb.name == name)
            return &verb;
    return nullptr;
}

} // namespace host
