/*
 * Leaves a database file with a half-done transaction by running the SQL in a forked child and
 * killing it there.
 */
#include "tests/platform/oracle/killed_writer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace quira::test {

void killedInTheMiddleOfATransaction(const QString &file, const char *sql)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        sqlite3 *handle = nullptr;
        sqlite3_open(file.toUtf8().constData(), &handle);
        // A cache of a few pages spills the changes into the file.
        sqlite3_exec(handle, "PRAGMA cache_size = 4", nullptr, nullptr, nullptr);
        sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
        const char done = 1;
        (void)!::write(ready[1], &done, 1);
        ::pause();
        ::_exit(0);
    }
    char done = 0;
    // Blocks until the child has run the SQL. Killing it earlier could leave the file untouched,
    // with no journal to play back.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

} // namespace quira::test
