#!/bin/sh
# Synthesises the placeholder sound effects and music loops with sox into
# assets/Resources/Sounds/ (22.05 kHz mono WAV). Run from anywhere.
set -eu
out="$(dirname "$0")/../assets/Resources/Sounds"
mkdir -p "$out"
wav="-r 22050 -c 1 -b 16"

# A ball landing on the table: a short, low knock.
sox -n $wav "$out/nem_bong.wav" synth 0.18 sine 180-90 fade q 0.002 0.18 0.15 gain -3
# A ball dropping into a cup: a hollow plop, two pitches.
sox -n $wav "$out/in_cup1.wav" synth 0.3 sine 520-260 synth 0.3 sine amod 12 fade q 0.005 0.3 0.25 gain -4
sox -n $wav "$out/in_cup2.wav" synth 0.3 sine 600-300 synth 0.3 sine amod 9 fade q 0.005 0.3 0.25 gain -4
# A drink: three gulps of filtered noise.
sox -n $wav "$out/drink.wav" synth 0.9 brownnoise synth 0.9 sine amod 3.3 lowpass 700 fade q 0.05 0.9 0.2 gain -2
# Two calm music loops: a four-chord progression of soft triangle tones.
for track in 1 2; do
  if [ "$track" = 1 ]; then chords="C4:E4:G4 A3:C4:E4 F3:A3:C4 G3:B3:D4"; else chords="D4:F4:A4 B3:D4:F4 G3:B3:D4 A3:C#4:E4"; fi
  parts=""
  i=0
  for chord in $chords; do
    notes=$(echo "$chord" | tr ':' ' ')
    set -- $notes
    sox -n $wav "/tmp/cuptoss-chord-$i.wav" synth 2 triangle "$1" triangle "$2" triangle "$3" remix - fade q 0.05 2 0.3 gain -14
    parts="$parts /tmp/cuptoss-chord-$i.wav"
    i=$((i + 1))
  done
  # shellcheck disable=SC2086
  sox $parts "$out/bg_sound$track.wav"
  rm -f /tmp/cuptoss-chord-*.wav
done
