#!/usr/bin/env bash
# run.sh SOURCE BUILD TARGET FOLDER SEEDS: builds the libFuzzer target TARGET with clang in
# BUILD, the tree the sanitized tests use (tests/sanitize/tree.sh: AddressSanitizer,
# UndefinedBehaviorSanitizer, the target's libraries instrumented for coverage), and runs
# it from BUILD/FOLDER for a short while ($QUIRA_FUZZ_SECONDS, 20 by default) over a copy
# of the seeds in SEEDS (relative to SOURCE). Exits 77 (skipped) when clang is not
# installed or QUIRA_SKIP_FUZZ=1.
set -euo pipefail
src=$1
bin=$2
target=$3
folder=$4
seeds=$5
seconds=${QUIRA_FUZZ_SECONDS:-20}
if [ "${QUIRA_SKIP_FUZZ:-}" = "1" ]; then exit 77; fi
cc=$(command -v clang-16 || command -v clang || true)
cxx=$(command -v clang++-16 || command -v clang++ || true)
if [ -z "$cc" ] || [ -z "$cxx" ]; then
  echo "clang não está instalado: o alvo de fuzzing $target não foi construído"
  exit 77
fi
"$src/tests/sanitize/tree.sh" "$src" "$bin" "$target"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$src/$seeds"/* "$corpus/"
# The runtime of one clang reads its reports' lines through the symbolizer of the same
# version (another one fails, and the report names addresses only).
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$bin/CMakeCache.txt")
symbolizer=$(dirname "$(readlink -f "$compiler")")/llvm-symbolizer
if [ -x "$symbolizer" ]; then
  export ASAN_SYMBOLIZER_PATH=$symbolizer UBSAN_SYMBOLIZER_PATH=$symbolizer
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The readers allocate and free large blocks per input (grids, statements): filling and
# quarantining them would take most of the run.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:max_malloc_fill_size=0:quarantine_size_mb=16
export UBSAN_OPTIONS=print_stacktrace=1
# The crash files go to a folder of their own, not into the source tree.
artifacts="$bin/fuzz-artifacts/$target/"
mkdir -p "$artifacts"
# libFuzzer ends a crash or a hang with 77 and 70 by default, 77 being the code
# that tells CTest the run was skipped: a fault must fail the run.
"$bin/$folder/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -error_exitcode=1 -timeout_exitcode=1 \
  -artifact_prefix="$artifacts" -print_final_stats=1 "$corpus"
