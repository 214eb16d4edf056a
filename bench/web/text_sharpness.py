"""How sharp the menu's text stays under a lower drawing cap, in headless
Chromium at 390x844 CSS pixels and device pixel ratio 3 (a 1170x2080 game
area): the settled menu drawn at each cap and scaled up by the browser,
against the menu drawn at the full 1170x2080. Two figures for each, over
the 8x8 windows of the game area where the full size has detail (grey
levels spread by more than 16: the text, the buttons' edges; flat colour
and soft gradients would hide a blur): the structural similarity (SSIM, 1
is the same picture) and the mean gradient, which falls as edges blur
(the full size's is 1.0). The full size is drawn a second time first,
for the noise between two runs.

Run after scripts/build-web:
  /usr/bin/python3 bench/web/text_sharpness.py
"""

import base64
import json
import pathlib
import sys

REPO = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tests" / "web"))
sys.path.insert(0, str(REPO / "web"))
from browser import Browser  # noqa: E402
from serve import WebServer  # noqa: E402

WEB = REPO / "build" / "web"
FULL = "1170x2080"
CAPS = [FULL, "1080x1920", "900x1600", "720x1280", "540x960"]

# Grey levels of the game area of two screenshots, then SSIM over the 8x8
# windows with detail (the usual constants for 8-bit levels) and the ratio
# of the two pictures' gradients there.
COMPARE = """(async (a, b) => {
  const grey = async (data) => {
    const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const width = bitmap.width;
    const height = Math.round(width * 16 / 9);
    const top = Math.floor((bitmap.height - height) / 2);
    const rgba = context.getImageData(0, top, width, height).data;
    const levels = new Float64Array(width * height);
    for (let i = 0; i < levels.length; ++i)
      levels[i] = 0.299 * rgba[4 * i] + 0.587 * rgba[4 * i + 1] + 0.114 * rgba[4 * i + 2];
    return {width, height, levels};
  };
  const [p, q] = [await grey(a), await grey(b)];
  const c1 = (0.01 * 255) ** 2, c2 = (0.03 * 255) ** 2;
  let ssim = 0, windows = 0, sharp = 0, drawn = 0;
  for (let y = 0; y + 8 <= p.height; y += 8)
    for (let x = 0; x + 8 <= p.width; x += 8) {
      let sp = 0, sq = 0, spp = 0, sqq = 0, spq = 0;
      for (let j = 0; j < 8; ++j)
        for (let i = 0; i < 8; ++i) {
          const u = p.levels[(y + j) * p.width + x + i], v = q.levels[(y + j) * q.width + x + i];
          sp += u; sq += v; spp += u * u; sqq += v * v; spq += u * v;
        }
      const mp = sp / 64, mq = sq / 64;
      const vp = spp / 64 - mp * mp, vq = sqq / 64 - mq * mq, cov = spq / 64 - mp * mq;
      if (vp < 16 * 16) continue;
      ssim += ((2 * mp * mq + c1) * (2 * cov + c2)) / ((mp * mp + mq * mq + c1) * (vp + vq + c2));
      ++windows;
      for (let j = 0; j < 8 && y + j + 1 < p.height; ++j)
        for (let i = 0; i < 8 && x + i + 1 < p.width; ++i) {
          const at = (y + j) * p.width + x + i;
          const step = (g) => Math.abs(g.levels[at + 1] - g.levels[at]) + Math.abs(g.levels[at + g.width] - g.levels[at]);
          sharp += step(p);
          drawn += step(q);
        }
    }
  return {ssim: ssim / windows, gradient: drawn / sharp, windows};
})(%s, %s)"""


def menu_picture(server, cap):
    with Browser(390, 844, scale=3) as browser:
        browser.open(server.url + "?trace=1&draw-cap=" + cap)
        browser.wait_for_console(lambda text: text.endswith("scene Menu"))
        browser.pump(3)
        canvas = browser.evaluate("[canvas.width, canvas.height]")
        return browser.screenshot(), canvas


def main():
    server = WebServer(str(WEB))
    try:
        full, _ = menu_picture(server, FULL)
        with Browser(390, 844) as scratch:
            scratch.open("about:blank")
            for cap in CAPS:
                picture, canvas = menu_picture(server, cap)
                found = scratch.evaluate(COMPARE % (json.dumps(base64.b64encode(full).decode()),
                                                    json.dumps(base64.b64encode(picture).decode())))
                print("draw-cap %-10s canvas %4dx%-4d SSIM %.4f, gradient %.3f of the full size's (%d windows)"
                      % (cap, canvas[0], canvas[1], found["ssim"], found["gradient"], found["windows"]))
    finally:
        server.stop()


if __name__ == "__main__":
    main()
