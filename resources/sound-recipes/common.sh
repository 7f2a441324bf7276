# Shared building blocks of the sound recipes.  Sourced, not run.
# Every recipe works at 44.1 kHz in 32-bit and converts only at the end;
# sox runs in repeatable mode so that noise and dither come out the same on
# every run.

SR=44100

# sx ARGS...: sox in repeatable mode, warnings only (clipping shows up).
sx() { sox -R -V2 "$@"; }

# brass OUT FREQ DUR [GAIN_DB]: one brass-like note: two slightly detuned
# sawtooths, a little scoop into the pitch, darkened and shaped by an
# envelope with a soft attack and release.
brass() {
  local out=$1 f=$2 d=$3 g=${4:-0}
  sx -n -r $SR -c 1 -b 32 "$out" synth "$d" sawtooth "$f" \
    synth "$d" sawtooth mix "$(calc "$f*1.004")" \
    synth "$d" square mix "$(calc "$f*0.998")" \
    gain -12 bend 0,-35,0.035 lowpass 2400 lowpass 3200 \
    fade q 0.025 "$d" 0.07 gain "$g"
}

# bell OUT FREQ DUR [GAIN_DB]: a struck bell: a few inharmonic partials,
# the higher ones dying away faster.
bell() {
  local out=$1 f=$2 d=$3 g=${4:-0} tmp
  tmp=$(mktemp -d)
  local i=0 ratio decay amp
  for partial in "0.5 1.0 -8" "1.0 0.8 -2" "1.19 0.5 -9" "1.5 0.45 -10" "2.0 0.35 -12" "2.74 0.22 -16" "4.1 0.12 -22"; do
    set -- $partial
    ratio=$1 decay=$2 amp=$3
    sx -n -r $SR -c 1 -b 32 "$tmp/p$i.wav" synth "$d" sine "$(calc "$f*$ratio")" \
      fade l 0.002 "$d" "$(calc "$d*$decay")" gain "$amp"
    i=$((i + 1))
  done
  sx -m "$tmp"/p*.wav "$out" gain "$g"
  rm -rf "$tmp"
}

# calc EXPR: a floating-point value.
calc() { awk "BEGIN { printf \"%.6f\", ($1) }"; }

# at OUT IN SECONDS: IN delayed by SECONDS.
at() {
  if awk "BEGIN { exit !($3 > 0) }"; then sx "$2" "$1" pad "$3"; else cp "$2" "$1"; fi
}

# mix OUT LENGTH IN...: the inputs mixed with headroom (8 dB down), over silence
# of LENGTH seconds and cut to it.
mix() {
  local out=$1 len=$2 args=() f; shift 2
  sx -n -r $SR -c 1 -b 32 "$out.silence.wav" trim 0 "$len"
  for f in "$out.silence.wav" "$@"; do args+=(-v 0.4 "$f"); done
  sx -m "${args[@]}" -b 32 "$out" trim 0 "$len"
  rm -f "$out.silence.wav"
}

# finish IN OUT RATE BITS PEAK_DB: the delivered file: mono PCM at RATE and
# BITS, normalised to PEAK_DB.
finish() {
  local enc=signed-integer
  [ "$4" = 8 ] && enc=unsigned-integer
  sx "$1" -b "$4" -e $enc -c 1 --comment "" "$2" rate -v "$3" norm "$5"
}
