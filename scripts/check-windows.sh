#!/usr/bin/env bash
# Builds the game's core (engine, records layer, trace tool, without Qt) for
# 64-bit Windows with MinGW-w64 and runs it under Wine, with a Russian
# locale so that Windows' ANSI code page is 1251:
#   - the engine tests, the records tests that need no POSIX processes and
#     the file library's tests of what holds on every platform;
#   - every golden trace (tools/tests/golden) and records trace
#     (tools/tests/records-golden), compared byte for byte with the expected
#     trace and the expected Rec.qrx, the folder holding nothing else after;
#   - random trace sessions (scripts/compare-traces.py: won games, records
#     tables, "--name Иван" and other names) and Names.ini files, each run by
#     the Windows build and by the Linux build: output, error output, exit
#     status and the files left must be the same bytes;
#   - two Windows processes against one folder: while one holds the lock, a
#     records view waits, then shows its failure message; a killed holder
#     leaves no lock behind;
#   - the temporaries a killed game left: only the player's own are removed;
#   - timed replacements of a file that holds every byte value.
# Everything it makes stays in the build folder (default build/windows).
# LINUX_BUILD is a Linux build of the project (./test.sh passes its Release
# build); without it a Linux build of the core is made in BUILD_DIR/linux.
# SHTORMAL_CHECK_SEED picks the random sessions (it is printed; default: the
# clock).  A failure says what failed and exits non-zero; nothing is skipped.
#   scripts/check-windows.sh [BUILD_DIR [LINUX_BUILD]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "${1:-$root/build/windows}" && cd "${1:-$root/build/windows}" && pwd)
jobs=${SHTORMAL_JOBS:-$(nproc)}
check_seed=${SHTORMAL_CHECK_SEED:-$(($(date +%s) % 100000))}

fail() {
  echo "check-windows.sh: $*" >&2
  [[ -n ${check_seed:-} ]] && echo "check-windows.sh: (SHTORMAL_CHECK_SEED=$check_seed)" >&2
  exit 1
}

"$root/scripts/install-deps.sh"

# The builds: Release, warnings as errors; for Windows, GoogleTest from
# Debian's sources.
build_core() { # DIR CMAKE-ARGUMENTS...
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -DSHTORMAL_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=Release -DSHTORMAL_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" --parallel "$jobs" >/dev/null || {
    cmake --build "$dir" --parallel 1 2>&1 | tail -40 >&2 || true
    fail "the build in $dir fails"
  }
}
build_core "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
if [[ -n ${2:-} ]]; then
  linux=$(cd "$2" && pwd)
else
  linux=$build/linux
  build_core "$linux"
fi
trace=$build/tools/shtormal-trace.exe
probe=$build/tools/file-probe/shtormal-file-probe.exe
tests=("$build/engine/tests/engine_tests.exe" "$build/records/tests/shtormal_records_tests.exe"
  "$build/records/files/tests/shtormal_files_tests.exe")
linux_trace=$linux/tools/shtormal-trace
linux_probe=$linux/tools/file-probe/shtormal-file-probe
for exe in "$trace" "$probe" "${tests[@]}" "$linux_trace" "$linux_probe"; do
  [[ -x $exe || -f $exe ]] || fail "the build made no $exe"
done

# Wine: its own prefix in the build folder, no display, no questions, no
# debug output; a Russian UTF-8 locale compiled into the build folder too, so
# that nothing outside it changes.  One Wine server serves every run.
locales=$build/locale
if [[ ! -d $locales/ru_RU.UTF-8 ]]; then
  mkdir -p "$locales"
  localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8" 2>/dev/null || [[ -d $locales/ru_RU.UTF-8 ]] ||
    fail "cannot compile the ru_RU.UTF-8 locale (localedef, package locales)"
fi
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
command -v wine >/dev/null || fail "wine is not installed"
command -v wineserver >/dev/null || fail "wineserver is not installed"
scratch=$build/check
rm -rf "$scratch"
mkdir -p "$scratch"
# Every run goes through one script.  Wine takes its code page from the
# locale of the process that starts it.  Now and then, more often on a busy
# machine with few cores, Wine's client loses its server as a process starts
# ("wine client error:0: recvmsg: ..."): the program never ran and printed
# nothing.  Such a run is made again with the same input, at most twice, and
# noted; a run that printed anything is never repeated.  The output goes
# through files, as Wine's own processes, started by a run, inherit it: a
# caller reading a pipe would wait until they are gone too.
again=$scratch/wine-again.log
cat >"$scratch/wine-run" <<EOF
#!/bin/sh
input=\$(mktemp) output=\$(mktemp) errors=\$(mktemp)
cat >"\$input"
for try in 1 2 3; do
  env LOCPATH="$locales" LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 wine "\$@" <"\$input" >"\$output" 2>"\$errors"
  status=\$?
  [ -s "\$output" ] && break
  grep -q '^wine client error' "\$errors" || { [ \$status -ne 0 ] && [ ! -s "\$errors" ]; } || break
  [ \$try -lt 3 ] && echo "\$*" >>"$again"
