#!/usr/bin/env bash
# Builds and runs the game: in a window when a display is there, headless otherwise.
# Extra arguments go to the game (see `game --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target game_app
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  args=(--headless "${args[@]}")
fi
exec ./build/dev/app/game "${args[@]}"
