#!/usr/bin/env bash
# The stand-in for the system's default sound, heard when a sound file of the
# game is missing: one soft, neutral chime.  16-bit mono 22.05 kHz, 0.9 s.
set -euo pipefail
. "$(dirname "$0")/common.sh"
out=$1
w=$(mktemp -d); trap 'rm -rf "$w"' EXIT
len=0.9

bell "$w/ding.wav" 880 $len -2
sx "$w/ding.wav" "$w/soft.wav" lowpass 5000 reverb 20 50 40 fade t 0.003 $len 0.2
finish "$w/soft.wav" "$out" 22050 16 -3
