"""The short effects, synthesised with sox.

Knocks are made the way a struck object sounds: a very short pulse rings a
few narrow resonances (band-pass filters with a high Q decay exponentially,
like a real body), mixed at the strengths of its modes.
"""
import os

from .common import MONO, PCM16, sox


class Parts:
    """Float scratch files in one folder, mixed at the end."""

    def __init__(self, tmp, name):
        self.dir = os.path.join(tmp, name)
        os.makedirs(self.dir, exist_ok=True)
        self.count = 0
        self.layers = []

    def path(self):
        self.count += 1
        return os.path.join(self.dir, "p%03d.wav" % self.count)

    def synth(self, at, length, *args, gain=1.0):
        """A synthesised layer (sox synth and effects) starting at `at` s."""
        p = self.path()
        sox("-n", *MONO, p, "synth", length, *args, "pad", at)
        self.layers.append((gain, p))
        return p

    def resonate(self, source, modes, gain=1.0):
        """Rings `source` through (freq, decay seconds, level) modes."""
        for freq, decay, level in modes:
            # A two-pole band-pass decays as exp(-pi * bandwidth * t).
            bandwidth = 1.0 / (3.14159265 * decay)
            p = self.path()
            # Room after the last hit, so its ring is not cut off.
            sox(source, p, "pad", 0, 10 * decay, "bandpass", freq, "%.3fh" % bandwidth, "vol", level)
            self.layers.append((gain, p))

    def pulses(self, hits, width):
        """A train of half-sine pulses (contact of a hard object): (time, level)."""
        p = self.path()
        singles = []
        for at, level in hits:
            q = self.path()
            sox("-n", *MONO, q, "synth", width, "sine", 0.5 / width, "vol", level, "pad", at)
            singles.append(q)
        mix(p, [(1.0, q) for q in singles])
        return p

    def render(self, out, *effects):
        mixed = self.path()
        mix(mixed, self.layers)
        # Phones hardly play below 200 Hz: keep the energy above it, then
        # level every effect to the same peak just under full scale.
        sox(mixed, *PCM16, out, "highpass", 180, *effects, "fade", "h", 0, "-0", 0.02, "gain", "-n", -1)


def mix(out, layers):
    if len(layers) == 1:
        gain, p = layers[0]
        sox(p, out, "vol", gain)
        return
    args = []
    for gain, p in layers:
        args += ["-v", gain, p]
    sox("-m", *args, out)


def nem_bong(tmp, out):
    """A ping-pong ball dropped on a table: a bright knock bouncing faster
    and softer, each bounce a little duller (less speed, less high ring)."""
    parts = Parts(tmp, "nem_bong")
    hits = []
    at, gap, level = 0.0, 0.19, 1.0
    while gap > 0.012 and level > 0.04:
        hits.append((at, level))
        at += gap
        gap *= 0.80  # restitution: each flight shorter by the same ratio
        level *= 0.78
    soft = [(t, v * v) for t, v in hits]
    train = parts.pulses(hits, 0.0004)
    dull = parts.pulses(soft, 0.0004)
    # The ball's shell: a hollow, bright ring.
    parts.resonate(train, [(1650, 0.006, 1.0), (2900, 0.004, 0.8)])
    # High modes fade first as the bounces weaken.
    parts.resonate(dull, [(4700, 0.0025, 0.7), (7300, 0.0015, 0.5)])
    # The table top under it: a short woody body.
    parts.resonate(train, [(480, 0.012, 0.55), (820, 0.008, 0.45)])
    parts.render(out, "trim", 0, at + 0.06)


def decaying(length, drop=100):
    """Fade arguments for an exponential decay of `drop` dB over `length` s
    (sox's logarithmic fade falls 100 dB over its length)."""
    span = length * 100.0 / drop
    return ["fade", "l", 0, length, span if span < length else length]


def in_cup1(tmp, out):
    """The ball plopping into a full cup: a soft hit on the liquid, the cup's
    hollow body answering, the water pushed aside and the rising ring of the
    air pocket it drags under."""
    parts = Parts(tmp, "in_cup1")
    hit = parts.pulses([(0.0, 1.0)], 0.0012)
    parts.resonate(hit, [(240, 0.03, 0.7), (520, 0.02, 0.6), (950, 0.008, 0.4), (2100, 0.004, 0.2)])
    # The water shoved aside: a dark, wet thump.
    parts.synth(0.0, 0.16, "pinknoise", "lowpass", 900, "highpass", 220, "fade", "q", 0.003, 0.16, 0.0,
                *decaying(0.16, 45), gain=0.75)
    # The bubble: a sine whose pitch rises as it closes, low enough to plop.
    parts.synth(0.01, 0.11, "sine", "300/900", "fade", "h", 0.004, 0.11, 0.0, *decaying(0.11, 40), gain=0.9)
    parts.synth(0.12, 0.06, "sine", "620/1300", "fade", "h", 0.003, 0.06, 0.0, *decaying(0.06, 45), gain=0.35)
    parts.synth(0.0, 0.05, "whitenoise", "bandpass", 3200, "1.5o", *decaying(0.05, 40), gain=0.15)
    parts.render(out, "trim", 0, 0.3)


