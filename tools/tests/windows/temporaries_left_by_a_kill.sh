#!/usr/bin/env bash
# Temporaries a killed game left, and a killed clean-up's own folder: only
# the player's own go, on either platform; a look-alike name stays, and so
# does another user's (which needs root to make: without root that case is
# said to be left out).
#   temporaries_left_by_a_kill.sh SCRATCH WINE_RUN WINE_STATE WINDOWS_PROBE LINUX_PROBE
source "$(dirname "$0")/check_support.sh"
windows_probe=$1 linux_probe=$2
for side in linux windows; do
  folder=$scratch/left-$side
  mkdir "$folder"
  for name in Own123 Not123; do echo "left by a kill" >"$folder/.shtormal-temporary-Rec.qrx-$name"; done
  echo "the player's" >"$folder/.shtormal-temporary-Rec.qrx-Own12"
  # A clean-up killed while it held a temporary in its own folder.
  mkdir -m 700 "$folder/.shtormal-removal-Rec.qrx-K1lled"
  echo "left by a kill" >"$folder/.shtormal-removal-Rec.qrx-K1lled/.shtormal-temporary-Rec.qrx-Own456"
  if [[ $(id -u) == 0 ]]; then chown nobody "$folder/.shtormal-temporary-Rec.qrx-Not123"; fi
done
"$linux_probe" clean "$scratch/left-linux" >"$scratch/left-linux.out" 2>&1 ||
  fail "the Linux probe cannot clean up: $(cat "$scratch/left-linux.out")"
wine "$windows_probe" clean "$scratch/left-windows" </dev/null >"$scratch/left-windows.out" 2>&1 ||
  fail "the Windows probe cannot clean up: $(cat "$scratch/left-windows.out")"
expected="left .shtormal-temporary-Rec.qrx-Own12"
if [[ $(id -u) == 0 ]]; then
  expected+=$'\n'"left .shtormal-temporary-Rec.qrx-Not123"
  expected=$(sort <<<"$expected")
  others="another user's was kept"
else
  others="another user's was not tried (not root)"
fi
[[ $(cat "$scratch/left-linux.out") == "$expected" ]] || fail "the Linux build's clean-up left: $(cat "$scratch/left-linux.out")"
[[ $(cat "$scratch/left-windows.out") == "$expected" ]] ||
  fail "the Windows build's clean-up left: $(cat "$scratch/left-windows.out")"
echo "the player's own temporary left by a kill went, and a killed clean-up's folder, a look-alike stayed," \
  "$others (as on Linux)"
