#!/usr/bin/env bash
# Measures the game window against a bare 600 x 400 Qt dialog built the same
# way, both on a private Xvfb, and prints the medians of N runs (default 7):
#
#   start-up     from the exec of the program to the MapNotify of its window;
#   peak memory  VmHWM once the window has been up for a few seconds;
#   idle CPU     CPU time used over a few seconds of doing nothing;
#   click        (game only) the CPU time of one click that misses: the
#                player's shot, the computer's whole answer, the drawing.
#
# The runs of the two programs alternate, so that both see the same machine.
#
# Usage: scripts/measure-performance.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-7}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [number of runs]" >&2; exit 2; }
settle=5     # the start-up sound lasts 2.3 s from the first frame; it must be over, its device let go, before idling
idle=3       # seconds of doing nothing
menu_height=18  # the game window's menu bar above its client area
faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1

missing=()
for tool in Xvfb xdotool xev stdbuf cmake; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[[ -e "$faketime_lib" ]] || missing+=(libfaketime)
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Missing: ${missing[*]}" >&2
  echo "Install them with: apt-get install xvfb xdotool x11-utils coreutils cmake faketime" >&2
  exit 1
fi

build=build/release
echo "Building $build (Release)..."
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target shtormal bare-dialog shtormal-trace >/dev/null
game_dir=$build/game
bare=$PWD/$build/tools/bare-dialog/bare-dialog
trace=$PWD/$build/tools/shtormal-trace

# A display of our own, $tmp and $pids.
source scripts/private-display.sh

# Every window mapped on the display, with the wall-clock time at which the
# MapNotify reached us: one line "TIME WINDOW" each.
: >"$tmp/maps"
(
  stdbuf -oL xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
    case $line in
      "MapNotify event"*) mapped=$EPOCHREALTIME ;;
      *" window 0x"*", override"*)
        if [[ -n "${mapped:-}" ]]; then
          window=${line#*window }
          echo "$mapped $((${window%%,*}))" >>"$tmp/maps"
          mapped=
        fi ;;
    esac
  done
) &
pids+=($!)
sleep 0.5  # xev selects its events before the first program starts

