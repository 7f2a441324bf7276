#!/usr/bin/env bash
# Runs a test program as a Wayland client of a headless weston of its own,
# with the compositor's debugging interface on, so that the program can read
# where the compositor put its windows.  When the compositor cannot start,
# says why and ends with status 77, which the test run counts as skipped.
#   under_weston.sh PROGRAM [ARGUMENT...]
set -uo pipefail
command -v weston >/dev/null || { echo "skipped: weston is not installed"; exit 77; }
command -v weston-debug >/dev/null || { echo "skipped: weston-debug is not installed"; exit 77; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=shtormal-test
weston=
cleanup() {
  [[ -n "$weston" ]] && kill "$weston" 2>/dev/null && wait "$weston" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
  --socket="$socket" --debug --idle-time=0 --no-config >"$runtime/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do
  [[ -S "$runtime/$socket" ]] && break
  kill -0 "$weston" 2>/dev/null || break
  sleep 0.1
done
if [[ ! -S "$runtime/$socket" ]]; then
  echo "skipped: the headless weston did not start:"
  tail -n 5 "$runtime/weston.log"
  exit 77
fi

# The headless compositor has no seat, and Qt's Wayland input method reads
# the seat's text input without looking: no input method.
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_IM_MODULE=none "$@"
