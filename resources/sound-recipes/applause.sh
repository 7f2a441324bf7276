#!/usr/bin/env bash
# The player has won: a hall of applause with a whistle and a few shouts of
# "Ура!" rising out of it.  16-bit mono 22.05 kHz, 2.8 s.
set -euo pipefail
. "$(dirname "$0")/common.sh"
out=$1
w=$(mktemp -d); trap 'rm -rf "$w"' EXIT
len=2.8

# Thirty people clapping, each at a steady pace of their own, with hands of
# their own (the band of each clap) and at a distance of their own (level).
# The numbers come from a small generator of our own, exact in any awk.
awk 'function rnd() { x = (x * 16807) % 2147483647; return x / 2147483647 }
BEGIN {
  x = 1904
  for (i = 0; i < 30; i++) {
    rate = 3.4 + rnd() * 2.4; phase = rnd() * 100; band = 900 + rnd() * 2200
    q = 0.8 + rnd() * 1.4; level = -rnd() * 9
    printf "%d %.2f %.1f %d %.1f %.1f\n", i, rate, phase, band, q, level
  }
}' > "$w/clappers.txt"
while read -r i rate phase band q level; do
  sx -n -r $SR -c 1 -b 32 "$w/clap$i.wav" synth $len whitenoise \
    synth square amod "$rate" 0 "$phase" 7 \
    bandpass "$band" "${q}q" gain "$level" gain -3
done < "$w/clappers.txt"
mix "$w/claps.wav" $len "$w"/clap*.wav

# the murmur of the crowd under it
sx -n -r $SR -c 1 -b 32 "$w/murmur.wav" synth $len pinknoise \
  bandpass 600 0.8q gain -26

# a two-finger whistle: up, and down again
sx -n -r $SR -c 1 -b 32 "$w/up.wav" synth 0.26 sine 2400:3200 fade q 0.04 0.26 0
sx -n -r $SR -c 1 -b 32 "$w/down.wav" synth 0.32 sine 3200:2500 fade q 0 0.32 0.14
sx "$w/up.wav" "$w/down.wav" "$w/whistle.wav" gain -16

# shouts: a few voices, each its own pitch and pace
i=0
for v in "ru 45 125" "ru+m3 60 135" "ru+m7 35 115" "ru+m2 52 130"; do
  set -- $v
  espeak-ng -v "$1" -p "$2" -s "$3" -a 120 -w "$w/v$i.wav" "Ура!"
  sx "$w/v$i.wav" -r $SR -b 32 "$w/voice$i.wav" gain -3 highpass 180 gain -9 rate $SR
  i=$((i + 1))
done

at "$w/p1.wav" "$w/claps.wav" 0
at "$w/p2.wav" "$w/murmur.wav" 0
at "$w/p3.wav" "$w/whistle.wav" 0.55
at "$w/p4.wav" "$w/voice0.wav" 0.25
at "$w/p5.wav" "$w/voice1.wav" 0.38
at "$w/p6.wav" "$w/voice2.wav" 0.95
at "$w/p7.wav" "$w/voice3.wav" 1.2
mix "$w/all.wav" $len "$w"/p*.wav
sx "$w/all.wav" "$w/hall.wav" reverb 45 50 90 fade q 0.12 $len 0.9
finish "$w/hall.wav" "$out" 22050 16 -1
