"""The three music loops, written out as scores.

Each loop lasts 32 s exactly, at a tempo that is a whole number of
microseconds a beat. fluidsynth plays MIDI in 64-sample blocks and counts
time in milliseconds; 32 s is a whole number of blocks, and of the second
its reverb's sweep takes, so every pass starts on the same grid with the
reverb in the same state: the second and third passes render alike and the
second one loops seamlessly.
"""
from .midi import DRUMS, Song, pitch

QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11), "sus4": (0, 5, 7), "7sus4": (0, 5, 7, 10), "6": (0, 4, 7, 9),
}

KICK, SIDESTICK, SNARE, CLAP, HAT, PEDAL_HAT, OPEN_HAT, CRASH, RIDE = 36, 37, 38, 39, 42, 44, 46, 49, 51
TAMBOURINE, SHAKER = 54, 70
LOW_TOM, MID_TOM, HIGH_TOM = 45, 47, 50


def parse(symbol):
    root = symbol[0] + (symbol[1] if len(symbol) > 1 and symbol[1] in "#b" else "")
    return pitch(root + "0") % 12, QUALITIES[symbol[len(root):]]


def voice(symbol, low):
    """The chord's tones, each at the first pitch at or above `low`."""
    root, intervals = parse(symbol)
    low = pitch(low)
    return sorted(low + (root + i - low) % 12 for i in intervals)


def root_in(symbol, low):
    root, _ = parse(symbol)
    low = pitch(low)
    return low + (root - low) % 12


def tone_in(symbol, index, low):
    root, intervals = parse(symbol)
    low = pitch(low)
    return low + (root + intervals[index] - low) % 12


def on_beat(i, beat):
    """Accent for lines: a little weight on the beat."""
    return 8 if abs(beat - round(beat)) < 1e-6 else 0


def octave_up(text):
    words = []
    for word in text.split():
        name, length = word.split(":")
        words.append(word if name == "r" else "%s%d:%s" % (name[:-1], int(name[-1]) + 1, length))
    return " ".join(words)


def bars_of(chords, beats_per_bar=4):
    """[(beat, length, chord)] from a list of bars; a bar may be 'C G' (halves)."""
    out = []
    for bar, text in enumerate(chords):
        names = text.split()
        step = beats_per_bar / len(names)
        for i, name in enumerate(names):
            out.append((bar * beats_per_bar + i * step, step, name))
    return out


