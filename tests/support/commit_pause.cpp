// Loaded into a program under test (LD_PRELOAD) to hold it still at one of the commits it
// sends to a database server, while the test does what it likes to the server (ends the
// program's backend, pg_terminate_backend). QUIRA_PAUSE_AT_COMMIT=N holds it before the
// N-th COMMIT goes out, QUIRA_PAUSE_AFTER_COMMIT=N once the server has answered it.
// QUIRA_PAUSE_DIR names a folder with two named pipes the test made: the program writes
// its backend's process id and a line end to "pausa", then reads "segue" to go on. With
// QUIRA_PAUSE_ANSWER_LOST=1 the server's answer to the commit held after it never reaches
// the program: it reads the connection's end instead, as when the network fails between
// the server's commit and its answer.

#include <libpq-fe.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace {

long commits = 0;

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

// Tells the test the backend and waits for it to say go on.
void pause(PGconn *conn)
{
    const char *dir = std::getenv("QUIRA_PAUSE_DIR");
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

template <class Call>
Call next(const char *name)
{
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

// The commit sent by `send`, held where the test asked.
template <class Send>
PGresult *commit(PGconn *conn, Send send)
{
    const long n = ++commits;
    if (setTo("QUIRA_PAUSE_AT_COMMIT", n))
        pause(conn);
    PGresult *result = send();
    if (!setTo("QUIRA_PAUSE_AFTER_COMMIT", n))
        return result;
    pause(conn);
    if (!setTo("QUIRA_PAUSE_ANSWER_LOST", 1))
        return result;
    // The backend is gone: what the program reads now is the connection's end.
    PQclear(result);
    return send();
}

} // namespace

extern "C" PGresult *PQexec(PGconn *conn, const char *query)
{
    static const auto real = next<PGresult *(*)(PGconn *, const char *)>("PQexec");
    if (!isCommit(query))
        return real(conn, query);
    return commit(conn, [&] { return real(conn, query); });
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
    if (!isCommit(command))
        return send();
    return commit(conn, send);
}
