#!/usr/bin/env bash
# Two Windows processes, one folder: while one holds the lock, a records view
# waits, then shows its open-failure message; a killed holder leaves nothing
# behind, and the next game takes the lock at once.
#   lock_between_processes.sh SCRATCH WINE_RUN WINE_STATE WINDOWS_PROBE WINDOWS_TRACE
source "$(dirname "$0")/check_support.sh"
probe=$1 trace=$2
folder=$scratch/lock
mkdir "$folder"
# Started with --exec, so that $! is the process Wine runs the holder in,
# and a kill of it is the holder's death.
"$wine_run" "$wine_state" --exec "$probe" hold "$folder" 30000 </dev/null >"$scratch/hold.out" 2>&1 &
holder=$!
trap 'kill -9 "$holder" 2>/dev/null || true' EXIT
for _ in $(seq 200); do
  grep -q held "$scratch/hold.out" 2>/dev/null && break
  kill -0 "$holder" 2>/dev/null || fail "the lock holder stopped: $(cat "$scratch/hold.out")"
  sleep 0.05
done
grep -q held "$scratch/hold.out" || fail "the lock holder took no lock in 10 s"
start=$(date +%s%N)
echo records-view | wine "$trace" --seed 1 --records-dir "$folder" >"$scratch/out" 2>&1 ||
  fail "the records view beside a held lock exits with $?"
waited=$((($(date +%s%N) - start) / 1000000))
box='box Не удается открыть файл таблицы рекордов.\nВозможна таблица повреждена или удалена!'
[[ $(sed -n 3p "$scratch/out") == "$box" ]] || fail "the records view beside a held lock shows: $(sed -n 3p "$scratch/out")"
[[ $waited -ge 450 ]] || fail "the records view beside a held lock gave up after $waited ms, without waiting"
kill -9 "$holder"
wait "$holder" 2>/dev/null || true
for _ in $(seq 100); do
  [[ -z $(ls -A "$folder") ]] && break
  sleep 0.02
done
[[ -z $(ls -A "$folder") ]] || fail "a killed lock holder left behind: $(ls -A "$folder")"
start=$(date +%s%N)
echo records-view | wine "$trace" --seed 1 --records-dir "$folder" >"$scratch/out" 2>&1 ||
  fail "the records view after a killed holder exits with $?"
after=$((($(date +%s%N) - start) / 1000000))
[[ $(sed -n 3p "$scratch/out") == "row 1 |Безымянный      |99" ]] ||
  fail "the records view after a killed holder shows: $(sed -n 3p "$scratch/out")"
echo "a second game waited $waited ms, then showed the open-failure message;" \
  "a killed holder left nothing, the next game took the lock in $after ms (Wine's start included)"
