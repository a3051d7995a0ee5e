#!/usr/bin/env bash
# Builds and runs the game: in a window when a display is there, headless otherwise (a --play run
# included: pass --headless to keep it off the display).
# Extra arguments go to the game (see `game --help`). Its file and folder arguments (--data-dir,
# --screenshot-dir, --trace, --play, --script) are read from where you stand, not from the repository.
set -euo pipefail
caller_dir="$PWD"
args=()
resolve_next=0
for a in "$@"; do
  if [ "$resolve_next" = 1 ]; then
    case "$a" in
      /*) ;;
      *) a="$caller_dir/$a" ;;
    esac
    resolve_next=0
  else
    case "$a" in
      --data-dir | --screenshot-dir | --trace | --play | --script) resolve_next=1 ;;
    esac
  fi
  args+=("$a")
done
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target game_app
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  args=(--headless ${args[@]+"${args[@]}"})
fi
exec ./build/dev/app/game ${args[@]+"${args[@]}"}
