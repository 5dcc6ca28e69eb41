// Loaded into a program under test (LD_PRELOAD) to stop it dead at a moment of its run
// that matters: the moments a program makes what it wrote last on the disk. Every fsync
// and fdatasync is counted; QUIRA_KILL_AT_SYNC=N kills the program with SIGKILL as it
// starts the N-th, and QUIRA_SYNC_COUNT=FILE adds a byte to FILE at each, so that a first
// run tells how many moments a run has.

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

std::atomic<long> syncs{0};

void counted()
{
    const long n = ++syncs;
    if (const char *file = std::getenv("QUIRA_SYNC_COUNT")) {
        const int fd = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (::write(fd, "s", 1) != 1) {
                // A count lost says a run has fewer moments: the test sees its kills miss.
            }
            ::close(fd);
        }
    }
    if (const char *at = std::getenv("QUIRA_KILL_AT_SYNC"); at && std::atol(at) == n)
        ::kill(::getpid(), SIGKILL);
}

template <class Call>
Call next(const char *name)
{
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    counted();
    static const auto real = next<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int fdatasync(int fd)
{
    counted();
    static const auto real = next<int (*)(int)>("fdatasync");
    return real(fd);
}