def in_cup2(tmp, out):
    """The ball splashing into a full cup: a burst of spray with droplets
    falling back, wetter and longer than the plop."""
    parts = Parts(tmp, "in_cup2")
    hit = parts.pulses([(0.0, 1.0)], 0.0012)
    parts.resonate(hit, [(280, 0.02, 0.6), (800, 0.01, 0.4)])
    # Spray: bright noise, quickly up and slowly away.
    parts.synth(0.0, 0.5, "whitenoise", "bandpass", 2400, "2o", "fade", "q", 0.004, 0.5, 0.0, *decaying(0.5, 55), gain=0.55)
    # The body of water moving: darker noise, shorter.
    parts.synth(0.0, 0.28, "pinknoise", "lowpass", 1100, "highpass", 300, "fade", "q", 0.006, 0.28, 0.0, *decaying(0.28, 50), gain=0.7)
    # Droplets landing back: small bubbles, each higher and quieter.
    drops = [(0.06, "1300/2300", 0.5), (0.11, "1700/2900", 0.42), (0.15, "1100/2000", 0.36),
             (0.20, "2000/3300", 0.3), (0.26, "1500/2600", 0.24), (0.33, "2300/3600", 0.18),
             (0.41, "1800/3000", 0.12)]
    for at, sweep, level in drops:
        parts.synth(at, 0.03, "sine", sweep, "fade", "h", 0.002, 0.03, 0.0, *decaying(0.03, 40), gain=level)
    parts.render(out, "trim", 0, 0.55)


def drink(tmp, out):
    """Someone downing a cup: three gulps and a satisfied breath out, in
    0.9 s (the game keeps the emitter for the clip's length)."""
    parts = Parts(tmp, "drink")
    gulps = [(0.0, 1.0, 1.0), (0.26, 0.92, 0.95), (0.51, 1.06, 0.9)]
    for at, pitch, level in gulps:
        # The wet click of the throat closing.
        click = parts.pulses([(at, level)], 0.0006)
        parts.resonate(click, [(1250 * pitch, 0.003, 0.35), (2600 * pitch, 0.002, 0.2)])
        # The swallow itself: a falling, muffled "ulp".
        parts.synth(at + 0.005, 0.16, "sine", "%d/%d" % (460 * pitch, 270 * pitch),
                    "fade", "q", 0.012, 0.16, 0.0, *decaying(0.16, 45), gain=0.8 * level)
        parts.synth(at + 0.005, 0.14, "brownnoise", "bandpass", 380 * pitch, "1o",
                    "fade", "q", 0.01, 0.14, 0.0, *decaying(0.14, 40), gain=0.9 * level)
        # Liquid moving past: a small bubble.
        parts.synth(at + 0.04, 0.04, "sine", "%d/%d" % (620 * pitch, 980 * pitch),
                    "fade", "h", 0.003, 0.04, 0.0, *decaying(0.04, 40), gain=0.25 * level)
    # "Ahh": breath through an open mouth (formants of an "a").
    parts.synth(0.66, 0.24, "pinknoise", "bandpass", 800, "1.2o", "equalizer", 1250, "1o", 4,
                "fade", "q", 0.04, 0.24, 0.17, gain=0.22)
    parts.render(out, "trim", 0, 0.9)


def ui_tap(tmp, out):
    """A soft, short tap for buttons: a small felt mallet on a wooden block,
    the knock of the wood under its one ringing note."""
    parts = Parts(tmp, "ui_tap")
    hit = parts.pulses([(0.0, 1.0)], 0.0015)
    parts.resonate(hit, [(1180, 0.012, 0.6), (2950, 0.004, 0.2), (420, 0.02, 0.8), (760, 0.012, 0.5)])
    # The felt meeting the wood: a breath of noise, no pitch of its own.
    parts.synth(0.0, 0.03, "pinknoise", "bandpass", 1800, "1.5o", *decaying(0.03, 40), gain=0.3)
    parts.render(out, "lowpass", 6000, "trim", 0, 0.085, "fade", "h", 0, 0.085, 0.03)
