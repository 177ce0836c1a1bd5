#!/usr/bin/env bash
# Synthesises every sound effect of Piecewise with sox and writes them as small mono
# Ogg Vorbis files into content/sounds/. Nothing is sampled: each effect is built from
# sine tones, plucks and filtered noise, so the files are entirely our own.
#
#   tools/sounds/make_sounds.sh            # writes content/sounds/*.ogg
#   tools/sounds/make_sounds.sh OUTDIR     # writes somewhere else
#
# Needs (only for making the files, never for building or playing the game):
#   apt-get install sox libsox-fmt-all python3
#
# Every effect is
#   - 44.1 kHz mono,
#   - levelled to the same short-term loudness (the loudest 50 ms window is brought to
#     LOUD_DB dBFS RMS) with the sample peak kept at or below PEAK_DB dBFS,
#   - given a 4 ms fade-in and a 15 ms fade-out so that no start or end clicks,
#   - encoded at Vorbis quality 3 (a few KB each).
# The list of files and which game sound each one serves is in tools/sounds/README.md.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-$root/content/sounds}"
mkdir -p "$out"

LOUD_DB=-14   # target RMS of the loudest 50 ms window, dBFS
PEAK_DB=-1    # never louder than this at any sample, dBFS
RATE=44100

for tool in sox python3; do
  command -v "$tool" >/dev/null || { echo "make_sounds: $tool is missing" >&2; exit 1; }
done
sox -h 2>/dev/null | grep -q 'AUDIO FILE FORMATS:.* vorbis' ||
  { echo "make_sounds: this sox cannot write Ogg Vorbis (apt-get install libsox-fmt-all)" >&2; exit 1; }

work="$(mktemp -d)"; [ -n "${KEEP_WORK:-}" ] && echo "make_sounds: parts kept in $work"
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT   # KEEP_WORK=1 keeps the parts for a look

S() { sox -V1 -R "$@"; }   # sox, quiet apart from real errors, the same noise every run

# note OUT FREQ START DUR GAIN_DB [HARMONIC_SET] [FADE]
# A tone that starts START seconds into the file and rings for DUR seconds.
#   HARMONIC_SET: "bell" (fundamental plus a soft 4th and 6th partial, marimba-like),
#                 "warm" (fundamental, 2nd and 3rd harmonics), "pure" (sine only),
#                 "square" (a softened square wave)
#   FADE: "l" plucked (fast exponential-like decay) or "q" sustained (gentle ending)
note() {
  local out=$1 f=$2 start=$3 dur=$4 gain=$5 set=${6:-bell} fade=${7:-l}
  local parts=()
  case $set in
    bell)   parts=("sine $f:0" "sine $(calc "$f*4"):-14" "sine $(calc "$f*6.2"):-24") ;;
    warm)   parts=("sine $f:0" "sine $(calc "$f*2"):-8" "sine $(calc "$f*3"):-16") ;;
    pure)   parts=("sine $f:0") ;;
    square) parts=("square $f:-6") ;;
  esac
  local files=() i=0
  for p in "${parts[@]}"; do
    local wave=${p%%:*} lvl=${p##*:}
    S -n -r $RATE -c 1 "$work/_part$i.wav" synth "$(genlen "$dur")" $wave gain "$lvl"
    files+=("$work/_part$i.wav"); i=$((i + 1))
  done
  if [ ${#files[@]} -gt 1 ]; then
    S -m "${files[@]}" "$work/tone.wav"
  else
    cp "${files[0]}" "$work/tone.wav"
  fi
  S "$work/tone.wav" "$out" $(envelope "$fade" "$dur") lowpass 9000 gain "$gain" pad "$start"
}

# envelope SHAPE DUR: the effects that shape a sound generated LEN=$(genlen DUR) long.
#   l: struck or plucked, a quick attack then a smooth, roughly exponential decay
#      (a logarithmic fade over 2.5 x DUR, cut at DUR, with a short linear end);
#   q: sustained, a quick attack, even level, a gentle quarter-sine ending;
#   h: swelling, half-sine rise over the first third and fall over the rest.
envelope() {
  local shape=$1 dur=$2 len
  len=$(genlen "$dur")
  case $shape in
    l) echo "fade l 0.002 $len $(calc "$len-0.002") trim 0 $dur fade t 0 $dur $(calc "$dur*0.3")" ;;
    q) echo "trim 0 $dur fade q 0.004 $dur $(calc "$dur*0.6")" ;;
    h) echo "trim 0 $dur fade h $(calc "$dur/3") $dur $(calc "$dur*2/3")" ;;
  esac
}
genlen() { calc "$1*2.5"; }

