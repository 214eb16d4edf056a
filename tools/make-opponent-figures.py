#!/usr/bin/env python3
"""Writes the five placeholder opponents into assets/Resources/MainEnemy/.

Each level gets SkeletonData_LevelN.json (our skeleton format) and the SVG
parts it shows. The figure's origin is his waist at the far edge of the table;
he is drawn behind the table, so what lies below the edge is hidden. Levels 4
and 5 are drawn at half size by the game, so their figures are authored at
twice the size. Run from anywhere; the output is committed.
"""

import json
import os
import re

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources", "MainEnemy")

# Figure units per world unit at the game's scale 1: small enough that his
# head stays clear of the top labels when the camera zooms in on him.
SIZE = 0.9
# Seconds from the start of ThrowBall to the ball's launch, as the game times it.
RELEASE = 0.8
SLOW_RELEASE_LEVEL, SLOW_RELEASE = 4, 2.0
# The drink sound of level 5 comes at 1.7 s instead of 0.8 s: he sips longer.
SLOW_DRINKER_LEVEL, SLOW_DRINK = 5, 1.5

LEVELS = {
    1: dict(skin="#f1c7a1", shirt="#3f8f4f", trim="#2b6437", hair="#6b3e1e", style="short", hat=None, face=None),
    2: dict(skin="#e8b58f", shirt="#2f62b8", trim="#f2f2f2", hair="#e8c25a", style="short", hat=("cap", "#c8312b"),
            face=None),
    3: dict(skin="#c98e63", shirt="#7a3f98", trim="#4d2563", hair="#9a9a9a", style="bald", hat=("bowler", "#232323"),
            face="beard"),
    4: dict(skin="#8d5a3b", shirt="#c2185b", trim="#ffd54a", hair="#1d1311", style="long", hat=("band", "#ffd54a"),
            face="lashes"),
    # A wine-red suit: a black one vanished into his dark room.
    5: dict(skin="#f3d2b3", shirt="#7a2941", trim="#d4af37", hair="#b8321e", style="short", hat=("tophat", "#3a2a5a"),
            face="moustache"),
}

# Part sizes and offsets in figure units at size 1 (world units at scale 1).
TORSO = dict(x=0, y=0.35, width=1.4, height=1.1)
HEAD = dict(x=0, y=0.46, width=0.86, height=0.98)
# The sleeve reaches past the shoulder joint, so a raised arm still meets
# the torso.
ARM = dict(x=0, y=-0.38, width=0.28, height=1.0)
HAND = dict(x=0, y=0, width=0.26, height=0.26)
HAIR = dict(x=0, y=0.84, width=0.94, height=0.42)
HAIR_BACK = dict(x=0, y=0.2, width=1.12, height=1.24)
HATS = {
    "cap": dict(x=0.06, y=0.93, width=1.06, height=0.42),
    "bowler": dict(x=0, y=1.0, width=1.0, height=0.52),
    "band": dict(x=0, y=0.78, width=0.9, height=0.18),
    "tophat": dict(x=0, y=1.08, width=0.7, height=0.6),
}
BALL = dict(x=0, y=-0.04, width=0.3, height=0.3)
CUP = dict(x=0, y=0.14, width=0.36, height=0.43)


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


def torso_svg(c):
    return svg(140, 110,
               f'  <rect x="57" y="0" width="26" height="18" fill="{c["skin"]}"/>\n'
               f'  <path d="M12 20 Q70 4 128 20 Q140 24 138 36 L131 110 L9 110 L2 36 Q0 24 12 20 Z" '
               f'fill="{c["shirt"]}" stroke="{c["trim"]}" stroke-width="3"/>\n'
               f'  <path d="M54 13 L70 32 L86 13" fill="none" stroke="{c["trim"]}" stroke-width="5"/>\n'
               f'  <path d="M70 32 L70 110" stroke="{c["trim"]}" stroke-width="3" stroke-dasharray="10 12"/>\n')


def arm_svg(c):
    return svg(28, 100,
               f'  <rect x="1" y="1" width="26" height="98" rx="12" fill="{c["skin"]}"/>\n'
               f'  <path d="M1 13 Q1 1 14 1 Q27 1 27 13 L27 52 L1 52 Z" fill="{c["shirt"]}" '
               f'stroke="{c["trim"]}" stroke-width="2"/>\n')


def hand_svg(c):
    return svg(26, 26, f'  <circle cx="13" cy="13" r="12" fill="{c["skin"]}" stroke="#000000" stroke-opacity="0.2" stroke-width="1.5"/>\n')


