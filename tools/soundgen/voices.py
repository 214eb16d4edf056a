"""The win screen's voice lines: each level's beaten opponent, a bit drunk,
spoken by festival's HTS voice (cmu_us_slt_arctic_hts) and turned into five
different men.

That voice is a woman's: lowering it with sox's pitch or speed moves the
formants down with the pitch, and a voice lowered by the octave a man
needs sounds like a slowed tape. Instead the pitch and the formants are
moved apart. The HTS vocoder builds its spectrum on a scale relative to its
sampling rate but its pitch in hertz, so a copy of the voice that claims a
higher rate speaks with its formants raised and its pitch unchanged; played
back slower, both come down, the pitch by the whole factor and the formants
only to where a man's are. festival's speaking rate makes up for the length.
"""
import os

from .common import PCM16, VOICE_FILE, run, sox

OUT_RATE = 22050  # speech needs nothing above 11 kHz; half the bytes of 44.1 kHz

# level: (line, pitch factor, formant factor, length factor, colour)
# The colour keeps the consonants above 4 kHz and adds no reverb: the words
# must carry (tools/check-voices), the drunkenness is in the sway.
# Pitch 0.52-0.74 of hers (about 90-130 Hz); formants 0.80-0.90, a man's
# vocal tract being some 10-20 % longer.
OPPONENTS = {
    1: ("Oh no. You got lucky! I want a rematch!",
        0.62, 0.86, 1.08, ["tremolo", 4.5, 12]),
    2: ("Oops! The table is tilted. Best of three?",
        0.52, 0.80, 1.14, ["bass", 3, 160, "treble", -3, 3500]),
    3: ("Wait! My hand slipped. That doesn't count!",
        0.74, 0.90, 0.98, ["tremolo", 6, 10, "equalizer", 2500, "1o", 2]),
    4: ("Oh, my head. Okay, you win this one.",
        0.62, 0.88, 1.05, ["tremolo", 3.5, 8, "equalizer", 4500, "1o", 4]),
    5: ("No way! We play again, right now!",
        0.67, 0.87, 1.04, ["equalizer", 180, "1o", 2]),
}


def wobble(seconds, cents, period):
    """sox bend segments, each following the last: a slow drunken sway of
    the pitch, up by `cents` and back, every `period` seconds."""
    count = int(seconds / (period / 2))
    return ["bend"] + ["0,%d,%.3f" % (cents if i % 2 == 0 else -cents, period / 2) for i in range(count)] if count else []


def speak(tmp, level, out):
    text, pitch, formant, length, colour = OPPONENTS[level]
    # The copy claims a rate whose ratio to the real 32 kHz sets the formant
    # shift that survives the slow-down; 5 ms frames keep the timing.
    rate = int(round(32000 * formant / pitch / 200)) * 200
    voice = os.path.join(tmp, "opponent%d.htsvoice" % level)
    with open(VOICE_FILE, "rb") as f:
        data = f.read()
    patched = data.replace(b"SAMPLING_FREQUENCY:32000\n", b"SAMPLING_FREQUENCY:%d\n" % rate, 1)
    patched = patched.replace(b"FRAME_PERIOD:160\n", b"FRAME_PERIOD:%d\n" % (rate // 200), 1)
    assert patched != data and len(patched) == len(data), "unexpected voice file header"
    with open(voice, "wb") as f:
        f.write(patched)
    speed = 1.0 / (length * pitch)
    raw = os.path.join(tmp, "opponent%d.raw.wav" % level)
    script = os.path.join(tmp, "opponent%d.scm" % level)
    with open(script, "w") as f:
        f.write('(voice_cmu_us_slt_arctic_hts)\n'
                '(set! hts_engine_params (list (list "-m" "%s") (list "-r" %.4f)))\n'
                '(utt.save.wave (utt.synth (Utterance Text "%s")) "%s" \'riff)\n'
                % (voice, speed, text, raw))
    run(["festival", "-b", script])
    # Played back at the pitch factor: the real rate of what it spoke.
    slow = int(round(rate * pitch))
    seconds = float(run(["soxi", "-D", raw]).strip()) * rate / slow
    trimmed = os.path.join(tmp, "opponent%d.trim.wav" % level)
    sox("-r", slow, raw, "-e", "floating-point", "-b", 32, trimmed,
        "rate", "-v", OUT_RATE,
        # A little presence so the words carry on a phone speaker.
        "highpass", 80, "equalizer", 2800, "1.5o", 3, *colour,
        *wobble(seconds, 22, 1.3),
        # Cut the silence festival leaves at both ends.
        "silence", 1, 0.01, "-45d", "reverse", "silence", 1, 0.01, "-45d", "reverse")
    # It loops on the win screen: a breath of a pause before it comes round.
    sox(trimmed, *PCM16, out, "gain", "-n", -1, "fade", "h", 0.005, "-0", 0.03, "pad", 0, 0.9)
