"""The browser build's frame loop in headless Chromium (SwiftShader draws on
the CPU), each pair measured side by side in one run:

- density: a match the player model plays at 390x844 CSS pixels, at device
  pixel ratio 3 against ratio 1: frames per second of the page's frame
  callback, and how many of them drew; goal: ratio 3 at least 0.9 times
  ratio 1. The canvas is capped at the game's drawing cap (1080x1920);
  beside them ratio 3 with a cap of 540x960, for what a lower cap trades.
  Each also gives the CPU milliseconds of the whole browser a frame, which
  a loaded machine moves less than the frame rate; and ratio 3 once more
  with the game's draws left out (its WebGL draw calls do nothing), which
  is what clearing, reading back and compositing the canvas cost alone.
- idle: CPU seconds per wall second of the whole browser (every process)
  on the settled menu, against the same browser on an empty page.

Run after scripts/build-web:
  /usr/bin/python3 bench/web/frame_loop.py
"""

import os
import pathlib
import sys

REPO = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tests" / "web"))
sys.path.insert(0, str(REPO / "web"))
from browser import Browser  # noqa: E402
from serve import WebServer  # noqa: E402

WEB = REPO / "build" / "web"
MATCH_SECONDS = 20
IDLE_SECONDS = 10
TICKS = os.sysconf("SC_CLK_TCK")


def match_frames(server, scale, more="", draws=True):
    with Browser(390, 844, scale=scale) as browser:
        browser.open(server.url + "?play=Easy:1&autoplay=0.9&seed=7&trace=1" + more)
        browser.wait_for_console(lambda text: text.endswith("scene Play"))
        browser.evaluate("""((draws) => {
          window.frames = 0;
          window.drawn = 0;
          let calls = 0;
          let seen = 0;
          ['clear', 'drawArrays', 'drawElements'].forEach((name) => {
            const call = GLctx[name];
            GLctx[name] = function () {
              ++calls;
              if (draws || name === 'clear') return call.apply(GLctx, arguments);
            };
          });
          Module.postMainLoop = () => {
            ++frames;
            if (calls !== seen) ++drawn;
            seen = calls;
          };
        })(%s)""" % ("true" if draws else "false"))
        before = tree_seconds(browser.pid)
        browser.pump(MATCH_SECONDS)
        after = tree_seconds(browser.pid)
        frames, drawn = browser.evaluate("[frames, drawn]")
        canvas = browser.evaluate("[canvas.width, canvas.height]")
    cpu = sum(total - before.get(pid, 0) for pid, total in after.items())
    return {"fps": frames / MATCH_SECONDS, "drawn": drawn / MATCH_SECONDS, "canvas": canvas,
            "cpu_ms": 1000 * cpu / max(frames, 1)}


def tree_seconds(root):
    """CPU seconds so far of `root` and every process under it, by pid."""
    parents = {}
    seconds = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents[int(entry)] = int(fields[1])
        seconds[int(entry)] = (int(fields[11]) + int(fields[12])) / TICKS
    tree = {root}
    grew = True
    while grew:
        grew = False
        for pid, parent in parents.items():
            if parent in tree and pid not in tree:
                tree.add(pid)
                grew = True
    return {pid: seconds[pid] for pid in tree if pid in seconds}


def idle_cpu(url, settle):
    with Browser(540, 960) as browser:
        browser.open(url)
        settle(browser)
        root = browser.pid
        before = tree_seconds(root)
        browser.pump(IDLE_SECONDS)
        after = tree_seconds(root)
    return sum(total - before.get(pid, 0) for pid, total in after.items()) / IDLE_SECONDS


def main():
    server = WebServer(str(WEB))
    try:
        dense = match_frames(server, 3)
        plain = match_frames(server, 1)
        low = match_frames(server, 3, "&draw-cap=540x960")
        bare = match_frames(server, 3, draws=False)
        print("density: ratio 3 (canvas %dx%d) %.1f frames/s, %.1f drawn, %.1f CPU ms a frame; ratio 1 (canvas %dx%d) "
              "%.1f frames/s, %.1f drawn, %.1f CPU ms a frame: %.2fx (goal 0.9x)"
              % (*dense["canvas"], dense["fps"], dense["drawn"], dense["cpu_ms"], *plain["canvas"], plain["fps"],
                 plain["drawn"], plain["cpu_ms"], dense["fps"] / plain["fps"]))
        print("  ratio 3 with draw-cap=540x960 (canvas %dx%d): %.1f frames/s, %.1f CPU ms a frame, %.2fx"
              % (*low["canvas"], low["fps"], low["cpu_ms"], low["fps"] / plain["fps"]))
        print("  ratio 3 without the game's draws: %.1f frames/s, %.1f CPU ms a frame, %.2fx"
              % (bare["fps"], bare["cpu_ms"], bare["fps"] / plain["fps"]))

        def settled_menu(browser):
            browser.wait_for_console(lambda text: text.endswith("scene Menu"))
            browser.pump(2)

        menu = idle_cpu(server.url + "?trace=1", settled_menu)
        blank = idle_cpu("about:blank", lambda browser: browser.pump(2))
        print("idle: menu %.3f CPU s/s, empty page %.3f CPU s/s: %.2fx" % (menu, blank, menu / blank))
    finally:
        server.stop()


if __name__ == "__main__":
    main()