done
cat "\$output" && cat "\$errors" >&2
rm -f "\$input" "\$output" "\$errors"
exit \$status
EOF
chmod +x "$scratch/wine-run"
run_wine() { "$scratch/wine-run" "$@"; }

if [[ ! -f $WINEPREFIX/system.reg ]]; then
  run_wine wineboot --init </dev/null >"$scratch/wineboot.log" 2>&1 ||
    fail "Wine cannot set up its prefix $WINEPREFIX: $(tail -5 "$scratch/wineboot.log")"
fi
# One server for all the runs below, gone with this script (or a minute
# after its last run, if the script itself is killed).
wineserver -p60 2>/dev/null || true
trap 'wineserver -k 2>/dev/null || true' EXIT
# The programs below are console programs: Wine needs no display for them,
# so a Wine that cannot run one is a failure, not a reason to skip.
run_wine "$trace" --seed 1 </dev/null >"$scratch/start.out" 2>"$scratch/start.err" ||
  fail "Wine cannot start the Windows trace tool: $(tail -5 "$scratch/start.err")"
acp=$(run_wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP </dev/null 2>/dev/null | tr -d '\r' |
  awk '$1 == "ACP" { print $3 }')
[[ $acp == 1251 ]] || fail "Wine's ANSI code page is '${acp}', not 1251: the ru_RU.UTF-8 locale did not take"

# The tests.
for exe in "${tests[@]}"; do
  name=$(basename "$exe")
  run_wine "$exe" --gtest_brief=1 </dev/null >"$scratch/$name.log" 2>&1 || {
    tail -40 "$scratch/$name.log" >&2 || true
    fail "$name fails under Wine"
  }
  summary=$(tr -d '\r' <"$scratch/$name.log" | grep -E '^\[  PASSED  \]' || true)
  [[ -n $summary ]] || fail "$name ran under Wine but reported no passed tests"
  echo "windows: $name: ${summary#\[  PASSED  \] }"
done

