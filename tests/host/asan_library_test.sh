#!/usr/bin/env bash
# Builds libquirafin.so and the library load test with AddressSanitizer in $2 and runs
# the load/use/unload test there.
set -euo pipefail
src=$1
bin=$2
if [ "${QUIRA_SKIP_ASAN:-}" = "1" ]; then exit 77; fi
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$bin/build.ninja" ]; then
  cmake -S "$src" -B "$bin" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIRA_ASAN=ON \
    -DQUIRA_BUILD_BENCH=OFF -DQUIRA_WERROR=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$bin" -j "${QUIRA_JOBS:-2}" --target quirafin quira_host_library_tests >/dev/null
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export QUIRAFIN_LIBRARY="$bin/src/libquirafin.so"
exec "$bin/tests/host/quira_host_library_tests" --gtest_filter='LibraryLoadTest.LoadUseUnloadTwice'
