#!/usr/bin/env bash
# Builds in $2 (tree.sh: AddressSanitizer and UndefinedBehaviorSanitizer stopping at the
# first fault) only what it runs, and runs it there: the tests of the screen framework,
# the form library, data access and reports, of the screens built on them (payables,
# payment modality, printing and cheques, the host's main window, return and
# payment-sending screens), of the remittance writers, and the library's load, use and
# unload by the host. Exits 77 (skipped) with QUIRA_SKIP_SANITIZE=1.
# run.sh --build-only SOURCE BUILD builds them and runs nothing (scripts/test runs it once
# the main tree is built, before the tests).
set -euo pipefail
build_only=0
if [ "${1:-}" = "--build-only" ]; then
  build_only=1
  shift
fi
src=$1
bin=$2
if [ "${QUIRA_SKIP_SANITIZE:-}" = "1" ]; then exit 77; fi
jobs=${QUIRA_JOBS:-$(nproc)}
suites=(test_framework test_framework_listing test_vcl test_db test_report
  test_payables test_payables_host test_modality
  test_printing test_printing_cheques test_printing_cheques_host
  quira_host_screen_tests test_payment_screen
  test_remittance test_remittance_host)
targets=(quirafin quira_host_library_tests "${suites[@]}")
# Built ahead of the tests, the tree makes the fuzz runs' programs too (with clang only),
# so that those runs find them ready rather than build them one after another.
if [ "$build_only" = "1" ] && { command -v clang++-16 || command -v clang++; } >/dev/null 2>&1 \
    && [ "${QUIRA_SKIP_FUZZ:-}" != "1" ]; then
  targets+=(fuzz_retorno fuzz_ler_retorno fuzz_codigo_digitado fuzz_brcode fuzz_titulos_json fuzz_cobranca_pix)
fi
"$src/tests/sanitize/tree.sh" "$src" "$bin" "${targets[@]}"
if [ "$build_only" = "1" ]; then exit 0; fi
# The runtime of one clang reads its reports' lines through the symbolizer of the same
# version (another one fails, and the report names addresses only).
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$bin/CMakeCache.txt")
symbolizer=$(dirname "$(readlink -f "$compiler")")/llvm-symbolizer
if [ -x "$symbolizer" ]; then
  export ASAN_SYMBOLIZER_PATH=$symbolizer UBSAN_SYMBOLIZER_PATH=$symbolizer
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# A freed block waits in quarantine before it is handed out again, so that a read through
# a dangling pointer finds it poisoned: 32 MB of later frees outlasts a screen's own
# (a widget freed while its event is still being handled), where the default 256 MB made
# each test touch and clear pages for a quarter of its time.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:quarantine_size_mb=32
export UBSAN_OPTIONS=print_stacktrace=1
export QUIRAFIN_LIBRARY="$bin/src/libquirafin.so"
export QUIRA_SCHEMA_IMAGES="$bin/schema-images"
# Each test of the tree is labelled with its program; the other programs are not built.
# Their second run on the database server checks the dialect, which the main tree does:
# here it would double the slowest part of the whole run.
ctest --test-dir "$bin" --output-on-failure -j "$jobs" -L "^($(IFS='|'; echo "${suites[*]}"))\$" -LE '^servidor$'
# Of the library's tests, this tree runs the load, use and unload twice.
(cd "$bin/tests/host" && QUIRA_TEST_RUN=1 timeout 300 ./quira_host_library_tests \
  --gtest_filter='LibraryLoadTest.LoadUseUnloadTwice')
