// Loaded into a program under test (LD_PRELOAD) to stop it at the statements it sends to a
// database server, the moments a station makes its work last there: killed dead, or held
// still while the test does what a network, a server or a clerk does (ends the program's
// backend, restarts the server, kills the program).
//
// QUIRA_STOP_STATEMENT: the statements watched, by how they begin (letter case aside),
// several separated by "|"; COMMIT when not given.
// QUIRA_STOP_BEFORE=N: stops before the N-th watched statement goes to the server;
// QUIRA_STOP_AFTER=N: once the server answered it (done there, unknown here).
// QUIRA_STOP_BY: "kill", SIGKILL; "signal" (when not given), SIGSTOP, going on at SIGCONT;
// "pipes", the program writes its backend's process id and a line end to the named pipe
// "pausa" of the folder QUIRA_STOP_PIPES, then reads a line from "segue" there to go on.
// QUIRA_STOP_ANSWER_LOST=1: going on after the answer, the program has it only if the
// connection still works; otherwise it is given what the lost connection gives, as when
// the answer was lost with it.
// QUIRA_STOP_COUNT=FILE: adds a byte to FILE at each watched statement, so that a first
// run tells how many a run sends.

#include <libpq-fe.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace {

std::atomic<long> watched{0};

bool beginsWith(const char *command, const char *prefix, size_t length)
{
    while (std::isspace(static_cast<unsigned char>(*command)))
        ++command;
    return ::strncasecmp(command, prefix, length) == 0;
}

bool isWatched(const char *command)
{
    if (!command)
        return false;
    const char *list = std::getenv("QUIRA_STOP_STATEMENT");
    if (!list || !*list)
        return beginsWith(command, "COMMIT", 6);
    for (const char *from = list;;) {
        const char *bar = std::strchr(from, '|');
        const size_t length = bar ? size_t(bar - from) : std::strlen(from);
        if (length > 0 && beginsWith(command, from, length))
            return true;
        if (!bar)
            return false;
        from = bar + 1;
    }
}

bool setTo(const char *name, long n)
{
    const char *value = std::getenv(name);
    return value && std::atol(value) == n;
}

void count()
{
    const char *file = std::getenv("QUIRA_STOP_COUNT");
    if (!file)
        return;
    const int fd = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (::write(fd, "s", 1) != 1) {
        // A count lost says a run has fewer moments: the test sees its stops miss.
    }
    ::close(fd);
}

// Tells the test the backend and waits for its word to go on.
void holdOnPipes(PGconn *conn)
{
    const char *dir = std::getenv("QUIRA_STOP_PIPES");
    if (!dir)
        return;
    const std::string said = std::to_string(PQbackendPID(conn)) + "\n";
    const int out = ::open((std::string(dir) + "/pausa").c_str(), O_WRONLY | O_CLOEXEC);
    if (out >= 0) {
        if (::write(out, said.data(), said.size()) != ssize_t(said.size())) {
            // The test reads nothing and will not let the program go on: it ends it.
        }
        ::close(out);
    }
    const int in = ::open((std::string(dir) + "/segue").c_str(), O_RDONLY | O_CLOEXEC);
    if (in >= 0) {
        char c = 0;
        while (::read(in, &c, 1) == 1 && c != '\n') {
        }
        ::close(in);
    }
}

void stop(PGconn *conn)
{
    const char *by = std::getenv("QUIRA_STOP_BY");
    if (!by || std::strcmp(by, "signal") == 0)
        ::raise(SIGSTOP);
    else if (std::strcmp(by, "kill") == 0)
        ::kill(::getpid(), SIGKILL);
    else if (std::strcmp(by, "pipes") == 0)
        holdOnPipes(conn);
    else
        std::abort(); // a misspelt way: the test sees the program die, not held for ever
}

template <class Call>
Call next(const char *name)
{
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

PGresult *realExec(PGconn *conn, const char *query)
{
    static const auto real = next<PGresult *(*)(PGconn *, const char *)>("PQexec");
    return real(conn, query);
}

// The watched statement sent by `send`, stopped where the test asked.
template <class Send>
PGresult *watch(PGconn *conn, Send send)
{
    const long n = ++watched;
    count();
    if (setTo("QUIRA_STOP_BEFORE", n))
        stop(conn);
    PGresult *answer = send();
    if (!setTo("QUIRA_STOP_AFTER", n))
        return answer;
    stop(conn);
    if (!setTo("QUIRA_STOP_ANSWER_LOST", 1))
        return answer;
    // A connection that no longer works lost the answer with it.
    PGresult *probe = realExec(conn, "SELECT 1");
    if (PQresultStatus(probe) == PGRES_TUPLES_OK && PQstatus(conn) == CONNECTION_OK) {
        PQclear(probe);
        return answer;
    }
    PQclear(answer);
    return probe;
}

} // namespace

extern "C" PGresult *PQexec(PGconn *conn, const char *query)
{
    if (!isWatched(query))
        return realExec(conn, query);
    return watch(conn, [&] { return realExec(conn, query); });
}

extern "C" PGresult *PQexecParams(PGconn *conn, const char *command, int nParams, const Oid *paramTypes,
                                  const char *const *paramValues, const int *paramLengths, const int *paramFormats,
                                  int resultFormat)
{
    static const auto real = next<PGresult *(*)(PGconn *, const char *, int, const Oid *, const char *const *,
                                                const int *, const int *, int)>("PQexecParams");
    const auto send = [&] {
        return real(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat);
    };
    if (!isWatched(command))
        return send();
    return watch(conn, send);
}
