// Loaded into a program under test (LD_PRELOAD) to stop it dead at the moments a station
// makes its work last on a database server: the commits it sends. Every COMMIT that goes
// through the client library is counted; QUIRA_KILL_AT_COMMIT=N kills the program with
// SIGKILL before the N-th reaches the server, QUIRA_KILL_AFTER_COMMIT=N once the server
// has answered it (done there, unknown here), and QUIRA_COMMIT_COUNT=FILE adds a byte to
// FILE at each, so that a first run tells how many commits a run has.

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

std::atomic<long> commits{0};

bool isCommit(const char *command)
{
    if (!command)
        return false;
    while (std::isspace(static_cast<unsigned char>(*command)))
        ++command;
    return ::strncasecmp(command, "COMMIT", 6) == 0;
}

bool setTo(const char *name, long n)
{
    const char *value = std::getenv(name);
    return value && std::atol(value) == n;
}

// Counts the commit about to go; kills here when asked before it. Its number.
long before()
{
    const long n = ++commits;
    if (const char *file = std::getenv("QUIRA_COMMIT_COUNT")) {
        const int fd = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (::write(fd, "c", 1) != 1) {
                // A count lost says a run has fewer moments: the test sees its kills miss.
            }
            ::close(fd);
        }
    }
    if (setTo("QUIRA_KILL_AT_COMMIT", n))
        ::kill(::getpid(), SIGKILL);
    return n;
}

void after(long n)
{
    if (setTo("QUIRA_KILL_AFTER_COMMIT", n))
        ::kill(::getpid(), SIGKILL);
}

template <class Call>
Call next(const char *name)
{
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" PGresult *PQexec(PGconn *conn, const char *query)
{
    static const auto real = next<PGresult *(*)(PGconn *, const char *)>("PQexec");
    if (!isCommit(query))
        return real(conn, query);
    const long n = before();
    PGresult *result = real(conn, query);
    after(n);
    return result;
}

extern "C" PGresult *PQexecParams(PGconn *conn, const char *command, int nParams, const Oid *paramTypes,
                                  const char *const *paramValues, const int *paramLengths, const int *paramFormats,
                                  int resultFormat)
{
    static const auto real = next<PGresult *(*)(PGconn *, const char *, int, const Oid *, const char *const *,
                                                const int *, const int *, int)>("PQexecParams");
    if (!isCommit(command))
        return real(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat);
    const long n = before();
    PGresult *result = real(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat);
    after(n);
    return result;
}
