#!/usr/bin/env bash
# Two processes play a match over a loopback address, each one side of it
# (shtormal-network-peer): the host wins the first game without a miss, the
# guest the second after the host's offer of the next one, then the host
# leaves.  What each side saw of every shot is what the other saw, and the
# score and ends agree.
#   play_over_loopback.sh SCRATCH ADDRESS HOST_PEER GUEST_PEER [WINE_RUN WINE_STATE]
# A peer that is a Windows program (.exe) runs under Wine through WINE_RUN
# WINE_STATE.
set -euo pipefail
scratch=$1 address=$2 host_peer=$3 guest_peer=$4 wine_run=${5:-} wine_state=${6:-}
rm -rf "$scratch"
mkdir -p "$scratch"
fail() {
  echo "play_over_loopback.sh: $*" >&2
  for side in host guest; do
    echo "--- $side:" >&2
    cat "$scratch/$side.out" >&2 2>/dev/null || true
  done
  exit 1
}
run() {
  local peer=$1
  shift
  if [[ $peer == *.exe ]]; then
    "$wine_run" "$wine_state" --exec "$peer" "$@"
  else
    "$peer" "$@"
  fi
}

a=(0 1 2 3 20 21 22 40 41 42 60 61 80 81 5 6 25 45 65 85)
b=(99 98 97 96 79 78 77 59 58 57 39 38 19 18 94 93 74 54 34 14)
water() { for c in $(seq 0 99); do [[ " $* " == *" $c "* ]] || echo -n "$c "; done; }
cat >"$scratch/host.in" <<END
name Пётр
say Привет, Ева!
fleet ${a[*]}
shots ${b[*]}
next yes
fleet ${a[*]}
shots $(water "${b[@]}")
next no
END
cat >"$scratch/guest.in" <<END
name Ева
fleet ${b[*]}
shots $(water "${a[@]}")
next yes
fleet ${b[*]}
shots ${a[*]}
next no
END

run "$host_peer" --host 0 --port-file "$scratch/port" <"$scratch/host.in" >"$scratch/host.out" 2>&1 &
host=$!
trap 'kill "$host" 2>/dev/null || true' EXIT
for _ in $(seq 600); do
  [[ -s $scratch/port ]] && break
  kill -0 "$host" 2>/dev/null || fail "the host stopped before it listened"
  sleep 0.05
done
[[ -s $scratch/port ]] || fail "the host did not listen within 30 s"
port=$(tr -d '\r\n' <"$scratch/port")
[[ $address == *:* ]] && join="[$address]:$port" || join="$address:$port"
timeout 120 bash -c "$(declare -f run); wine_run='$wine_run' wine_state='$wine_state' run '$guest_peer' --join '$join'" \
  <"$scratch/guest.in" >"$scratch/guest.out" 2>&1 || fail "the guest ended with status $?"
for _ in $(seq 1200); do
  kill -0 "$host" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$host" 2>/dev/null && fail "the host did not end within 60 s of the guest"
wait "$host" || fail "the host ended with status $?"
tr -d '\r' <"$scratch/host.out" >"$scratch/host.txt"
tr -d '\r' <"$scratch/guest.out" >"$scratch/guest.txt"

expect() {
  local side=$1 line=$2
  grep -qxF -- "$line" "$scratch/$side.txt" || fail "the $side never said: $line"
}
expect host "listening ipv4 ipv6"
expect host "friend Ева"
expect guest "friend Пётр"
expect guest "chat Привет, Ева!"
expect host "over won all-ships-sunk 1:0"
expect guest "over lost all-ships-sunk 0:1"
expect host "next 2"
expect guest "next 2"
expect host "over lost all-ships-sunk 1:1"
expect guest "over won all-ships-sunk 1:1"
expect host "end you-left"
expect guest "end friend-left says 0"
for pair in "host friend guest own" "guest friend host own"; do
  read -r shooter board target own <<<"$pair"
  diff <(sed -n "s/^shot $board //p" "$scratch/$shooter.txt") <(sed -n "s/^shot $own //p" "$scratch/$target.txt") \
    >/dev/null || fail "the $shooter's shots are not what the $target saw of them"
done
echo "host: $(grep '^bytes' "$scratch/host.txt"); guest: $(grep '^bytes' "$scratch/guest.txt")"