def sunny_table():
    """Match track 1: 120 bpm in C, steel drums over a bouncy pop groove."""
    song = Song(120, 16)
    lead = song.part(0, 114, volume=127, pan=54, reverb=48)     # steel drums
    marimba = song.part(1, 12, volume=100, pan=92, reverb=40)
    keys = song.part(2, 4, volume=96, pan=36, reverb=40)        # electric piano
    bass = song.part(3, 33, volume=92, pan=64, reverb=8)       # fingered bass
    glock = song.part(4, 9, volume=100, pan=80, reverb=60)       # glockenspiel
    drums = song.part(DRUMS, 0, volume=82, pan=64, reverb=24)

    chords = bars_of(["C", "G", "Am", "F", "C", "G", "F", "G",
                      "Am", "F", "C", "G", "Am", "F", "Dm7", "G7"])
    melody = [
        "G5:.5 E5:.5 G5:.5 A5:1 G5:.5 E5:1",
        "D5:.5 E5:.5 F5:.5 G5:.5 D5:1.5 r:.5",
        "E5:.5 C5:.5 E5:.5 A5:.5 G5:1 E5:1",
        "F5:.5 E5:.5 D5:.5 C5:.5 A4:1.5 r:.5",
        "G5:.5 E5:.5 G5:.5 A5:1 G5:.5 C6:1",
        "B5:.5 A5:.5 G5:.5 A5:.5 B5:1.5 r:.5",
        "A5:.5 G5:.5 F5:.5 E5:.5 F5:1 A5:1",
        "G5:1.5 F5:.5 E5:.5 D5:.5 r:1",
        "A5:1 C6:.5 B5:.5 A5:1 E5:1",
        "F5:1 A5:.5 G5:.5 F5:1 C5:1",
        "E5:1 G5:.5 F5:.5 E5:1 C5:.5 D5:.5",
        "D5:.5 E5:.5 D5:.5 B4:.5 G4:1 r:1",
        "A5:1 C6:.5 B5:.5 A5:1 E5:1",
        "F5:.5 G5:.5 A5:.5 C6:.5 A5:1 F5:1",
        "D5:.5 F5:.5 A5:.5 C6:.5 D6:1 C6:1",
        "B5:.5 A5:.5 G5:.5 F5:.5 D5:1 r:1",
    ]
    for bar, text in enumerate(melody):
        lead.line(bar * 4, text, velocity=96, legato=0.9, accent=on_beat)
        if bar >= 8:  # the second half sparkles: the tune an octave up
            glock.line(bar * 4, octave_up(text), velocity=60, legato=0.7)

    for beat, length, name in chords:
        tones = voice(name, "E4")
        for at, dur, vel in ((0, 0.9, 74), (1.5, 0.4, 62), (2.5, 0.4, 64), (3.5, 0.4, 60)):
            keys.chord(beat + at, dur, tones, vel)
        arp = voice(name, "G4")
        arp = [arp[0], arp[1], arp[2], arp[0] + 12, arp[2], arp[1], arp[0], arp[1]]
        for i, n in enumerate(arp):
            marimba.note(beat + i * 0.5, 0.4, n, 70 if i % 2 == 0 else 56)
        r = root_in(name, "E2")
        fifth = tone_in(name, 2, "E2")
        if fifth < r:
            fifth += 12
        for at, dur, n, vel in ((0, 0.7, r, 108), (1.5, 0.35, r, 88), (2, 0.7, fifth, 100),
                                (3, 0.35, r + 12, 92), (3.5, 0.35, fifth, 86)):
            bass.note(beat + at, dur, n, vel)

    for bar in range(16):
        b = bar * 4
        for at in (0, 1.5, 2):
            drums.note(b + at, 0.25, KICK, 112 if at == 0 else 96)
        drums.note(b + 1, 0.25, SNARE, 100)
        drums.note(b + 3, 0.25, SNARE, 104)
        if bar >= 8:
            drums.note(b + 1, 0.25, CLAP, 78)
            drums.note(b + 3, 0.25, CLAP, 82)
        for i in range(8):
            if i == 7 and bar % 2 == 1:
                drums.note(b + 3.5, 0.4, OPEN_HAT, 70)
            else:
                drums.note(b + i * 0.5, 0.2, HAT, 78 if i % 2 == 0 else 58)
        for i in range(16):
            drums.note(b + i * 0.25, 0.1, SHAKER, 44 if i % 4 == 2 else 30)
        if bar in (7, 15):  # fills into the next half
            for i, (at, n) in enumerate(((3, SNARE), (3.25, SNARE), (3.5, HIGH_TOM), (3.75, MID_TOM))):
                drums.note(b + at, 0.2, n, 84 + 8 * i)
    drums.note(0, 2, CRASH, 92)
    drums.note(32, 2, CRASH, 96)
    return song


