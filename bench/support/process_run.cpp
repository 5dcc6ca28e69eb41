#include "bench/support/process_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>

extern char **environ;

namespace bench {

namespace {

// The most the process `pid` has had resident, from /proc (0 once it has ended). The
// figure a parent gets from wait4 would also count the parent's own pages, which the
// child held for a moment before it started the program.
long peakResident(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10) * 1024L;
    return 0;
}

std::vector<char *> environment(std::vector<std::string> &own)
{
    std::vector<char *> env;
    bool platform = false;
    for (char **e = environ; *e; ++e) {
        platform = platform || std::strncmp(*e, "QT_QPA_PLATFORM=", 16) == 0;
        env.push_back(*e);
    }
    if (!platform) {
        own.emplace_back("QT_QPA_PLATFORM=offscreen");
        env.push_back(own.back().data());
    }
    env.push_back(nullptr);
    return env;
}

} // namespace

ProcessRun RunProcess(const std::vector<std::string> &args, const std::string &output, const std::string &errors)
{
    ProcessRun run;
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> own;
    own.reserve(1);
    std::vector<char *> env = environment(own);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.empty() ? "/dev/null" : output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.empty() ? "/dev/null" : errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return run;
    // Looked at every millisecond: the figure only grows, and the program's last moments
    // only give memory back.
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            break;
        if (ended < 0)
            return run;
        run.peakRss = std::max(run.peakRss, peakResident(pid));
        usleep(1000);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string HostProgram(const char *built)
{
    const char *other = std::getenv("QUIRA_BENCH_HOST");
    return other && *other ? std::string(other) : std::string(built);
}

} // namespace bench
