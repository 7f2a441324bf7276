#!/usr/bin/env bash
# A ship of the player goes down: a heavy explosion whose rumble rolls away
# into the splash and seethe of water closing over the wreck.
# 8-bit mono 22.05 kHz, 2.1 s.
set -euo pipefail
. "$(dirname "$0")/common.sh"
out=$1
w=$(mktemp -d); trap 'rm -rf "$w"' EXIT

# the crack of the blast
sx -n -r $SR -c 1 -b 32 "$w/crack.wav" synth 0.12 whitenoise gain -6 \
  highpass 900 fade l 0 0.12 0.11
# the body of the blast: dark noise, overdriven, dying away slowly
sx -n -r $SR -c 1 -b 32 "$w/body.wav" synth 1.7 brownnoise gain -4 \
  lowpass 1400 overdrive 14 gain -4 lowpass 1100 fade l 0.005 1.7 1.6 gain -1
sx -n -r $SR -c 1 -b 32 "$w/rumble.wav" synth 1.6 brownnoise gain -6 \
  lowpass 300 tremolo 6 40 fade q 0.1 1.6 1.2
# the pressure wave: a falling low tone
sx -n -r $SR -c 1 -b 32 "$w/boom.wav" synth 1.1 sine 85:28 gain -3 \
  fade l 0.004 1.1 1.05
# the splash: bright noise swelling up and falling back, with the gurgle of
# air escaping
sx -n -r $SR -c 1 -b 32 "$w/splash.wav" synth 1.4 pinknoise gain -8 \
  highpass 500 lowpass 6500 tremolo 9 35 fade h 0.35 1.4 0.8
sx -n -r $SR -c 1 -b 32 "$w/seethe.wav" synth 1.1 whitenoise gain -18 \
  bandpass 2500 1.5q tremolo 17 60 fade q 0.3 1.1 0.6

at "$w/a1.wav" "$w/crack.wav" 0
at "$w/a2.wav" "$w/body.wav" 0.01
at "$w/a3.wav" "$w/boom.wav" 0
at "$w/a4.wav" "$w/splash.wav" 0.62
at "$w/a6.wav" "$w/rumble.wav" 0.15
at "$w/a5.wav" "$w/seethe.wav" 1.0
mix "$w/all.wav" 2.1 "$w"/a*.wav
sx "$w/all.wav" "$w/rev.wav" reverb 30 60 70 fade t 0 2.1 0.25
finish "$w/rev.wav" "$out" 22050 8 -1
