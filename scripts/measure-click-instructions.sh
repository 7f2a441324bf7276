#!/usr/bin/env bash
# Counts the instructions the game executes for two clicks that miss, the
# first shot of a game and the next one (the player's shot, the computer's
# whole answer and the drawing), under valgrind's callgrind on an Xvfb
# display of its own.  Unlike CPU time, the count hardly moves from run to
# run (less than 0.3 %), so two builds can be told apart by a per cent.
#
# Usage: scripts/measure-click-instructions.sh [GAME_FOLDER]
#   GAME_FOLDER  a built game folder (default: build/release/game, built here
#                in the Release configuration)
# Prints "first click: N instructions" and "next click: N instructions".
set -euo pipefail
cd "$(dirname "$0")/.."

faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
missing=()
for tool in Xvfb xdotool valgrind callgrind_control cmake; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[[ -e "$faketime_lib" ]] || missing+=(libfaketime)
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Missing: ${missing[*]}" >&2
  echo "Install them with: apt-get install xvfb xdotool valgrind faketime cmake" >&2
  exit 1
fi

game_dir=${1:-}
if [[ -z "$game_dir" ]]; then
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release --parallel "$(nproc)" --target shtormal >/dev/null
  game_dir=build/release/game
fi
[[ -x "$game_dir/shtormal" ]] || { echo "no game in $game_dir" >&2; exit 2; }

# The clock is fixed, so Start deals the game of this seed; in it the
# computer's grid holds no ship at column 0, rows 0 and 2, and neither
# answer plays a sound (see scripts/measure-performance.sh).
seed=1700000001
shots=("0 0" "0 2")
menu_height=18  # the game window's menu bar above its client area

# A display of our own, $tmp and $pids.
source scripts/private-display.sh

# A fresh copy of the game folder; the instructions are counted only between
# the switches around each click.
mkdir "$tmp/run"
cp "$game_dir"/* "$tmp/run"/
(
  cd "$tmp/run"
  export LD_PRELOAD=$faketime_lib TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1
  FAKETIME=$(date -u -d "@$seed" '+%Y-%m-%d %H:%M:%S')
  export FAKETIME
  exec valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$tmp/callgrind.%p" ./shtormal \
    >"$tmp/game.log" 2>&1
) &
pid=$!
pids+=("$pid")
# Under valgrind everything takes many times longer: generous pauses.
window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n1)
sleep 20
eval "$(xdotool getwindowgeometry --shell "$window")"
board_w=$WIDTH board_h=$((HEIGHT - menu_height))
# Start sits at (349, 73), 46 x 29 dialog units, in a client area of 402 x 239.
xdotool mousemove --sync $((X + (349 * 2 + 46) * board_w / 804)) \
  $((Y + menu_height + (73 * 2 + 29) * board_h / 478)) click 1
for _ in $(seq 600); do
  [[ $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l) -ge 2 ]] && break
  sleep 0.1
done
sleep 8
welcome=$(xdotool search --onlyvisible --pid "$pid" | grep -vx "$window" | head -n1)
xdotool windowfocus --sync "$welcome" type --delay 100 "Perf"
sleep 2
xdotool key --clearmodifiers Return
for _ in $(seq 600); do
  xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$welcome" || break
  sleep 0.1
done
sleep 15

# The grids' geometry from the client size, as the game lays them out.
left=41 top=140 cell=20 wide=0
if [[ $((board_w - left)) -ge 750 ]]; then wide=1; cell=24; else left=30; fi
grid_left=$((left + board_h - top + wide * 10))
for shot in "${shots[@]}"; do
  column=${shot% *} row=${shot#* }
  xdotool mousemove --sync $((X + grid_left + column * cell + cell / 2)) \
    $((Y + menu_height + top + row * cell + cell / 2))
  sleep 5
  callgrind_control --instr=on "$pid" >/dev/null 2>&1
  xdotool click 1
  sleep 15
  callgrind_control --instr=off "$pid" >/dev/null 2>&1
  callgrind_control --dump "$pid" >/dev/null 2>&1
  sleep 2
done

count() { sed -n 's/^totals: *//p' "$tmp/callgrind.$pid.$1"; }
echo "first click: $(count 1) instructions"
echo "next click: $(count 2) instructions"