maps_seen=0
# Waits for the next window to be mapped; sets map_time and map_window.
next_map() {
  local line
  for _ in $(seq 1000); do
    if [[ $(wc -l <"$tmp/maps") -gt $maps_seen ]]; then
      maps_seen=$((maps_seen + 1))
      line=$(sed -n "${maps_seen}p" "$tmp/maps")
      map_time=${line% *}
      map_window=${line#* }
      return 0
    fi
    sleep 0.01
  done
  echo "no window was mapped within 10 s" >&2
  exit 1
}

# CPU time of a process: clock ticks of all its threads (utime + stime, which
# keeps the time of threads already gone), and nanoseconds on the CPU of the
# threads still running (schedstat, exact to the nanosecond).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ n += $1 } END { print n }'; }

# Starts a program in a fresh copy of the game folder (no names list, no
# records table) and sets pid and start_time, taken just before the exec.
launch() {
  local program=$1 preload=${2:-}
  local run_dir
  run_dir=$(mktemp -d "$tmp/run.XXXX")
  cp "$game_dir"/* "$run_dir"/
  [[ $program == game ]] && program=$run_dir/shtormal
  (
    cd "$run_dir"
    if [[ -n "$preload" ]]; then
      # A frozen wall clock (the seed of the first Start); Qt's timers run
      # on the monotonic clock, which stays real.  File times stay real too:
      # faked ones make fontconfig rebuild its caches, which then costs the
      # next program half a second to rebuild again.
      export LD_PRELOAD=$faketime_lib TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1
      FAKETIME=$(date -u -d "@$seed" '+%Y-%m-%d %H:%M:%S')
      export FAKETIME
    fi
    echo "$EPOCHREALTIME" >"$run_dir/start"
    exec "$program" >/dev/null 2>&1
  ) &
  pid=$!
  pids+=("$pid")
  next_map
  start_time=$(cat "$run_dir/start")
}

stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One run: start-up, peak memory, idle CPU; a line "MS KIB TICKS NS".
measure_window() {
  launch "$1"
  local startup_ms
  startup_ms=$(awk -v a="$start_time" -v b="$map_time" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
  sleep "$settle"
  local hwm t0 n0 t1 n1
  hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  t0=$(cpu_ticks "$pid"); n0=$(cpu_ns "$pid")
  sleep "$idle"
  t1=$(cpu_ticks "$pid"); n1=$(cpu_ns "$pid")
  stop "$pid"
  echo "$startup_ms $hwm $((t1 - t0)) $((n1 - n0))"
}

# The game a seed deals, from the trace tool: sets water (the first two cells
# of the computer's grid that hold no ship, "COLUMN ROW"; cell codes run
# column * 10 + row) and turn1, turn2 (what the computer answers to a shot
# at each, one after the other).
deal() {
  local fleet c
  fleet=$(printf 'start\n' | "$trace" --seed "$1" | awk '$1 == "computerFleet" { print $2 }')
  water=()
  for ((c = 0; c < 100 && ${#water[@]} < 2; ++c)); do
    [[ ${fleet:c:1} == 0 ]] && water+=("$((c / 10)) $((c % 10))")
  done
  local turns
  turns=$(printf 'start\n%s\n%s\n' "${water[0]}" "${water[1]}" | "$trace" --seed "$1" |
    awk '/^miss computer/ { if (n++) print "" } /^state/ { exit }
         n && /^(hit player|miss player|wave|sound)/ { printf "%s%s", (seen[n]++ ? ", " : ""), $0 }')
  turn1=$(sed -n 1p <<<"$turns")
  turn2=$(sed -n 2p <<<"$turns")
}
# The first seed from here whose two answers play no sound: a sound still
# playing would be counted with the click, and the idle time after it.
for ((seed = 1700000000; ; ++seed)); do
  deal "$seed"
  [[ "$turn1 $turn2" != *wave* && "$turn1 $turn2" != *sound* ]] && break
done

# A click on the cell "COLUMN ROW" of the computer's grid, the pointer already
# resting there: prints the CPU time it takes, "TICKS NS".
click_cell() {
  local column=${1% *} row=${1#* }
  xdotool mousemove --sync $((X + grid_left + column * cell + cell / 2)) \
    $((Y + menu_height + top + row * cell + cell / 2))
  sleep 0.5
  local t0 n0 t1 n1
  t0=$(cpu_ticks "$pid"); n0=$(cpu_ns "$pid")
  xdotool click 1
  sleep 1.5
  t1=$(cpu_ticks "$pid"); n1=$(cpu_ns "$pid")
  echo "$((t1 - t0)) $((n1 - n0))"
}

# Start, a name in the welcome dialog, then two clicks that miss: the first
# shot of the game and the next one.  Prints the CPU time of each and that of
# the idle seconds after them: "TICKS NS TICKS NS IDLE_TICKS IDLE_NS".
measure_click() {
  launch game faketime
  local game_window=$map_window X Y WIDTH HEIGHT
  sleep "$settle"
  eval "$(xdotool getwindowgeometry --shell "$game_window")"
  local board_w=$WIDTH board_h=$((HEIGHT - menu_height))
  # The Start button sits at (349, 73) and is 46 x 29 in dialog units; the
  # client area is 402 x 239 of them.
  xdotool mousemove --sync $((X + (349 * 2 + 46) * board_w / 804)) \
    $((Y + menu_height + (73 * 2 + 29) * board_h / 478)) click 1
  next_map
  local welcome=$map_window
  xdotool windowfocus --sync "$welcome" type --delay 20 "Perf"
  xdotool key --clearmodifiers Return
  for _ in $(seq 500); do
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$welcome" || break
    sleep 0.01
  done
  sleep 1
  # The grids' geometry from the client size, as the game lays them out.
  local left=41 top=140 cell=20 wide=0
  if [[ $((board_w - left)) -ge 750 ]]; then wide=1; cell=24; else left=30; fi
  local grid_left=$((left + board_h - top + wide * 10))
  local first second
  first=$(click_cell "${water[0]}")
  second=$(click_cell "${water[1]}")
  # Idle again, now in the middle of a game.
  local t0 n0 t1 n1
  t0=$(cpu_ticks "$pid"); n0=$(cpu_ns "$pid")
  sleep "$idle"
  t1=$(cpu_ticks "$pid"); n1=$(cpu_ns "$pid")
  stop "$pid"
  echo "$first $second $((t1 - t0)) $((n1 - n0))"
}

echo "Measuring on display $DISPLAY, $runs runs each..."
# One run of each first, not counted: caches on disk (fonts, libraries) are
# then as warm for the first counted run as for the last.
measure_window "$bare" >/dev/null
measure_window game >/dev/null
for i in $(seq "$runs"); do
  measure_window "$bare" >>"$tmp/bare"
  measure_window game >>"$tmp/game"
  measure_click >>"$tmp/click"
  echo "  run $i: bare $(tail -n1 "$tmp/bare")  game $(tail -n1 "$tmp/game")  click $(tail -n1 "$tmp/click")"
done

col() { awk -v c="$2" '{ print $c }' "$tmp/$1" | median; }
b_ms=$(col bare 1); g_ms=$(col game 1)
b_kib=$(col bare 2); g_kib=$(col game 2)
b_idle_t=$(col bare 3); g_idle_t=$(col game 3)
b_idle_ns=$(col bare 4); g_idle_ns=$(col game 4)
c_t=$(col click 1); c_ns=$(col click 2)
c2_t=$(col click 3); c2_ns=$(col click 4)
gi_t=$(col click 5); gi_ns=$(col click 6)
tick_ms=$(awk -v hz="$(getconf CLK_TCK)" 'BEGIN { print 1000 / hz }')

echo
echo "Medians of $runs runs (start-up, memory and idle figures by run: MS KIB TICKS NS)."
echo "Seed $seed. First click: column ${water[0]% *}, row ${water[0]#* }; the computer answered: $turn1."
echo "Second click: column ${water[1]% *}, row ${water[1]#* }; the computer answered: $turn2."
awk -v bms="$b_ms" -v gms="$g_ms" -v bk="$b_kib" -v gk="$g_kib" \
    -v bit="$b_idle_t" -v git="$g_idle_t" -v bin="$b_idle_ns" -v gin="$g_idle_ns" \
    -v ct="$c_t" -v cn="$c_ns" -v c2t="$c2_t" -v c2n="$c2_ns" -v git2="$gi_t" -v gin2="$gi_ns" -v idle="$idle" -v tick="$tick_ms" 'BEGIN {
  printf "%-32s %12s %12s %8s  %s\n", "", "bare dialog", "game", "ratio", "target"
  printf "%-32s %12.1f %12.1f %8.2f  %s\n", "start-up to window mapped, ms", bms, gms, gms / bms, "<= 1.5"
  printf "%-32s %12.1f %12.1f %8.2f  %s\n", "peak memory VmHWM, MiB", bk / 1024, gk / 1024, gk / bk, "<= 1.6"
  printf "%-32s %12s %12s %8s  %s\n", "idle CPU over " idle " s, ticks", bit, git, "", "0"
  printf "%-32s %12.3f %12.3f %8s  %s\n", "idle CPU over " idle " s, ms", bin / 1e6, gin / 1e6, "", "0"
  printf "%-32s %12s %12s %8s  %s\n", "idle in a game " idle " s, ticks", "-", git2, "", "0"
  printf "%-32s %12s %12.3f %8s  %s\n", "idle in a game " idle " s, ms", "-", gin2 / 1e6, "", "0"
  printf "%-32s %12s %12.3f %8s  %s\n", "first missing click, CPU ms", "-", cn / 1e6, "", "< 2"
  printf "%-32s %12s %12s %8s  %s\n", "first missing click, ticks", "-", ct, "", "(1 tick = " tick " ms)"
  printf "%-32s %12s %12.3f %8s  %s\n", "next missing click, CPU ms", "-", c2n / 1e6, "", "< 2"
  printf "%-32s %12s %12s %8s  %s\n", "next missing click, ticks", "-", c2t, "", ""
}'
echo
echo "Start-up is the wall time from just before the exec to the MapNotify as xev reports it;"
echo "the reading adds well under a millisecond. CPU milliseconds come from /proc/PID/task/*/schedstat"
echo "(nanoseconds on the CPU of the process's threads), ticks from utime + stime in /proc/PID/stat."
