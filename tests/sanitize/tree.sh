#!/usr/bin/env bash
# tree.sh SOURCE BUILD TARGET...: configures (once) and builds TARGETs in BUILD, the tree the
# sanitized tests and the return readers' libFuzzer target share, logging to BUILD/build.log.
# With clang installed (16 first: it takes the C++20 the tree is written in, such as a
# lambda capturing a structured binding): AddressSanitizer and UndefinedBehaviorSanitizer
# stopping at the first fault, -O1 with line tables (the tests run at a useful speed and
# every report names its lines), asserts on, unity batches, the fuzz target's libraries
# instrumented for coverage, and quira-host with the one verb its tests run (remessa, at
# the end of the payment modality's road), each test held to five minutes (the
# instrumented screens run at a third of their speed). Without clang: the same with the default
# compiler, and no fuzz target. Two runs on one tree take turns.
set -euo pipefail
src=$1
bin=$2
shift 2
mkdir -p "$bin"
exec 9>"$bin/.tree.lock"
flock 9
cc=$(command -v clang-16 || command -v clang || true)
cxx=$(command -v clang++-16 || command -v clang++ || true)
compilers=()
flags="-O1 -g1"
if [ -n "$cc" ] && [ -n "$cxx" ]; then
  compilers=(-DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx")
  flags="-O1 -gline-tables-only"
fi
launcher=()
if command -v ccache >/dev/null 2>&1; then
  # A precompiled header is newer than the units that use it: ccache needs to be told
  # it may still hash them by their contents.
  # Paths below the checkout are hashed relative to it, so that a second clone finds the
  # first one's objects.
  cached="env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;CCACHE_BASEDIR=$src;ccache"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$cached" -DCMAKE_C_COMPILER_LAUNCHER="$cached")
fi
if [ ! -f "$bin/build.ninja" ]; then
  cmake -S "$src" -B "$bin" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="$flags" -DCMAKE_C_FLAGS_DEBUG="$flags" \
    -DQUIRA_SANITIZE=ON -DQUIRA_BUILD_BENCH=OFF -DQUIRA_WERROR=OFF -DQUIRA_HOST_ONLY_VERBS=remessa \
    -DQUIRA_TEST_TIMEOUT=300 \
    "${compilers[@]}" "${launcher[@]}" >"$bin/configure.log" 2>&1 || { tail -n 40 "$bin/configure.log"; exit 1; }
fi
if ! cmake --build "$bin" -j "${QUIRA_JOBS:-$(nproc)}" --target "$@" >>"$bin/build.log" 2>&1; then
  tail -n 60 "$bin/build.log"
  exit 1
fi