def table_party():
    """Match track 2: 150 bpm in F, a ska-ish bounce with trumpet, off-beat
    guitar and organ, a walking bass, and a four-bar break for the brass."""
    song = Song(150, 20)
    lead = song.part(0, 56, volume=124, pan=58, reverb=44)      # trumpet
    sax = song.part(1, 65, volume=104, pan=76, reverb=44)        # alto sax
    guitar = song.part(2, 27, volume=100, pan=30, reverb=30)     # clean electric guitar
    organ = song.part(3, 17, volume=92, pan=98, reverb=36)      # percussive organ
    bass = song.part(4, 33, volume=94, pan=64, reverb=6)
    brass = song.part(5, 61, volume=78, pan=64, reverb=48)      # brass section
    drums = song.part(DRUMS, 0, volume=84, pan=64, reverb=22)

    chords = bars_of(["F", "Dm", "Bb", "C", "F", "Dm", "Gm", "C",
                      "Bb", "C", "Am", "Dm", "Gm", "C", "F", "F",
                      "F", "Bb", "F", "C7"])
    melody = [
        "C5:.5 F5:.5 A5:.5 C6:.5 A5:1 F5:1",
        "D5:.5 F5:.5 A5:.5 D6:.5 C6:1 A5:1",
        "Bb5:.5 A5:.5 G5:.5 F5:.5 D5:1 F5:1",
        "E5:.5 F5:.5 G5:.5 A5:.5 G5:1.5 r:.5",
        "C5:.5 F5:.5 A5:.5 C6:.5 A5:1 F5:1",
        "D5:.5 F5:.5 A5:.5 D6:.5 C6:1 D6:1",
        "Bb5:.5 A5:.5 G5:.5 A5:.5 Bb5:1 D5:1",
        "C6:1 Bb5:.5 G5:.5 E5:1 r:1",
        "D5:1.5 F5:.5 Bb5:1 A5:1",
        "G5:1.5 E5:.5 C5:1 r:1",
        "E5:1.5 A5:.5 C6:1 A5:1",
        "D6:1.5 C6:.5 A5:1 F5:1",
        "G5:.5 A5:.5 Bb5:.5 D6:.5 C6:1 Bb5:1",
        "A5:.5 Bb5:.5 C6:.5 E5:.5 G5:1.5 r:.5",
        "F5:1 A5:.5 C6:.5 A5:1 F5:1",
        "C6:.5 A5:.5 F5:1 r:2",
    ]
    for bar, text in enumerate(melody):
        lead.line(bar * 4, text, velocity=92, legato=0.82, accent=on_beat)

    for n, (beat, length, name) in enumerate(chords):
        bar = int(beat // 4)
        for off in (0.5, 1.5, 2.5, 3.5):
            guitar.chord(beat + off, 0.22, voice(name, "C4"), 82)
            organ.chord(beat + off, 0.25, voice(name, "F3"), 70)
        # Walking bass: root, third, fifth, then a step into the next root.
        nxt = chords[(n + 1) % len(chords)][2]
        r = root_in(name, "F2")
        third, fifth = tone_in(name, 1, "F2"), tone_in(name, 2, "F2")
        third += 12 if third < r else 0
        fifth += 12 if fifth < r else 0
        target = root_in(nxt, "F2")
        approach = target - 1 if target > r else target + 1
        for i, p in enumerate((r, third, fifth, approach)):
            bass.note(beat + i, 0.8, p, 110 if i == 0 else 96)
        if 8 <= bar < 16:  # the sax answers with long chord tones
            sax.note(beat, 1.8, tone_in(name, 1, "A3"), 70)
            sax.note(beat + 2, 1.8, tone_in(name, 2, "A3"), 64)
        if bar >= 16:  # the break: brass shouts on the off-beats
            tones = voice(name, "F4")
            if bar < 19:
                brass.chord(beat + 0, 0.4, tones, 100)
                brass.chord(beat + 1.5, 0.35, tones, 92)
                brass.chord(beat + 2.5, 1.2, tones, 96)
            else:
                for at in (0, 0.5, 1, 1.5, 2):
                    brass.chord(beat + at, 0.3, tones, 88 + 6 * at)

    for bar in range(20):
        b = bar * 4
        drums.note(b, 0.25, KICK, 112)
        drums.note(b + 2, 0.25, KICK, 104)
        if bar % 2 == 1:
            drums.note(b + 2.5, 0.25, KICK, 84)
        drums.note(b + 1, 0.25, SNARE, 98)
        drums.note(b + 3, 0.25, SNARE, 102)
        for i in range(8):
            if i == 7:
                drums.note(b + 3.5, 0.3, OPEN_HAT, 66)
            else:
                drums.note(b + i * 0.5, 0.2, HAT, 74 if i % 2 == 1 else 54)
        if 8 <= bar < 16:
            for i in range(4):
                drums.note(b + i + 0.5, 0.2, TAMBOURINE, 58)
        if bar in (7, 15):
            for i, at in enumerate((3, 3.25, 3.5, 3.75)):
                drums.note(b + at, 0.2, SNARE, 80 + 10 * i)
        if bar == 19:  # roll out of the break back to the top
            for i, (at, n) in enumerate(((2.5, HIGH_TOM), (2.75, HIGH_TOM), (3, MID_TOM),
                                         (3.25, MID_TOM), (3.5, LOW_TOM), (3.75, LOW_TOM))):
                drums.note(b + at, 0.2, n, 88 + 4 * i)
    for bar in (0, 8, 16):
        drums.note(bar * 4, 2, CRASH, 94)
    return song


def lounge():
    """The menu: 75 bpm in G, swung and soft; vibraphone over electric
    piano, upright bass and light drums. Ten bars: an eight-bar tune and a
    two-bar turn back to the top."""
    song = Song(75, 10)
    swing = 0.08
    vibes = song.part(0, 11, volume=127, pan=56, reverb=60)
    keys = song.part(1, 4, volume=84, pan=40, reverb=50)
    bass = song.part(2, 32, volume=96, pan=64, reverb=14)      # acoustic bass
    pad = song.part(3, 49, volume=70, pan=80, reverb=70)        # slow strings
    drums = song.part(DRUMS, 0, volume=84, pan=64, reverb=30)

    def swung(beat):
        return beat + swing if abs(beat % 1 - 0.5) < 1e-6 else beat

    chords = bars_of(["Gmaj7", "Em7", "Cmaj7", "D7sus4 D7", "Gmaj7", "Bm7", "Em7 A7", "Cmaj7 D7sus4",
                      "Am7", "D7sus4 D7"])
    melody = [
        "r:.5 D5:.5 G5:.5 A5:.5 B5:1.5 A5:.5",
        "G5:1 E5:1 D5:1 B4:1",
        "r:.5 C5:.5 E5:.5 G5:.5 B5:1.5 A5:.5",
        "G5:1.5 A5:.5 F#5:2",
        "r:.5 D5:.5 G5:.5 A5:.5 B5:1 D6:1",
        "D6:1 B5:.5 A5:.5 F#5:2",
        "G5:.5 F#5:.5 E5:1 C#6:1 A5:1",
        "B5:1.5 G5:.5 A5:1 G5:.5 A5:.5",
        "E5:1 G5:1 C6:1 B5:.5 A5:.5",
        "A5:2 G5:.5 F#5:.5 E5:.5 F#5:.5",
    ]
    for bar, text in enumerate(melody):
        beat = bar * 4
        for word in text.split():
            name, length = word.split(":")
            length = float(length)
            if name != "r":
                start = swung(beat)
                vibes.note(start, length * 0.95 - (start - beat), name, 84 + on_beat(0, beat))
            beat += length

    for beat, length, name in chords:
        tones = voice(name, "D4")
        hits = ((0, 1.3, 60), (1.5, 0.9, 52), (3, 0.9, 54)) if length == 4 else ((0, 1.3, 58),)
        for at, dur, vel in hits:
            keys.chord(swung(beat + at), dur, tones, vel)
        pad.chord(beat, length * 0.98, voice(name, "G3"), 50)
        r = root_in(name, "E2")
        fifth = tone_in(name, 2, "E2")
        fifth += 12 if fifth < r else 0
        if length == 4:
            bass.note(beat, 1.8, r, 100)
            bass.note(beat + 2, 1.3, fifth, 88)
            bass.note(swung(beat + 3.5), 0.4, fifth - 2 if fifth - 2 > r else r + 12, 76)
        else:
            bass.note(beat, 1.8, r, 96)

    for bar in range(10):
        b = bar * 4
        drums.note(b, 0.25, KICK, 88)
        drums.note(swung(b + 2.5), 0.25, KICK, 66)
        drums.note(b + 1, 0.25, SIDESTICK, 74)
        drums.note(b + 3, 0.25, SIDESTICK, 78)
        for i in range(8):
            drums.note(swung(b + i * 0.5), 0.2, HAT if i % 2 == 0 else PEDAL_HAT, 42 if i % 2 == 0 else 30)
            drums.note(swung(b + i * 0.5), 0.1, SHAKER, 28 if i % 2 == 0 else 20)
        if bar == 9:
            drums.note(b + 3.5 + swing, 0.2, SIDESTICK, 60)
    drums.note(0, 3, RIDE, 50)
    return song
