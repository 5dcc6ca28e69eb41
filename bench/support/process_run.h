#pragma once
// A program run as its own process, the way a user runs a command: how long the user
// waited for it and the most memory it had resident.
//
//   const bench::ProcessRun run = bench::RunProcess({program, "cobranca", "retorno", path});
//   state.SetIterationTime(run.seconds);

#include <string>
#include <vector>

namespace bench {

struct ProcessRun {
    int exitCode = -1;    // -1: it could not be started, or it did not end by itself
    double seconds = 0;   // wall time from the start to the end of the process
    long peakRss = 0;     // bytes
};

// Runs `args` (the program's path first) with its standard output going to the file
// `output` and its standard error to the file `errors` (each thrown away when empty).
// The program finds the caller's environment, with Qt's offscreen platform where none
// is set.
ProcessRun RunProcess(const std::vector<std::string> &args, const std::string &output = std::string(),
                      const std::string &errors = std::string());

// The host program the command benchmarks run: $QUIRA_BENCH_HOST when set (another
// build's, to compare with), else the one built beside the benchmark.
std::string HostProgram(const char *built);

} // namespace bench
