#!/usr/bin/env bash
# Builds and runs every test. Usage: scripts/run-tests.sh [preset]   (dev by default; asan, release)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
bash scripts/setup-deps.sh
jobs="$(nproc)"
# GAME_CMAKE_ARGS: extra cache settings, e.g. CI keeps line tables only.
cmake --preset "$preset" ${GAME_CMAKE_ARGS:-} >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs" --timeout 300
