"""Renders the music loops: four passes through fluidsynth, mastered as a
whole, then exactly the third pass is kept. The first pass starts from
silence and leaves different remains in the synthesiser than later ones;
from the third on every pass renders identically, so the kept pass ends on
exactly what it starts with and the loop has no seam, with its reverb and
release tails wrapping round to its head."""
import array
import math
import os
import sys
import wave

from .common import RATE, STEREO, run, sox
from .midi import DRUMS, render

PASSES = 4
KEEP = 2  # counted from 0: the third pass
LOOKAHEAD = 441  # samples (10 ms) a limiter looks ahead, undone by the cut


def limiter(threshold_db, release=0.12):
    """Near-instant gain riding that looks 10 ms ahead so the gain is down
    before a hit arrives: all above `threshold_db` goes into the top 1 dB."""
    t = -abs(threshold_db)
    return ["compand", "0.0002,%s" % release, "1:-90,-90,%.1f,%.1f,0,%.1f" % (t, t, t + 1), 0, -90, LOOKAHEAD / RATE]


def rms_db(path):
    for line in sox(path, "-n", "stats").splitlines():
        if line.startswith("RMS lev dB"):
            return float(line.split()[3])
    raise SystemExit("no level for " + path)


def clipper(threshold_db):
    """Instant soft clipping of the few peaks left above `threshold_db`
    (halving them in dB): a dense mix's loudest samples are rare spikes,
    and shaving them buys loudness with little distortion."""
    t = -abs(threshold_db)
    return ["compand", "0,0", "2:-90,-90,%.1f,%.1f,0,%.1f" % (t, t, t / 2)]


# Spreads the phases of brassy, buzzy tones (whose harmonics line up into
# spikes) so the same music peaks lower.
PHASE_ROTATOR = [x for f in (150, 300, 600, 1200, 2400) for x in ("allpass", f, "0.7q")]


def make_loop(tmp, song, name, out, push_db, clip_db, rotate=False, drum_squash=9.0):
    """`push_db` drives the mix into the limiter and `clip_db` into the
    clipper: more is louder and denser. The drums are squashed by
    `drum_squash` dB on their own first (then brought back to the loudness
    the score gives them), so their hits stop setting the peak."""
    n = song.loop_samples()
    stems = {}
    for stem, test in (("band", lambda p: p.channel != DRUMS), ("drums", lambda p: p.channel == DRUMS)):
        mid = os.path.join(tmp, "%s.%s.mid" % (name, stem))
        raw = os.path.join(tmp, "%s.%s.wav" % (name, stem))
        song.write_midi(mid, passes=PASSES, tail_beats=8, only=test)
        render(mid, raw, gain=0.35)
        stems[stem] = raw
    drums = os.path.join(tmp, name + ".drums.squashed.wav")
    squashed = drums + ".tmp.wav"
    sox(stems["drums"], *STEREO, squashed, "gain", "-n", -0.1, *limiter(drum_squash, 0.06))
    sox(squashed, *STEREO, drums, "gain", "%.2f" % (rms_db(stems["drums"]) - rms_db(squashed)))
    mixed = os.path.join(tmp, name + ".mix.wav")
    # The limiter delayed the drums by its look-ahead: delay the band alike.
    sox("-m", "-v", 1, "|sox %s -p pad %ds" % (stems["band"], LOOKAHEAD), "-v", 1, drums, *STEREO, mixed)
    mastered = os.path.join(tmp, name + ".mastered.wav")
    sox(mixed, *STEREO, mastered,
        # Little under 100 Hz is heard on a phone; it only eats headroom.
        "highpass", 50, "bass", -3, 110,
        *(PHASE_ROTATOR if rotate else []),
        "gain", "-n", -0.1, *limiter(push_db),
        "gain", "-n", 0, *clipper(clip_db))
    start = KEEP * n + 2 * LOOKAHEAD  # the bar line where the third pass starts
    encode_loop(tmp, mastered, start, n, out)


def encode_loop(tmp, mastered, start, n, out):
    """Cuts n samples from `start` and encodes them. Vorbis leaves a little
    noise on every sample, the two ends included, so the join can come out
    a larger step than the music makes there; then the cut moves a few
    samples (well under a millisecond: the pass repeats exactly, so any
    cut loops as well) to where the decoded join is smooth. Vorbis also
    lifts the peaks of limited music a little: the level is set so that
    the decoded peak is -1 dBFS."""
    loop = os.path.join(tmp, "loop.wav")
    pcm = os.path.join(tmp, "decoded.wav")

    def encode(shift, peak_db):
        sox(mastered, *STEREO, loop, "trim", "%ds" % (start + shift), "%ds" % n, "gain", "-n", "%.2f" % peak_db)
        # oggenc reads the float file as it is: nothing is rounded to 16
        # bits first. A fixed serial number keeps re-runs byte-identical.
        # Nothing above 16 kHz comes out of a phone: no bits spent there.
        run(["oggenc", "-Q", "-q", 4, "--serial", 1,
             "--advanced-encode-option", "lowpass_frequency=16", "-o", out, loop])
        sox(out, "-e", "signed-integer", "-b", 16, pcm)
        return decoded_levels(pcm)

    for shift in [0] + [s * d for d in range(8, 129, 8) for s in (-1, 1)]:
        peak, join, usual = encode(shift, -1.5)
        peak, join, usual = encode(shift, -1.5 - 1.0 - peak)
        if join <= usual / 2:
            return
    raise SystemExit("no smooth loop point found for " + out)


def decoded_levels(path):
    """(peak in dBFS, largest step from the last sample to the first, the
    99th percentile of steps between neighbouring samples), over both
    channels of a 16-bit WAV."""
    with wave.open(path) as w:
        channels = w.getnchannels()
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder != "little":
        data.byteswap()
    peak, join, usual = 1, 0, 0
    for c in range(channels):
        x = data[c::channels]
        steps = sorted(abs(x[i + 1] - x[i]) for i in range(len(x) - 1))
        usual = max(usual, steps[int(len(steps) * 0.99)])
        join = max(join, abs(x[0] - x[-1]))
        peak = max(peak, max(x), -min(x))
    return 20 * math.log10(peak / 32768), join, usual