# The golden traces.
count=0
for args in "$root"/tools/tests/golden/*.args; do
  base=${args%.args}
  # shellcheck disable=SC2046
  run_wine "$trace" $(cat "$args") <"$base.in" >"$scratch/out" 2>"$scratch/err" ||
    fail "the trace of $(basename "$base") exits with $? under Wine: $(cat "$scratch/err")"
  cmp -s "$scratch/out" "$base.out" || fail "the trace of $(basename "$base") under Wine differs from $base.out"
  count=$((count + 1))
done
echo "windows: $count golden traces byte for byte"

# The records traces, each in a folder of its own whose name is Russian.
count=0
for args in "$root"/tools/tests/records-golden/*.args; do
  base=${args%.args}
  name=$(basename "$base")
  folder=$scratch/Таблица-$name
  mkdir "$folder"
  [[ -f $base.before.qrx ]] && cp "$base.before.qrx" "$folder/Rec.qrx"
  # shellcheck disable=SC2046
  run_wine "$trace" $(cat "$args") --records-dir "$folder" <"$base.in" >"$scratch/out" 2>"$scratch/err" ||
    fail "the records trace $name exits with $? under Wine: $(cat "$scratch/err")"
  [[ ! -s $scratch/err ]] || fail "the records trace $name writes to standard error under Wine: $(cat "$scratch/err")"
  cmp -s "$scratch/out" "$base.out" || fail "the records trace $name under Wine differs from $base.out"
  cmp -s "$folder/Rec.qrx" "$base.after.qrx" || fail "Rec.qrx of $name under Wine differs from $base.after.qrx"
  left=$(ls -A "$folder")
  [[ $left == Rec.qrx ]] || fail "after $name under Wine the folder holds: $left"
  count=$((count + 1))
done
echo "windows: $count records traces and their Rec.qrx byte for byte"

# Windows against Linux: random trace sessions (won games, records tables,
# players' names among them, "Иван" too) through both builds, by
# scripts/compare-traces.py, which runs the Windows build through a wrapper.
same=$scratch/same
mkdir "$same"
# The Windows trace tool as compare-traces.py runs it.
cat >"$same/windows-trace" <<EOF
#!/bin/sh
exec "$scratch/wine-run" "$trace" "\$@"
EOF
chmod +x "$same/windows-trace"
TMPDIR=$same python3 "$root/scripts/compare-traces.py" "$linux_trace" "$same/windows-trace" 120 "$check_seed" \
  >"$same/traces.log" 2>&1 || {
  tail -20 "$same/traces.log" >&2
  fail "the Windows trace tool differs from the Linux one"
}
traces=$(tail -1 "$same/traces.log")
[[ $traces == "120 sessions, 0 differ;"* ]] || fail "the trace comparison says: $traces"

# Names.ini files: the name list's steps (scripts the welcome dialog and
# the first Start take) through both builds of the file probe, each on a
# copy of the same file; output and the file left must be the same bytes.
# Lines of the name list's kinds, in code page 1251, with either line end,
# blanks, quotes, letter case, damaged counts and stray bytes.
names_line() {
  case $((RANDOM % 16)) in
    0) echo "[Имена]" ;;
    1) echo " [ИМЕНА] " ;;
    2) echo "[Другие]" ;;
    3) echo "Кол=$((RANDOM % 6))" ;;
    4) echo "кол = $((RANDOM % 3 == 0 ? 999999 : RANDOM % 4))" ;;
    5) echo "Кол=-$((RANDOM % 3))" ;;
    6) echo "Имя$((RANDOM % 6))=Пётр" ;;
    7) echo "ИМЯ$((RANDOM % 6)) = \"  Анна  \"" ;;
    8) echo "Имя$((RANDOM % 6))=" ;;
    9) echo "Имя$((RANDOM % 6))=Иван" ;;
    10) echo "Посл=Анна" ;;
    11) echo "Посл = Иван" ;;
    12) echo "; заметка" ;;
    13) echo "Имя$((RANDOM % 6))=Ёлка Зелёная" ;;
    14) echo "" ;;
    *) echo "Имя$((RANDOM % 6))=Али" ;;
  esac
}
RANDOM=$check_seed
entered=(Иван Иван Анна "" Безымянный "Новый игрок" Ёлка)
names=0
for ((n = 0; n < 40; n++)); do
  dir=$same/names-$n
  mkdir "$dir" "$dir/linux" "$dir/windows"
  echo "${entered[RANDOM % ${#entered[@]}]}" >"$dir/in"
  if ((RANDOM % 8 != 0)); then
    crlf=$((RANDOM % 2)) lines=$((3 + RANDOM % 12))
    for ((i = 0; i < lines; i++)); do
      # Mostly the name list's section first, so that its keys count.
      if ((i == 0 && RANDOM % 4 != 0)); then line=$(echo "[Имена]" | iconv -f UTF-8 -t CP1251); else
        line=$(names_line | iconv -f UTF-8 -t CP1251)
      fi
      ((RANDOM % 10 == 0)) && line+=$'\x1a'
      if ((crlf)); then printf '%s\r\n' "$line"; else printf '%s\n' "$line"; fi
    done >"$dir/linux/Names.ini"
    # Sometimes no line end after the last line, or a NUL inside a value.
    ((RANDOM % 4 == 0)) && truncate -s -1 "$dir/linux/Names.ini"
    ((RANDOM % 6 == 0)) && printf 'Имя9=Ан\0на\r\n' | iconv -f UTF-8 -t CP1251 >>"$dir/linux/Names.ini"
    cp "$dir/linux/Names.ini" "$dir/windows/Names.ini"
  fi
  "$linux_probe" names "$dir/linux" <"$dir/in" >"$dir/linux.out" 2>&1 ||
    fail "the Linux name list probe fails on $dir: $(cat "$dir/linux.out")"
  run_wine "$probe" names "$dir/windows" <"$dir/in" >"$dir/windows.out" 2>&1 ||
    fail "the Windows name list probe fails on $dir: $(cat "$dir/windows.out")"
  cmp -s "$dir/linux.out" "$dir/windows.out" || fail "the name list on Windows reads differently from Linux's; see $dir"
  diff -r "$dir/linux" "$dir/windows" >/dev/null || fail "the name list on Windows is written differently; see $dir"
  names=$((names + 1))
done
echo "windows: the same bytes as Linux (SHTORMAL_CHECK_SEED=$check_seed): trace sessions: $traces;" \
  "$names Names.ini files read and written"

# Two processes, one folder: the second waits for the lock, then gives up
# with the open-failure message, and the lock is gone with its holder.
folder=$scratch/lock
mkdir "$folder"
# Started without a shell function in between, so that $! is the process
# Wine runs the holder in, and a kill of it is the holder's death.
env LOCPATH="$locales" LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 wine "$probe" hold "$folder" 30000 >"$scratch/hold.out" 2>&1 &
holder=$!
for _ in $(seq 200); do
  grep -q held "$scratch/hold.out" 2>/dev/null && break
  kill -0 "$holder" 2>/dev/null || fail "the lock holder under Wine stopped: $(cat "$scratch/hold.out")"
  sleep 0.05
done
grep -q held "$scratch/hold.out" || fail "the lock holder under Wine took no lock in 10 s"
start=$(date +%s%N)
echo records-view | run_wine "$trace" --seed 1 --records-dir "$folder" >"$scratch/out" 2>&1 ||
  fail "the records view beside a held lock exits with $? under Wine"
waited=$((($(date +%s%N) - start) / 1000000))
box='box Не удается открыть файл таблицы рекордов.\nВозможна таблица повреждена или удалена!'
[[ $(sed -n 3p "$scratch/out") == "$box" ]] ||
  fail "the records view beside a held lock under Wine shows: $(sed -n 3p "$scratch/out")"
[[ $waited -ge 450 ]] || fail "the records view beside a held lock under Wine gave up after $waited ms, without waiting"
kill -9 "$holder"
wait "$holder" 2>/dev/null || true
for _ in $(seq 100); do
  [[ -z $(ls -A "$folder") ]] && break
  sleep 0.02
done
[[ -z $(ls -A "$folder") ]] || fail "a killed lock holder under Wine left behind: $(ls -A "$folder")"
start=$(date +%s%N)
echo records-view | run_wine "$trace" --seed 1 --records-dir "$folder" >"$scratch/out" 2>&1 ||
  fail "the records view after a killed holder exits with $? under Wine"
after=$((($(date +%s%N) - start) / 1000000))
[[ $(sed -n 3p "$scratch/out") == "row 1 |Безымянный      |99" ]] ||
  fail "the records view after a killed holder under Wine shows: $(sed -n 3p "$scratch/out")"
echo "windows: lock: a second game waited $waited ms, then showed the open-failure message;" \
  "a killed holder left nothing, the next game took the lock in $after ms (Wine's start included)"

# Temporaries a killed game left: only the player's own goes, on either
# platform.  Another user's needs root to make; without root that case is
# said to be left out.
for side in linux windows; do
  folder=$scratch/left-$side
  mkdir "$folder"
  for name in Own123 Not123; do echo "left by a kill" >"$folder/.shtormal-temporary-Rec.qrx-$name"; done
  echo "the player's" >"$folder/.shtormal-temporary-Rec.qrx-Own12"
  if [[ $(id -u) == 0 ]]; then chown nobody "$folder/.shtormal-temporary-Rec.qrx-Not123"; fi
done
"$linux_probe" clean "$scratch/left-linux" >"$scratch/left-linux.out" 2>&1 ||
  fail "the Linux probe cannot clean up: $(cat "$scratch/left-linux.out")"
run_wine "$probe" clean "$scratch/left-windows" </dev/null >"$scratch/left-windows.out" 2>&1 ||
  fail "the Windows probe cannot clean up under Wine: $(cat "$scratch/left-windows.out")"
expected="left .shtormal-temporary-Rec.qrx-Own12"
if [[ $(id -u) == 0 ]]; then
  expected+=$'\n'"left .shtormal-temporary-Rec.qrx-Not123"
  expected=$(sort <<<"$expected")
  others="another user's was kept"
else
  others="another user's was not tried (not root)"
fi
[[ $(cat "$scratch/left-linux.out") == "$expected" ]] ||
  fail "the Linux build's clean-up left: $(cat "$scratch/left-linux.out")"
[[ $(cat "$scratch/left-windows.out") == "$expected" ]] ||
  fail "the Windows build's clean-up under Wine left: $(cat "$scratch/left-windows.out")"
echo "windows: temporaries: the player's own left by a kill went, a look-alike stayed, $others (as on Linux)"

# Replacements: every byte value kept, nothing left beside the file.
folder=$scratch/replace
mkdir "$folder"
run_wine "$probe" replace "$folder" 100 </dev/null >"$scratch/out" 2>&1 || fail "the replacements under Wine fail: $(cat "$scratch/out")"
echo "windows: $(tr -d '\r' <"$scratch/out")"
if [[ -s $again ]]; then
  echo "windows: $(wc -l <"$again") runs that Wine lost before they started were made again (see $again)"
fi
