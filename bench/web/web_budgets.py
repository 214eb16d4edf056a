"""The browser build's budgets, measured side by side with the native build
in one run on this machine:

- download: every file of a first visit, gzip-compressed as a web server
  sends it; budget 6 MB;
- start: from navigation to the first presented frame in headless Chromium,
  against the native game's first window frame (FirstFrameBench); aim 3x;
- frame: the wall time of the game's frame callback through a match the
  player model plays in the browser, up to a read of one drawn pixel
  (WebGL draws in the browser's GPU process; the read waits for it), against
  the native software-rendered frame of the real play scene (PlayFrameBench
  at 540 wide); budget 2x. The gaps between the browser's frames tell
  whether they came on time.

Run from a Release build with benchmarks and a web build:
  scripts/build-web
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCUPTOSS_BENCH=ON -DCUPTOSS_TESTS=OFF
  cmake --build build/release
  /usr/bin/python3 bench/web/web_budgets.py
"""

import gzip
import json
import pathlib
import statistics
import subprocess
import sys

REPO = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tests" / "web"))
sys.path.insert(0, str(REPO / "web"))
from browser import Browser  # noqa: E402
from serve import WebServer  # noqa: E402

WEB = REPO / "build" / "web"
BENCH = REPO / "build" / "release" / "bench"
STARTS = 5
MATCH_SECONDS = 20


def download_bytes():
    return {path.name: len(gzip.compress(path.read_bytes(), 6)) for path in sorted(WEB.iterdir())}


def native_counters(program, benchmark_filter):
    output = subprocess.run([str(BENCH / program), "--benchmark_filter=" + benchmark_filter,
                             "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
    return json.loads(output)["benchmarks"][0]


def web_start_ms(server):
    """Navigation to the first presented frame, by the page's own clock."""
    starts = []
    for _ in range(STARTS):
        with Browser() as browser:
            browser.open(server.url + "?trace=1")
            line = browser.wait_for_console(lambda text: text.endswith("first frame presented"))
            starts.append(browser.since_navigation_ms(line))
    return statistics.median(starts)


def web_frame_ms(server):
    with Browser() as browser:
        browser.open(server.url + "?play=Easy:1&autoplay=0.9&seed=7&trace=1")
        browser.wait_for_console(lambda text: text.endswith("scene Play"))
        browser.evaluate("""(() => {
          window.frameTimes = [];
          window.frameGaps = [];
          let began = 0;
          const pixel = new Uint8Array(4);
          Module.preMainLoop = () => {
            const now = performance.now();
            if (began) frameGaps.push(now - began);
            began = now;
          };
          Module.postMainLoop = () => {
            GLctx.readPixels(0, 0, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, pixel);
            frameTimes.push(performance.now() - began);
          };
        })()""")
        browser.pump(MATCH_SECONDS)
        times = sorted(browser.evaluate("frameTimes"))
        gaps = sorted(browser.evaluate("frameGaps"))
    return percentile(times, 0.5), percentile(times, 0.99), percentile(gaps, 0.99), len(times)


def percentile(values, fraction):
    return values[int(fraction * (len(values) - 1))]


def main():
    sizes = download_bytes()
    total = sum(sizes.values())
    print("download, gzip-compressed:")
    for name, size in sizes.items():
        print("  %-22s %9d" % (name, size))
    print("  %-22s %9d bytes = %.2f MB (budget 6 MB)" % ("all", total, total / 1e6))

    server = WebServer(str(WEB))
    try:
        web_start = web_start_ms(server)
        native_start = native_counters("FirstFrameBench", "BM_FirstFrame")["ours_ms"]
        print("start: web %.0f ms, native %.0f ms: %.2fx (aim 3x)" % (web_start, native_start, web_start / native_start))

        web_p50, web_p99, gap_p99, frames = web_frame_ms(server)
        native = native_counters("PlayFrameBench", "BM_PlayFrames/width:540/accelerated:0/")
        print("frame: web p50 %.2f ms, p99 %.2f ms (%d frames, p99 gap between frames %.1f ms); "
              "native software p50 %.2f ms, p99 %.2f ms: p50 %.2fx, p99 %.2fx (budget 2x)"
              % (web_p50, web_p99, frames, gap_p99, native["ours_p50_ms"], native["ours_p99_ms"],
                 web_p50 / native["ours_p50_ms"], web_p99 / native["ours_p99_ms"]))
    finally:
        server.stop()


if __name__ == "__main__":
    main()
