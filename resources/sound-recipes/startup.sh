#!/usr/bin/env bash
# The start-up sound: a short naval fanfare, a rising bugle call answered by
# a full chord over a ship's bell.  8-bit mono 16 kHz, 2.3 s.
set -euo pipefail
. "$(dirname "$0")/common.sh"
out=$1
w=$(mktemp -d); trap 'rm -rf "$w"' EXIT

G4=392.00 C5=523.25 E5=659.26 G5=783.99 C4=261.63 G3=196.00 C6=1046.50 E4=329.63

brass "$w/n1.wav" $G4 0.16
brass "$w/n2.wav" $C5 0.16
brass "$w/n3.wav" $E5 0.16
brass "$w/n4.wav" $G5 0.42
brass "$w/n5.wav" $E5 0.15
# the closing chord, held and fading
for n in C4 E4 G4 C5 E5 G5; do
  brass "$w/c_$n.wav" "${!n}" 1.3 -5
done
brass "$w/c_bass.wav" $G3 0.5 -6
bell "$w/bell.wav" $C6 1.25 -12

at "$w/a1.wav" "$w/n1.wav" 0.00
at "$w/a2.wav" "$w/n2.wav" 0.17
at "$w/a3.wav" "$w/n3.wav" 0.34
at "$w/a4.wav" "$w/n4.wav" 0.51
at "$w/a5.wav" "$w/n5.wav" 0.80
for n in C4 E4 G4 C5 E5 G5; do at "$w/a_$n.wav" "$w/c_$n.wav" 0.98; done
at "$w/a_bass.wav" "$w/c_bass.wav" 0.98
at "$w/a_bell.wav" "$w/bell.wav" 0.98

mix "$w/all.wav" 2.3 "$w"/a*.wav
sx "$w/all.wav" "$w/rev.wav" reverb 35 50 80 fade t 0 2.3 0.45
finish "$w/rev.wav" "$out" 16000 8 -1
