#!/usr/bin/env bash
# Builds the libFuzzer target for StrToIntDef with clang and runs it for the
# given number of seconds (default 60), starting from the committed seeds in
# fuzz/corpus. New inputs it finds go to build-fuzz/corpus, never into the tree.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

seconds=${1:-60}
ensure_packages "${PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
# A build-fuzz configured from fuzz/ alone, as it once was, starts afresh.
forget_configuration build-fuzz "CMAKE_HOME_DIRECTORY:INTERNAL=$PWD"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

mkdir -p build-fuzz/corpus build-fuzz/crashes
# 1024 bytes cover the dialog's 255 characters in UTF-8.
# The fuzzer's own status decides: a crash, a sanitizer report or a broken
# property makes it exit non-zero. The filter only thins the output: under
# pipefail the pipeline's status is the fuzzer's, tee's and the filter's
# being 0.
status=0
build-fuzz/fuzz_strtointdef build-fuzz/corpus fuzz/corpus \
    -max_total_time="$seconds" -max_len=1024 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/crashes/ 2>&1 | tee build-fuzz/last-run.log |
    { grep -E '^(INFO: Seed|#[0-9]+[[:space:]]+(INITED|DONE)|Done|stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb))|ERROR|property broken|SUMMARY' || true; } ||
    status=$?
[ "$status" -eq 0 ] || echo "the fuzzer failed (exit $status): build-fuzz/last-run.log, build-fuzz/crashes/" >&2
exit "$status"
