#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset: clang, ASan + UBSan) and runs each from its seed
# corpus for a bounded time; fails on the first crash, sanitizer report or leak.
# Usage: scripts/run-fuzz.sh [seconds per target, 30 by default]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
jobs="${FUZZ_JOBS:-$(nproc)}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
for corpus in fuzz/corpus/*/; do
  name="$(basename "$corpus")"
  work="build/fuzz/corpus/$name"
  mkdir -p "$work" "build/fuzz/crashes/$name"
  echo "== fuzz $name for ${seconds}s"
  # New inputs go to the build tree; the checked-in seeds stay as they are.
  if ! "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="build/fuzz/crashes/$name/" -print_final_stats=1 "$work" "$corpus" 2>"build/fuzz/$name.log"; then
    tail -n 60 "build/fuzz/$name.log"
    echo "fuzz $name: FAILED (inputs in build/fuzz/crashes/$name/)"
    status=1
  else
    grep -E "^stat::number_of_executed_units" "build/fuzz/$name.log" || true
  fi
done
exit $status
