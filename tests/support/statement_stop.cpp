// Loaded into a program under test (LD_PRELOAD) to hold it still at a statement it sends to a
// database server, so that the test can do there what a network, a server or a clerk does:
// end the program's backend, restart the server, kill the program. The program stops
// itself (SIGSTOP) and goes on when the test sends it SIGCONT.
//
// QUIRA_STOP_STATEMENT: the statements watched, by how they begin (letter case aside),
// several separated by "|"; COMMIT when not given.
// QUIRA_STOP_BEFORE=N: stops before the N-th watched statement goes to the server.
// QUIRA_STOP_AFTER=N: stops once the server answered the N-th. Going on, the answer reaches
// the program only if the connection still works; otherwise the program is given what the
// lost connection gives, as when the answer was lost with it.
// QUIRA_STATEMENT_COUNT=FILE: adds a byte to FILE at each watched statement, so that a first
// run tells how many a run sends.

#include <libpq-fe.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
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

long before()
{
    const long n = ++watched;
    if (const char *file = std::getenv("QUIRA_STATEMENT_COUNT")) {
        const int fd = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (::write(fd, "s", 1) != 1) {
                // A count lost says a run has fewer moments: the test sees its stops miss.
            }
            ::close(fd);
        }
    }
    if (setTo("QUIRA_STOP_BEFORE", n))
        ::raise(SIGSTOP);
    return n;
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

// Stopped after the answer: once going on, a connection that no longer works lost it.
PGresult *after(long n, PGconn *conn, PGresult *answer)
{
    if (!setTo("QUIRA_STOP_AFTER", n))
        return answer;
    ::raise(SIGSTOP);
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
    const long n = before();
    return after(n, conn, realExec(conn, query));
}

extern "C" PGresult *PQexecParams(PGconn *conn, const char *command, int nParams, const Oid *paramTypes,
                                  const char *const *paramValues, const int *paramLengths, const int *paramFormats,
                                  int resultFormat)
{
    static const auto real = next<PGresult *(*)(PGconn *, const char *, int, const Oid *, const char *const *,
                                                const int *, const int *, int)>("PQexecParams");
    if (!isWatched(command))
        return real(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat);
    const long n = before();
    return after(n, conn,
                 real(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat));
}
