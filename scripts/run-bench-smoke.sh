#!/usr/bin/env bash
# Runs every benchmark binary of a build once at its minimal time, so that a benchmark that aborts
# fails CI. The figures of such a run mean nothing (debug build, one iteration); see bench/.
# Usage: scripts/run-bench-smoke.sh [preset]   (dev by default)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
dir="build/$preset/bench"
mapfile -t benches < <(find "$dir" -type f -name 'bench_*' -perm -u+x | sort)
if [ ${#benches[@]} -eq 0 ]; then
  echo "no benchmark binaries under $dir" >&2
  exit 1
fi
# All at once: the level pack's benchmark plays every level and takes most of the time alone.
pids=()
for b in "${benches[@]}"; do
  "$b" --benchmark_min_time=0.001 >/dev/null 2>"$b.smoke.log" &
  pids+=($!)
done
failed=0
for i in "${!benches[@]}"; do
  b="${benches[$i]}"
  if wait "${pids[$i]}"; then
    echo "bench smoke: $(basename "$b") ok"
  else
    echo "bench smoke: $(basename "$b") FAILED; its error output:" >&2
    tail -20 "$b.smoke.log" >&2
    failed=1
  fi
done
exit $failed
