"""The browser build in headless Chromium: what a player gets on a phone."""

import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

from browser import Browser, compare_pictures

REPO = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "web"))
from serve import WebServer  # noqa: E402
WEB = pathlib.Path(os.environ.get("CUPTOSS_WEB", REPO / "build" / "web"))
NATIVE = pathlib.Path(os.environ.get("CUPTOSS_NATIVE", REPO / "build" / "sanitize" / "cuptoss"))
WIDTH, HEIGHT = 540, 960  # CSS pixels, 9:16, so the viewport is the whole page

UI_LINE = re.compile(r"^\d+ [\d.]+ ui (show|hide) (\S+) (-?\d+) (-?\d+) (\d+) (\d+)$")
AUDIO_STATE = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"


def shown_at(browser, name, scale=1, timeout=60):
    """The page point at the middle of the shown control, from its trace line
    (viewport pixels, origin bottom-left)."""
    line = browser.wait_for_console(lambda text: re.match(r"^\d+ [\d.]+ ui show %s " % name, text), timeout)
    _, _, x, y, w, h = UI_LINE.match(line).groups()
    return ((int(x) + int(w) / 2) / scale, HEIGHT - (int(y) + int(h) / 2) / scale)


def first_frame(browser):
    browser.wait_for_console(lambda text: text.endswith("log first frame presented"))