def head_svg(c):
    features = ""
    if c["face"] == "beard":
        features += f'  <path d="M8 44 Q34 96 60 44 Q56 64 34 66 Q12 64 8 44 Z" fill="{c["hair"]}"/>\n'
    if c["face"] == "moustache":
        features += f'  <path d="M20 52 Q34 42 48 52 Q34 48 20 52 Z" fill="{c["hair"]}" stroke="{c["hair"]}" stroke-width="3"/>\n'
    if c["face"] == "lashes":
        features += ('  <path d="M16 30 L12 26 M20 28 L19 23 M52 30 L56 26 M48 28 L49 23" stroke="#1d1311" '
                     'stroke-width="2"/>\n'
                     '  <path d="M26 56 Q34 61 42 56" fill="none" stroke="#b0123f" stroke-width="4"/>\n')
    mouth = "" if c["face"] == "lashes" else '  <path d="M24 56 Q34 64 44 56" fill="none" stroke="#5a2a1a" stroke-width="3"/>\n'
    return svg(68, 78,
               f'  <ellipse cx="4" cy="40" rx="5" ry="9" fill="{c["skin"]}"/>\n'
               f'  <ellipse cx="64" cy="40" rx="5" ry="9" fill="{c["skin"]}"/>\n'
               f'  <ellipse cx="34" cy="40" rx="30" ry="37" fill="{c["skin"]}" stroke="#000000" stroke-opacity="0.2" stroke-width="1.5"/>\n'
               '  <circle cx="22" cy="34" r="5" fill="#ffffff"/><circle cx="46" cy="34" r="5" fill="#ffffff"/>\n'
               '  <circle cx="23" cy="35" r="2.6" fill="#222222"/><circle cx="47" cy="35" r="2.6" fill="#222222"/>\n'
               '  <path d="M34 38 L31 48 L36 48" fill="none" stroke="#000000" stroke-opacity="0.33" stroke-width="2"/>\n'
               '  <ellipse cx="18" cy="48" rx="5" ry="3" fill="#e06070" fill-opacity="0.27"/><ellipse cx="50" cy="48" rx="5" ry="3" fill="#e06070" fill-opacity="0.27"/>\n'
               + mouth + features)


def hair_svg(c):
    if c["style"] == "bald":
        return svg(74, 34, f'  <path d="M4 32 Q2 18 10 14 L14 30 Z M70 32 Q72 18 64 14 L60 30 Z" fill="{c["hair"]}"/>\n')
    if c["style"] == "long":
        return svg(74, 34, f'  <path d="M2 34 Q0 2 37 2 Q74 2 72 34 Q60 14 40 16 Q20 14 2 34 Z" fill="{c["hair"]}"/>\n')
    return svg(74, 34, f'  <path d="M4 34 Q0 4 37 2 Q74 4 70 34 L62 20 L52 26 L44 16 L34 24 L26 14 L16 26 Z" '
                       f'fill="{c["hair"]}"/>\n')


def hair_back_svg(c):
    return svg(90, 100, f'  <path d="M10 10 Q45 -6 80 10 Q92 60 86 100 L4 100 Q-2 60 10 10 Z" fill="{c["hair"]}"/>\n')


def hat_svg(kind, colour):
    if kind == "cap":
        return svg(84, 34, f'  <path d="M6 30 Q6 2 40 2 Q70 2 72 28 L84 30 L84 34 L6 34 Z" fill="{colour}"/>\n'
                           '  <circle cx="40" cy="4" r="3" fill="#ffffff"/>\n')
    if kind == "bowler":
        return svg(80, 42, f'  <ellipse cx="40" cy="36" rx="39" ry="6" fill="{colour}"/>\n'
                           f'  <path d="M16 36 Q14 2 40 2 Q66 2 64 36 Z" fill="{colour}"/>\n'
                           '  <rect x="16" y="26" width="48" height="6" fill="#7a1f1f"/>\n')
    if kind == "band":
        return svg(72, 14, f'  <rect x="0" y="2" width="72" height="10" rx="5" fill="{colour}"/>\n')
    return svg(66, 66, f'  <ellipse cx="33" cy="60" rx="32" ry="5" fill="{colour}"/>\n'
                       f'  <rect x="12" y="2" width="42" height="58" rx="3" fill="{colour}"/>\n'
                       '  <rect x="12" y="44" width="42" height="8" fill="#d4af37"/>\n')


def scaled(part, u):
    return {k: v * u for k, v in part.items()}


def part(bone, sprite, box, u):
    return dict(bone=bone, sprite=sprite, **scaled(box, u))


def keys(track, times=1.0, u=1.0):
    """Scales key times by `times` and translations by `u`."""
    out = {}
    for bone, channels in track.items():
        out[bone] = {}
        for channel, values in channels.items():
            factor = u if channel == "translate" else 1.0
            out[bone][channel] = [[round(k[0] * times, 4)] + [round(v * factor, 4) for v in k[1:]] for k in values]
    return out


