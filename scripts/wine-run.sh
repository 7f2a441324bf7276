#!/usr/bin/env bash
# Runs a Windows program of the game under Wine, as the Windows build runs its
# tests (the CMAKE_CROSSCOMPILING_EMULATOR of cmake/mingw-w64-x86_64.cmake):
#   scripts/wine-run.sh STATE_DIR PROGRAM [ARGUMENT...]
#   scripts/wine-run.sh STATE_DIR --exec PROGRAM [ARGUMENT...]
# STATE_DIR (the build's wine/ folder) keeps Wine's own prefix and a compiled
# ru_RU.UTF-8 locale, so that Windows' ANSI code page is 1251 and nothing
# outside the folder changes.  The first run makes them, one run at a time
# under a lock, checks the code page and starts one Wine server that serves
# every later run (it ends a minute after the last one, or with
# "wineserver -k" in that prefix).  No display: the programs are console
# programs.
#
# Now and then, more often on a busy machine with few cores, Wine's client
# loses its server as a process starts ("wine client error:0: recvmsg: ..."):
# the program never ran and printed nothing.  Such a run is made again with
# the same input, at most twice, and noted in STATE_DIR/wine-again.log; a run
# that printed anything is never repeated.  The output goes through files, as
# Wine's own processes, started by a run, inherit it: a caller reading a pipe
# would wait until they are gone too.  Standard input is read whole first
# (nothing when it is a terminal), so give the program /dev/null when it reads
# none.  With --exec the program replaces this script once Wine is set up,
# without the retry: its process is the one Wine runs the program in, for a
# caller that kills it.
set -u
state=${1:?usage: wine-run.sh STATE_DIR PROGRAM [ARGUMENT...]}
shift
mkdir -p "$state"
state=$(cd "$state" && pwd)
export WINEPREFIX=$state/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
export LOCPATH=$state/locale
unset DISPLAY WAYLAND_DISPLAY
# Wine takes its code page from the locale of the process that starts it.
wine() { LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 command wine "$@"; }

fail() {
  echo "wine-run.sh: $*" >&2
  exit 125
}

if [[ ! -f $state/ready ]]; then
  exec 9>"$state/setup.lock"
  flock 9
  if [[ ! -f $state/ready ]]; then
    command -v wine >/dev/null || fail "wine is not installed"
    command -v wineserver >/dev/null || fail "wineserver is not installed"
    if [[ ! -d $LOCPATH/ru_RU.UTF-8 ]]; then
      mkdir -p "$LOCPATH"
      localedef -i ru_RU -f UTF-8 "$LOCPATH/ru_RU.UTF-8" 2>/dev/null || [[ -d $LOCPATH/ru_RU.UTF-8 ]] ||
        fail "cannot compile the ru_RU.UTF-8 locale (localedef, package locales)"
    fi
    wine wineboot --init </dev/null >"$state/wineboot.log" 2>&1 ||
      fail "Wine cannot set up its prefix $WINEPREFIX: $(tail -5 "$state/wineboot.log")"
    wineserver -p60 2>/dev/null || true
    acp=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP </dev/null 2>/dev/null |
      tr -d '\r' | awk '$1 == "ACP" { print $3 }')
    [[ $acp == 1251 ]] || fail "Wine's ANSI code page is '${acp}', not 1251: the ru_RU.UTF-8 locale did not take"
    touch "$state/ready"
  fi
  exec 9>&-
fi

if [[ ${1:-} == --exec ]]; then
  shift
  # By env, so that this shell does not take the locale itself and warn.
  exec env LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 wine "$@"
fi

run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
if [[ -t 0 ]]; then : >"$run/input"; else cat >"$run/input"; fi
for try in 1 2 3; do
  wine "$@" <"$run/input" >"$run/output" 2>"$run/errors"
  status=$?
  [[ -s $run/output ]] && break
  grep -q '^wine client error' "$run/errors" || { [[ $status -ne 0 && ! -s $run/errors ]]; } || break
  [[ $try -lt 3 ]] && echo "$*" >>"$state/wine-again.log"
done
cat "$run/output" && cat "$run/errors" >&2
exit $status
