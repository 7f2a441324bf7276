#!/usr/bin/env bash
# The computer has won: the sad sting of a muted trombone sliding down four
# notes, the last one held and wavering.  16-bit mono 22.05 kHz, 2.6 s.
set -euo pipefail
. "$(dirname "$0")/common.sh"
out=$1
w=$(mktemp -d); trap 'rm -rf "$w"' EXIT
len=2.6

# trombone OUT FREQ DUR [WAVER]: a dark brass note through a cup mute (a
# narrow band), scooped into its pitch; with WAVER it wavers slowly
# around it, as a player does on a long sad note.
trombone() {
  local out=$1 f=$2 d=$3 waver=${4:-}
  local bends="0,-50,0.06"
  if [ -n "$waver" ]; then
    bends="$bends $(awk -v d="$d" 'BEGIN {
      # after a short straight start, swing up and down by 30 cents
      printf "0.25,30,0.045"
      for (t = 0.34; t + 0.18 < d - 0.1; t += 0.18) printf " 0,-60,0.09 0,60,0.09"
    }')"
  fi
  # shellcheck disable=SC2086
  sx -n -r $SR -c 1 -b 32 "$out" synth "$d" sawtooth "$f" \
    synth "$d" sawtooth mix "$(calc "$f*1.006")" \
    gain -10 bend $bends lowpass 1500 bandpass 700 0.9q \
    fade h 0.04 "$d" 0.12
}

# B flat, A, A flat and a long G: the old way to say "too bad".
trombone "$w/n1.wav" 233.08 0.42
trombone "$w/n2.wav" 220.00 0.42
trombone "$w/n3.wav" 207.65 0.42
trombone "$w/n4.wav" 196.00 1.1 waver

at "$w/a1.wav" "$w/n1.wav" 0.05
at "$w/a2.wav" "$w/n2.wav" 0.50
at "$w/a3.wav" "$w/n3.wav" 0.95
at "$w/a4.wav" "$w/n4.wav" 1.40
mix "$w/all.wav" $len "$w"/a*.wav
sx "$w/all.wav" "$w/room.wav" reverb 30 50 60 fade t 0 $len 0.15
finish "$w/room.wav" "$out" 22050 16 -1