def native_trace(arguments):
    with tempfile.TemporaryDirectory() as data:
        trace = pathlib.Path(data) / "trace.txt"
        subprocess.run([str(NATIVE), "--headless", "--data-dir", data, "--trace", str(trace)] + arguments,
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        return trace.read_text().splitlines()


def trace_lines(browser):
    return [text for level, text in browser.console if level == "log" and re.match(r"^\d+ [\d.]+ ", text)]


def frame_of(line):
    return int(line.split(" ", 1)[0])


def cached_files(browser):
    """How many files the service worker keeps once it has them all (0 if
    it never does), and how many that is: every file but the worker itself,
    and the folder's own address."""
    files = len([name for name in os.listdir(WEB) if name != "sw.js"]) + 1
    kept = browser.evaluate("""(async () => {
      await navigator.serviceWorker.ready;
      for (let tries = 0; tries < 200; ++tries) {
        for (const name of await caches.keys()) {
          const count = (await (await caches.open(name)).keys()).length;
          if (count >= %d) return count;
        }
        await new Promise((done) => setTimeout(done, 50));
      }
      return 0;
    })()""" % files)
    return kept, files


# What only a window logs (its first frame shown, its audio device), which a
# headless replay of its run does not.
WINDOW_LINE = re.compile(r"^\d+ [\d.]+ log (first frame presented|no audio device)")


class WebBuildTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not (WEB / "index.html").exists():
            raise unittest.SkipTest("no web build in %s (scripts/build-web)" % WEB)
        cls.server = WebServer(str(WEB))

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def test_the_page_draws_its_first_frame_sharp_and_without_errors(self):
        with Browser(WIDTH, HEIGHT, scale=2) as browser:
            browser.open(self.server.url + "?trace=1")
            first_frame(browser)
            browser.wait_for_console(lambda text: " scene Menu" in text)
            browser.pump(0.5)
            self.assertEqual(browser.errors, [])
            # Drawn at the device's pixel ratio, in the whole page.
            self.assertEqual(browser.evaluate("[canvas.width, canvas.height]"), [2 * WIDTH, 2 * HEIGHT])
            self.assertEqual(browser.evaluate("[innerWidth, innerHeight, scrollY]"), [WIDTH, HEIGHT, 0])
            self.assertEqual(browser.evaluate("getComputedStyle(canvas).touchAction"), "none")

    def test_the_page_lets_itself_be_zoomed_describes_itself_and_names_its_app(self):
        # What Lighthouse's accessibility, SEO and installability audits read.
        with Browser(WIDTH, HEIGHT) as browser:
            browser.open(self.server.url + "?trace=1")
            first_frame(browser)
            viewport = browser.evaluate("document.querySelector('meta[name=viewport]').content")
            self.assertNotRegex(viewport, r"user-scalable=(no|0)|maximum-scale")
            self.assertGreater(len(browser.evaluate("document.querySelector('meta[name=description]').content")), 50)
            self.assertEqual(browser.evaluate("getComputedStyle(canvas).touchAction"), "none")
            manifest = browser.evaluate("fetch('manifest.webmanifest').then((answer) => answer.json())")
            self.assertEqual(manifest["id"], "./")

    def test_a_phone_held_sideways_is_asked_to_turn_and_the_game_comes_back_when_turned(self):
        turned = "[getComputedStyle(document.getElementById('turn')).display, getComputedStyle(canvas).visibility]"
        with Browser(HEIGHT, WIDTH) as browser:
            browser.open(self.server.url + "?trace=1")
            browser.wait_for_console(lambda text: " scene Menu" in text)
            self.assertEqual(browser.evaluate(turned), ["flex", "hidden"])
            self.assertIn("Turn your phone", browser.evaluate("document.getElementById('turn').textContent"))
            browser.call("Emulation.setDeviceMetricsOverride",
                         {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": True})
            browser.pump(0.5)
            self.assertEqual(browser.evaluate(turned), ["none", "visible"])
            self.assertEqual(browser.errors, [])
        # A desktop window as wide keeps the letterboxed game.
        with Browser(HEIGHT, WIDTH, touch=False) as browser:
            browser.open(self.server.url + "?trace=1")
            browser.wait_for_console(lambda text: " scene Menu" in text)
            self.assertEqual(browser.evaluate(turned), ["none", "visible"])

    def test_a_denser_screen_gets_the_capped_canvas_and_a_still_menu_no_drawing(self):
        with Browser(WIDTH, HEIGHT, scale=3) as browser:
            browser.open(self.server.url + "?trace=1")
            close = shown_at(browser, "btnCloseRule", scale=2)
            # 1080 x 1920 pixels, scaled up by the browser.
            self.assertEqual(browser.evaluate("[canvas.width, canvas.height]"), [2 * WIDTH, 2 * HEIGHT])
            browser.pump(1)  # the menu's entrance settles
            browser.evaluate("window.drawCalls = 0; ['clear', 'drawArrays', 'drawElements'].forEach((name) => {"
                             " const call = GLctx[name]; GLctx[name] = function () { ++drawCalls;"
                             " return call.apply(GLctx, arguments); }; })")
            browser.pump(1)
            self.assertEqual(browser.evaluate("drawCalls"), 0)
            browser.tap(*close)
            browser.wait_for_console(lambda text: re.match(r"^\d+ [\d.]+ ui hide btnCloseRule ", text))
            self.assertGreater(browser.evaluate("drawCalls"), 0)
            self.assertEqual(browser.errors, [])

    def test_taps_through_the_menu_and_a_drag_throws_at_a_cup(self):
        with Browser(WIDTH, HEIGHT) as browser:
            browser.open(self.server.url + "?trace=1")
            close = shown_at(browser, "btnCloseRule")
            browser.evaluate("window.mouseEvents = 0; ['mousedown', 'mouseup', 'click'].forEach("
                             "(name) => document.addEventListener(name, () => ++mouseEvents, true))")
            browser.tap(*close)
            browser.tap(*shown_at(browser, "btnStart"))
            browser.wait_for_console(lambda text: text.endswith("match aim swipe"))
            browser.pump(0.5)
            # Two fingers do not aim the arrow.
            seat, cup = (WIDTH / 2, HEIGHT * 0.7), (WIDTH / 2, HEIGHT * 0.34)
            browser.touch("touchStart", [(0, seat), (1, (WIDTH / 4, HEIGHT * 0.7))])
            browser.pump(0.1)
            browser.touch("touchMove", [(0, cup), (1, (WIDTH / 4, HEIGHT * 0.5))])
            browser.pump(0.1)
            browser.touch("touchEnd", [])
            browser.pump(1)
            self.assertFalse(any(text.endswith("match throw Player") for _, text in browser.console))
            # One finger from above the seat up to the opponent's front cup.
            browser.drag(seat, cup)
            browser.wait_for_console(lambda text: text.endswith("match throw Player"))
            landing = browser.wait_for_console(lambda text: " match land " in text)
            self.assertRegex(landing, r" match land \d+$")
            # The page made up no mouse events from the touches.
            self.assertEqual(browser.evaluate("mouseEvents"), 0)
            self.assertEqual(browser.errors, [])

    def test_the_same_seed_and_input_give_the_native_trace_line_for_line(self):
        for play, control, skill, seed in [("Medium:3", "swipe", "0.6", "7"), ("Hard:5", "bars", "0.5", "11")]:
            with self.subTest(play=play, control=control), Browser(WIDTH, HEIGHT) as browser:
                arguments = ["--play", play, "--control", control, "--autoplay", skill, "--seed", seed,
                             "--frames", "40000", "--size", "%dx%d" % (WIDTH, HEIGHT)]
                native = native_trace(arguments)
                self.assertGreater(sum(" match throw " in line for line in native), 3)
                browser.open(self.server.url + "?trace=1&headless&play=%s&control=%s&autoplay=%s&seed=%s"
                             "&frames=40000&size=%dx%d" % (play, control, skill, seed, WIDTH, HEIGHT))
                # The console's lines arrive after the run: wait for its last
                # one (a run that parts from the native one shows in the diff).
                browser.wait_for_console(lambda text: " match end " in text, timeout=120)
                try:
                    browser.wait_for_console(lambda text: text == native[-1], timeout=20)
                except TimeoutError:
                    pass
                browser.pump(0.2)
                self.assertEqual(trace_lines(browser), native)

    def test_a_match_played_by_touch_replays_natively_to_the_same_trace(self):
        with Browser(WIDTH, HEIGHT) as browser:
            browser.open(self.server.url + "?trace=1&record=1&play=Easy:1&seed=9")
            browser.wait_for_console(lambda text: text.endswith("match aim swipe"))
            browser.pump(0.3)
            browser.drag((WIDTH / 2, HEIGHT * 0.7), (WIDTH / 2, HEIGHT * 0.34))
            browser.wait_for_console(lambda text: " match land " in text)
            browser.pump(0.5)
            replay = browser.evaluate("FS.readFile('/tmp/cuptoss/replay', {encoding: 'utf8'})")
            browser.pump(0.2)
            page = [line for line in trace_lines(browser) if not WINDOW_LINE.match(line)]
            self.assertEqual(browser.errors, [])
        self.assertRegex(replay, r"^cuptoss replay 2 game \S+\nflags --seed 9 --size %dx%d --play Easy:1\n" % (WIDTH, HEIGHT))
        for kind in (" step ", " finger-down ", " finger-move ", " finger-up "):
            self.assertIn(kind, replay)
        # Every line of the file's last frame and before it is in both.
        last = frame_of(replay.rstrip("\n").rsplit("\n", 1)[-1])
        with tempfile.TemporaryDirectory() as folder:
            recorded = pathlib.Path(folder) / "replay"
            recorded.write_text(replay)
            native = native_trace(["--replay", str(recorded), "--frames", str(last)])
        page = [line for line in page if frame_of(line) <= last]
        self.assertTrue(any(" match land " in line for line in page))
        self.assertEqual(page, native)

    def test_a_frame_in_the_browser_looks_like_the_native_frame(self):
        with tempfile.TemporaryDirectory() as data:
            snapshot = pathlib.Path(data) / "menu.png"
            subprocess.run([str(NATIVE), "--headless", "--data-dir", data, "--frames", "150", "--size",
                            "%dx%d" % (WIDTH, HEIGHT), "--snapshot", str(snapshot)],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            native = snapshot.read_bytes()
        with Browser(WIDTH, HEIGHT) as browser:
            browser.open(self.server.url + "?trace=1")
            browser.wait_for_console(lambda text: " scene Menu" in text)
            browser.pump(1.5)
            difference = compare_pictures(browser, browser.screenshot(), native)
        # Text may land a pixel apart: the desktop's SDL2_ttf shapes with
        # HarfBuzz, the browser's places FreeType's advances. The mean grows
        # with the text on the menu; a wrong picture is far above it.
        self.assertLess(difference["mean"], 2.5, difference)
        self.assertLess(difference["offShare"], 0.02, difference)

    def test_a_bad_address_parameter_shows_the_command_line_error_in_the_failure_box(self):
        long_value = "9" * 100000
        cases = [  # (query, the flags that fail natively the same way, or the page's own refusal)
            ("play=Easy:9", ["--play", "Easy:9"]),
            ("frames=-1", ["--frames", "-1"]),
            ("control=%F0%9F%98%80", ["--control", "\U0001F600"]),
            ("seed=" + long_value, ["--seed", long_value]),
            ("control=swipe%00bars", "cuptoss: --control expects a value without a NUL character"),
        ]
        with Browser(WIDTH, HEIGHT) as browser:
            for query, native in cases:
                with self.subTest(query=query[:40]):
                    if isinstance(native, list):
                        run = subprocess.run([str(NATIVE), "--headless"] + native, capture_output=True, timeout=60)
                        native = run.stderr.decode().splitlines()[0]
                    browser.open(self.server.url + "?" + query)
                    shown = ""
                    for _ in range(300):
                        shown = browser.evaluate("((box) => box && box.style.display == 'block' ? box.textContent : '')"
                                                 "(document.getElementById('failure'))")
                        if shown:
                            break
                        browser.pump(0.1)
                    self.assertEqual(shown, native)
                    self.assertEqual(browser.evaluate("document.getElementById('loading').style.display"), "none")
                    self.assertEqual(browser.errors, [])

    def test_preferences_survive_reloads_a_reload_during_a_save_and_a_restart(self):
        stored = "FS.readFile('/data/preferences', {encoding: 'utf8'})"
        well_formed = re.compile(r"^cuptoss preferences 1\n((int -?\d+|float \S+) \w+\n)*$")
        with tempfile.TemporaryDirectory() as profile:
            with Browser(WIDTH, HEIGHT, profile=profile) as browser:
                browser.open(self.server.url + "?control=bars&trace=1")
                first_frame(browser)
                browser.pump(1)
                browser.open(self.server.url + "?trace=1")
                first_frame(browser)
                self.assertIn("int 2 ControlMode\n", browser.evaluate(stored))  # the aim bars
                # Each start below stores a new mode; the reload cuts in at once or later.
                for turn, delay in enumerate([0, 0.005, 0.02, 0.05, 0.1, 0.2, 0.4]):
                    mode = ["swipe", "bars"][turn % 2]
                    browser.open(self.server.url + "?trace=1&control=" + mode)
                    browser.wait_for_console(lambda text: text.endswith("scene Loading"))  # saved, not yet synced
                    browser.pump(delay)
                    browser.reload()
                    first_frame(browser)
                    text = browser.evaluate(stored)
                    self.assertRegex(text, well_formed)
                    self.assertRegex(text, r"int [12] ControlMode\n")
                browser.pump(1)
                last = browser.evaluate(stored)
                self.assertEqual(browser.errors, [])
            # The browser closed and started again, as after a phone's restart.
            with Browser(WIDTH, HEIGHT, profile=profile) as browser:
                browser.open(self.server.url + "?trace=1")
                first_frame(browser)
                self.assertEqual(browser.evaluate(stored), last)

    def test_it_starts_offline_after_a_first_visit(self):
        server = WebServer(str(WEB))
        with Browser(WIDTH, HEIGHT) as browser:
            browser.open(server.url + "?trace=1")
            first_frame(browser)
            kept, files = cached_files(browser)
            self.assertGreaterEqual(kept, files)
            server.stop()
            browser.reload()
            first_frame(browser)
            browser.wait_for_console(lambda text: " scene Menu" in text)
            self.assertEqual(browser.errors, [])

    def test_sound_waits_for_the_first_tap_and_stops_while_the_page_is_hidden(self):
        with Browser(WIDTH, HEIGHT) as browser:
            browser.open(self.server.url + "?trace=1&play=Easy:1")
            browser.wait_for_console(lambda text: text.endswith("sound bg_sound2"))
            browser.pump(0.5)
            self.assertEqual(browser.evaluate(AUDIO_STATE), "suspended")
            self.assertEqual(browser.errors, [])
            browser.tap(WIDTH / 2, HEIGHT / 2)
            browser.pump(0.5)
            self.assertEqual(browser.evaluate(AUDIO_STATE), "running")
            self.assertGreater(browser.evaluate("""(async () => {
              const audio = Module.SDL2.audioContext, meter = audio.createAnalyser();
              Module.SDL2.audio.scriptProcessorNode.connect(meter);
              const samples = new Float32Array(meter.fftSize);
              let loudest = 0;
              for (let tries = 0; tries < 20 && loudest === 0; ++tries) {
                await new Promise((done) => setTimeout(done, 50));
                meter.getFloatTimeDomainData(samples);
                loudest = Math.max(...samples.map(Math.abs));
              }
              return loudest;
            })()"""), 0.01)

            browser.evaluate(self._visibility("hidden"))
            browser.pump(0.5)
            self.assertEqual(browser.evaluate(AUDIO_STATE), "suspended")
            # Back, the match waits under its pause pop-up.
            browser.evaluate(self._visibility("visible"))
            browser.wait_for_console(lambda text: re.search(r" ui show btnSoundMusic ", text))
            browser.pump(1)
            self.assertEqual(browser.evaluate(AUDIO_STATE), "running")
            self.assertFalse(any(" ui hide btnSoundMusic " in text for _, text in browser.console))
            self.assertEqual(browser.errors, [])

    def test_share_on_the_lose_screen_downloads_the_screenshot_where_there_is_no_share_sheet(self):
        with Browser(WIDTH, HEIGHT) as browser, tempfile.TemporaryDirectory() as downloads:
            browser.call("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
            # The quickest loss: the player model never on the mark against the
            # hardest opponent, about two minutes.
            browser.open(self.server.url + "?trace=1&play=Hard:5&autoplay=0&control=bars&seed=5")
            share = shown_at(browser, "BtnShare", timeout=240)
            browser.pump(1)
            browser.tap(*share)
            browser.wait_for_console(lambda text: text.endswith("service TakeSSAndShare"))
            shared = pathlib.Path(downloads) / "sharedImg.png"
            for _ in range(100):
                if shared.exists() and shared.stat().st_size > 0:
                    break
                browser.pump(0.05)
            self.assertTrue(shared.exists(), "nothing was downloaded")
            difference = compare_pictures(browser, shared.read_bytes(), browser.screenshot())
            self.assertLess(difference["mean"], 2.0, difference)
            self.assertEqual(browser.errors, [])

    @staticmethod
    def _visibility(state):
        # Headless Chromium's page stays visible; this is what the browser does
        # when the tab goes to the back and comes again.
        return """(() => {
          Object.defineProperty(document, 'visibilityState', {value: '%s', configurable: true});
          Object.defineProperty(document, 'hidden', {value: %s, configurable: true});
          document.dispatchEvent(new Event('visibilitychange'));
        })()""" % (state, "true" if state == "hidden" else "false")


if __name__ == "__main__":
    unittest.main()
