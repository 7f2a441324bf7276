#!/usr/bin/env bash
# A word of the game's end spoken in Russian over a held chord.
# Usage: spoken-word.sh OUT WORD MOOD, MOOD being "bright" (a major chord
# with trumpets on top, for a won run) or "neutral" (an open fifth on soft
# organ pipes, for a drawn or lost one).  16-bit mono 22.05 kHz, 2.2 s.
set -euo pipefail
. "$(dirname "$0")/common.sh"
out=$1 word=$2 mood=$3
w=$(mktemp -d); trap 'rm -rf "$w"' EXIT
len=2.2

# pipe OUT FREQ DUR GAIN_DB: a soft organ pipe, a sine with a little of its
# octave and twelfth, swelling in and dying out.
pipe() {
  local out=$1 f=$2 d=$3 g=$4
  sx -n -r $SR -c 1 -b 32 "$out" synth "$d" sine "$f" \
    synth "$d" sine mix "$(calc "$f*2.003")" \
    synth "$d" triangle mix "$(calc "$f*2.997")" \
    gain -12 lowpass 3000 fade q 0.25 "$d" 0.6 gain "$g"
}

case $mood in
  bright)
    # C major: low C and G on pipes, E, G and C on brass, a trumpet's high E
    pipe "$w/c1.wav" 130.81 $len -2
    pipe "$w/c2.wav" 196.00 $len -4
    brass "$w/c3.wav" 329.63 $len -9
    brass "$w/c4.wav" 392.00 $len -9
    brass "$w/c5.wav" 523.25 $len -10
    brass "$w/c6.wav" 659.26 1.8 -13
    voice=(-v ru -p 55 -s 110 -a 180)
    ;;
  neutral)
    # D and A without a third: neither glad nor sad
    pipe "$w/c1.wav" 146.83 $len -2
    pipe "$w/c2.wav" 220.00 $len -4
    pipe "$w/c3.wav" 293.66 $len -6
    pipe "$w/c4.wav" 440.00 $len -9
    voice=(-v ru -p 42 -s 115 -a 180)
    ;;
  *) echo "unknown mood: $mood" >&2; exit 2 ;;
esac

espeak-ng "${voice[@]}" -w "$w/said.wav" "$word"
# a touch of warmth and presence, then the hall the chord sounds in
sx "$w/said.wav" -r $SR -b 32 "$w/voice.wav" gain -3 highpass 120 \
  gain -3 equalizer 2800 1.2q 3 bass 2 rate $SR reverb 20 50 40

mix "$w/chord.wav" $len "$w"/c*.wav
sx "$w/chord.wav" "$w/chord-hall.wav" reverb 40 50 80
at "$w/p1.wav" "$w/chord-hall.wav" 0
at "$w/p2.wav" "$w/voice.wav" 0.3
mix "$w/all.wav" $len "$w/p1.wav" "$w/p2.wav"
# level the voice and the chord a little so the word carries
sx "$w/all.wav" "$w/end.wav" compand 0.01,0.3 6:-50,-40,-30,-20,-10,-8,0,-5 -3 fade t 0 $len 0.3
finish "$w/end.wav" "$out" 22050 16 -1
