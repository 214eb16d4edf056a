#!/usr/bin/env python3
"""Writes the plaques at the table's far edge into assets/Resources/Board/.

One per difficulty and level, Plaque_<Difficulty>_<Level>.svg: a face in the
difficulty's button colour, outlined in ink, carrying one star per level, so
nothing is tinted at run time. Run from anywhere; the output is committed.
"""

import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources", "Board")
INK = "#1a2130"
# Face top and bottom, and the lip under it, from the interface's button colours.
FACES = {
    "Easy": ("#28843a", "#1b682a", "#0e4218"),
    "Medium": ("#ffd23f", "#e9a400", "#b87800"),
    "Hard": ("#d9342e", "#b51e1e", "#7a1010"),
}
WIDTH, HEIGHT = 200, 34
STAR_SPACING, STAR_RADIUS = 30, 9.5


def star(cx, cy, outer):
    inner = outer * 0.45
    points = []
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(-90 + 36 * i)
        points.append(f"{cx + radius * math.cos(angle):.1f},{cy + radius * math.sin(angle):.1f}")
    return " ".join(points)


def plaque(difficulty, level):
    top, bottom, lip = FACES[difficulty]
    first = WIDTH / 2 - STAR_SPACING * (level - 1) / 2
    stars = "\n".join(
        f'  <polygon points="{star(first + STAR_SPACING * i, 16.5, STAR_RADIUS)}" fill="#fff2a8" '
        f'stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
        for i in range(level))
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">
  <!-- the plaque at the far edge of the table: {difficulty}, level {level} -->
  <defs>
    <linearGradient id="face" gradientUnits="userSpaceOnUse" x1="0" y1="3" x2="0" y2="27"><stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>
  </defs>
  <rect x="1.5" y="1.5" width="{WIDTH - 3}" height="{HEIGHT - 3}" rx="12" fill="{lip}" stroke="{INK}" stroke-width="3"/>
  <rect x="3" y="3" width="{WIDTH - 6}" height="{HEIGHT - 9}" rx="10.5" fill="url(#face)"/>
  <rect x="14" y="5.5" width="{WIDTH - 28}" height="4" rx="2" fill="#ffffff" opacity="0.3"/>
{stars}
</svg>
"""


for name in FACES:
    for level in range(1, 6):
        with open(os.path.join(OUT, f"Plaque_{name}_{level}.svg"), "w", encoding="utf-8") as out:
            out.write(plaque(name, level))
