"""The win and lose stings: short scores played with the sound font, then
levelled like the other effects."""
import os

from .common import MONO, run, sox
from .midi import DRUMS, Song, render, vibrato


def _finish(tmp, song, name, out, length, fade, high_pass=180):
    mid = os.path.join(tmp, name + ".mid")
    raw = os.path.join(tmp, name + ".raw.wav")
    level = os.path.join(tmp, name + ".level.wav")
    final = os.path.join(tmp, name + ".final.wav")
    song.write_midi(mid, passes=1, tail_beats=8)
    render(mid, raw, gain=0.5, room=0.45, level=0.6)
    # Mono for the phone speaker; drop what it cannot play.
    sox(raw, *MONO, level, "remix", "1,2", "highpass", high_pass, "gain", "-n", -3)
    # Start at the first sound (no lead-in), stop after the last ring.
    # Vorbis lifts the peak a little: level a shade lower than the rest.
    sox(level, *MONO, final, "silence", 1, "1s", "-48d", "trim", 0, length,
        "fade", "h", 0, "-0", fade, "gain", "-n", -1.3)
    # Seconds of rich sound: Vorbis keeps them a tenth of the WAV's size.
    run(["oggenc", "-Q", "-q", 5, "--serial", 1, "-o", out, final])


def sting_win(tmp, out):
    """Ta-da: a quick run up into a bright held chord, a cymbal and a
    sparkle on top."""
    song = Song(150, 2)
    lead = song.part(0, 56, volume=112, pan=60, reverb=50)      # trumpet
    brass = song.part(1, 61, volume=96, pan=70, reverb=60)      # brass section
    xylo = song.part(2, 13, volume=100, pan=50, reverb=40)      # xylophone
    glock = song.part(3, 9, volume=84, pan=80, reverb=70)       # glockenspiel
    bass = song.part(4, 33, volume=96, pan=64, reverb=20)       # fingered bass
    drums = song.part(DRUMS, 0, volume=110, pan=64, reverb=40)
    run = "G4:.333 C5:.333 E5:.334 G5:.5 E5:.25 G5:.25"
    lead.line(0, run + " C6:3", velocity=108, legato=0.95)
    xylo.line(0, run + " C6:1", velocity=110, legato=0.9)
    brass.chord(2, 3, ["E4", "G4", "C5", "E5"], velocity=100)
    bass.note(2, 2.5, "C3", 104)
    glock.line(2.25, "C6:.25 E6:.25 G6:.25 C7:.25 E7:.25 G7:1.5", velocity=80)
    for b in (0, 0.333, 0.667, 1.0, 1.25, 1.5, 1.75):
        drums.note(b, 0.2, 38, 70 + 40 * b / 1.75)  # snare building up
    drums.note(2, 2, 49, 115)  # crash
    drums.note(2, 0.5, 36, 120)
    drums.note(2, 0.5, 38, 110)
    _finish(tmp, song, "sting_win", out, length=2.4, fade=0.6)


def sting_lose(tmp, out):
    """The sad trombone: three falling "wah"s and a long wobbling last one."""
    song = Song(100, 2)
    bone = song.part(0, 57, volume=118, pan=64, reverb=45)      # trombone
    mute = song.part(1, 59, volume=82, pan=72, reverb=45)       # muted trumpet
    drums = song.part(DRUMS, 0, volume=96, pan=64, reverb=30)
    notes = [("D4", 0.0, 0.72), ("C#4", 0.75, 0.72), ("C4", 1.5, 0.72), ("B3", 2.25, 2.0)]
    for part, shift in ((bone, 0), (mute, 12)):
        part.control(0, 101, 0)   # RPN 0: pitch-bend range
        part.control(0, 100, 0)
        part.control(0, 6, 2)
        for name, at, length in notes:
            n = name[:-1] + str(int(name[-1]) + shift // 12)
            part.note(at, length, n, 100 if part is bone else 76)
            # Each "wah" swells and sags.
            part.control(at, 11, 80)
            part.control(at + 0.12, 11, 127)
            part.control(at + length * 0.8, 11, 100)
        vibrato(part, 2.55, 1.6, 38, 5.5, song.bpm)
        part.control(3.6, 11, 90)
        part.control(4.1, 11, 60)
    drums.note(0, 0.3, 75, 60)  # a dry claves tick on the first wah
    _finish(tmp, song, "sting_lose", out, length=2.8, fade=0.5)
