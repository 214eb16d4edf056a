"""A small score format written to MIDI with mido and played by fluidsynth
with the General MIDI sound font."""
import math
import os
import re

import mido

from .common import RATE, SOUNDFONT, run

DRUMS = 9  # channel 10, counted from 0

NOTE = re.compile(r"([A-Ga-g])([#b]?)(-?\d)$")
STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'C4' is 60; 'F#3', 'Bb5'; numbers pass through."""
    if isinstance(name, int):
        return name
    m = NOTE.match(name)
    if not m:
        raise ValueError("bad note " + name)
    step = STEPS[m.group(1).upper()] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + step


class Part:
    """One instrument on one channel."""

    def __init__(self, tpb, channel, program, volume=100, pan=64, reverb=40):
        self.tpb = tpb
        self.channel = channel
        self.setup = [("program_change", {"program": program})] if channel != DRUMS else []
        self.setup += [("control_change", {"control": 7, "value": volume}),
                       ("control_change", {"control": 10, "value": pan}),
                       ("control_change", {"control": 91, "value": reverb}),
                       ("control_change", {"control": 93, "value": 0})]
        self.events = []  # (tick, order, type, fields): note-offs sort first

    def note(self, beat, length, note, velocity=90):
        start, end = self.ticks(beat), self.ticks(beat + length)
        n = pitch(note)
        self.events.append((start, 1, "note_on", {"note": n, "velocity": int(max(1, min(127, velocity)))}))
        self.events.append((max(end, start + 1), 0, "note_off", {"note": n, "velocity": 0}))

    def chord(self, beat, length, notes, velocity=80):
        for n in notes:
            self.note(beat, length, n, velocity)

    def line(self, beat, text, velocity=90, legato=0.92, accent=None):
        """'C5:1 E5:.5 r:.5 G5+B5:2' (notes:beats, r a rest, + a chord).
        Returns the beat after the last note."""
        for i, word in enumerate(text.split()):
            names, length = word.split(":")
            length = float(length)
            if names != "r":
                v = velocity if accent is None else velocity + accent(i, beat)
                for name in names.split("+"):
                    self.note(beat, length * legato, name, v)
            beat += length
        return beat

    def ticks(self, beats):
        return int(round(beats * self.tpb))

    def control(self, beat, control, value):
        self.events.append((self.ticks(beat), 1, "control_change", {"control": control, "value": int(value)}))

    def bend(self, beat, cents, bend_range=200):
        value = int(round(8191 * max(-1.0, min(1.0, cents / bend_range))))
        self.events.append((self.ticks(beat), 1, "pitchwheel", {"pitch": value}))


class Song:
    """A loop of `bars` bars; render() plays it several times through so the
    tails of one pass ring on into the next."""

    def __init__(self, bpm, bars, beats_per_bar=4):
        self.bpm = bpm
        self.bars = bars
        self.beats_per_bar = beats_per_bar
        self.parts = []
        # One tick a millisecond where the beat allows: fluidsynth turns its
        # millisecond clock into ticks, and whole numbers leave no rounding
        # that could fall differently from one pass to the next.
        ms = 60000 / bpm
        self.tpb = int(ms) if ms == int(ms) else 480

    @property
    def beats(self):
        return self.bars * self.beats_per_bar

    def seconds(self, beats):
        return beats * 60.0 / self.bpm

    def loop_samples(self):
        tempo = 60_000_000 / self.bpm
        assert tempo == int(tempo), "MIDI keeps the tempo in whole microseconds"
        exact = self.seconds(self.beats) * RATE
        samples = int(round(exact))
        # 28224 samples are both 64 samples (fluidsynth's block) and 10 ms.
        assert abs(exact - samples) < 1e-6 and samples % 28224 == 0, "loop off fluidsynth's grid"
        return samples

    def part(self, *args, **kw):
        p = Part(self.tpb, *args, **kw)
        self.parts.append(p)
        return p

    def write_midi(self, path, passes=1, tail_beats=8, only=None):
        """`only`: a test on each part, to write a stem of some of them."""
        mid = mido.MidiFile(type=1, ticks_per_beat=self.tpb)
        meta = mido.MidiTrack()
        meta.append(mido.MetaMessage("set_tempo", tempo=int(round(60_000_000 / self.bpm)), time=0))
        meta.append(mido.MetaMessage("time_signature", numerator=self.beats_per_bar, denominator=4, time=0))
        end = int(round((self.beats * passes + tail_beats) * self.tpb))
        meta.append(mido.MetaMessage("end_of_track", time=end))
        mid.tracks.append(meta)
        loop = self.beats * self.tpb
        for part in self.parts:
            if only is not None and not only(part):
                continue
            track = mido.MidiTrack()
            events = [(0, -1, kind, fields) for kind, fields in part.setup]
            for p in range(passes):
                events += [(t + p * loop, o, k, f) for t, o, k, f in part.events]
            events.sort(key=lambda e: (e[0], e[1], e[3].get("note", 0)))
            now = 0
            for t, _, kind, fields in events:
                track.append(mido.Message(kind, channel=part.channel, time=t - now, **fields))
                now = t
            track.append(mido.MetaMessage("end_of_track", time=max(0, end - now)))
            mid.tracks.append(track)
        mid.save(path)


def render(midi_path, wav_path, gain=0.6, room=0.55, level=0.7, damp=0.4, width=0.9):
    """fluidsynth into a 32-bit float stereo WAV at 44.1 kHz. Chorus is off:
    its free-running sweep would differ from one pass of a loop to the next."""
    run(["fluidsynth", "-n", "-i", "-q", "-C", "0", "-R", "1",
         "-g", gain, "-r", RATE, "-T", "wav", "-O", "float", "-F", wav_path,
         "-o", "synth.reverb.room-size=%s" % room, "-o", "synth.reverb.level=%s" % level,
         "-o", "synth.reverb.damp=%s" % damp, "-o", "synth.reverb.width=%s" % width,
         "-o", "synth.polyphony=512",
         SOUNDFONT, midi_path])
    if not os.path.exists(wav_path):
        raise SystemExit("fluidsynth wrote nothing for " + midi_path)


def vibrato(part, start, length, depth_cents, rate_hz, bpm, steps_per_cycle=16, bend_range=200):
    """Pitch-bend wobble from `start` for `length` beats."""
    beats_per_cycle = (bpm / 60.0) / rate_hz
    n = int(length / beats_per_cycle * steps_per_cycle)
    for i in range(n + 1):
        b = start + i * beats_per_cycle / steps_per_cycle
        part.bend(b, depth_cents * math.sin(2 * math.pi * i / steps_per_cycle), bend_range)
    part.bend(start + length, 0, bend_range)