HIDDEN = [[0, 0, 0]]
SHOWN = [[0, 1, 1]]

STANDING = {
    "torso": {"scale": [[0, 1, 1], [1, 1, 1.025], [2, 1, 1]]},
    "head": {"rotate": [[0, 0], [1, 4], [2, 0]]},
    "armR": {"rotate": [[0, 0], [1, 3], [2, 0]]},
    "armL": {"rotate": [[0, 0], [1, -3], [2, 0]]},
    "ballR": {"scale": HIDDEN},
    "cupL": {"scale": HIDDEN},
}

TAUNT_1 = {  # both arms up, waving
    "armR": {"rotate": [[0, 0], [0.3, 155], [0.6, 135], [0.9, 155], [1.2, 135], [1.5, 155], [2, 0]]},
    "armL": {"rotate": [[0, 0], [0.3, -155], [0.6, -135], [0.9, -155], [1.2, -135], [1.5, -155], [2, 0]]},
    "head": {"rotate": [[0, 0], [0.45, -8], [0.9, 8], [1.35, -8], [2, 0]]},
    "torso": {"translate": [[0, 0, 0], [0.3, 0, 0.06], [0.6, 0, 0], [0.9, 0, 0.06], [1.2, 0, 0], [1.5, 0, 0.06],
                            [2, 0, 0]]},
    "ballR": {"scale": HIDDEN},
    "cupL": {"scale": HIDDEN},
}

TAUNT_2 = {  # points at the player and laughs
    "armR": {"rotate": [[0, 0], [0.35, -15], [1.6, -15], [2, 0]],
             "scale": [[0, 1, 1], [0.35, 1.1, 0.45], [1.6, 1.1, 0.45], [2, 1, 1]]},
    "handR": {"scale": [[0, 1, 1], [0.35, 1.4, 1.4], [1.6, 1.4, 1.4], [2, 1, 1]]},
    "armL": {"rotate": [[0, 0], [0.35, 35], [1.6, 35], [2, 0]]},
    "torso": {"scale": [[0, 1, 1], [0.5, 1, 0.97], [0.7, 1, 1.02], [0.9, 1, 0.97], [1.1, 1, 1.02], [1.3, 1, 0.97],
                        [2, 1, 1]]},
    "head": {"rotate": [[0, 0], [0.5, 10], [1.0, 6], [1.5, 10], [2, 0]]},
    "ballR": {"scale": HIDDEN},
    "cupL": {"scale": HIDDEN},
}

# An underarm toss towards the player: the hand swings up from behind the
# table and the ball leaves it at 0.8 s, pointing at the player, where the
# ball start point of the scene is.
THROW = {
    "ballR": {"scale": [[0, 1, 1], [0.78, 1, 1], [0.8, 0, 0]]},
    "armR": {"rotate": [[0, 0], [0.35, 25], [0.65, 5], [0.8, -5], [1.05, -15], [1.6, 0]],
             "scale": [[0, 1, 1], [0.35, 1, 0.7], [0.65, 1, 1], [0.8, 1, 0.3], [1.05, 1.1, 0.2], [1.6, 1, 1]]},
    "handR": {"scale": [[0, 1, 1], [0.35, 0.85, 0.85], [0.65, 1, 1], [0.8, 1.15, 1.15], [1.05, 1.4, 1.4], [1.6, 1, 1]]},
    "torso": {"rotate": [[0, 0], [0.35, -6], [0.8, 3], [1.05, 5], [1.6, 0]]},
    "head": {"rotate": [[0, 0], [0.35, 4], [0.8, -3], [1.6, 0]]},
    "cupL": {"scale": HIDDEN},
}

# The cup in the left hand goes to the mouth, below the eyes, and he bows
# into it, so the camera's zoom shows his whole face under the clock.
DRINKING = {
    "root": {"translate": [[0, 0, 0], [0.4, 0, -0.22], [1.2, 0, -0.22], [1.6, 0, 0]]},
    "cupL": {"scale": SHOWN, "rotate": [[0, 0], [0.4, -60], [1.2, -40], [1.6, 0]]},
    "armL": {"rotate": [[0, 0], [0.4, 103], [1.2, 108], [1.6, 0]],
             "scale": [[0, 1, 1], [0.4, 1, 0.84], [1.2, 1, 0.84], [1.6, 1, 1]]},
    "head": {"rotate": [[0, 0], [0.4, -6], [1.2, -10], [1.6, 0]]},
    "ballR": {"scale": HIDDEN},
}

