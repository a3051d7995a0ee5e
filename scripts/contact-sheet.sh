#!/usr/bin/env bash
# Writes a picture of every level of the pack at its start and at its win, and of every screen the
# game's road shows, into one folder, so the whole game can be reviewed at a glance:
#   scripts/contact-sheet.sh [OUT]          (default OUT: contact-sheet)
# OUT/levels/<NN>_<level>_start.png, _win.png, _result.png: each level on a fresh data folder seeded
# at it (--start-level), played by its solution under content/Tests/LevelPack/ turned into a play script.
# OUT/screens/<run>_<shot>.png: the runs of app/play/ (consent, menu, results, chests, shop, roulette)
# and a tour of the menu's settings popup and collection.
# OUT/sheet.png: all of them in one montage, when ImageMagick's `montage` is installed.
# A level or run that cannot be played through is named at the end (its log is in OUT/logs) and the
# command exits with 1; a level whose solution ends in a loss is named as such, its pictures kept.
# JOBS (default 3) runs that many games at once; GAME names the runner (default build/dev/app/game).
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
case "${1:-contact-sheet}" in
  /*) out="${1:-contact-sheet}" ;;
  *) out="$PWD/${1:-contact-sheet}" ;;
esac
game="${GAME:-$root/build/dev/app/game}"
jobs="${JOBS:-3}"
if [ ! -x "$game" ]; then
  echo "no runner at $game: build it with cmake --build --preset dev --target game_app" >&2
  exit 2
fi
rm -rf "$out"
mkdir -p "$out/levels" "$out/screens" "$out/logs" "$out/play" "$out/data"

# The pack's level ids in order, as --start-level counts them.
mapfile -t levels < <(python3 - "$root/content/Data/Levels/Data_Levels.json" <<'EOF'
import json, sys
data = json.load(open(sys.argv[1], encoding="utf-8"))
for group in data["fields"]["levelsGroups"]:
    for level in group["levels"]:
        print(level["id"])
EOF
)

# A solution script (seconds to wait, taps and drags by name, `continue` after each segment's outcome)
# as a runner play script: answer consent, tap Play on the menu, play the level, picture its start,
# its win and its result. From the level the placement data offers the roulette at (ROULETTE_FROM), a
# fresh folder opens on the roulette first: it is closed to reach the menu.
to_play() {
  python3 - "$1" "$2" "$3" "${ROULETTE_FROM:-8}" <<'EOF'
import sys
solution, name, number, roulette_from = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
steps = []
for line in open(solution, encoding="utf-8"):
    words = line.split("#", 1)[0].split()
    if words:
        steps.append(words)
print("wait AcceptButton 10\ntap AcceptButton")
if number >= roulette_from:
    print("wait Roulette 15\nsleep 1\ntap Close")
# A pre-zoom onto the final object (the pump level's tank) keeps the level's input off for its first
# two seconds or so: a player waits it out before the first tap.
print("wait TapToPlay 15\nsleep 1\ntap Play\nsleep 1")
started = False
left = sum(1 for w in steps if w[0] == "continue")
for words in steps:
    verb, args = words[0], words[1:]
    if verb == "wait":
        print(f"sleep {args[0]}")
    elif verb == "shot" and args == ["start"] and not started:
        print(f"shot {name}_start")
        started = True
    elif verb == "tap":
        print(f"wait {args[0]} 10\ntap {args[0]}")
    elif verb == "drag":
        print(f"wait {args[0]} 10\ndrag {' '.join(args)} 0.5")
    elif verb == "continue":
        left -= 1
        print("wait Continue 10\nsleep 1")
        if left == 0:
            # The result screen is pictured whichever it is: a level its solution no longer wins shows it.
            print(f"shot {name}_win\ntap Continue\nsleep 3\nshot {name}_result\nquit")
        else:
            print("tap Continue")
EOF
}

run_level() {
  local n="$1" id="$2" tag
  tag="$(printf '%02d_%s' "$n" "$id")"
  local solution="$root/content/Tests/LevelPack/$id.txt"
  if [ ! -f "$solution" ]; then
    echo "no solution for $id" >"$out/logs/$tag.log"
    return 1
  fi
  to_play "$solution" "$tag" "$n" >"$out/play/$tag.txt"
  (cd "$root" && "$game" --headless --start-level "$id" --data-dir "$out/data/$tag" --trace "$out/logs/$tag.trace" \
    --screenshot-dir "$out/levels" --play "$out/play/$tag.txt") >"$out/logs/$tag.log" 2>&1 || return 1
  grep -q '^level_finish Complete' "$out/logs/$tag.trace" || echo "$id" >>"$out/logs/not-won.txt"
}

run_road() {
  local name="$1" start="$2" dir="$out/data/road"
  shift 2
  for script in "$@"; do
    local tag="${name}_$(basename "$script" .txt)"
    mkdir -p "$out/shots/$tag"
    (cd "$root" && "$game" --headless $start --data-dir "$dir/$name" --screenshot-dir "$out/shots/$tag" \
      --play "$script") >"$out/logs/$tag.log" 2>&1 || return 1
    for shot in "$out/shots/$tag"/*.png; do
      [ -e "$shot" ] && mv "$shot" "$out/screens/${tag}_$(basename "$shot")"
    done
  done
}

# The menu's own screens no road script opens: the settings popup and the collection.
cat >"$out/play/MenuTour.txt" <<'EOF'
wait AcceptButton 10
tap AcceptButton
wait TapToPlay 15
sleep 1
tap Settings
sleep 1.5
shot settings
tap Close
wait TapToPlay 15
sleep 1
tap Collection
sleep 2
shot collection
quit
EOF

failed=()
pids=()
names=()
wait_one() {
  wait "${pids[0]}" || failed+=("${names[0]}")
  pids=("${pids[@]:1}")
  names=("${names[@]:1}")
}
start_job() {
  local name="$1"
  shift
  "$@" &
  pids+=($!)
  names+=("$name")
  while [ "${#pids[@]}" -ge "$jobs" ]; do wait_one; done
}

start_job road run_road road "" "$root/app/play/FirstRun.txt" "$root/app/play/SecondRun.txt"
start_job meta run_road meta "--start-level 7" "$root/app/play/MetaRun.txt"
start_job tour run_road tour "--start-level 3" "$out/play/MenuTour.txt"
n=0
for id in "${levels[@]}"; do
  n=$((n + 1))
  start_job "$id" run_level "$n" "$id"
done
while [ "${#pids[@]}" -gt 0 ]; do wait_one; done
rm -rf "$out/shots"

count=$(find "$out/levels" "$out/screens" -name '*.png' | wc -l)
echo "$count pictures in $out/levels and $out/screens"
if command -v montage >/dev/null 2>&1 && [ "$count" -gt 0 ]; then
  montage -label '%t' -pointsize 14 -background '#202428' -fill white \
    $(ls "$out"/screens/*.png "$out"/levels/*.png 2>/dev/null) -geometry 180x320+6+6 -tile 8x "$out/sheet.png" &&
    echo "montage: $out/sheet.png"
fi
if [ -s "$out/logs/not-won.txt" ]; then
  echo "not won by their solution (their _win and _result pictures show it): $(tr '\n' ' ' <"$out/logs/not-won.txt")" >&2
fi
if [ "${#failed[@]}" -gt 0 ]; then
  echo "failed (see $out/logs): ${failed[*]}" >&2
  exit 1
fi
