#!/usr/bin/env bash
# Builds in $2, with AddressSanitizer and UndefinedBehaviorSanitizer stopping at the first
# fault, only what it runs: the screen framework's, the form library's, the data access
# and the report tests, and the library with the host's load/use/unload test; then runs
# them there. Exits 77 (skipped) with QUIRA_SKIP_SANITIZE=1.
set -euo pipefail
src=$1
bin=$2
if [ "${QUIRA_SKIP_SANITIZE:-}" = "1" ]; then exit 77; fi
jobs=${QUIRA_JOBS:-$(nproc)}
suites=(test_framework test_framework_listing test_vcl test_db test_report)
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$bin/build.ninja" ]; then
  cmake -S "$src" -B "$bin" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIRA_SANITIZE=ON \
    -DQUIRA_BUILD_BENCH=OFF -DQUIRA_WERROR=OFF "${launcher[@]}" >/dev/null
fi
if ! cmake --build "$bin" -j "$jobs" --target quirafin quira_host_library_tests "${suites[@]}" \
    >"$bin/build.log" 2>&1; then
  tail -n 60 "$bin/build.log"
  exit 1
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1
export QUIRAFIN_LIBRARY="$bin/src/libquirafin.so"
# Each test of the tree is labelled with its program; the other programs are not built.
ctest --test-dir "$bin" --output-on-failure -j "$jobs" -L "^($(IFS='|'; echo "${suites[*]}"))\$"
ctest --test-dir "$bin" --output-on-failure -L '^quira_host_library_tests$' \
  -R '^LibraryLoadTest\.LoadUseUnloadTwice$'