FALLING = {  # sways, then topples to his left behind the table
    "root": {"rotate": [[0, 0], [0.25, 8], [0.5, -10], [1.1, -80], [1.4, -85]],
             "translate": [[0, 0, 0], [0.5, 0, 0], [1.1, 0.8, -1.2], [1.4, 1.0, -2.6]]},
    "armR": {"rotate": [[0, 0], [0.5, 60], [1.1, 150]]},
    "armL": {"rotate": [[0, 0], [0.5, -60], [1.1, -150]]},
    "ballR": {"scale": HIDDEN},
    "cupL": {"scale": HIDDEN},
}


def animation(track, duration, times=1.0, u=1.0):
    return dict(duration=round(duration * times, 4), bones=keys(track, times, u))


def skeleton(level, c):
    u = (2.0 if level >= 4 else 1.0) * SIZE
    folder = f"MainEnemy/Level{level}"
    bones = [
        dict(name="root"),
        dict(name="torso", parent="root"),
        dict(name="head", parent="torso", x=0, y=0.86 * u),
        dict(name="armR", parent="torso", x=0.6 * u, y=0.78 * u),
        dict(name="handR", parent="armR", x=0, y=-0.86 * u),
        dict(name="ballR", parent="handR"),
        dict(name="armL", parent="torso", x=-0.6 * u, y=0.78 * u),
        dict(name="handL", parent="armL", x=0, y=-0.86 * u),
        dict(name="cupL", parent="handL"),
    ]
    parts = []
    if c["style"] == "long":
        parts.append(part("head", f"{folder}/HairBack", HAIR_BACK, u))
    parts += [
        part("torso", f"{folder}/Torso", TORSO, u),
        part("armR", f"{folder}/Arm", ARM, u),
        part("armL", f"{folder}/Arm", ARM, u),
        part("head", f"{folder}/Head", HEAD, u),
        part("head", f"{folder}/Hair", HAIR, u),
    ]
    if c["hat"]:
        parts.append(part("head", f"{folder}/Hat", HATS[c["hat"][0]], u))
    parts += [
        part("handR", f"{folder}/Hand", HAND, u),
        part("handL", f"{folder}/Hand", HAND, u),
        part("ballR", "Ball/Ball", BALL, u),
        part("cupL", "Cup/RedCup", CUP, u),
    ]
    release = (SLOW_RELEASE if level == SLOW_RELEASE_LEVEL else RELEASE) / RELEASE
    drink = SLOW_DRINK if level == SLOW_DRINKER_LEVEL else 1.0
    animations = {
        "Drinking": animation(DRINKING, 1.6, drink, u),
        "Falling": animation(FALLING, 1.4, 1.0, u),
        "Standing": animation(STANDING, 2.0, 1.0, u),
        "Taunt_1": animation(TAUNT_1, 2.0, 1.0, u),
        "Taunt_2": animation(TAUNT_2, 2.0, 1.0, u),
        "ThrowBall": animation(THROW, 1.6, release, u),
    }
    for bone in bones:
        for field in ("x", "y"):
            if field in bone:
                bone[field] = round(bone[field], 4)
    for p in parts:
        for field in ("x", "y", "width", "height"):
            p[field] = round(p[field], 4)
    return dict(bones=bones, parts=parts, animations=animations)


def to_json(data):
    """Indented JSON with each keyframe and each bone or part on one line."""
    text = json.dumps(data, indent=1)
    text = re.sub(r"\[\s+([-0-9.e]+(?:,\s+[-0-9.e]+)*)\s+\]", lambda m: "[" + ", ".join(m.group(1).split(",\n")).replace(" ", "").replace(",", ", ") + "]", text)
    text = re.sub(r"\{\n\s+(\"(?:name|bone)\"[^{}]*?)\n\s+\}", lambda m: "{" + " ".join(line.strip() for line in m.group(1).split("\n")) + "}", text)
    return text + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    for level, c in LEVELS.items():
        folder = os.path.join(OUT, f"Level{level}")
        write(os.path.join(folder, "Torso.svg"), torso_svg(c))
        write(os.path.join(folder, "Arm.svg"), arm_svg(c))
        write(os.path.join(folder, "Hand.svg"), hand_svg(c))
        write(os.path.join(folder, "Head.svg"), head_svg(c))
        write(os.path.join(folder, "Hair.svg"), hair_svg(c))
        if c["style"] == "long":
            write(os.path.join(folder, "HairBack.svg"), hair_back_svg(c))
        if c["hat"]:
            write(os.path.join(folder, "Hat.svg"), hat_svg(*c["hat"]))
        write(os.path.join(folder, f"SkeletonData_Level{level}.json"), to_json(skeleton(level, c)))


if __name__ == "__main__":
    main()
