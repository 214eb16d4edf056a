#!/bin/sh
# Speaks the win screen's voice lines, one per level, with espeak-ng and
# slurs them with sox into assets/Resources/Sounds/male_drunk1..5.wav
# (22.05 kHz mono WAV). Each loops on the win screen, so each ends in a
# short pause. Run from anywhere.
set -eu
out="$(dirname "$0")/../assets/Resources/Sounds"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

line() {
  case "$1" in
    1) echo "Woo hoo! I won! Another round, mate!" ;;
    2) echo "Heh heh. Bottoms up, buddy. Cheers!" ;;
    3) echo "Yeah! Nobody tosses like me. Hic!" ;;
    4) echo "Ha ha! One more cup, and one more, ha!" ;;
    5) echo "Champion of the table! Drinks are on me!" ;;
  esac
}

for level in 1 2 3 4 5; do
  # Slow, low and wobbly: a happy man a few cups in.
  espeak-ng -v en-gb-x-gbclan -s 145 -p 30 -a 150 -w "$tmp/raw.wav" "$(line "$level")"
  sox "$tmp/raw.wav" -r 22050 -c 1 -b 16 "$out/male_drunk$level.wav" \
    gain -8 pitch -120 tremolo 4.5 35 overdrive 4 lowpass 3400 reverb 25 norm -2 pad 0.05 0.6
done