# burst OUT DUR SHAPE GAIN_DB SOURCE... : a noise or swept sound. SOURCE is the sox
# synth and filter chain with LEN where the generated length goes.
burst() {
  local out=$1 dur=$2 shape=$3 gain=$4 len; shift 4
  len=$(genlen "$dur")
  S -n -r $RATE -c 1 "$out" ${@//LEN/$len} $(envelope "$shape" "$dur") gain "$gain"
}

calc() { python3 -c "print(round($1, 6))"; }

# mix OUT IN... : plays the inputs together (sox -m keeps their relative levels)
mix() {
  local out=$1; shift
  if [ $# -eq 1 ]; then cp "$1" "$out"; else S -m "$@" "$out"; fi
}

# finish NAME IN : levels, fades and encodes one effect
finish() {
  local name=$1 in=$2
  # Cut leading and trailing near-silence, then fade both ends.
  S "$in" "$work/trim.wav" silence 1 0.0005 -80d reverse silence 1 0.0005 -80d reverse
  local len
  len=$(soxi -D "$work/trim.wav")
  S "$work/trim.wav" -b 16 "$work/faded.wav" fade t 0.004 "$len" 0.015
  local gain
  gain=$(python3 "$here/loudness.py" "$work/faded.wav" "$LOUD_DB" "$PEAK_DB")
  S "$work/faded.wav" -C 3 "$out/$name.ogg" gain "$gain" pad 0.003 0.01
  printf 'make_sounds: %-16s %5.2f s  gain %+6.2f dB  %5d bytes\n' \
    "$name.ogg" "$len" "$gain" "$(stat -c %s "$out/$name.ogg")"
}

# --- ui_click: a soft, short click for buttons -------------------------------------
note "$work/c1.wav" 1500 0 0.035 0 pure l
burst "$work/c2.wav" 0.006 l -12 synth LEN whitenoise highpass 3000
note "$work/c3.wav" 750 0 0.05 -8 pure l
mix "$work/ui_click.wav" "$work/c1.wav" "$work/c2.wav" "$work/c3.wav"
finish ui_click "$work/ui_click.wav"

# --- papertouch: fingers take hold of a sheet of paper (a short crinkle) -----------
# Noise chopped by a fast square wave gives the crackle of paper fibres; a little
# low noise underneath is the sheet lifting.
burst "$work/t1.wav" 0.14 l 0 synth LEN whitenoise synth LEN square amod 47 90 bandpass 3800 1.2q
burst "$work/t2.wav" 0.12 l -4 synth LEN pinknoise synth LEN square amod 29 70 bandpass 1700 1q
burst "$work/t3.wav" 0.09 l -6 synth LEN brownnoise lowpass 500
mix "$work/papertouch.wav" "$work/t1.wav" "$work/t2.wav" "$work/t3.wav"
finish papertouch "$work/papertouch.wav"

# --- papermovement: a sheet slides over the table (a soft rustling whoosh) ---------
# Pink noise in a paper-like band, swelling in and out, with a slow wobble for the
# rustle. It is asked for again and again while a piece is dragged, so it is smooth at
# both ends and plays back to back without a bump.
burst "$work/m1.wav" 0.34 h 0 synth LEN pinknoise synth LEN sine amod 13 55 highpass 700 bandpass 2200 0.7q
burst "$work/m2.wav" 0.30 h -9 synth LEN whitenoise synth LEN square amod 31 85 bandpass 5200 1.5q
mix "$work/papermovement.wav" "$work/m1.wav" "$work/m2.wav"
finish papermovement "$work/papermovement.wav"

# --- paperdown: the sheet is let go and lands (a soft paper pat) -------------------
burst "$work/d1.wav" 0.16 l 0 synth LEN pinknoise lowpass 2600 highpass 200
note "$work/d2.wav" 130 0 0.12 -3 pure l
burst "$work/d3.wav" 0.05 l -10 synth LEN whitenoise synth LEN square amod 60 80 bandpass 4200 1.5q
mix "$work/paperdown.wav" "$work/d1.wav" "$work/d2.wav" "$work/d3.wav"
finish paperdown "$work/paperdown.wav"

# --- correct: a piece clicks into its place (a snap, a pop and a bright ding) ------
# The pop is a sine sweeping up from 420 Hz to 980 Hz over its 60 ms (the sweep is set
# over the generated length, 2.5 times as long).
burst "$work/k1.wav" 0.012 l -4 synth LEN whitenoise highpass 2500
burst "$work/k2.wav" 0.06 l -2 synth LEN sine 420-1820
note "$work/k3.wav" 1046.50 0.03 0.45 -4 bell l   # C6
note "$work/k4.wav" 1567.98 0.09 0.45 -6 bell l   # G6
mix "$work/correct_dry.wav" "$work/k1.wav" "$work/k2.wav" "$work/k3.wav" "$work/k4.wav"
S "$work/correct_dry.wav" "$work/correct.wav" pad 0 0.1 reverb 25 50 40
finish correct "$work/correct.wav"

# --- canputdown: an item is picked up to be sorted (a light rising bloop) ---------
burst "$work/u1.wav" 0.11 l 0 synth LEN sine 330-1285
note "$work/u2.wav" 700 0.03 0.14 -10 bell l
mix "$work/canputdown.wav" "$work/u1.wav" "$work/u2.wav"
finish canputdown "$work/canputdown.wav"

# --- gamewin: the level is won (a cheerful rising arpeggio and a bright chord) -----
# C major: C5 E5 G5 C6 in quick steps, then C6 E6 G6 held over a C4, with a sparkle
# of high bells on top.
parts=()
t=0
for f in 523.25 659.26 783.99 1046.50; do
  note "$work/w$t.wav" $f "$(calc "$t*0.11")" 0.5 -2 warm l
  parts+=("$work/w$t.wav"); t=$((t + 1))
done
for f in 1046.50 1318.51 1567.98; do
  note "$work/wc$f.wav" $f 0.44 1.4 -5 warm l
  parts+=("$work/wc$f.wav")
done
note "$work/wbass.wav" 261.63 0.44 1.4 -4 warm l
parts+=("$work/wbass.wav")
t=0
for f in 2093.00 2637.02 3135.96 4186.01; do
  note "$work/ws$t.wav" $f "$(calc "0.5+$t*0.06")" 0.4 -16 bell l
  parts+=("$work/ws$t.wav"); t=$((t + 1))
done
mix "$work/gamewin_dry.wav" "${parts[@]}"
S "$work/gamewin_dry.wav" "$work/gamewin.wav" pad 0 0.3 reverb 35 50 60
finish gamewin "$work/gamewin.wav"

# --- perfect: a flawless solve (a quick glittering run up the scale) ---------------
parts=()
t=0
for f in 783.99 1046.50 1318.51 1567.98 2093.00 2637.02; do
  note "$work/p$t.wav" $f "$(calc "$t*0.05")" 0.6 "$(calc "-2-$t*0.8")" bell l
  parts+=("$work/p$t.wav"); t=$((t + 1))
done
note "$work/phold.wav" 3135.96 0.3 0.9 -12 bell q
parts+=("$work/phold.wav")
mix "$work/perfect_dry.wav" "${parts[@]}"
S "$work/perfect_dry.wav" "$work/perfect.wav" pad 0 0.3 reverb 40 50 70
finish perfect "$work/perfect.wav"

# --- pickcoin: a coin is collected (two quick bright notes, B5 then E6) -----------
note "$work/o1.wav" 987.77 0 0.08 0 square q
note "$work/o2.wav" 1318.51 0.075 0.42 0 square l
mix "$work/pickcoin_dry.wav" "$work/o1.wav" "$work/o2.wav"
S "$work/pickcoin_dry.wav" "$work/pickcoin.wav" lowpass 6000 pad 0 0.1 reverb 15 50 30
finish pickcoin "$work/pickcoin.wav"

echo "make_sounds: done, $(find "$out" -maxdepth 1 -name '*.ogg' | wc -l) files in $out"
